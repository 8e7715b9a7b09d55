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
};
