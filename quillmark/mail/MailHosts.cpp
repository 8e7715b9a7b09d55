#include "quillmark/mail/MailHosts.h"

#include "platform/net/HostLookup.h"
#include "platform/net/IcmpEcho.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace MailHosts {

QString GetIPAddress(QString &hostName)
{
    if (hostName.isEmpty())
        hostName = GetIPHost();
    hostName = hostName.trimmed();
    return FirstHostIPv4(hostName);
}

QString GetIPHost()
{
    return LocalHostName();
}

bool Ping(QString &host, QString &roundTripTime, QString &dataSize, bool &dataMatch)
{
    const QString target = IsDottedIPv4(host.trimmed()) ? host.trimmed() : GetIPAddress(host);
    if (target.isEmpty())
        return false;
    QByteArray payload;
    for (int i = 0; i < 32; ++i)
        payload.append(char(qRound(QRandomGenerator::global()->generateDouble() * 254) + 1));
    const IcmpEchoReply reply = SendIcmpEcho(target, payload, 255);
    if (!reply.sent || reply.status != 0)
        return false;
    roundTripTime = QString::number(reply.roundTripMs);
    host = reply.address;
    dataSize = QString::number(reply.data.size()) + QStringLiteral(" bytes");
    QByteArray data = reply.data;
    const int nul = int(data.indexOf('\0'));
    if (nul >= 1)
        data.truncate(nul);
    dataMatch = data == payload;
    return reply.address == FirstHostIPv4(target);
}

} // namespace MailHosts
