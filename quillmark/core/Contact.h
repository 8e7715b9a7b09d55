#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class Connection;

// The name and mobile number of a customer or a resource, as letters and SMS lists show them.
struct Contact
{
    QString FirstName;
    QString LastName;
    QString Mobile;

    // The contact of the row with this ID of tblCustomers or tblEmployees (`table`, one of the
    // two); nullopt when there is none or it cannot be read.
    static std::optional<Contact> Read(Connection &cn, const char *table, const QVariant &id);
};
