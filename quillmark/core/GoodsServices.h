#pragma once

#include <QStringList>

#include <optional>

class Connection;

// The goods and services (tblGS) and the lines that sell them with an appointment (tblAppSales).
// Every call takes an open connection and binds its values.
class GoodsServices
{
public:
    // The titles of the goods and services of an appointment's sale lines (qryGS), in the order
    // the query gives them; nullopt when they cannot be read.
    static std::optional<QStringList> TitlesOf(Connection &cn, qint64 sharedAppID);
};
