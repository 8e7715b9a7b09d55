#pragma once

#include "quillmark/core/Contact.h"

#include <QVariant>

#include <optional>

class Connection;

// The customers (tblCustomers). Every call takes an open connection and binds its values.
class Customers
{
public:
    // The name and mobile number of a customer; nullopt when there is none or it cannot be read.
    static std::optional<Contact> ContactOf(Connection &cn, const QVariant &id);

    // Gives the customers with these IDs whose Sex is empty the sex of their title: "M" for
    // Title 2, 6 and 8 (Mr, Dr (M), Prof (M)), "F" for any other title and for none. One
    // statement for all of them; false when it could not run.
    static bool SetSexFromTitle(Connection &cn, const QList<qint64> &ids);
};
