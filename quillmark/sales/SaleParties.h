#pragma once

#include <QList>
#include <QString>

#include <optional>

class Connection;

// The customers and resources the sale editor names its lines by.
class SaleParties
{
public:
    struct Party
    {
        int ID = 0;
        QString FirstName;
        QString LastName;
        // First name, one blank, last name (an empty part stays empty).
        QString Name() const { return FirstName + QLatin1Char(' ') + LastName; }
    };
    // The customers whose ID is among ids, each once, by ID; nullopt when they cannot be read.
    static std::optional<QList<Party>> CustomersAmong(Connection &cn, const QList<int> &ids);
    // Every resource, active or not, by ID.
    static std::optional<QList<Party>> Resources(Connection &cn);
};
