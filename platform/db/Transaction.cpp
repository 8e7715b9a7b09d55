#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <atomic>

namespace {
std::atomic<int> g_savepoint{0};
}

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    if (!connection.handle())
        return;
    if (sqlite3_get_autocommit(connection.handle())) {
        // The writers ahead of this one go first; then the write lock is taken at once.
        if (!connection.beginWriterTurn())
            return;
        m_active = connection.Execute(QStringLiteral("BEGIN IMMEDIATE"));
        if (!m_active)
            connection.endWriterTurn();
    } else {
        // Inside a transaction already: this one becomes a savepoint of it.
        m_savepoint = QStringLiteral("qm_sp%1").arg(++g_savepoint);
        m_active = connection.Execute(QStringLiteral("SAVEPOINT ") + m_savepoint);
    }
}

Transaction::~Transaction()
{
    if (m_active)
        Rollback();
}

bool Transaction::Commit()
{
    if (!m_active)
        return false;
    const bool ok = m_savepoint.isEmpty() ? m_connection.Execute(QStringLiteral("COMMIT"))
                                          : m_connection.Execute(QStringLiteral("RELEASE ") + m_savepoint);
    if (ok) {
        m_active = false;
        if (m_savepoint.isEmpty())
            m_connection.endWriterTurn();
    }
    return ok;
}

bool Transaction::Rollback()
{
    if (!m_active)
        return false;
    m_active = false;
    if (!m_connection.handle())
        return false; // closing the connection rolled it back already
    // The failure that led to the rollback stays the connection's last error, so the caller can
    // still report it; only a failing rollback replaces it.
    const int code = m_connection.LastErrorCode();
    const QString text = m_connection.LastError();
    bool ok;
    if (sqlite3_get_autocommit(m_connection.handle()))
        ok = true; // the engine rolled the whole transaction back already (a full disk, an I/O error)
    else if (m_savepoint.isEmpty())
        ok = m_connection.Execute(QStringLiteral("ROLLBACK"));
    else
        ok = m_connection.Execute(QStringLiteral("ROLLBACK TO ") + m_savepoint)
            && m_connection.Execute(QStringLiteral("RELEASE ") + m_savepoint);
    if (m_savepoint.isEmpty())
        m_connection.endWriterTurn();
    if (ok)
        m_connection.setError(code, text);
    return ok;
}
