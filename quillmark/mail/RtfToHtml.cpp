#include "quillmark/mail/RtfToHtml.h"

#include "quillmark/mail/RtfReader.h"

#include <QDebug>

namespace {

std::function<bool()> &AbortCheck()
{
    static std::function<bool()> check;
    return check;
}

std::function<void(const QString &)> &AbortNotice()
{
    static std::function<void(const QString &)> notice;
    return notice;
}

} // namespace

const QString RtfConversionAbandonedText =
    QStringLiteral("You have probably added a picture to the content, please remove it.");

void SetRtfAbortCheck(std::function<bool()> check)
{
    AbortCheck() = std::move(check);
}

void SetRtfAbortNotice(std::function<void(const QString &)> notice)
{
    AbortNotice() = std::move(notice);
}

QString ConvertRtfToHtml(const QString &rtfText, const QString &options)
{
    RtfReader reader(options);
    // A copy, so a handler that runs during the conversion may change the check.
    const std::function<bool()> check = AbortCheck();
    const std::optional<QString> html = reader.Convert(rtfText, check);
    if (html)
        return *html;
    if (const auto &notice = AbortNotice())
        notice(RtfConversionAbandonedText);
    else
        qWarning().noquote() << RtfConversionAbandonedText;
    return QString();
}
