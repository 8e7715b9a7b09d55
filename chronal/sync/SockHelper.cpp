#include "chronal/sync/SockHelper.h"

#include "platform/net/HostLookup.h"

#include <QHostAddress>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace {

struct SocketState
{
    bool started = false;
    std::function<void()> failureNotice;
    QMap<quint16, quint16> ports;
};

SocketState &state()
{
    static SocketState s;
    return s;
}

// Whether the system lets the program open an IPv4 datagram socket.
bool SocketsAvailable()
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (probe < 0)
        return false;
    ::close(probe);
    return true;
}

} // namespace

bool StartSockets()
{
    if (SocketsAvailable()) {
        state().started = true;
        return true;
    }
    if (state().failureNotice)
        state().failureNotice();
    return false;
}

void StopSockets()
{
    state().started = false;
}

bool SocketsStarted()
{
    return state().started;
}

void SetSocketFailureNotice(std::function<void()> notice)
{
    state().failureNotice = std::move(notice);
}

QString ResolveHost(const QString &hostName)
{
    if (!state().started)
        StartSockets();
    const quint32 address = LookupHostAddress(hostName);
    return address == 0 ? QString() : AddressText(address);
}

quint32 LookupHostAddress(const QString &hostName)
{
    const QString dotted = FirstHostIPv4(hostName);
    if (dotted.isEmpty())
        return 0;
    return qToBigEndian(QHostAddress(dotted).toIPv4Address());
}

QString AddressText(quint32 address)
{
    return QHostAddress(qFromBigEndian(address)).toString();
}

quint16 ServicePort(quint16 standardPort)
{
    return state().ports.value(standardPort, standardPort);
}

ServicePortOverride::ServicePortOverride(const QMap<quint16, quint16> &ports)
    : m_previous(state().ports)
{
    for (auto it = ports.begin(); it != ports.end(); ++it)
        state().ports.insert(it.key(), it.value());
}

ServicePortOverride::~ServicePortOverride()
{
    state().ports = m_previous;
}
