// SMS2: creation and its defaults, the property procedures, and the result convention of the
// methods (a raised failure becomes the result and its description LastStatus).
#include "paxtel/PaxtelError.h"
#include "paxtel/SMS2Private.h"
#include "paxtel/TextRules.h"

#include <QCoreApplication>
#include <QThread>

namespace Paxtel {

namespace {

const QString cDefaultAppVersion = QStringLiteral("Paxtel SMS2 API 2.7");

} // namespace

void Raise(qint32 number, const QString &description)
{
    throw PaxtelError{number, description.isNull() ? ErrorDescription(number) : description};
}

QString ErrorDescription(qint32 number)
{
    switch (number) {
    case cSMSServerNotFound: return QStringLiteral("No SMS gateway server is known.");
    case cLoginError: return QStringLiteral("The SMS gateway user name or password is missing.");
    case cLibraryNotFound: return QStringLiteral("No HTTP transport is available.");
    case cInetError: return QStringLiteral("The SMS gateway could not be reached.");
    case cServerDown: return QStringLiteral("The SMS gateway servers do not answer.");
    case cNoInternet: return QStringLiteral("There is no internet connection.");
    case cOutOfMemory: return QStringLiteral("Out of memory");
    case cFileAccessError: return QStringLiteral("Path/File access error");
    case cInternalError: return QStringLiteral("Internal error");
    default: return QStringLiteral("Error %1").arg(number);
    }
}

SMS2::SMS2() noexcept
    : d(std::make_unique<Private>())
{
    d->now = [] { return QDateTime::currentDateTime(); };
    d->yieldWhileWaiting = [] {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    };
    d->registryWritable = [this] { return ProbeSettingsStore(); };

    AutoCheck = true;
    IDMode = idDefault;
    SecureTransfer = false;
    IntlPrefix = QStringLiteral("+61");
    ServerFile = QStringLiteral("server.txt");
    MessageFile = QStringLiteral("message.txt");
    ReplyFile = QStringLiteral("reply.txt");
    ValidityPeriod(vpDefault);
    ServerMode = true;
    d->extendedFormat = false;
    NTLMChallenged = false;
    d->requestCounter = 0;
    d->timeOut = 60;
    d->batchSize = 100;
    d->appVersion = cDefaultAppVersion;
    ClearMessages();
}

SMS2::~SMS2()
{
    ClearMessages();
}

void SMS2::MessageId(qint32 value) noexcept
{
    d->messageId = value;
}

void SMS2::ValidityPeriod(quint8 value) noexcept
{
    d->validity = value;
    if (value != vpDefault)
        d->extendedFormat = true;
}

void SMS2::DeliveryReport(bool value) noexcept
{
    d->deliveryReport = value;
    if (value)
        d->extendedFormat = true;
}

void SMS2::MaxSend(quint8 value) noexcept
{
    d->batchSize = (value >= 1 && value <= 100) ? value : quint8(100);
}

void SMS2::TimeOut(qint32 value) noexcept
{
    d->timeOut = value > 0 ? value : 60;
}

void SMS2::EmailAddress(const QString &value) noexcept
{
    if (!IsBlank(value))
        d->emailAddress = value;
}

void SMS2::AppVersion(const QString &value) noexcept
{
    if (!IsBlank(value))
        d->appVersion = value;
}

Paxtel::Messages &SMS2::Messages() noexcept
{
    return d->queue;
}

Paxtel::Replies &SMS2::Replies() noexcept
{
    return d->replies;
}

std::optional<QString> SMS2::Servers(qint32 Index) const noexcept
{
    const QVariantList list = d->endpoints.toList();
    if (Index < 1 || Index > d->endpointCount || Index > list.size())
        return std::nullopt;
    return list.at(Index - 1).toString();
}

QString SMS2::Username() const noexcept
{
    return d->username;
}

QString SMS2::Password() const noexcept
{
    return d->password;
}

QString SMS2::SMSServer() const noexcept
{
    return d->currentEndpoint;
}

qint32 SMS2::CreditsLeft() noexcept
{
    const qint32 result = RunMethod(d->lastStatus, [&] {
        SendCommand(QString(), false, false);
        return qint32(0);
    });
    return result == 0 ? d->credits : -2;
}

QString SMS2::LastStatus() const noexcept
{
    return d->lastStatus;
}

float SMS2::LastResponseTime() const noexcept
{
    return d->responseTime;
}

bool SMS2::IsLibraryPresent() noexcept
{
    // No HTTP transport is built into the library yet.
    return false;
}

bool SMS2::IsInternetConnected() noexcept
{
    return false;
}

qint32 SMS2::SMSConnect(const QString &User, const QString &Pass) noexcept
{
    return RunMethod(d->lastStatus, [&]() -> qint32 {
        if (!IsLibraryPresent())
            return cLibraryNotFound;
        if (IsBlank(User) || IsBlank(Pass))
            return cLoginError;
        Raise(cLibraryNotFound);
    });
}

qint32 SMS2::SendMessages() noexcept
{
    return RunMethod(d->lastStatus, [&]() -> qint32 {
        if (d->queue.Count() == 0)
            return cEmptyMessage;
        StartTiming();
        SendCommand(QString(), false, true);
        Raise(cLibraryNotFound);
    });
}

qint32 SMS2::CheckReply() noexcept
{
    return RunMethod(d->lastStatus, [&]() -> qint32 {
        ReplyFound = false;
        d->replies.Clear();
        if (!IsReplyCheckAllowed())
            return cCheckReplyDenied;
        StartTiming();
        SendCommand(QString(), IsServerListStale(), false);
        Raise(cLibraryNotFound);
    });
}

qint32 SMS2::CheckReplyEx() noexcept
{
    return RunMethod(d->lastStatus, [&]() -> qint32 {
        if (IsBlank(ReplyFile))
            return cNoReplyFile;
        const qint32 result = CheckReply();
        if (result != 0)
            return result;
        Raise(cLibraryNotFound);
    });
}

qint32 SMS2::ChangePassword(const QString &NewPassword) noexcept
{
    return RunMethod(d->lastStatus, [&]() -> qint32 {
        StartTiming();
        if (IsBlank(NewPassword))
            return cNoNewPassword;
        SendCommand(QString(), true, false);
        Raise(cLibraryNotFound);
    });
}

qint32 SMS2::DownloadMessage() noexcept
{
    return RunMethod(d->lastStatus, [&]() -> qint32 {
        if (!IsLibraryPresent())
            return cLibraryNotFound;
        Raise(cLibraryNotFound);
    });
}

QString SMS2::SendCommand(const QString &command, bool allEndpoints, bool recordEndpointList)
{
    Q_UNUSED(command);
    Q_UNUSED(allEndpoints);
    Q_UNUSED(recordEndpointList);
    if (IsBlank(d->username) || IsBlank(d->password))
        Raise(cLoginError);
    if (!IsLibraryPresent())
        Raise(cLibraryNotFound);
    if (d->endpointCount < 1)
        Raise(cSMSServerNotFound);
    Raise(cLibraryNotFound);
}

void SMS2::StartTiming()
{
    d->timingStart = SecondsOfDay(d->now());
}

void SMS2::StopTiming()
{
    d->responseTime = SecondsOfDay(d->now()) - d->timingStart;
}

clsGeneral &SMS2::General()
{
    return d->general;
}

} // namespace Paxtel
