#include "quillmark/mail/modMXQuery.h"

#include "platform/net/HostLookup.h"
#include "platform/net/ResolvConf.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QUdpSocket>

#include <algorithm>
#include <climits>

namespace modMXQuery {

QStringList DnsServers;
int DnsServerCount = 0;
QString LocalDomain;
QString TopDomain;

QString QueryDomain;
QList<MXRecord> MXRecords;
int MXCount = 0;
QString BestMXHost;

namespace {

QString g_resolvConfPath = DefaultResolvConfPath();
quint16 g_dnsPort = 53;
int g_receiveTimeoutMs = 5000;

constexpr quint16 kTypeMX = 15;
constexpr quint16 kClassIN = 1;
constexpr quint8 kTruncatedFlag = 0x02; // TC, in the third octet
constexpr int kNoError = 0;
constexpr int kNameError = 3;           // NXDOMAIN: the name does not exist
constexpr int kMaxNameOctets = 255;     // a name's labels with their length octets and the zero octet

const QString kErrReceiving = QStringLiteral("Problem receiving MX query");

// Why a reply that arrived cannot be read as the domain's mail exchangers.
QString ReplyProblem(const QString &why)
{
    return kErrReceiving + QStringLiteral(": ") + why;
}

QString ResponseCodeText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("format error");
    case 2: return QStringLiteral("server failure");
    case 4: return QStringLiteral("not implemented");
    case 5: return QStringLiteral("refused");
    default: return QStringLiteral("error %1").arg(code);
    }
}

quint16 readU16(const QByteArray &b, int pos)
{
    return quint16((quint8(b.at(pos)) << 8) | quint8(b.at(pos + 1)));
}

void appendU16(QByteArray &b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
}

QString fail(MXQueryFailure *failure, const QString &description)
{
    if (failure) {
        failure->number = MXQueryErrorNumber;
        failure->source = QStringLiteral("MXQuery");
        failure->description = description;
    }
    return {};
}

// The domain without the "." that ends a fully qualified name.
QString withoutRootDot(QString domain)
{
    if (domain.endsWith(QLatin1Char('.')))
        domain.chop(1);
    return domain;
}

QString ResolveServerAddress(const QString &server)
{
    return FirstHostIPv4(server);
}

QByteArray BuildQuery(quint16 id, const QByteArray &qname)
{
    QByteArray q;
    appendU16(q, id);
    appendU16(q, 0x0100); // standard query, recursion desired
    appendU16(q, 1);      // QDCOUNT
    appendU16(q, 0);
    appendU16(q, 0);
    appendU16(q, 0);
    q.append(qname);
    q.append('\0');
    appendU16(q, kTypeMX);
    appendU16(q, kClassIN);
    return q;
}

// Whether `reply` answers the query `id` for `domain`: a response with that id and exactly the one
// question that was asked.
bool AnswersQuery(const QByteArray &reply, quint16 id, const QString &domain)
{
    if (reply.size() < 12 || readU16(reply, 0) != id || !(quint8(reply.at(2)) & 0x80) || readU16(reply, 4) != 1)
        return false;
    int pos = 12;
    QString name;
    if (!ReadDnsName(reply, pos, name) || pos + 4 > reply.size())
        return false;
    return withoutRootDot(name).compare(domain, Qt::CaseInsensitive) == 0 && readU16(reply, pos) == kTypeMX
           && readU16(reply, pos + 2) == kClassIN;
}

