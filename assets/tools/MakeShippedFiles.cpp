// Makes the archives shipped with a fresh installation:
//     MakeShippedFiles skins <output folder>            one <skin>.zip per skin, pictures drawn here
//     MakeShippedFiles tips <source folder> <Tips.zip>  the tips, their pictures and pages
//     MakeShippedFiles pack <archive.zip> <file>...     the files as they are (text files with CR LF)
//     MakeShippedFiles demodb <template> <DB.zip>       a db.resources with demo data
// Pictures are GIF files in the skin's two colours with a caption or symbol.

#include "GifWriter.h"
#include "DemoData.h"
#include "quillmark/core/SkinColours.h"

#include <QColor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

struct Skin
{
    const char *name;
    QColor light;
    QColor dark;
};

// A skin colour as QColor; the system's button face is drawn as the usual light grey.
QColor toColor(std::uint32_t bgr)
{
    if (bgr == kSkinSystemButtonFace)
        return QColor(240, 240, 240);
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

const std::vector<Skin> skins = [] {
    std::vector<Skin> all;
    for (const SkinColours &c : kSkinColours)
        all.push_back({c.name, toColor(c.light), toColor(c.dark)});
    return all;
}();

const Skin &skinNamed(const char *name)
{
    for (const Skin &s : skins)
        if (std::strcmp(s.name, name) == 0)
            return s;
    return skins.front();
}

// The toolbar buttons of the main window and of the record windows: file base name and caption.
const std::pair<const char *, const char *> buttons[] = {
    {"Customers", "Customers"}, {"GS", "Goods"},     {"Resources", "Resources"}, {"MainSearch", "Find App"},
    {"Sales", "Sales"},         {"Day", "Day"},      {"Week", "Week"},           {"Month", "Month"},
    {"Search", "Find"},         {"New", "New"},      {"Edit", "Edit"},           {"Save", "Save"},
    {"activate", "Activate"},   {"Deactivate", "Deactivate"}, {"Cancel", "Cancel"},
};

// Button size: 1275 x 480 twips.
constexpr int ButtonWidth = 85;
constexpr int ButtonHeight = 32;

using Files = std::vector<std::pair<QString, QByteArray>>;

bool g_badPicture = false;

// The GIF of a picture, read back with Qt's own reader and compared pixel by pixel with the
// colours it was reduced to; a mismatch fails the build.
QByteArray checkedGif(const QImage &image)
{
    const QImage reduced = ReduceTo256Colours(image);
    const QByteArray gif = EncodeGif(reduced);
    const QImage expected = reduced.convertToFormat(QImage::Format_RGB32);
    const QImage read = QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_RGB32);
    if (read.size() != expected.size() || read != expected) {
        std::fprintf(stderr, "MakeShippedFiles: a %dx%d GIF does not read back as written\n", image.width(),
                     image.height());
        g_badPicture = true;
    }
    return gif;
}

bool writeZip(const QString &path, const Files &files)
{
    QFile::remove(path);
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    // A fixed date keeps the archives the same from one build to the next.
    const time_t when = time_t(QDateTime(QDate(2024, 1, 1), QTime(12, 0)).toSecsSinceEpoch());
    for (const auto &[name, bytes] : files) {
        void *copy = std::malloc(size_t(std::max<qsizetype>(bytes.size(), 1)));
        std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
        zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), 1);
        const zip_int64_t index = source ? zip_file_add(archive, name.toUtf8().constData(), source,
                                                        ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                                         : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            else
                std::free(copy);
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(archive, zip_uint64_t(index), when, 0);
    }
    return zip_close(archive) == 0;
}

QByteArray withCrLf(const QByteArray &text)
{
    QByteArray out = text;
    out.replace("\r\n", "\n");
    out.replace("\n", "\r\n");
    return out;
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() * (1 - t) + b.redF() * t), float(a.greenF() * (1 - t) + b.greenF() * t),
                            float(a.blueF() * (1 - t) + b.blueF() * t));
}

// Text that reads well on a colour.
QColor inkOn(const QColor &background)
{
    return background.lightnessF() > 0.55 ? QColor(40, 40, 40) : QColor(255, 255, 255);
}

QImage band(const Skin &skin, int width, int height, const QString &caption)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, mix(skin.light, Qt::white, 0.35));
    g.setColorAt(0.75, skin.light);
    g.setColorAt(1, skin.dark);
    p.fillRect(image.rect(), g);
    p.fillRect(0, height - 4, width, 4, skin.dark);
    if (!caption.isEmpty()) {
        QFont f(QStringLiteral("Liberation Sans"), 20, QFont::Bold);
        f.setPixelSize(26);
        p.setFont(f);
        p.setPen(mix(skin.dark, Qt::black, 0.35));
        p.drawText(QRect(width - 300, 0, 280, height - 4), Qt::AlignRight | Qt::AlignVCenter, caption);
    }
    return image;
}

QImage panel(const Skin &skin, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, skin.light);
    g.setColorAt(1, mix(skin.light, skin.dark, 0.6));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(mix(skin.light, Qt::white, 0.4), 1));
    for (int y = 40; y < height; y += 40)
        p.drawLine(0, y, width, y);
    return image;
}

