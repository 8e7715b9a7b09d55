#pragma once

#include <QDate>
#include <QHash>
#include <QStringList>

#include <optional>

class Connection;

// The goods and services (tblGS) and the lines that sell them with an appointment (tblAppSales).
// Every call takes an open connection and binds its values.
class GoodsServices
{
public:
    // The titles of the goods and services of an appointment's sale lines (qryGS), in the order
    // the lines were written; nullopt when they cannot be read.
    static std::optional<QStringList> TitlesOf(Connection &cn, qint64 sharedAppID);
    // The same for every appointment with a time row on the days `from` to `to`, by SharedAppID
    // (an appointment without lines is left out).
    static std::optional<QHash<qint64, QStringList>> TitlesBetween(Connection &cn, const QDate &from, const QDate &to);
};
