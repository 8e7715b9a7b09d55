#pragma once

#include <QString>

// One bookable resource (a row of tblEmployees) as the schedule holds it.
class ClsResourceEmployee
{
public:
    int ResourceID = 0;    // tblEmployees.ID
    QString Title;         // left empty by the main window
    QString FirstName;
    QString Surname;       // tblEmployees.LastName
    QString DisplayName;   // the column header and list text
    QString Email;
    QString Mobile;
    QString EmployeeID;    // the same id as ResourceID, as decimal digits

    // Title, FirstName and Surname with single blanks between them; an empty Title leaves the
    // leading blank (" First Last").
    QString FullPersonName() const { return Title + QLatin1Char(' ') + FirstName + QLatin1Char(' ') + Surname; }
    // "12: First Last".
    QString FullEmployeeName() const { return EmployeeID + QStringLiteral(": ") + FirstName + QLatin1Char(' ') + Surname; }
};
