#include "platform/net/IcmpEcho.h"

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

IcmpEchoReply SendIcmpEcho(const QString &address, const QByteArray &payload, int timeoutMs)
{
    IcmpEchoReply reply;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.toLatin1().constData(), &target.sin_addr) != 1)
        return reply;

    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0)
        return reply; // not allowed here without privileges

    QByteArray packet(int(sizeof(icmphdr)), '\0');
    auto *header = reinterpret_cast<icmphdr *>(packet.data());
    header->type = ICMP_ECHO;
    header->code = 0;
    header->un.echo.sequence = htons(1);
    packet.append(payload); // the kernel fills in the identifier and the checksum

    QElapsedTimer clock;
    clock.start();
    if (sendto(fd, packet.constData(), size_t(packet.size()), 0, reinterpret_cast<const sockaddr *>(&target),
               sizeof target) != packet.size()) {
        close(fd);
        return reply;
    }
    reply.sent = true;

    char buffer[1500];
    for (;;) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, int(left)) <= 0)
            break;
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
        if (n < ssize_t(sizeof(icmphdr)))
            continue;
        icmphdr answer;
        std::memcpy(&answer, buffer, sizeof answer);
        if (answer.type != ICMP_ECHOREPLY || ntohs(answer.un.echo.sequence) != 1)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
        reply.status = 0;
        reply.address = QString::fromLatin1(text);
        reply.roundTripMs = int(clock.elapsed());
        reply.data = QByteArray(buffer + sizeof(icmphdr), int(n - ssize_t(sizeof(icmphdr))));
        break;
    }
    close(fd);
    return reply;
}
