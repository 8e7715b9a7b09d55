#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <QElapsedTimer>
#include <QThread>

#include <mutex>

namespace http {

namespace {

bool GlobalInit()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

struct Exchange
{
    const Request *request = nullptr;
    QByteArray received;
    qsizetype sent = 0;
    QElapsedTimer sinceProgress;
    bool bodySent = false;
};

size_t OnWrite(char *data, size_t size, size_t count, void *user)
{
    auto *x = static_cast<Exchange *>(user);
    x->received.append(data, qsizetype(size * count));
    x->sinceProgress.restart();
    return size * count;
}

size_t OnRead(char *buffer, size_t size, size_t count, void *user)
{
    auto *x = static_cast<Exchange *>(user);
    const qsizetype left = x->request->body.size() - x->sent;
    const qsizetype n = qMin<qsizetype>(left, qsizetype(size * count));
    memcpy(buffer, x->request->body.constData() + x->sent, size_t(n));
    x->sent += n;
    x->sinceProgress.restart();
    if (x->sent >= x->request->body.size())
        x->bodySent = true;
    return size_t(n);
}

} // namespace

bool IsTransportAvailable(Transport)
{
    if (!GlobalInit())
        return false;
    CURL *easy = curl_easy_init();
    if (!easy)
        return false;
    curl_easy_cleanup(easy);
    return true;
}

Response Perform(const Request &request, const std::function<void()> &yield)
{
    Response response;
    if (!GlobalInit()) {
        response.errorNumber = CURLE_FAILED_INIT;
        response.errorText = QStringLiteral("The HTTP library could not be started.");
        return response;
    }
    CURL *easy = curl_easy_init();
    CURLM *multi = curl_multi_init();
    if (!easy || !multi) {
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
        response.errorNumber = CURLE_FAILED_INIT;
        response.errorText = QStringLiteral("The HTTP exchange could not be created.");
        return response;
    }

    Exchange x;
    x.request = &request;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = request.url.toUtf8();
    const QByteArray method = request.method.toUtf8();
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &x);

    if (request.method == QLatin1String("POST")) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, OnRead);
        curl_easy_setopt(easy, CURLOPT_READDATA, &x);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    } else if (request.method != QLatin1String("GET")) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.constData());
    }

    // Only the caller's headers: curl's own Accept, Content-Type and Expect are switched off.
    curl_slist *headers = nullptr;
    bool hasAccept = false;
    bool hasContentType = false;
    for (const auto &h : request.headers) {
        if (h.first.compare("Accept", Qt::CaseInsensitive) == 0)
            hasAccept = true;
        if (h.first.compare("Content-Type", Qt::CaseInsensitive) == 0)
            hasContentType = true;
        headers = curl_slist_append(headers, (h.first + ": " + h.second).constData());
    }
    if (!hasAccept)
        headers = curl_slist_append(headers, "Accept:");
    if (!hasContentType)
        headers = curl_slist_append(headers, "Content-Type:");
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    // A proxy only when one is named; the environment's proxy variables are not consulted.
    const QByteArray proxy = request.proxyHost.toUtf8();
    const QByteArray proxyUser = request.proxyUsername.toUtf8();
    const QByteArray proxyPassword = request.proxyPassword.toUtf8();
    curl_easy_setopt(easy, CURLOPT_PROXY, proxy.constData());
    if (!proxy.isEmpty()) {
        if (request.proxyPort > 0)
            curl_easy_setopt(easy, CURLOPT_PROXYPORT, request.proxyPort);
        if (!proxyUser.isEmpty()) {
            curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
    }

    // Name resolution and connection together are bounded by the connect time-out.
    const long connectMs = request.resolveTimeoutMs + request.connectTimeoutMs;
    if (connectMs > 0)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    const long exchangeMs = request.sendTimeoutMs + request.receiveTimeoutMs;
    const long totalMs = exchangeMs > 0 ? connectMs + exchangeMs : request.fallbackTotalMs;
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs);

    curl_multi_add_handle(multi, easy);
    x.sinceProgress.start();
    QElapsedTimer total;
    total.start();
    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg *msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg == CURLMSG_DONE) {
                result = msg->data.result;
                done = true;
            }
        }
        if (done)
            break;
        // Separate bounds for sending and for receiving, where they are set.
        const long idleBound = x.bodySent ? request.receiveTimeoutMs : request.sendTimeoutMs;
        if (idleBound > 0 && total.elapsed() > connectMs && x.sinceProgress.elapsed() > idleBound) {
            result = CURLE_OPERATION_TIMEDOUT;
            qstrncpy(errorBuffer, "The operation timed out", CURL_ERROR_SIZE);
            break;
        }
        if (total.elapsed() > totalMs + 1000) {
            result = CURLE_OPERATION_TIMEDOUT;
            qstrncpy(errorBuffer, "The operation timed out", CURL_ERROR_SIZE);
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 5, nullptr);
        if (yield)
            yield();
    }

    if (result == CURLE_OK) {
        response.ok = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = x.received;
    } else {
        response.errorNumber = int(result);
        response.errorText = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
    return response;
}

} // namespace http
