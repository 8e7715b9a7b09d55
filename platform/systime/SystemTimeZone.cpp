#include "platform/systime/SystemTimeZone.h"

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

#include <atomic>

namespace {

const QString kService = QStringLiteral("org.freedesktop.timedate1");
const QString kPath = QStringLiteral("/org/freedesktop/timedate1");
const QString kInterface = QStringLiteral("org.freedesktop.timedate1");
// Long enough for the user to answer the service's password prompt.
constexpr int kAnswerWaitMs = 120000;

// The system bus's address: the environment's, else the standard socket.
QString SystemBusAddress()
{
    const QString address = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    return address.isEmpty() ? QStringLiteral("unix:path=/var/run/dbus/system_bus_socket") : address;
}

class TimedatedService : public ZoneService
{
public:
    bool setZone(const QString &name, QString &reason) override
    {
        // A connection of its own for each request, closed afterwards: the bus address is read
        // anew and nothing stays open between requests.
        static QAtomicInt serial;
        const QString connectionName = QStringLiteral("quillmark-timedate-%1").arg(serial.fetchAndAddRelaxed(1));
        bool set = false;
        reason.clear();
        {
            QDBusConnection bus = QDBusConnection::connectToBus(SystemBusAddress(), connectionName);
            if (!bus.isConnected()) {
                reason = QStringLiteral("the system's message bus cannot be reached (%1)").arg(bus.lastError().message());
            } else {
                QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                                   QStringLiteral("SetTimezone"));
                call << name << true; // the service may ask the user to authorise the change
                call.setInteractiveAuthorizationAllowed(true);
                const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerWaitMs);
                set = reply.type() == QDBusMessage::ReplyMessage;
                if (!set)
                    reason = QStringLiteral("the time-zone service did not set %1: %2 (%3)")
                                 .arg(name, reply.errorMessage(), reply.errorName());
            }
        }
        QDBusConnection::disconnectFromBus(connectionName);
        return set;
    }
};

TimedatedService g_timedated;
std::atomic<ZoneService *> g_service{nullptr};

} // namespace

ZoneService &ZoneService::current()
{
    ZoneService *s = g_service.load();
    return s ? *s : g_timedated;
}

ZoneService &ZoneService::system()
{
    return g_timedated;
}

ZoneService *ZoneService::install(ZoneService *service)
{
    return g_service.exchange(service);
}

bool SetSystemTimeZone(const QString &name, QString *reason)
{
    QString why;
    const bool set = ZoneService::current().setZone(name, why);
    if (reason)
        *reason = set ? QString() : why;
    return set;
}
