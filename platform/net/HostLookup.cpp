#include "platform/net/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace {

std::optional<QHash<QString, QStringList>> &hostTable()
{
    static std::optional<QHash<QString, QStringList>> table;
    return table;
}

// "10.001.2.3" as "10.1.2.3".
QString canonicalIPv4(const QString &dotted)
{
    QStringList parts = dotted.split(QLatin1Char('.'));
    for (QString &p : parts)
        p = QString::number(p.toInt());
    return parts.join(QLatin1Char('.'));
}

} // namespace

bool IsDottedIPv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
        if (p.isEmpty() || p.size() > 3)
            return false;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        if (p.toInt() > 255)
            return false;
    }
    return true;
}

QStringList LookupHostIPv4(const QString &hostName)
{
    const QString name = hostName.trimmed();
    if (name.isEmpty())
        return {};
    if (IsDottedIPv4(name))
        return {canonicalIPv4(name)};
    if (const auto &table = hostTable()) {
        for (auto it = table->cbegin(); it != table->cend(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value();
        return {};
    }

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *result = nullptr;
    if (getaddrinfo(name.toUtf8().constData(), nullptr, &hints, &result) != 0 || !result)
        return {};
    QStringList addresses;
    for (addrinfo *ai = result; ai; ai = ai->ai_next) {
        if (ai->ai_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto *sin = reinterpret_cast<const sockaddr_in *>(ai->ai_addr);
        if (inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text)) {
            const QString a = QString::fromLatin1(text);
            if (!addresses.contains(a))
                addresses.append(a);
        }
    }
    freeaddrinfo(result);
    return addresses;
}

QString FirstHostIPv4(const QString &hostName)
{
    const QStringList all = LookupHostIPv4(hostName);
    return all.isEmpty() ? QString() : all.first();
}

QString HostNameOfIPv4(const QString &dottedAddress)
{
    const QString address = dottedAddress.trimmed();
    if (!IsDottedIPv4(address))
        return {};
    if (const auto &table = hostTable()) {
        const QString canonical = canonicalIPv4(address);
        for (auto it = table->cbegin(); it != table->cend(); ++it)
            if (it.value().contains(canonical))
                return it.key();
        return {};
    }

    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.toLatin1().constData(), &sin.sin_addr) != 1)
        return {};
    char host[NI_MAXHOST] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr *>(&sin), sizeof sin, host, sizeof host, nullptr, 0,
                    NI_NAMEREQD) != 0)
        return {};
    return QString::fromUtf8(host).trimmed();
}

QString LocalHostName()
{
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    return QString::fromUtf8(buffer);
}

HostTableOverride::HostTableOverride(const QHash<QString, QStringList> &hosts)
{
    hostTable() = hosts;
}

HostTableOverride::~HostTableOverride()
{
    hostTable().reset();
}
