// SMS2: creation and its defaults, the property procedures, and the result convention of the
// methods (a raised failure becomes the result and its description LastStatus).
#include "paxtel/PaxtelError.h"
#include "paxtel/SMS2Private.h"
#include "paxtel/TextRules.h"
#include "platform/vb/Clock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <dlfcn.h>

namespace Paxtel {

namespace {

const QString cDefaultAppVersion = QStringLiteral("Paxtel SMS2 API 2.7");

// The folder of the library file itself.
QString LibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&LibraryFolder), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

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
    d->now = [] { return Clock::current().now(); };
    d->yieldWhileWaiting = [] {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    };
    d->registryWritable = [] { return ProbeSettingsStore(); };
    d->libraryFolder = [] { return LibraryFolder(); };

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

QString SMS2::LastStatus() const noexcept
{
    return d->lastStatus;
}

float SMS2::LastResponseTime() const noexcept
{
    return d->responseTime;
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
