#include "support/FakeSntpServer.h"

#include <QNetworkDatagram>

#include <cmath>

namespace {

void putWord(QByteArray &bytes, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(value >> (24 - 8 * i));
}

} // namespace

FakeSntpServer::FakeSntpServer()
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &FakeSntpServer::onReadyRead);
}

bool FakeSntpServer::listen()
{
    return m_socket.bind(QHostAddress::LocalHost, 0) && m_otherSocket.bind(QHostAddress::LocalHost, 0);
}

quint32 FakeSntpServer::fraction(double seconds)
{
    return quint32(std::floor(seconds * 4294967296.0));
}

void FakeSntpServer::onReadyRead()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        const Received request {datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort())};
        m_requests.append(request.data);
        m_received.append(request);
        if (!silent && !hold)
            reply(request);
    }
}

void FakeSntpServer::answer(int index)
{
    reply(m_received.at(index));
}

void FakeSntpServer::reply(const Received &request)
{
    QByteArray reply(48, '\0');
    reply[0] = char(0x1C); // leap indicator 0, version 3, server
    reply[1] = char(stratum);
    if (request.data.size() >= 48)
        reply.replace(24, 8, request.data.mid(40, 8));
    putWord(reply, 40, transmitSeconds);
    putWord(reply, 44, transmitFraction);
    if (editReply)
        editReply(reply);
    QUdpSocket &from = replyFromOtherPort ? m_otherSocket : m_socket;
    from.writeDatagram(reply, request.sender, request.senderPort);
}