QString QueryOnce(const QString &domain, MXQueryFailure *failure)
{
    MXRecords.clear();
    MXCount = 0;
    BestMXHost.clear();

    if (DnsServerCount == 0)
        DiscoverDnsSettings();
    if (DnsServerCount == 0)
        return fail(failure, QStringLiteral("No DNS entries found, MX Query cannot contine."));

    QString target = withoutRootDot(domain.isEmpty() ? LocalDomain : domain);
    const QByteArray qname = EncodeDnsName(target);
    if (target.size() <= 4 || qname.isEmpty())
        return fail(failure, QStringLiteral("No Valid Domain Specified"));
    QueryDomain = target;

    // The datagram is sent and awaited on the caller's thread, which it blocks for the wait.
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0))
        return {};
    const QString serverIP = ResolveServerAddress(DnsServers.first());
    if (serverIP.isEmpty())
        return {};

    const quint16 id = quint16(QRandomGenerator::system()->bounded(65536));
    const QByteArray query = BuildQuery(id, qname);
    if (socket.writeDatagram(query, QHostAddress(serverIP), g_dnsPort) != query.size())
        return fail(failure, QStringLiteral("Problem sending MX query"));

    QByteArray reply;
    const QDeadlineTimer deadline(g_receiveTimeoutMs);
    while (reply.isEmpty()) {
        if (!socket.hasPendingDatagrams()) {
            const qint64 left = deadline.remainingTime();
            if (left == 0 || !socket.waitForReadyRead(int(qMin<qint64>(left, INT_MAX))))
                break;
        }
        while (reply.isEmpty() && socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket.receiveDatagram();
            bool ipv4 = false;
            const QString sender = QHostAddress(d.senderAddress().toIPv4Address(&ipv4)).toString();
            if (ipv4 && sender == serverIP && d.senderPort() == g_dnsPort && AnswersQuery(d.data(), id, target))
                reply = d.data();
        }
    }
    const bool received = !reply.isEmpty();
    socket.close();
    if (!received)
        return fail(failure, kErrReceiving);

    // A reply cut short or one the server marks as failed tells nothing about the domain; only a
    // name that does not exist counts as having no mail exchanger, like an empty answer.
    if (quint8(reply.at(2)) & kTruncatedFlag)
        return fail(failure, ReplyProblem(QStringLiteral("the reply was truncated")));
    const int responseCode = quint8(reply.at(3)) & 0x0F;
    if (responseCode != kNoError && responseCode != kNameError)
        return fail(failure, ReplyProblem(QStringLiteral("the DNS server answered with error %1 (%2)")
                                              .arg(responseCode)
                                              .arg(ResponseCodeText(responseCode))));
    if (responseCode == kNoError && readU16(reply, 6) > 0) {
        if (!ParseMXAnswers(reply))
            return fail(failure, ReplyProblem(QStringLiteral("the reply holds a malformed record")));
        return BestMXHost;
    }
    if (!TopDomain.isEmpty() && QueryDomain.indexOf(TopDomain, 0, Qt::CaseInsensitive) > 0) {
        const QString parent = QueryDomain.mid(QueryDomain.indexOf(QLatin1Char('.')) + 1);
        return QueryOnce(parent, failure);
    }
    return {};
}

} // namespace

QString MXQuery(const QString &domain, MXQueryFailure *failure)
{
    return QueryOnce(domain, failure);
}

QString HostNameOfAddress(const QString &address)
{
    return HostNameOfIPv4(address);
}

void DiscoverDnsSettings()
{
    const ResolverSettings settings = ReadResolverSettings(g_resolvConfPath);
    DnsServers.clear();
    for (const QString &server : settings.nameServers) {
        // The query goes over IPv4: servers given as IPv6 addresses cannot be asked.
        if (!server.trimmed().isEmpty() && !server.contains(QLatin1Char(':')))
            DnsServers.append(server.trimmed());
    }
    DnsServerCount = int(DnsServers.size());

    QString domain = settings.domain.trimmed();
    LocalDomain = domain;
    if (domain.isEmpty() && DnsServerCount > 0) {
        const QString name = HostNameOfAddress(DnsServers.first());
        const int dot = int(name.indexOf(QLatin1Char('.')));
        if (dot >= 0)
            LocalDomain = name.mid(dot + 1);
        domain = name;
    }
    const QStringList parts = domain.split(QLatin1Char('.'));
    TopDomain = parts.size() < 2 ? domain : parts.at(parts.size() - 2) + QLatin1Char('.') + parts.last();
}

