#include "quillmark/marketing/MarketingAudience.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace MarketingAudience {
namespace {

const QString kNotNoMail = QStringLiteral("COALESCE(NoMail, 0) = 0");

QString SortColumn(bool sortBySurname)
{
    return sortBySurname ? QStringLiteral("LastName") : QStringLiteral("FirstName");
}

// Columns: id, shared appointment id (or NULL), FirstName, LastName, Email, Mobile.
std::optional<Rows> Read(Connection &cn, const QString &sql, const QVariantList &params = {})
{
    auto r = cn.OpenReader(sql, params);
    if (!r)
        return std::nullopt;
    Rows rows;
    while (r->Next())
        rows << Row{r->value(0).toInt(),    r->value(1),           r->value(2).toString(), r->value(3).toString(),
                    r->value(4).toString(), r->value(5).toString()};
    if (r->Failed())
        return std::nullopt;
    return rows;
}

struct Ranked
{
    Row row;
    double sum = 0;
};

std::optional<QList<Ranked>> Ranking(Connection &cn)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT CustomerID, NULL, FirstName, LastName, Email, Mobile, SumOfPrice "
                                          "FROM qryTopCustomers WHERE ")
                           + kNotNoMail + QStringLiteral(" ORDER BY SumOfPrice DESC, CustomerID"));
    if (!r)
        return std::nullopt;
    QList<Ranked> ranked;
    while (r->Next())
        ranked << Ranked{Row{r->value(0).toInt(), QVariant(), r->value(2).toString(), r->value(3).toString(),
                             r->value(4).toString(), r->value(5).toString()},
                         r->value(6).toDouble()};
    if (r->Failed())
        return std::nullopt;
    return ranked;
}

// How many of the ranked rows make the top `percent`: rounded up, ties with the last one included.
qsizetype TopCount(const QList<Ranked> &ranked, int percent)
{
    qsizetype n = static_cast<qsizetype>(std::ceil(ranked.size() * std::clamp(percent, 0, 100) / 100.0));
    while (n > 0 && n < ranked.size() && ranked.at(n).sum == ranked.at(n - 1).sum)
        ++n;
    return n;
}

} // namespace

std::optional<Rows> CustomerAppointments(Connection &cn, const QDate &from, const QDate &to, bool sortBySurname)
{
    return Read(cn,
                QStringLiteral("SELECT CustomerID, SharedAppID, FirstName, LastName, Email, Mobile "
                               "FROM qryMarketingCustPeriod q "
                               "WHERE q.\"Date\" BETWEEN ? AND ? AND ")
                    + kNotNoMail
                    + QStringLiteral(" AND (SELECT Type FROM tblAppTimes t WHERE t.SharedAppID = q.SharedAppID "
                                     "LIMIT 1) = 1 "
                                     "GROUP BY SharedAppID, CustomerID, FirstName, LastName, Email, Mobile ORDER BY ")
                    + SortColumn(sortBySurname),
                {from, to});
}

std::optional<Rows> AllCustomers(Connection &cn, bool sortBySurname)
{
    return Read(cn, QStringLiteral("SELECT ID, NULL, FirstName, LastName, Email, Mobile FROM tblCustomers WHERE ")
                        + kNotNoMail + QStringLiteral(" ORDER BY ") + SortColumn(sortBySurname));
}

std::optional<Rows> AllResources(Connection &cn, bool sortBySurname)
{
    return Read(cn, QStringLiteral("SELECT ID, NULL, FirstName, LastName, Email, Mobile FROM tblEmployees ORDER BY ")
                        + SortColumn(sortBySurname));
}

std::optional<Rows> TopCustomers(Connection &cn, int percent)
{
    const auto ranked = Ranking(cn);
    if (!ranked)
        return std::nullopt;
    Rows rows;
    for (qsizetype i = 0, n = TopCount(*ranked, percent); i < n; ++i)
        rows << ranked->at(i).row;
    return rows;
}

std::optional<Rows> BottomCustomers(Connection &cn, int percent)
{
    const auto ranked = Ranking(cn);
    if (!ranked)
        return std::nullopt;
    Rows rows;
    for (qsizetype i = TopCount(*ranked, 100 - std::clamp(percent, 0, 100)); i < ranked->size(); ++i)
        rows << ranked->at(i).row;
    return rows;
}

std::optional<Rows> Birthdays(Connection &cn, int month, bool sortBySurname)
{
    return Read(cn,
                QStringLiteral("SELECT ID, NULL, FirstName, LastName, Email, Mobile FROM tblCustomers WHERE ")
                    + kNotNoMail
                    + QStringLiteral(" AND DOB IS NOT NULL AND CAST(strftime('%m', DOB) AS INTEGER) = ? ORDER BY ")
                    + SortColumn(sortBySurname),
                {month});
}

std::optional<Rows> ResourceAppointments(Connection &cn, const QDate &from, const QDate &to)
{
    return Read(
        cn,
        // By appointment and resource, as the whole history read in SharedAppID order gave them;
        // the day index finds the period's rows first (the "+" keeps the order from choosing the
        // plan).
        QStringLiteral("SELECT DISTINCT ResourceID, SharedAppID, FirstName, LastName, Email, Mobile FROM qryAll "
                       "WHERE RealDate BETWEEN ? AND ? ORDER BY +SharedAppID, +ResourceID"),
        {from, to});
}

std::optional<Row> Customer(Connection &cn, int id)
{
    const auto rows =
        Read(cn,
             QStringLiteral("SELECT ID, NULL, FirstName, LastName, Email, Mobile FROM tblCustomers WHERE ID = ? AND ")
                 + kNotNoMail,
             {id});
    if (!rows || rows->isEmpty())
        return std::nullopt;
    return rows->first();
}

std::optional<AppointmentTimes> LetterAppointment(Connection &cn, int customerID, int sharedAppID, const QDate &from,
                                                  const QDate &to)
{
    auto r = sharedAppID > 0
                 ? cn.OpenReader(QStringLiteral("SELECT Start, Finish, \"Date\" FROM qryFutureApps "
                                                "WHERE CustomerID = ? AND SharedAppID = ? LIMIT 1"),
                                 {customerID, sharedAppID})
                 : cn.OpenReader(QStringLiteral("SELECT TimeStamp, Duration, RealDate FROM qryAppConflictCust "
                                                "WHERE CustomerID = ? AND RealDate BETWEEN ? AND ? "
                                                "AND TimeStamp IS NOT NULL AND TimeStamp <> '' "
                                                "ORDER BY RealDate, TimeStamp LIMIT 1"),
                                 {customerID, from, to});
    if (!r)
        return std::nullopt;
    AppointmentTimes times;
    if (r->Next())
        times = AppointmentTimes{true, r->value(0).toString(), r->value(1).toString(), r->value(2)};
    if (r->Failed())
        return std::nullopt;
    return times;
}

int PercentOf(const QString &typed)
{
    const auto match = QRegularExpression(QStringLiteral("^\\s*(\\d+)")).match(typed);
    return match.hasMatch() ? std::clamp(match.captured(1).left(4).toInt(), 0, 100) : 0;
}

} // namespace MarketingAudience
