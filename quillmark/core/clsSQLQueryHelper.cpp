#include "quillmark/core/clsSQLQueryHelper.h"

#include "platform/db/Connection.h"
#include "platform/db/SchemaEditor.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Currency.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Schema.h"

#include <QDateTime>
#include <QVariantList>

#include <algorithm>

namespace {

constexpr int kDbFailure = -2147467259;

struct Record
{
    QStringList names;
    QVariantList values;
};

// The record's columns and values after the value rules, in list order.
Record applyRules(const QStringList &ColNames, const QStringList &ColVals)
{
    Record r;
    for (int i = 0; i < ColNames.size(); ++i) {
        const QString &value = ColVals.at(i);
        if (value.isEmpty())
            continue;
        const QString &name = ColNames.at(i);
        if (name.contains(QLatin1String("DOB"), Qt::CaseInsensitive)) {
            if (!IsDate(value))
                continue;
            r.names << name;
            r.values << CDate(value).date();
        } else if (name.contains(QLatin1String("Price"), Qt::CaseInsensitive)) {
            // A price is an amount: "49,90" where "," groups digits is none (it would read 4990).
            bool ok = false;
            const Currency price = Currency::fromMoneyText(value, &ok);
            if (!ok)
                throw VbError(vbErrTypeMismatch);
            r.names << name;
            r.values << price.toDouble();
        } else if (name == QLatin1String("Title") && !IsDate(value)) {
            r.names << name;
            r.values << clsSQLQueryHelper::SalutationCode(value);
        } else {
            r.names << name;
            r.values << value;
        }
    }
    if (r.names.isEmpty())
        throw VbError(kDbFailure, QStringLiteral("The record holds no value to insert."));
    return r;
}

[[noreturn]] void typeMismatch()
{
    throw VbError(kDbFailure, QStringLiteral("Data type mismatch in criteria expression."));
}

// A text for a column that holds numbers, flags, dates or times becomes such a value, as the
// database engine converts it; a text it cannot convert is refused.
QVariant asColumnValue(const QString &table, const SchemaEditor::ColumnInfo &column, const QString &text)
{
    const Schema::Column *def = Schema::column(table, column.name);
    const Schema::Kind kind = def ? def->kind : Schema::Kind::Text;
    if (kind == Schema::Kind::Flag) {
        const QString word = text.trimmed().toLower();
        if (word == QLatin1String("true") || word == QLatin1String("yes") || word == QLatin1String("on"))
            return 1;
        if (word == QLatin1String("false") || word == QLatin1String("no") || word == QLatin1String("off"))
            return 0;
        if (!IsNumeric(text))
            typeMismatch();
        return CDbl(text) != 0 ? 1 : 0;
    }
    if (kind == Schema::Kind::Date || kind == Schema::Kind::Time || kind == Schema::Kind::DateTime) {
        if (!IsDate(text))
            typeMismatch();
        const QDateTime when = CDate(text).toDateTime();
        if (kind == Schema::Kind::Date)
            return when.date();
        if (kind == Schema::Kind::Time)
            return when.time();
        return when;
    }
    const QString type = column.declaredType.toUpper();
    if (type.startsWith(QLatin1String("INTEGER")) || type.startsWith(QLatin1String("REAL"))) {
        if (!IsNumeric(text))
            typeMismatch();
        return CDbl(text);
    }
    return text;
}

// The columns must be the table's own; a text bound to a number column must read as a number, as
// the database engine requires.
QStringList checkedColumns(const QList<SchemaEditor::ColumnInfo> &columns, const QString &table, Record &r)
{
    QStringList quoted;
    for (int i = 0; i < r.names.size(); ++i) {
        const auto it = std::find_if(columns.cbegin(), columns.cend(), [&](const SchemaEditor::ColumnInfo &c) {
            return c.name.compare(r.names.at(i), Qt::CaseInsensitive) == 0;
        });
        if (it == columns.cend())
            throw VbError(kDbFailure, QStringLiteral("The INSERT INTO statement contains the following unknown field name: '%1'. "
                                                     "Make sure you have typed the name correctly, and try the operation again.")
                                          .arg(r.names.at(i)));
        if (r.values.at(i).typeId() == QMetaType::QString)
            r.values[i] = asColumnValue(table, *it, r.values.at(i).toString());
        quoted << SchemaEditor::QuoteIdentifier(it->name);
    }
    return quoted;
}

} // namespace