QByteArray EncodeDnsName(const QString &domain)
{
    QByteArray encoded;
    const QStringList labels = domain.split(QLatin1Char('.'));
    for (const QString &label : labels) {
        const QByteArray bytes = label.toLatin1();
        if (bytes.isEmpty() || bytes.size() > 63)
            return {};
        encoded.append(char(bytes.size()));
        encoded.append(bytes);
    }
    return encoded;
}

bool ReadDnsName(const QByteArray &buffer, int &position, QString &name)
{
    name.clear();
    int pos = position;
    int end = -1;
    int jumps = 0;
    int octets = 1; // the zero octet
    for (;;) {
        if (pos < 0 || pos >= buffer.size())
            return false;
        const quint8 octet = quint8(buffer.at(pos));
        if (octet == 0) {
            if (end < 0)
                end = pos + 1;
            break;
        }
        if ((octet & 0xC0) == 0xC0) {
            if (pos + 1 >= buffer.size() || ++jumps > 64)
                return false;
            if (end < 0)
                end = pos + 2;
            pos = ((octet & 0x3F) << 8) | quint8(buffer.at(pos + 1));
            continue;
        }
        if (octet & 0xC0)
            return false; // reserved label types
        octets += 1 + octet;
        if (pos + 1 + octet > buffer.size() || octets > kMaxNameOctets)
            return false;
        name += QString::fromLatin1(buffer.constData() + pos + 1, octet);
        pos += 1 + octet;
        if (pos < buffer.size() && buffer.at(pos) != 0)
            name += QLatin1Char('.');
    }
    position = end;
    return true;
}

bool ParseMXAnswers(const QByteArray &reply)
{
    MXRecords.clear();
    MXCount = 0;
    BestMXHost.clear();
    if (reply.size() < 12)
        return false;
    const int answers = readU16(reply, 6);
    int pos = 12;
    QString name;
    if (!ReadDnsName(reply, pos, name) || pos + 4 > reply.size())
        return false;
    pos += 4; // QTYPE, QCLASS
    QList<MXRecord> records;
    for (int i = 0; i < answers; ++i) {
        if (!ReadDnsName(reply, pos, name) || pos + 10 > reply.size())
            return false;
        if (readU16(reply, pos) != kTypeMX)
            break;
        const int rdLength = readU16(reply, pos + 8);
        const int rdata = pos + 10;
        if (rdata + rdLength > reply.size() || rdLength < 3)
            return false;
        const quint16 preference = readU16(reply, rdata);
        int exchangeAt = rdata + 2;
        QString exchange;
        if (!ReadDnsName(reply, exchangeAt, exchange) || exchangeAt > rdata + rdLength)
            return false;
        exchange = exchange.trimmed();
        if (!exchange.isEmpty())
            records.append({exchange, preference});
        pos = rdata + rdLength;
    }
    // Only a reply read to its end gives records; the lowest preference comes first, and the
    // first of those is the best host.
    MXRecords = records;
    MXCount = int(MXRecords.size());
    SortMXByPreference();
    if (MXCount > 0)
        BestMXHost = MXRecords.first().host;
    return true;
}

void SortMXByPreference()
{
    std::stable_sort(MXRecords.begin(), MXRecords.end(),
                     [](const MXRecord &a, const MXRecord &b) { return a.preference < b.preference; });
}

void SetResolvConfPath(const QString &path)
{
    g_resolvConfPath = path;
}

void SetDnsServerPort(quint16 port)
{
    g_dnsPort = port;
}

void SetReceiveTimeoutMs(int milliseconds)
{
    g_receiveTimeoutMs = milliseconds;
}

void ResetDnsSettings()
{
    DnsServers.clear();
    DnsServerCount = 0;
    LocalDomain.clear();
    TopDomain.clear();
    QueryDomain.clear();
    MXRecords.clear();
    MXCount = 0;
    BestMXHost.clear();
}

} // namespace modMXQuery
