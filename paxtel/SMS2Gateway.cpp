// The gateway exchange: one HTTP request through the transport the options choose, the request
// envelope around every command block, the fail-over between endpoints, the failure log
// "fail.rpt" and the report that sends it, and the two transport checks.
#include "paxtel/GatewaySettings.h"
#include "paxtel/PaxtelError.h"
#include "paxtel/SMS2Private.h"
#include "paxtel/TextRules.h"

#include "platform/files/FileWrite.h"
#include "platform/http/HttpClient.h"

#include <QFile>
#include <QStringDecoder>

namespace Paxtel {

namespace {

const QString cCrLf = QStringLiteral("\r\n");
const QString cFailLog = QStringLiteral("fail.rpt");
constexpr qint32 cReportEvery = 10;
// Failures of the HTTP client kit travel with this base added to libcurl's code.
constexpr qint32 cKitErrorBase = 12000;

http::Transport ChosenTransport(const SMS2 &sms)
{
    if (sms.ServerMode)
        return http::Transport::ServerXmlHttp;
    if (sms.NTLMChallenged)
        return http::Transport::ClientXmlHttp;
    return http::Transport::HttpClientKit;
}

// Raises a failure of the exchange with the library's text for it and, where the transport gave
// one, its reason in brackets before the text's full stop (a certificate that does not verify, a
// refused connection, a host name that does not resolve): "The SMS gateway could not be reached
// (connection refused)."
[[noreturn]] void RaiseExchangeFailure(qint32 number, const QString &reason)
{
    QString why = reason.trimmed();
    while (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    if (why.isEmpty())
        Raise(number);
    QString text = ErrorDescription(number);
    const bool fullStop = text.endsWith(QLatin1Char('.'));
    if (fullStop)
        text.chop(1);
    Raise(number, text + QStringLiteral(" (") + why + QLatin1Char(')') + (fullStop ? QStringLiteral(".") : QString()));
}

QString DecodeResponse(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

} // namespace

bool SMS2::IsLibraryPresent() noexcept
{
    try {
        if (d->transportAvailable)
            return d->transportAvailable();
        return http::IsTransportAvailable(ChosenTransport(*this));
    } catch (...) {
        return false;
    }
}

bool SMS2::IsInternetConnected() noexcept
{
    try {
        if (!IsLibraryPresent())
            return false;
        if (!GatewaySettings::IsConfigured(GatewaySettings::WebHost())) {
            d->lastStatus = GatewaySettings::NotConfiguredText();
            return false;
        }
        const QString random = QString::number(double(SecondsOfDay(d->now())), 'f', 2);
        const QString answer = HttpRequest(GatewaySettings::WebHost(), QStringLiteral("/data/testonly.txt?random=") + random,
                                           QStringLiteral("GET"), QString());
        const QString marker = GatewaySettings::ConnectivityMarker();
        return !marker.isEmpty() && answer.startsWith(marker, Qt::CaseSensitive);
    } catch (...) {
        return false;
    }
}

QString SMS2::HttpRequest(const QString &server, const QString &path, const QString &method,
                          const QString &body)
{
    const http::Transport transport = ChosenTransport(*this);
    const bool kit = transport == http::Transport::HttpClientKit;
    d->transportFailure.clear();
    if (!IsLibraryPresent()) {
        if (kit)
            Raise(cKitErrorBase, QStringLiteral("The HTTP client could not be created."));
        return QString();
    }
    if (!GatewaySettings::IsConfigured(server)) {
        if (kit)
            Raise(cSMSServerNotFound, GatewaySettings::NotConfiguredText());
        return QString();
    }

    http::Request request;
    QString scheme = (!kit && SecureTransfer) ? QStringLiteral("https://") : QStringLiteral("http://");
    if (scheme == QLatin1String("http://") && !GatewaySettings::PlainHttpAllowed())
        scheme = QStringLiteral("https://");
    request.url = scheme + server + path;
    request.method = method;
    const QByteArray bytes = body.toUtf8();
    if (method == QLatin1String("POST"))
        request.body = bytes;
    const bool proxy = !IsBlank(ProxyName) && !IsBlank(ProxyPort);

    if (!kit) {
        if (transport == http::Transport::ServerXmlHttp) {
            if (proxy) {
                request.proxyHost = ProxyName + QLatin1Char(':') + ProxyPort;
                if (!IsBlank(ProxyUsername) && !IsBlank(ProxyPassword)) {
                    request.proxyUsername = ProxyUsername;
                    request.proxyPassword = ProxyPassword;
                }
            }
            request.resolveTimeoutMs = 5000;
            request.connectTimeoutMs = 5000;
            request.sendTimeoutMs = long(d->timeOut) * 500;
            request.receiveTimeoutMs = long(d->timeOut) * 500;
        }
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                           {"Cache-Control", "no-cache"},
                           {"Pragma", "no-cache"}};
    } else {
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                           {"Content-Length", QByteArray::number(request.body.size())},
                           {"Accept", "*/*"},
                           {"User-Agent", "CSHTTPClient/1.0.0.68"}};
        if (proxy) {
            request.proxyHost = ProxyName;
            request.proxyPort = ProxyPort.trimmed().toLong();
            request.headers.append(qMakePair(QByteArray("Proxy-Connection"), QByteArray("Keep-Alive")));
        }
        // The kit's time-out is taken in seconds, for the whole exchange.
        request.fallbackTotalMs = long(d->timeOut) * 1000;
    }

