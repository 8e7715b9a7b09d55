#include "quillmark/core/AppRepeats.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/AppointmentKeys.h"

std::optional<QList<AppRepeats::Series>> AppRepeats::All(Connection &cn)
{
    auto r =
        cn.OpenReader(QStringLiteral("SELECT SharedAppID, CustomerID, FirstName, LastName FROM qryRepeatAppsCust"));
    if (!r)
        return std::nullopt;
    QList<Series> out;
    while (r->Next())
        out << Series{r->value(0).toLongLong(), r->value(1).toInt(), r->text(QStringLiteral("FirstName")),
                      r->text(QStringLiteral("LastName"))};
    if (r->Failed())
        return std::nullopt;
    return out;
}

std::optional<QString> AppRepeats::RepeatsOf(Connection &cn, qint64 sharedAppID)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT Repeats FROM tblAppRepeats WHERE SharedAppID = ?"), {sharedAppID});
    if (!r || !r->Next())
        return std::nullopt;
    return r->text(QStringLiteral("Repeats"));
}

QStringList AppRepeats::DatesOf(const QString &repeats)
{
    return repeats.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString AppRepeats::RepeatsText(const QStringList &dates)
{
    QString text = QStringLiteral(",");
    for (const QString &date : dates)
        text += date + QLatin1Char(',');
    return text;
}

bool AppRepeats::Store(Connection &cn, const Series &series, const QStringList &dates, const QDate &today)
{
    Transaction transaction(cn);
    if (!transaction.Active())
        return false;

    // The dates the series listed until now name its appointments.
    QVariantList listedDays;
    QString marks;
    if (const auto before = RepeatsOf(cn, series.SharedAppID)) {
        for (const QString &text : DatesOf(*before)) {
            VbDate day;
            if (!tryParseDate(text.trimmed(), &day))
                continue;
            listedDays << day.date();
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        }
    }

    const bool stored =
        dates.isEmpty()
            ? cn.Execute(QStringLiteral("DELETE FROM tblAppRepeats WHERE SharedAppID = ?"), {series.SharedAppID})
            : cn.Execute(QStringLiteral("UPDATE tblAppRepeats SET Repeats = ? WHERE SharedAppID = ?"),
                         {RepeatsText(dates), series.SharedAppID});
    if (!stored)
        return false;

    QString sql =
        QStringLiteral("SELECT DISTINCT SharedAppID FROM tblAppTimes WHERE RealDate > ? AND (SharedAppID = ?");
    QVariantList params{today, series.SharedAppID};
    if (!listedDays.isEmpty()) {
        sql += QStringLiteral(" OR (RealDate IN (%1) AND SharedAppID IN "
                              "(SELECT SharedAppID FROM tblAppCustomers WHERE CustomerID = ?))")
                   .arg(marks);
        params << listedDays << series.CustomerID;
    }
    sql += QLatin1Char(')');
    auto r = cn.OpenReader(sql, params);
    if (!r)
        return false;
    QList<qint64> ids;
    while (r->Next())
        ids << r->value(0).toLongLong();
    if (r->Failed())
        return false;
    r.reset();
    for (qint64 id : ids)
        if (!DeleteAppointmentRows(cn, id))
            return false;
    return transaction.Commit();
}
