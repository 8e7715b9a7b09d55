#include "quillmark/marketing/clsSms.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/marketing/SmsSettingsFile.h"
#include "quillmark/rules/clsSMSErrs.h"

#include "paxtel/Paxtel.h"
#include "platform/interaction/MsgBox.h"

#include <new>

namespace {

clsSms::Maker &maker()
{
    static clsSms::Maker m;
    return m;
}

} // namespace

std::unique_ptr<Paxtel::SMS2> clsSms::NewSMS()
{
    if (maker())
        return maker()();
    return std::unique_ptr<Paxtel::SMS2>(new (std::nothrow) Paxtel::SMS2());
}

void clsSms::SetMaker(Maker m)
{
    maker() = std::move(m);
}

bool clsSms::ConnectSMS(std::unique_ptr<Paxtel::SMS2> &iSMS)
{
    if (!iSMS)
        return false;
    const QString password = SmsSettingsFile::AccountPassword();
    // Every value is taken before the object is touched.
    const std::optional<SmsSettings> settings = SmsSettingsFile::Read();
    if (!settings)
        return false;

    Paxtel::SMS2 &sms = *iSMS;
    sms.ServerMode = settings->ServerPC;
    sms.NTLMChallenged = settings->NTLMChallenge;
    sms.SecureTransfer = settings->SSL;
    sms.IDMode = Paxtel::idUserDefined; // the program gives every message its delivery row's id
    if (settings->Proxy) {
        sms.ProxyName = settings->ProxyName;
        sms.ProxyPort = settings->ProxyPort;
        sms.ProxyUsername = settings->ProxyUserName;
        sms.ProxyPassword = settings->ProxyPassword;
    }
    sms.AppVersion(MainWindowCaption().remove(QLatin1Char(' ')));

    const qint32 result = sms.SMSConnect(settings->UserName, password);
    if (result == 0)
        return true;
    iSMS.reset();
    MsgBox(clsSMSErrs().GetErrorMessage(result), vbInformation);
    return true;
}
