#pragma once

#include <QString>

class Connection;

// One all-or-nothing write: BEGIN IMMEDIATE on construction (taking the write lock at once, waiting
// up to the busy timeout), Commit() to keep the changes; leaving the scope without a commit rolls
// them back. Made while another transaction is open on the connection, it is a savepoint inside
// that one: its rollback undoes only its own changes, its commit keeps them for the outer one.
// A rollback leaves the connection's LastError as it found it, so the failure that made the
// caller give up is still there to report when the scope has ended.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Whether the transaction began and is not yet committed or rolled back.
    bool Active() const { return m_active; }
    bool Commit();
    bool Rollback();

private:
    Connection &m_connection;
    bool m_active = false;
    QString m_savepoint;
};
