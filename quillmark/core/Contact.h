#pragma once

#include <QString>

// The name and mobile number of a customer or a resource, as letters and SMS lists show them.
struct Contact
{
    QString FirstName;
    QString LastName;
    QString Mobile;
};
