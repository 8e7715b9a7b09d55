#pragma once

#include <QMap>
#include <QString>

#include <functional>

// The socket services of the clock utility: starting them, and host names to IPv4 addresses.

// Starts the socket services once; true when they are available. When they are not, the notice
// set with SetSocketFailureNotice runs (the main window shows its message) and the result is
// false.
bool StartSockets();
void StopSockets();
// Whether StartSockets succeeded and StopSockets has not run since.
bool SocketsStarted();
// What StartSockets does when the services are not available.
void SetSocketFailureNotice(std::function<void()> notice);

// The first IPv4 address of the host as dotted text; empty when the name does not resolve.
// Starts the socket services when they are not started yet.
QString ResolveHost(const QString &hostName);
// The first IPv4 address of the host, in network byte order; 0 when there is none.
quint32 LookupHostAddress(const QString &hostName);
// The dotted text of an address in network byte order.
QString AddressText(quint32 address);

// The standard ports of the time services.
constexpr quint16 SntpPort = 123;
constexpr quint16 TimePort = 37;
constexpr quint16 DaytimePort = 13;

// The port a time service is reached on (clients) and listened on (responders): the standard
// port, unless a test has named another one.
quint16 ServicePort(quint16 standardPort);

// Tests: while it lives, the named standard ports are replaced by others (0 lets the system pick
// a free port for a responder).
class ServicePortOverride
{
public:
    explicit ServicePortOverride(const QMap<quint16, quint16> &ports);
    ~ServicePortOverride();
    ServicePortOverride(const ServicePortOverride &) = delete;
    ServicePortOverride &operator=(const ServicePortOverride &) = delete;

private:
    QMap<quint16, quint16> m_previous;
};