const QList<SchemaEditor::ColumnInfo> &clsSQLQueryHelper::columnsOf(Connection &cn, const QString &table)
{
    const QString key = cn.FilePath() + QLatin1Char('\n') + table;
    if (m_columnsTable != key) {
        SchemaEditor editor(cn);
        if (!editor.HasTable(table))
            throw VbError(kDbFailure, QStringLiteral("The Microsoft Jet database engine cannot find the input table or "
                                                     "query '%1'.")
                                          .arg(table));
        m_columns = editor.Columns(table);
        m_columnsTable = key;
    }
    return m_columns;
}

int clsSQLQueryHelper::SalutationCode(const QString &value)
{
    QString word = value;
    word.remove(QLatin1Char('.'));
    word = word.trimmed().toLower();
    if (word == QLatin1String("miss"))
        return 1;
    if (word == QLatin1String("mr"))
        return 2;
    if (word == QLatin1String("mrs"))
        return 3;
    if (word == QLatin1String("ms"))
        return 4;
    if (word == QLatin1String("dr (f)"))
        return 5;
    if (word == QLatin1String("dr") || word == QLatin1String("dr (m)"))
        return 6;
    if (word == QLatin1String("prof (f)"))
        return 7;
    if (word == QLatin1String("prof") || word == QLatin1String("prof (m)"))
        return 8;
    return 1;
}

int clsSQLQueryHelper::INSERT(QStringList ColNames, QStringList ColVals, QString TableNames, QString WhereCriteria,
                              qint64 *NewID)
{
    Q_UNUSED(WhereCriteria);
    if (ColNames.size() != ColVals.size()) {
        MsgBox(QStringLiteral("ColNames <> ColVals"), vbOKOnly);
        return -1;
    }
    applyRules(ColNames, ColVals); // a record with nothing to insert fails before connecting

    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return -1;
    const int result = INSERT(*cn, ColNames, ColVals, TableNames, NewID);
    cn->Close();
    return result;
}

int clsSQLQueryHelper::INSERT(Connection &cn, QStringList ColNames, QStringList ColVals, QString TableNames,
                              qint64 *NewID)
{
    if (ColNames.size() != ColVals.size()) {
        MsgBox(QStringLiteral("ColNames <> ColVals"), vbOKOnly);
        return -1;
    }
    Record r = applyRules(ColNames, ColVals);
    const QStringList columns = checkedColumns(columnsOf(cn, TableNames), TableNames, r);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(SchemaEditor::QuoteIdentifier(TableNames), columns.join(QStringLiteral(", ")),
                                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (!cn.Execute(sql, r.values))
        throw VbError(kDbFailure, cn.LastError());
    if (NewID)
        *NewID = cn.LastInsertId();
    return 0;
}

int clsSQLQueryHelper::Exists(QStringList ColNames, QStringList ColVals, QString TableNames, QString WhereCriteria)
{
    Q_UNUSED(WhereCriteria);
    if (ColNames.size() != ColVals.size()) {
        MsgBox(QStringLiteral("ColNames <> ColVals"), vbOKOnly);
        return -1;
    }
    Record r = applyRules(ColNames, ColVals);

    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return -1;
    const QStringList columns = checkedColumns(columnsOf(*cn, TableNames), TableNames, r);
    QStringList conditions;
    for (const QString &col : columns)
        conditions << col + QStringLiteral(" = ?");
    const QVariant count =
        cn->ScalarValue(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                            .arg(SchemaEditor::QuoteIdentifier(TableNames), conditions.join(QStringLiteral(" AND "))),
                        r.values);
    if (!cn->LastError().isEmpty())
        throw VbError(kDbFailure, cn->LastError());
    cn->Close();
    return count.toLongLong() > 0 ? 1 : 0;
}