    const http::Response response = d->perform ? d->perform(request, d->yieldWhileWaiting)
                                               : http::Perform(request, d->yieldWhileWaiting);
    if (!response.ok) {
        d->transportFailure = response.errorText;
        if (kit)
            Raise(cKitErrorBase + response.errorNumber, response.errorText);
        return QString();
    }
    return DecodeResponse(response.body);
}

QString SMS2::SendCommand(const QString &command, bool allEndpoints, bool recordEndpointList,
                          QStringList *answered)
{
    if (IsBlank(d->username) || IsBlank(d->password))
        Raise(cLoginError);
    if (!IsLibraryPresent())
        Raise(cLibraryNotFound);
    if (d->endpointCount < 1)
        Raise(cSMSServerNotFound);

    const QString envelope = QStringLiteral("kxt") + cCrLf + QStringLiteral("USER=") + TrimSpaces(d->username)
        + QLatin1Char('#') + cCrLf + QStringLiteral("PASSWORD=") + TrimSpaces(d->password) + cCrLf + command;
    const QVariantList endpoints = d->endpoints.toList();
    const qint32 count = qMin<qint32>(d->endpointCount, qint32(endpoints.size()));

    // Without a configured web host there is nothing to test the connection with: the endpoints
    // are tried in turn as with AutoCheck off.
    const bool autoCheck = AutoCheck && GatewaySettings::IsConfigured(GatewaySettings::WebHost());
    qint32 attempt = 0;
    bool armed = true;
    QString payload;
    while (true) {
        ++attempt;
        d->currentEndpoint = endpoints.value(attempt - 1).toString();
        QString reply;
        try {
            reply = HttpRequest(d->currentEndpoint, QString(), QStringLiteral("POST"), envelope);
            d->lastRawReply = reply;
            if (reply.isEmpty())
                Raise(cInvalidResponse, reply);
        } catch (const PaxtelError &) {
            // Taken before the connectivity test makes an exchange of its own.
            const QString reason = d->transportFailure;
            if (!armed) {
                // An every-endpoint run that already has an answer skips an endpoint that fails.
                if (attempt < count)
                    continue;
                break;
            }
            const qint32 size = qint32(envelope.size()) * 2;
            if (attempt >= count) {
                if (!autoCheck)
                    RaiseExchangeFailure(cInetError, reason);
                if (!IsInternetConnected())
                    RaiseExchangeFailure(cNoInternet, reason);
                LogFailure(d->currentEndpoint, size, d->now());
                RaiseExchangeFailure(cServerDown, reason);
            }
            if (autoCheck) {
                if (!IsInternetConnected())
                    RaiseExchangeFailure(cNoInternet, reason);
                LogFailure(d->currentEndpoint, size, d->now());
            }
            continue;
        }

        const qsizetype open = reply.indexOf(QLatin1String("<BODY>"));
        const qsizetype close = reply.indexOf(QLatin1String("</BODY>"));
        if (open < 0 || close < 0 || close < open) {
            if (armed)
                Raise(cInvalidResponse, reply);
        } else {
            armed = false;
            payload = reply.mid(open + 6, close - open - 6);
            if (answered)
                answered->append(payload);
        }
        if (allEndpoints && attempt < count)
            continue;
        break;
    }

    if (recordEndpointList && attempt == count) {
        d->backupDate = FormatTimeStamp(d->now());
        SaveServerList();
    }
    if (++d->requestCounter >= cReportEvery) {
        d->requestCounter = 0;
        SendFailureReport();
    }
    return payload;
}

void SMS2::LogFailure(const QString &server, qint32 size, const QDateTime &when)
{
    const QString line = server + QStringLiteral("  ") + QString::number(size) + QStringLiteral("  ")
        + FormatTimeStamp(when) + cCrLf;
    FileError failure;
    if (!AppendToFile(cFailLog, line.toUtf8(), &failure))
        Raise(cFileAccessError, failure.reason);
}

void SMS2::SendFailureReport()
{
    QFile file(cFailLog);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        Raise(cFileAccessError, file.errorString());
    QString text = DecodeResponse(file.readAll());
    file.close();
    text.replace(cCrLf, QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QString block = QStringLiteral("REPORT") + cCrLf;
    if (!text.isEmpty()) {
        for (const QString &line : text.split(QLatin1Char('\n')))
            block += line + cCrLf;
    }
    block += QStringLiteral(".") + cCrLf;
    try {
        SendCommand(block, false, false);
    } catch (...) {
    }
    QFile::remove(cFailLog);
}

} // namespace Paxtel
