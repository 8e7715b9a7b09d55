// One HTTP exchange on libcurl, in the shape of the three transports the SMS library can choose:
// the server XML HTTP object, the client XML HTTP object and the HTTP client kit. The caller fills
// a request with exactly the headers, proxy and time-outs the transport uses; nothing else is added
// apart from "Host" and (when the caller gives none) "Content-Length".
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace http {

enum class Transport { ServerXmlHttp, ClientXmlHttp, HttpClientKit };

struct Request
{
    QString method = QStringLiteral("GET");
    QString url;
    QByteArray body;
    // Header lines in the order they are sent.
    QList<QPair<QByteArray, QByteArray>> headers;
    // Proxy host and port; used when `proxyHost` is not empty.
    QString proxyHost;
    long proxyPort = 0;                 // 0: the port is part of proxyHost ("host:port")
    QString proxyUsername;
    QString proxyPassword;
    // Time-outs in milliseconds; 0 leaves that bound to `fallbackTotalMs`.
    long resolveTimeoutMs = 0;
    long connectTimeoutMs = 0;
    long sendTimeoutMs = 0;
    long receiveTimeoutMs = 0;
    long fallbackTotalMs = 120000;      // a bound for every exchange, so no wait is endless
};

struct Response
{
    bool ok = false;        // an HTTP answer arrived (whatever its status)
    int errorNumber = 0;    // libcurl's code when not ok
    QString errorText;
    long status = 0;
    QByteArray body;
};

// Performs the exchange. While it waits, `yield` runs every few milliseconds (the host's event
// loop); the exchange never takes longer than its time-outs.
Response Perform(const Request &request, const std::function<void()> &yield = {});

// Whether an exchange object of that transport can be created on this machine.
bool IsTransportAvailable(Transport transport);

} // namespace http
