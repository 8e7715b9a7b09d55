#include "quillmark/admin/TRSpeakerIni.h"

#include "platform/files/FileNames.h"
#include "quillmark/core/ModVariables.h"

#include <QRegularExpression>

namespace TRSpeakerIni {

QString Path()
{
    return JoinPath(WindowsDirectory(), QStringLiteral("TRSpeaker.ini"));
}

QStringList SplitLines(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.size() > 1 && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString Value(const QString &line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? line : line.mid(equals + 1);
}

QString OneLine(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));
    return QString(text).replace(lineBreak, QStringLiteral(" "));
}

} // namespace TRSpeakerIni
