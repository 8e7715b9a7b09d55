#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The DNS servers and domain of this PC, and the mail exchanger of a domain asked of the first DNS
// server over UDP port 53. The state lives for the life of the process and is shared by every
// caller; one query at a time. A query blocks its caller's thread until the answer comes or the
// time-out passes; no event loop runs meanwhile.
namespace modMXQuery {

struct MXRecord
{
    QString host;
    quint16 preference = 0;
};

// Why MXQuery failed: number 20000, source "MXQuery", and its description.
struct MXQueryFailure
{
    int number = 0;
    QString source;
    QString description;
};

constexpr int MXQueryErrorNumber = 20000;

// Discovered settings.
extern QStringList DnsServers;
extern int DnsServerCount;
extern QString LocalDomain;
extern QString TopDomain;

// The last query.
extern QString QueryDomain;
extern QList<MXRecord> MXRecords;
extern int MXCount;
extern QString BestMXHost;

// The best mail exchanger of `domain` (empty: LocalDomain), or an empty text when there is none.
// A failure fills `failure` (when given) and returns an empty text. A reply with no answers or
// for a name that does not exist (NXDOMAIN) means none, and the walk up the domain goes on; a
// truncated reply, any other error the server reports, or a malformed record is a failure
// ("Problem receiving MX query" with the reason).
QString MXQuery(const QString &domain, MXQueryFailure *failure = nullptr);

// The host name the resolver gives for a dotted IPv4 address; empty otherwise.
QString HostNameOfAddress(const QString &address);

// Fills DnsServers, DnsServerCount, LocalDomain and TopDomain from the resolver settings.
void DiscoverDnsSettings();

// The label form of a domain (without the terminating zero octet); empty when a label is empty
// or longer than 63 characters, which no query may carry.
QByteArray EncodeDnsName(const QString &domain);

// Reads a name at `position` of a reply into `name`, following compression pointers (any octet
// whose two top bits are set, with its 14-bit offset). `position` moves just past the name: past
// its zero octet, or past the first pointer. False for a name that runs outside the reply, uses a
// reserved label type, loops, or is longer than a name may be (255 octets in its label form).
bool ReadDnsName(const QByteArray &buffer, int &position, QString &name);

// Reads the answers of `reply` into MXRecords, MXCount and BestMXHost (in place of what they held),
// up to the first record that is not an MX record. False when the question or a record is
// malformed: a name that cannot be read, a record that runs past the end of the reply, an
// RDLENGTH too short for an MX record or an exchange name that runs past it; the three are then
// left empty, never holding part of the reply.
bool ParseMXAnswers(const QByteArray &reply);

// Orders MXRecords by preference, equal preferences keeping their order.
void SortMXByPreference();

// Where the settings and the server are found; tests point these at loopback peers.
void SetResolvConfPath(const QString &path); // default /etc/resolv.conf
void SetDnsServerPort(quint16 port);         // default 53
void SetReceiveTimeoutMs(int milliseconds);  // default 5000
// Forgets the discovered settings and the last query, so the next query discovers again.
void ResetDnsSettings();

} // namespace modMXQuery
