#pragma once

#include "support/ServerThread.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

class QUdpSocket;

#include <functional>

// A DNS server on 127.0.0.1 at a port the system picks, answering MX questions from a table and
// recording every datagram it receives. Names without MX records get an answer with no records.
// It runs on a thread of its own, so it answers while the test's thread waits in a query.
class FakeDnsServer
{
public:
    struct Mx
    {
        quint16 preference;
        QString exchange;
    };

    FakeDnsServer();
    ~FakeDnsServer();
    FakeDnsServer(const FakeDnsServer &) = delete;
    FakeDnsServer &operator=(const FakeDnsServer &) = delete;

    bool listen();
    quint16 port() const { return m_port; }

    // MX records of a name (compared without regard to case).
    void setMx(const QString &domain, const QList<Mx> &records);
    // Replaces the table: the answers to send (in order) for one query datagram. It runs on the
    // server's thread.
    void setResponder(const std::function<QList<QByteArray>(const QByteArray &query)> &responder);
    // Sends nothing back.
    void setSilent(bool silent);

    // Every datagram received, in order.
    QList<QByteArray> queries() const;

    // Building blocks for hand-made replies.
    static QByteArray encodeName(const QString &name); // labels with the zero octet
    static quint16 queryId(const QByteArray &query);
    static QString queryName(const QByteArray &query);
    // The header (id of the query, response flags, QDCOUNT 1, ANCOUNT `answers`) and the query's
    // question section.
    static QByteArray replyStart(const QByteArray &query, quint16 answers);
    // One answer record: owner given as raw name bytes, then TYPE, CLASS IN, TTL and RDATA.
    static QByteArray answer(const QByteArray &owner, quint16 type, const QByteArray &rdata);
    static QByteArray mxData(quint16 preference, const QByteArray &exchangeName);
    // A reply of the table's records for the query.
    QByteArray tableReply(const QByteArray &query) const;

private:
    void onReadyRead();

    mutable QMutex m_mutex;
    QHash<QString, QList<Mx>> m_mx;
    std::function<QList<QByteArray>(const QByteArray &)> m_responder;
    bool m_silent = false;
    QList<QByteArray> m_queries;
    quint16 m_port = 0;
    ServerThread m_thread;
    QUdpSocket *m_socket = nullptr;
};
