#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUdpSocket>

#include <functional>

// A DNS server on 127.0.0.1 at a port the system picks, answering MX questions from a table and
// recording every datagram it receives. Names without MX records get an answer with no records.
class FakeDnsServer : public QObject
{
    Q_OBJECT

public:
    struct Mx
    {
        quint16 preference;
        QString exchange;
    };

    FakeDnsServer();
    bool listen();
    quint16 port() const { return m_socket.localPort(); }

    // MX records of a name (compared without regard to case).
    void setMx(const QString &domain, const QList<Mx> &records);
    // Replaces the table: the answers to send (in order) for one query datagram.
    void setResponder(const std::function<QList<QByteArray>(const QByteArray &query)> &responder)
    {
        m_responder = responder;
    }
    // Sends nothing back.
    void setSilent(bool silent) { m_silent = silent; }

    // Every datagram received, in order.
    QList<QByteArray> queries() const { return m_queries; }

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

    QUdpSocket m_socket;
    QHash<QString, QList<Mx>> m_mx;
    std::function<QList<QByteArray>(const QByteArray &)> m_responder;
    bool m_silent = false;
    QList<QByteArray> m_queries;
};
