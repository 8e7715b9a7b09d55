// Connecting: the endpoint list, the logon with its command block, and the credit query.
#include "paxtel/GatewaySettings.h"
#include "paxtel/GatewayText.h"
#include "paxtel/PaxtelError.h"
#include "paxtel/SMS2Private.h"
#include "paxtel/TextRules.h"

namespace Paxtel {

namespace {

const QString cCrLf = QStringLiteral("\r\n");

} // namespace

qint32 SMS2::SMSConnect(const QString &User, const QString &Pass) noexcept
{
    return RunMethod(d->lastStatus, [&]() -> qint32 {
        if (!IsLibraryPresent())
            return cLibraryNotFound;
        if (IsBlank(User) || IsBlank(Pass))
            return cLoginError;
        // Only the endpoints the operator named are tried; none named means nothing to talk to.
        QStringList endpoints = GatewaySettings::Endpoints();
        endpoints.removeIf([](const QString &host) { return !GatewaySettings::IsConfigured(host); });
        if (endpoints.isEmpty())
            Raise(cSMSServerNotFound, GatewaySettings::NotConfiguredText());
        for (const QString &endpoint : std::as_const(endpoints)) {
            const qint32 code = General().AddToArray(d->endpoints, endpoint, d->endpointCount);
            if (code != 0)
                Raise(code);
        }
        const qint32 result = Logon(User, Pass);
        d->currentEndpoint = d->endpoints.toList().value(0).toString();
        SendFailureReport();
        return result;
    });
}

qint32 SMS2::Logon(const QString &User, const QString &Pass) noexcept
{
    return RunMethod(d->lastStatus, [&]() -> qint32 {
        StartTiming();
        d->username = User;
        d->password = Pass;
        QString block;
        if (!IsBlank(d->emailAddress))
            block += QStringLiteral("EMAIL=") + TrimSpaces(d->emailAddress) + cCrLf;
        block += QStringLiteral("VER=") + TrimSpaces(d->appVersion) + cCrLf;
        block += QStringLiteral("MESSAGES") + cCrLf + QStringLiteral(".") + cCrLf;
        d->credits = -1;

        const QString answer = SendCommand(block, false, false);
        const qint32 status = LeadingInt32(answer);
        if (status == 100) {
            d->lastStatus = QStringLiteral("Successfully logon.");
            d->emailAddress.clear();
        } else if (status == 120) {
            // An accepted logon whose count cannot be read still logs on; the credits stay unknown.
            const std::optional<qint32> count = CreditCount(answer);
            if (count) {
                d->credits = *count;
                d->lastStatus = QStringLiteral("Successfully logon. ") + QString::number(*count)
                    + QStringLiteral(" credit(s) remaining.");
            } else {
                d->lastStatus = QStringLiteral("Successfully logon.");
            }
        } else if (status == 510) {
            return cWrongUserPass;
        } else {
            return cUnrecognizedError;
        }
        StopTiming();
        return 0;
    });
}

qint32 SMS2::CreditsLeft() noexcept
{
    return Logon(d->username, d->password) == 0 ? d->credits : -2;
}

} // namespace Paxtel
