#pragma once

#include <QString>

// A person on the waiting list.
class ClsWaitingList
{
public:
    QString Title;
    QString FirstName;
    QString Surname;

    QString FullPersonName() const { return Title + QLatin1Char(' ') + FirstName + QLatin1Char(' ') + Surname; }
};
