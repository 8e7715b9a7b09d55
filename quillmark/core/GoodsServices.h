#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

struct AppointmentScope;

class Connection;

// The goods and services (tblGS) and the lines that sell them with an appointment (tblAppSales).
// Every call takes an open connection and binds its values.
class GoodsServices
{
public:
    // The titles of the goods and services of an appointment's sale lines (qryGS), in the order
    // the lines were written; nullopt when they cannot be read.
    static std::optional<QStringList> TitlesOf(Connection &cn, qint64 sharedAppID);
    // The same for every appointment of the scope, by SharedAppID (an appointment without lines is
    // left out).
    static std::optional<QHash<qint64, QStringList>> TitlesIn(Connection &cn, const AppointmentScope &scope);

    // The title of an item; nullopt when there is no such item or it cannot be read.
    static std::optional<QString> TitleOf(Connection &cn, int id);
    // The labour time text of an item (tblGS.GSTime); a null value when it has none, there is no
    // such item or it cannot be read.
    static QVariant LabourTimeOf(Connection &cn, int id);

    // --- the catalogue ---

    // Every column of an item's row by name; nullopt when there is no such item or it cannot be read.
    static std::optional<QVariantMap> RowOf(Connection &cn, int id);
    // The stored Active of an item as it is (a null value for Null); nullopt when there is no such
    // item or it cannot be read.
    static std::optional<QVariant> ActiveOf(Connection &cn, int id);
    // Writes Active; false when it could not be written or there is no such item.
    static bool SetActive(Connection &cn, int id, bool active);
    // Columns of an item by name (GSTitle, GSDescription, GSItems, GSTime, GSPrice, GSCode); the
    // columns left out keep their value (a new row: the column's default).
    using Columns = QVariantMap;
    // Adds an item; its ID, or nullopt when it could not be written.
    static std::optional<int> Insert(Connection &cn, const Columns &columns);
    // Writes an item's columns; false when it could not be written or there is no such item.
    static bool Update(Connection &cn, int id, const Columns &columns);
    // The search's statement: every column in table order, the items whose title and code begin
    // with the texts given (an empty text: any; "%" and "_" typed act as wildcards), only the
    // active ones when asked, by title. Its values are appended to params.
    static QString SearchSql(const QString &title, const QString &code, bool activeOnly, QVariantList &params);

    // A sale line of an appointment with its item's title (qryListProducts).
    struct SaleLine
    {
        int ServiceID = 0;
        QString GSTitle;
        qint64 SaleID = 0;
    };
    // The sale lines of an appointment in the order they were written.
    static std::optional<QList<SaleLine>> SaleLinesOf(Connection &cn, qint64 sharedAppID);

    // Writes a sale line (price and price flag at their column defaults) and returns its ID, the
    // one this insert produced; nullopt when it could not be written.
    static std::optional<qint64> AddSaleLine(Connection &cn, qint64 sharedAppID, int resourceID, int customerID,
                                             int serviceID);
    // Deletes the one sale line with this ID, appointment and item.
    static bool DeleteSaleLine(Connection &cn, qint64 saleID, qint64 sharedAppID, int serviceID);
    // Hands an appointment's sale lines of one resource (of one customer) to another.
    static bool MoveSaleLinesToResource(Connection &cn, qint64 sharedAppID, int fromID, int toID);
    static bool MoveSaleLinesToCustomer(Connection &cn, qint64 sharedAppID, int fromID, int toID);
};
