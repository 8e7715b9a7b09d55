#pragma once

#include <QByteArray>
#include <QString>

// One ICMP echo ("ping") through the unprivileged ICMP datagram socket of Linux. Where the system
// does not allow that socket to this user (net.ipv4.ping_group_range), no echo is sent and the
// answer is a failure, as an echo that got no reply.
struct IcmpEchoReply
{
    bool sent = false;       // the request went out
    int status = -1;         // 0 = a reply came back; otherwise no reply
    QString address;         // the replying address, dotted
    int roundTripMs = 0;     // echo time in milliseconds
    QByteArray data;         // the data returned by the reply
};

// Sends one echo request with `payload` to the dotted IPv4 `address` and waits at most
// `timeoutMs` for the reply. Blocks the caller for that time at most.
IcmpEchoReply SendIcmpEcho(const QString &address, const QByteArray &payload, int timeoutMs);
