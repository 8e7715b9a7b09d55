#pragma once

#include "platform/vb/Currency.h"

#include <QList>
#include <QString>

#include <optional>

class Connection;

// The sale lines (tblAppSales) and the sale row with its payments (tblSales) of an appointment,
// customer sale or walk-in sale, as the checkout and the sale editor load and save them. Every
// call takes an open connection and binds its values. A sale has at most one tblSales row per
// SharedAppID: the checkout inserts it only when none exists, the sale editor only updates.
class SaleRecords
{
public:
    // A stored line with its catalogue item, as the sale windows show it.
    struct Line
    {
        qint64 ID = 0;
        int ResourceID = 0;
        int CustomerID = 0;
        int ServiceID = 0;
        QString Price; // the stored price as a plain amount ("" when it has none)
        bool PriceSpecified = false;
        QString GSTitle; // "" when the item is missing
        QString GSPrice; // the catalogue price as a plain amount; "" when the item is missing
    };
    // The lines of a sale in ascending ID; nullopt when they cannot be read.
    static std::optional<QList<Line>> LinesOf(Connection &cn, qint64 sharedAppID);
    // The price a window shows for a line before its ".00" rule: the stored price once a checkout
    // has stored it (PriceSpecified), else the catalogue price unless the stored price is a
    // positive amount.
    static QString ShownPrice(const Line &line);

    struct Payments
    {
        Currency Cash;
        Currency Cheque;
        Currency Card;
        Currency Total;
        bool CustPaid = false;
    };
    // The stored payments of a sale (the last row read when there are several). Outer nullopt:
    // the rows cannot be read, or a stored amount or the paid mark is missing; inner nullopt: no
    // sale row.
    static std::optional<std::optional<Payments>> PaymentsOf(Connection &cn, qint64 sharedAppID);

    // What the checkout writes for line i (the i-th stored line in ascending ID): a resource or
    // customer id when its chooser has a selection (what is missing keeps its stored value;
    // customer 0 is stored as 1, the walk-in customer), and always the price the line shows, with
    // PriceSpecified. Stored lines beyond the list are left unchanged.
    struct CheckoutLine
    {
        std::optional<int> ResourceID;
        std::optional<int> CustomerID;
        Currency Price;
    };
    // Writes the lines and inserts or updates the sale row, all or nothing; false (nothing
    // written) when a statement failed.
    static bool SaveCheckout(Connection &cn, qint64 sharedAppID, const QList<CheckoutLine> &lines,
                             const Payments &payments);

    // What the sale editor writes for line i: its price, or the deletion of a line marked (a
    // line without either keeps its stored price).
    struct EditedLine
    {
        std::optional<Currency> Price;
        bool Delete = false;
    };
    // Writes the prices, deletes the marked lines and updates the sale row (a sale without a row
    // keeps none), all or nothing; false (nothing written) when a statement failed.
    static bool SaveSaleEdit(Connection &cn, qint64 sharedAppID, const QList<EditedLine> &lines,
                             const Payments &payments);

    // The message of a save that failed on this connection: the file's write failure when it may
    // not be written or its disk is full, else the conflict of two users editing the same sale.
    static QString SaveFailedText(const Connection &cn);
};
