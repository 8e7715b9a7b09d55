#pragma once

#include "chronal/sync/REG_VAL_ENTRY.h"

#include <QList>

#include "platform/vb/VbError.h"

// A 0-based array of value entries that grows by one entry per add. An index outside 0 to
// Count - 1 raises VbError 9 ("Subscript out of range").
class REG_VAL_ARRAY
{
public:
    qint32 ValueAdd(const QString &Name, qint32 DataType, const QVariant &Data, qint32 Size,
                    const QString &Tag = QString())
    {
        REG_VAL_ENTRY entry;
        entry.Name = Name;
        entry.DataType = DataType;
        entry.Data = Data;
        entry.Size = Size;
        entry.Tag = Tag;
        m_entries.append(entry);
        return qint32(m_entries.size() - 1);
    }
    REG_VAL_ENTRY &Value(qint32 inx) { return m_entries[checked(inx)]; }
    const REG_VAL_ENTRY &Value(qint32 inx) const { return m_entries[checked(inx)]; }
    void setValue(qint32 inx, const REG_VAL_ENTRY &entry) { m_entries[checked(inx)] = entry; }
    qint32 Count() const { return qint32(m_entries.size()); }
    qint32 UpperBound() const { return Count() - 1; }
    qint32 LowerBound() const { return 0; }

    // The entries themselves, for the sorts.
    QList<REG_VAL_ENTRY> &entries() { return m_entries; }

private:
    qsizetype checked(qint32 inx) const
    {
        if (inx < 0 || inx >= m_entries.size())
            throw VbError(9); // Subscript out of range
        return inx;
    }
    QList<REG_VAL_ENTRY> m_entries;
};
