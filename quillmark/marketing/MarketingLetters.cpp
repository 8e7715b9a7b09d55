#include "quillmark/marketing/MarketingLetters.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"

namespace MarketingLetters {

std::optional<LetterRecord> Recipient(Connection &cn, int id, bool resource)
{
    const QString sql = resource ? QStringLiteral("SELECT * FROM tblEmployees WHERE ID = ?")
                                 : QStringLiteral("SELECT * FROM tblCustomers WHERE ID = ?");
    auto r = cn.OpenReader(sql, {id});
    if (!r || !r->Next())
        return std::nullopt;
    LetterRecord record;
    for (int c = 0; c < r->FieldCount(); ++c) {
        QVariant value = r->value(c);
        // the birth date is stored as date text; the key word writes it as a date
        if (r->FieldName(c).compare(QStringLiteral("DOB"), Qt::CaseInsensitive) == 0 && !value.isNull()) {
            const QDate day = QDate::fromString(value.toString().left(10), Qt::ISODate);
            if (day.isValid())
                value = day;
        }
        record.append({r->FieldName(c), value});
    }
    return record;
}

QVariant Field(const LetterRecord &record, const QString &name)
{
    for (const auto &[column, value] : record)
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

} // namespace MarketingLetters
