// The private state of an SMS2 object, shared by the files that implement it.
#pragma once

#include "paxtel/Paxtel.h"

#include "platform/http/HttpClient.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace Paxtel {

struct SMS2::Private
{
    // The message being queued (write-only properties).
    qint32 messageId = 0;
    quint8 validity = vpDefault;
    bool deliveryReport = false;
    bool extendedFormat = false;   // once on, stays on for the object's life

    // Transport and account.
    quint8 batchSize = 100;        // MaxSend
    qint32 timeOut = 60;           // seconds
    QString emailAddress;
    QString appVersion;
    QString username;
    QString password;
    QString currentEndpoint;
    qint32 credits = 0;            // -1 while unknown
    float responseTime = 0;
    float timingStart = 0;
    QString lastStatus;
    QVariant endpoints = QVariantList(); // 1-based array of host names, see clsGeneral
    qint32 endpointCount = 0;
    QString lastRawReply;
    QString transportFailure;      // the transport's reason for the latest failed exchange
    qint32 requestCounter = 0;

    // Stored state (registry section Kxt\Temp or the fallback files).
    QString backupDate;            // "yyyy-mm-dd Hh:Nn:Ss" of the latest batch only the last endpoint took
    qint32 replyDelay = 0;         // minimum seconds between two reply checks

    // Queue.
    qint32 latestIdBase = 0;       // weekday * 100000 + seconds of the latest generated id
    Paxtel::Messages queue;
    Paxtel::Replies replies;
    clsGeneral general;

    // The clock, the wait that yields to the host's event loop, and the test whether the settings
    // store can be written. Tests replace them.
    std::function<QDateTime()> now;
    std::function<void()> yieldWhileWaiting;
    std::function<bool()> registryWritable;
    // Whether the chosen HTTP transport can be created (empty: ask the HTTP layer), and the folder
    // that holds the library file.
    std::function<bool()> transportAvailable;
    std::function<QString()> libraryFolder;
    // The HTTP exchange itself (empty: the HTTP layer, which also resolves the host name). Tests
    // record every request here.
    std::function<http::Response(const http::Request &, const std::function<void()> &)> perform;
};

// Writes the fixed probe text to "Test" in the library's settings section and tells whether it
// reads back unchanged.
bool ProbeSettingsStore();

} // namespace Paxtel
