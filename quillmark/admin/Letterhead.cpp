#include "quillmark/admin/Letterhead.h"

#include "platform/files/FileNames.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

namespace Letterhead {

QString FilePath()
{
    return ProgramFile(QStringLiteral("Co.txt"));
}

bool IsPictureForm(const QString &content)
{
    return content.startsWith(PictureMark);
}

QString PicturePathOf(const QString &content)
{
    return QString(content).remove(kCrLf).mid(PictureMark.size());
}

QString TextOf(const QString &content)
{
    QString text = content.endsWith(kCrLf) ? content.chopped(2) : content;
    return text.replace(kCrLf, QStringLiteral("\n"));
}

QString TextContent(const QString &editedText)
{
    return QString(editedText).replace(QLatin1Char('\n'), kCrLf);
}

QString PictureContent(const QString &picturePath)
{
    return PictureMark + picturePath;
}

} // namespace Letterhead
