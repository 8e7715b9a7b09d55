#include "quillmark/marketing/MarketingMail.h"

#include "quillmark/mail/clsSendMail.h"

#include "platform/registry/Settings.h"

namespace MarketingMail {
namespace {

const QString kApp = QStringLiteral("Tovani");
const QString kKey = QStringLiteral("0");

std::function<void(clsSendMail &)> &Preparer()
{
    static std::function<void(clsSendMail &)> preparer;
    return preparer;
}

} // namespace

Sender SavedSender()
{
    return {GetSetting(kApp, QStringLiteral("SMTPServer"), kKey), GetSetting(kApp, QStringLiteral("FromEmail"), kKey),
            GetSetting(kApp, QStringLiteral("FromName"), kKey)};
}

void SaveSender(const Sender &sender)
{
    SaveSetting(kApp, QStringLiteral("SMTPServer"), kKey, sender.server);
    SaveSetting(kApp, QStringLiteral("FromEmail"), kKey, sender.fromEmail);
    SaveSetting(kApp, QStringLiteral("FromName"), kKey, sender.fromName);
}

std::unique_ptr<clsSendMail> NewMail()
{
    auto mail = std::make_unique<clsSendMail>();
    mail->SMTPHostValidation(3);
    mail->EmailAddressValidation(1);
    mail->Delimiter(QStringLiteral(";"));
    if (Preparer())
        Preparer()(*mail);
    return mail;
}

void SetPreparer(std::function<void(clsSendMail &)> preparer)
{
    Preparer() = std::move(preparer);
}

} // namespace MarketingMail
