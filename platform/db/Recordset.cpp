#include "platform/db/Recordset.h"

#include "platform/vb/VbError.h"

Recordset::Recordset(QStringList fieldNames, QList<QVariantList> rows)
    : m_fieldNames(std::move(fieldNames))
    , m_rows(std::move(rows))
{
}

void Recordset::MoveFirst() { m_pos = m_rows.isEmpty() ? int(m_rows.size()) : 0; }
void Recordset::MoveLast() { m_pos = int(m_rows.size()) - 1; }

void Recordset::MoveNext()
{
    if (m_pos < m_rows.size())
        ++m_pos;
}

void Recordset::MovePrevious()
{
    if (m_pos >= 0)
        --m_pos;
}

bool Recordset::Eof() const { return m_rows.isEmpty() || m_pos >= m_rows.size(); }
bool Recordset::Bof() const { return m_rows.isEmpty() || m_pos < 0; }
int Recordset::RecordCount() const { return int(m_rows.size()); }

int Recordset::AbsolutePosition() const
{
    return (Bof() || Eof()) ? 0 : m_pos + 1;
}

int Recordset::FieldCount() const { return int(m_fieldNames.size()); }
QString Recordset::FieldName(int index) const { return m_fieldNames.value(index); }

int Recordset::FieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i)
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::value(int index) const
{
    if (Bof() || Eof() || index < 0 || index >= m_fieldNames.size())
        return QVariant();
    return m_rows[m_pos].value(index);
}

QVariant Recordset::value(const QString &name) const { return value(FieldIndex(name)); }
bool Recordset::IsNull(int index) const { return value(index).isNull(); }
bool Recordset::IsNull(const QString &name) const { return value(name).isNull(); }
QString Recordset::text(int index) const { return value(index).toString(); }
QString Recordset::text(const QString &name) const { return value(name).toString(); }

void Recordset::setValue(const QString &name, const QVariant &value)
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw VbError(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                           "name or ordinal."));
    if (Bof() || Eof())
        throw VbError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                           "Requested operation requires a current record."));
    QVariantList &row = m_rows[m_pos];
    while (row.size() <= index)
        row << QVariant();
    row[index] = value;
}
