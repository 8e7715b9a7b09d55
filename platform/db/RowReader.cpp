#include "platform/db/RowReader.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlValues.h"

#include <sqlite3.h>

RowReader::RowReader(Connection &connection, sqlite3_stmt *statement)
    : m_connection(connection)
    , m_statement(statement)
{
    const int columns = sqlite3_column_count(statement);
    for (int i = 0; i < columns; ++i)
        m_names << QString::fromUtf8(sqlite3_column_name(statement, i));
}

RowReader::~RowReader()
{
    sqlite3_finalize(m_statement);
}

bool RowReader::Next()
{
    if (m_done)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    m_done = true;
    if (rc != SQLITE_DONE) {
        m_failed = true;
        sqlite3 *db = sqlite3_db_handle(m_statement);
        m_connection.setError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
    }
    return false;
}

int RowReader::FieldCount() const
{
    return int(m_names.size());
}

QString RowReader::FieldName(int index) const
{
    return m_names.value(index);
}

int RowReader::FieldIndex(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RowReader::value(int index) const
{
    if (m_done || index < 0 || index >= m_names.size())
        return QVariant();
    return sqlvalues::Column(m_statement, index);
}

QVariant RowReader::value(const QString &name) const
{
    return value(FieldIndex(name));
}

QString RowReader::text(const QString &name) const
{
    return value(name).toString();
}

bool RowReader::isNull(int index) const
{
    return m_done || index < 0 || index >= m_names.size() || sqlite3_column_type(m_statement, index) == SQLITE_NULL;
}

qint64 RowReader::integer(int index) const
{
    if (m_done || index < 0 || index >= m_names.size())
        return 0;
    return sqlite3_column_int64(m_statement, index);
}

QByteArrayView RowReader::bytes(int index) const
{
    if (isNull(index))
        return {};
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, index));
    return QByteArrayView(text, sqlite3_column_bytes(m_statement, index));
}
