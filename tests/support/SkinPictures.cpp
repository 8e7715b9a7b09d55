#include "SkinPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

QByteArray SolidPicture(const QColor &colour, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace

void WriteSkinPictures(const QString &programFolder, const QString &skin)
{
    const QString folder = programFolder + QStringLiteral("/Skins/") + skin;
    QDir().mkpath(folder);
    for (const char *name : {"Customers", "GS", "Resources", "MainSearch", "Sales", "Day", "Week", "Month"}) {
        write(folder + QStringLiteral("/%1.gif").arg(QLatin1String(name)), SolidPicture(QColor(0, 112, 247)));
        write(folder + QStringLiteral("/1%1.gif").arg(QLatin1String(name)), SolidPicture(QColor(255, 200, 0)));
    }
    write(folder + QStringLiteral("/MainHeader.gif"), SolidPicture(QColor(0, 179, 252), 400, 62));
    write(folder + QStringLiteral("/LeftBg.gif"), SolidPicture(QColor(0, 150, 250), 183, 557));
}
