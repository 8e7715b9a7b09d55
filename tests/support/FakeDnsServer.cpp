#include "FakeDnsServer.h"

#include <QMutexLocker>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

void appendU16(QByteArray &b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
}

// Offset just past the question section.
int questionEnd(const QByteArray &query)
{
    int pos = 12;
    while (pos < query.size() && query.at(pos) != 0)
        pos += 1 + quint8(query.at(pos));
    return pos + 1 + 4;
}

} // namespace

FakeDnsServer::FakeDnsServer()
    : m_thread(QStringLiteral("fake DNS"))
{
    m_thread.run([this] {
        m_socket = new QUdpSocket;
        QObject::connect(m_socket, &QUdpSocket::readyRead, m_socket, [this] { onReadyRead(); });
    });
}

FakeDnsServer::~FakeDnsServer()
{
    m_thread.run([this] { delete m_socket; });
}

bool FakeDnsServer::listen()
{
    bool ok = false;
    m_thread.run([&] {
        ok = m_socket->bind(QHostAddress(QHostAddress::LocalHost), 0);
        m_port = m_socket->localPort();
    });
    return ok;
}

void FakeDnsServer::setMx(const QString &domain, const QList<Mx> &records)
{
    QMutexLocker lock(&m_mutex);
    m_mx.insert(domain.toLower(), records);
}

void FakeDnsServer::setResponder(const std::function<QList<QByteArray>(const QByteArray &query)> &responder)
{
    QMutexLocker lock(&m_mutex);
    m_responder = responder;
}

void FakeDnsServer::setSilent(bool silent)
{
    QMutexLocker lock(&m_mutex);
    m_silent = silent;
}

QList<QByteArray> FakeDnsServer::queries() const
{
    QMutexLocker lock(&m_mutex);
    return m_queries;
}

QByteArray FakeDnsServer::encodeName(const QString &name)
{
    QByteArray b;
    for (const QString &label : name.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        b.append(char(label.size()));
        b.append(label.toLatin1());
    }
    b.append('\0');
    return b;
}

quint16 FakeDnsServer::queryId(const QByteArray &query)
{
    return query.size() < 2 ? 0 : quint16((quint8(query.at(0)) << 8) | quint8(query.at(1)));
}

QString FakeDnsServer::queryName(const QByteArray &query)
{
    QStringList labels;
    int pos = 12;
    while (pos < query.size() && query.at(pos) != 0) {
        const int n = quint8(query.at(pos));
        labels.append(QString::fromLatin1(query.mid(pos + 1, n)));
        pos += 1 + n;
    }
    return labels.join(QLatin1Char('.'));
}

QByteArray FakeDnsServer::replyStart(const QByteArray &query, quint16 answers)
{
    QByteArray r;
    appendU16(r, queryId(query));
    appendU16(r, 0x8180); // response, recursion desired and available
    appendU16(r, 1);
    appendU16(r, answers);
    appendU16(r, 0);
    appendU16(r, 0);
    r.append(query.mid(12, questionEnd(query) - 12));
    return r;
}

QByteArray FakeDnsServer::answer(const QByteArray &owner, quint16 type, const QByteArray &rdata)
{
    QByteArray r = owner;
    appendU16(r, type);
    appendU16(r, 1);
    appendU16(r, 0);
    appendU16(r, 300); // TTL
    appendU16(r, quint16(rdata.size()));
    r.append(rdata);
    return r;
}

QByteArray FakeDnsServer::mxData(quint16 preference, const QByteArray &exchangeName)
{
    QByteArray r;
    appendU16(r, preference);
    r.append(exchangeName);
    return r;
}

QByteArray FakeDnsServer::tableReply(const QByteArray &query) const
{
    QMutexLocker lock(&m_mutex);
    const QList<Mx> records = m_mx.value(queryName(query).toLower());
    lock.unlock();
    QByteArray r = replyStart(query, quint16(records.size()));
    for (const Mx &mx : records)
        r.append(answer(QByteArray("\xC0\x0C", 2), 15, mxData(mx.preference, encodeName(mx.exchange))));
    return r;
}

void FakeDnsServer::onReadyRead()
{
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket->receiveDatagram();
        QMutexLocker lock(&m_mutex);
        m_queries.append(d.data());
        if (m_silent)
            continue;
        // The responder may ask for the table's reply, which takes the lock again.
        const std::function<QList<QByteArray>(const QByteArray &)> responder = m_responder;
        lock.unlock();
        const QList<QByteArray> replies = responder ? responder(d.data()) : QList<QByteArray>{tableReply(d.data())};
        for (const QByteArray &reply : replies)
            m_socket->writeDatagram(d.makeReply(reply));
    }
}
