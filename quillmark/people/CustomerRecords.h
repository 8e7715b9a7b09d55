#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class Connection;

// The customer editor's reads and writes: the customer's row of tblCustomers, the deactivation's
// cancellations, the history and cancellation lists and the custom information. Every call takes
// an open connection and binds its values.
class CustomerRecords
{
public:
    // Column name -> value; a null value writes NULL.
    using Columns = QVariantMap;

    // The customer's row by column name; nullopt when there is none or it cannot be read.
    static std::optional<Columns> RowOf(Connection &cn, int id);
    // Adds a customer with these columns (Active takes the table's default); its new ID.
    static std::optional<int> Insert(Connection &cn, const Columns &columns);
    static bool Update(Connection &cn, int id, const Columns &columns);
    static std::optional<bool> IsActive(Connection &cn, int id);
    static bool SetActive(Connection &cn, int id, bool active);
    static bool SetNoMail(Connection &cn, int id, bool noMail);

    // The appointments of the customer on days after `today`, each once, in the order the future
    // appointments query yields them.
    static std::optional<QList<int>> FutureAppointments(Connection &cn, int customerID, const QDate &today);
    // Cancels the customer's part of these appointments, all or none: a cancellation row each
    // (cancelled by the customer, the appointment's first resource or 0, today as m/d/yyyy); an
    // appointment that other customers share loses only this customer's booking, any other one
    // its appointment rows. Sale rows stay.
    static bool CancelAppointments(Connection &cn, int customerID, const QList<int> &sharedAppIDs, const QDate &today);
    // Deactivates the customer in one transaction: cancels its part of these appointments as
    // above, leaves it out of marketing when asked to, and clears Active.
    static bool Deactivate(Connection &cn, int customerID, const QList<int> &cancelled, bool noMail,
                           const QDate &today);

    struct HistoryLine
    {
        QVariant dateStamp;
        QString resource;
        QString item;
        QVariant price;
        QString task;
    };
    // Refreshes the appointments' day copy (a failure is passed over), then the customer's
    // appointment and sale lines.
    static std::optional<QList<HistoryLine>> History(Connection &cn, int customerID);

    struct Cancellation
    {
        QString textDate;
        bool cancelled = false;
        QString resource;
    };
    // The customer's cancellations and no-shows whose resource exists.
    static std::optional<QList<Cancellation>> Cancellations(Connection &cn, int customerID);

    // The customer's custom information rows, each its twenty texts, in the order they were stored.
    static std::optional<QList<QStringList>> CustomInfoOf(Connection &cn, int customerID);
    // Replaces the customer's custom information with these rows in one transaction; rows without
    // a single character are left out, the others kept in order (missing texts stored as "").
    static bool ReplaceCustomInfo(Connection &cn, int customerID, const QList<QStringList> &rows);
};

// "03rd Mar 2008": the day with two digits and its ordinal suffix, the locale's short month name and
// the year; "" for a value that is no date.
QString HistoryDateText(const QVariant &date);
// The currency symbol, a blank and the amount as "#,##0.00"; "" for no price.
QString HistoryPriceText(const QVariant &price, const QString &currencySymbol);
