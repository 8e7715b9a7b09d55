#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The rows of one query, read in full when it is opened (a static, client-side record set).
// Values are INTEGER -> qlonglong, REAL -> double, TEXT -> QString, BLOB -> QByteArray,
// NULL -> a null QVariant. Field names are the query's output names exactly (a view's
// `AS "tblEmployees.ID"` gives the field "tblEmployees.ID") and are looked up without regard to
// case. (`EOF` is a C macro, hence `Eof()`.)
class Recordset
{
public:
    Recordset(QStringList fieldNames, QList<QVariantList> rows);

    // Navigation as ADO's: on open the current record is the first one; with no rows both Bof()
    // and Eof() are true. Moving past the last record gives Eof(), before the first Bof().
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;
    // 1-based position of the current record; 0 at Bof() or Eof().
    int AbsolutePosition() const;

    int FieldCount() const;
    QString FieldName(int index) const;
    QStringList FieldNames() const { return m_fieldNames; }
    // Index of a field by name without regard to case; -1 when there is none.
    int FieldIndex(const QString &name) const;
    bool HasField(const QString &name) const { return FieldIndex(name) >= 0; }

    // Values of the current record; an invalid QVariant at Bof()/Eof() or for an unknown field.
    QVariant value(int index) const;
    QVariant value(const QString &name) const;
    bool IsNull(int index) const;
    bool IsNull(const QString &name) const;
    // The value as text, "" for NULL.
    QString text(int index) const;
    QString text(const QString &name) const;

    // Writes a field of the current record, as ADO's Field.Value does; the rows live in memory, so
    // the caller writes the record back itself. Raises VbError 3265 for an unknown field and 3021
    // at Bof()/Eof().
    void setValue(const QString &name, const QVariant &value);

    // Every row, for callers that want plain data.
    const QList<QVariantList> &rows() const { return m_rows; }

private:
    QStringList m_fieldNames;
    QList<QVariantList> m_rows;
    int m_pos = 0; // -1 = Bof, m_rows.size() = Eof
};
