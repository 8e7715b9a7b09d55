#pragma once

#include <QString>

// A person record of the resource list.
class ClsResourcePerson
{
public:
    QString Title;
    QString FirstName;
    QString Surname;

    QString FullPersonName() const { return Title + QLatin1Char(' ') + FirstName + QLatin1Char(' ') + Surname; }
};
