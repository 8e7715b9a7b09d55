#pragma once

#include "quillmark/core/Contact.h"

#include <QHash>
#include <QList>
#include <QVariant>

#include <optional>

class Connection;

// The customers (tblCustomers). Every call takes an open connection and binds its values.
class Customers
{
public:
    // The name and mobile number of a customer; nullopt when there is none or it cannot be read.
    static std::optional<Contact> ContactOf(Connection &cn, const QVariant &id);
    // The names of the customers with these IDs, by ID, in one query (an ID without a row has
    // no entry); nullopt when they cannot be read.
    static std::optional<QHash<qint64, Contact>> NamesOf(Connection &cn, const QList<qint64> &ids);

    // Gives the customers with these IDs whose Sex is empty the sex of their title: "M" for
    // Title 2, 6 and 8 (Mr, Dr (M), Prof (M)), "F" for any other title and for none. One
    // statement for all of them; false when it could not run.
    static bool SetSexFromTitle(Connection &cn, const QList<qint64> &ids);
};