// look: 0 normal, 1 disabled, 2 highlighted.
QImage button(const Skin &skin, const QString &caption, int look)
{
    QImage image(ButtonWidth, ButtonHeight, QImage::Format_RGB32);
    image.fill(skin.light);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = look == 2 ? skin.dark : look == 1 ? mix(skin.light, QColor(200, 200, 200), 0.5) : skin.light;
    QLinearGradient g(0, 0, 0, ButtonHeight);
    g.setColorAt(0, mix(face, Qt::white, 0.45));
    g.setColorAt(1, face);
    QPainterPath path;
    path.addRoundedRect(QRectF(1.5, 1.5, ButtonWidth - 3, ButtonHeight - 3), 6, 6);
    p.fillPath(path, g);
    p.setPen(QPen(look == 1 ? QColor(160, 160, 160) : mix(skin.dark, Qt::black, 0.2), 1.5));
    p.drawPath(path);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(caption.size() > 8 ? 11 : 13);
    f.setBold(look == 2);
    p.setFont(f);
    p.setPen(look == 1 ? QColor(150, 150, 150) : inkOn(face));
    p.drawText(QRect(0, 0, ButtonWidth, ButtonHeight), Qt::AlignCenter, caption);
    return image;
}

bool makeSkins(const QString &folder)
{
    QDir().mkpath(folder);
    for (const Skin &skin : skins) {
        Files files;
        files.emplace_back(QStringLiteral("header.gif"), checkedGif(band(skin, 1000, 62, QString())));
        files.emplace_back(QStringLiteral("MainHeader.gif"), checkedGif(band(skin, 1600, 62, QStringLiteral("Quillmark"))));
        files.emplace_back(QStringLiteral("LeftBg.gif"), checkedGif(panel(skin, 183, 557)));
        for (const auto &[base, caption] : buttons) {
            const QString name = QString::fromLatin1(base);
            const QString text = QString::fromLatin1(caption);
            files.emplace_back(name + QStringLiteral(".gif"), checkedGif(button(skin, text, 0)));
            files.emplace_back(name + QStringLiteral("0.gif"), checkedGif(button(skin, text, 1)));
            files.emplace_back(QStringLiteral("1") + name + QStringLiteral(".gif"), checkedGif(button(skin, text, 2)));
        }
        const QString archive = folder + QLatin1Char('/') + QString::fromLatin1(skin.name) + QStringLiteral(".zip");
        if (!writeZip(archive, files)) {
            std::fprintf(stderr, "MakeShippedFiles: cannot write %s\n", qPrintable(archive));
            return false;
        }
    }
    return true;
}

// A tip's picture, sized to show whole in the tips pane (520 x 200 pixels less its frame and page
// margins).
QImage tipPicture(int number, const QString &text)
{
    const Skin &skin = skinNamed("Orange");
    QImage image(500, 180, QImage::Format_RGB32);
    image.fill(skin.light);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(skin.dark);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(20, 40, 100, 100));
    QFont big(QStringLiteral("Liberation Sans"));
    big.setPixelSize(56);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QRect(20, 40, 100, 100), Qt::AlignCenter, QString::number(number));
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(18);
    p.setFont(small);
    p.setPen(QColor(60, 45, 20));
    p.drawText(QRect(140, 15, 345, 150), Qt::AlignVCenter | Qt::TextWordWrap, text);
    return image;
}

bool makeTips(const QString &source, const QString &archive)
{
    QFile list(source + QStringLiteral("/Tips.txt"));
    if (!list.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "MakeShippedFiles: cannot read %s\n", qPrintable(list.fileName()));
        return false;
    }
    QList<QByteArray> tips = list.readAll().replace("\r\n", "\n").split('\n');
    while (!tips.isEmpty() && tips.last().trimmed().isEmpty())
        tips.removeLast();
    Files files;
    // Tip n is line n: lines separated by CR LF, no break after the last one.
    files.emplace_back(QStringLiteral("Tips.txt"), tips.join("\r\n"));
    for (int i = 0; i < tips.size(); ++i)
        files.emplace_back(QStringLiteral("%1.gif").arg(i + 1), checkedGif(tipPicture(i + 1, QString::fromUtf8(tips[i]))));
    for (const char *page : {"intro.html", "blank.html"}) {
        QFile f(source + QLatin1Char('/') + QLatin1String(page));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "MakeShippedFiles: cannot read %s\n", qPrintable(f.fileName()));
            return false;
        }
        files.emplace_back(QString::fromLatin1(page), withCrLf(f.readAll()));
    }
    return writeZip(archive, files);
}

bool pack(const QString &archive, const QStringList &paths)
{
    Files files;
    for (const QString &path : paths) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "MakeShippedFiles: cannot read %s\n", qPrintable(path));
            return false;
        }
        QByteArray bytes = f.readAll();
        if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
            bytes = withCrLf(bytes);
        files.emplace_back(QFileInfo(path).fileName(), bytes);
    }
    return writeZip(archive, files);
}

bool demoDatabase(const QString &templatePath, const QString &archive)
{
    QTemporaryDir dir;
    const QString db = dir.path() + QStringLiteral("/db.resources");
    QString error;
    if (!MakeDemoDatabase(templatePath, db, QDate::currentDate(), &error)) {
        std::fprintf(stderr, "MakeShippedFiles: %s\n", qPrintable(error));
        return false;
    }
    QFile f(db);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return writeZip(archive, {{QStringLiteral("db.resources"), f.readAll()}});
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool ok = false;
    if (args.size() == 2 && args[0] == QLatin1String("skins"))
        ok = makeSkins(args[1]);
    else if (args.size() == 3 && args[0] == QLatin1String("tips"))
        ok = makeTips(args[1], args[2]);
    else if (args.size() >= 3 && args[0] == QLatin1String("pack"))
        ok = pack(args[1], args.mid(2));
    else if (args.size() == 3 && args[0] == QLatin1String("demodb"))
        ok = demoDatabase(args[1], args[2]);
    else {
        std::fprintf(stderr, "usage: MakeShippedFiles skins <folder> | tips <folder> <zip> | pack <zip> <file>... | "
                             "demodb <template> <zip>\n");
        return 2;
    }
    return ok && !g_badPicture ? 0 : 1;
}
