#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The socket library's name services: host names to IPv4 addresses and back, and the name of this
// machine. Lookups go to the system resolver (getaddrinfo, getnameinfo) and block the caller for
// their duration.

// Whether `text` is a dotted IPv4 address: four decimal numbers of 0 to 255 joined by ".".
bool IsDottedIPv4(const QString &text);

// The IPv4 addresses of a host, dotted, in the resolver's order; a dotted address gives itself.
// Empty when the lookup fails.
QStringList LookupHostIPv4(const QString &hostName);

// The first IPv4 address of a host, or an empty text.
QString FirstHostIPv4(const QString &hostName);

// The official name of the host with a dotted IPv4 address; empty when the text is not such an
// address or the resolver knows no name.
QString HostNameOfIPv4(const QString &dottedAddress);

// This machine's host name; empty when the system gives none.
QString LocalHostName();

// Tests replace the resolver with a fixed table so that no lookup leaves the machine: while a
// table is installed, names resolve only through it (a dotted address still gives itself), and
// reverse lookups find the first name mapped to the address.
class HostTableOverride
{
public:
    explicit HostTableOverride(const QHash<QString, QStringList> &hosts);
    ~HostTableOverride();
    HostTableOverride(const HostTableOverride &) = delete;
    HostTableOverride &operator=(const HostTableOverride &) = delete;
};
