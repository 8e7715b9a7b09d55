#include "chronal/sync/Resources.h"

#include "platform/files/Windows1252.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyle>

#include <algorithm>

namespace {

struct TextReader
{
    bool initialised = false;
    QByteArray bytes;
    qsizetype position = -1;
};

TextReader &reader()
{
    static TextReader r;
    if (!r.initialised) {
        r.initialised = true;
        r.position = -1;
    }
    return r;
}

const QString kRoot = QStringLiteral(":/chronal");

// The resource entry of that name in the folder, found without regard to case.
QString findEntry(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return {};
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

QString resourceName(QString name)
{
    // "#1" names the resource with the number 1.
    if (name.startsWith(QLatin1Char('#')))
        name.remove(0, 1);
    return name;
}

int defaultIconSize()
{
    const int size = ShellIconSize(0);
    return size > 0 ? size : 32;
}

} // namespace

bool OpenTextResource(const QString &name, const QString &type)
{
    TextReader &r = reader();
    const QString typeFolder = findEntry(kRoot, resourceName(type));
    const QString path = typeFolder.isEmpty() ? QString() : findEntry(typeFolder, resourceName(name));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        r.position = -1;
        return false;
    }
    r.bytes = file.readAll();
    r.position = 0;
    return true;
}

void OpenTextResourceData(const QByteArray &bytes)
{
    TextReader &r = reader();
    r.bytes = bytes;
    r.position = 0;
}

QString ReadTextResourceLine()
{
    TextReader &r = reader();
    if (r.position < 0 || r.position >= r.bytes.size())
        return QString();
    QByteArray line;
    bool breakSeen = false;
    qsizetype i = r.position;
    for (; i < r.bytes.size(); ++i) {
        const char byte = r.bytes[i];
        if (byte == '\r' || byte == '\n') {
            breakSeen = true;
            continue;
        }
        if (breakSeen)
            break;
        line.append(byte);
    }
    r.position = i >= r.bytes.size() ? -1 : i;
    return FromWindows1252(line);
}

bool TextResourceAtEnd()
{
    return reader().position == -1;
}

void CloseTextResource()
{
    TextReader &r = reader();
    r.bytes.clear();
    r.position = -1;
}

int ShellIconSize(int sizeCode)
{
    if (sizeCode == -4)
        return 48;
    const bool large = sizeCode == 0 || sizeCode == -2 || sizeCode == 8 || sizeCode == -10;
    const bool small = sizeCode == -1 || sizeCode == -9;
    if (!large && !small)
        return -1;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || !QApplication::style())
        return -1;
    const int size = QApplication::style()->pixelMetric(large ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize);
    return size > 0 ? size : -1;
}

QPixmap LoadIconPicture(const QString &name, int sizeCode)
{
    if (name.isEmpty())
        return QPixmap();
    const QString iconFolder = findEntry(kRoot, QStringLiteral("ICON"));
    const QString group = iconFolder.isEmpty() ? QString() : findEntry(iconFolder, resourceName(name));
    if (group.isEmpty())
        return QPixmap();

    QList<QPixmap> images;
    const QDir dir(group);
    for (const QString &entry : dir.entryList(QDir::Files, QDir::Name)) {
        QPixmap image(dir.filePath(entry));
        if (!image.isNull())
            images.append(image);
    }
    if (images.isEmpty())
        return QPixmap();
    std::sort(images.begin(), images.end(), [](const QPixmap &a, const QPixmap &b) { return a.width() < b.width(); });

    if (sizeCode == -99)
        return images.last();
    int size;
    switch (sizeCode) {
    case 0: case -2: case -1: case 8: case -10: case -9: case -4:
        size = ShellIconSize(sizeCode);
        if (size <= 0)
            size = defaultIconSize(); // the size cannot be asked: the default icon size
        break;
    default:
        size = sizeCode > 0 ? sizeCode : defaultIconSize();
        break;
    }
    // The image made for that size, else the smallest larger one (or the largest) scaled to it.
    const QPixmap *best = &images.last();
    for (const QPixmap &image : images)
        if (image.width() >= size) {
            best = &image;
            break;
        }
    if (best->width() == size && best->height() == size)
        return *best;
    return best->scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
