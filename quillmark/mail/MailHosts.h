#pragma once

#include <QString>

// The host services of the mail class: the address of a host name, the local host name and one
// ICMP echo. They block the caller for their duration (an echo waits at most 255 milliseconds)
// and never fail: a lookup that finds nothing gives an empty text, an echo without answer False.
namespace MailHosts {

// The first IPv4 address of `hostName`, dotted; an empty name stands for this machine. The
// caller's variable receives the trimmed name.
QString GetIPAddress(QString &hostName);

// This machine's host name; empty when the system gives none.
QString GetIPHost();

// One echo of 32 random bytes to `host` (a dotted address, or a name looked up first). True when
// the address itself answered; `host` then holds the address, `roundTripTime` the echo time in
// milliseconds, `dataSize` the returned size followed by " bytes", and `dataMatch` whether the
// returned data equals what was sent.
bool Ping(QString &host, QString &roundTripTime, QString &dataSize, bool &dataMatch);

} // namespace MailHosts
