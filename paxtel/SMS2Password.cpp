// Changing the account's password at every endpoint, and fetching the gateway's notice into
// "message.htm" beside the library.
#include "paxtel/GatewaySettings.h"
#include "paxtel/GatewayText.h"
#include "paxtel/PaxtelError.h"
#include "paxtel/SMS2Private.h"
#include "paxtel/TextRules.h"

#include "platform/files/TextFile.h"

#include <QFile>

namespace Paxtel {

namespace {

const QString cCrLf = QStringLiteral("\r\n");
const QString cNoticeFile = QStringLiteral("message.htm");

} // namespace

qint32 SMS2::ChangePassword(const QString &NewPassword) noexcept
{
    return RunMethod(d->lastStatus, [&]() -> qint32 {
        StartTiming();
        if (IsBlank(NewPassword))
            return cNoNewPassword;
        const QString block = QStringLiteral("NEWPASSWORD=") + NewPassword + cCrLf + QStringLiteral("MESSAGES")
            + cCrLf + QStringLiteral(".") + cCrLf;
        QStringList answers;
        const QString last = SendCommand(block, true, false, &answers);

        // The change holds when any endpoint accepted it; the last accepting answer counts.
        QString accepted;
        bool anyAccepted = false;
        for (const QString &answer : answers) {
            const qint32 status = LeadingInt32(answer);
            if (status == 100 || status == 120) {
                accepted = answer;
                anyAccepted = true;
            }
        }
        if (!anyAccepted)
            return LeadingInt32(last) == 510 ? cWrongUserPass : cUnrecognizedError;

        if (LeadingInt32(accepted) == 120) {
            const std::optional<qint32> count = CreditCount(accepted);
            d->credits = count.value_or(-1);
        }
        d->lastStatus = QStringLiteral("Password is successfully changed.");
        d->password = NewPassword;
        StopTiming();
        return 0;
    });
}

qint32 SMS2::DownloadMessage() noexcept
{
    return RunMethod(d->lastStatus, [&]() -> qint32 {
        QString folder = d->libraryFolder();
        General().AddDirSep(folder);
        if (!IsLibraryPresent())
            return cLibraryNotFound;
        if (!GatewaySettings::IsConfigured(GatewaySettings::WebHost()))
            Raise(cSMSServerNotFound, GatewaySettings::NotConfiguredText());
        QString text = HttpRequest(GatewaySettings::WebHost(), QStringLiteral("/data/") + MessageFile,
                                   QStringLiteral("GET"), QString());
        if (text.left(13).toUpper() != QLatin1String("MESSAGES LIST")) {
            QFile::remove(folder + cNoticeFile);
            return -1;
        }
        if (!text.contains(cCrLf))
            text.replace(QLatin1Char('\n'), cCrLf);
        const qsizetype end = text.indexOf(cCrLf);
        text = end < 0 ? QString() : text.mid(end + 2);
        FileError error;
        if (!WriteTextFile(folder + cNoticeFile, text + cCrLf, false, &error))
            Raise(error.number ? error.number : cFileAccessError, error.description);
        return 0;
    });
}

} // namespace Paxtel
