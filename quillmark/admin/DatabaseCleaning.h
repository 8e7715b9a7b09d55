#pragma once

#include <QDate>
#include <QString>

#include <functional>

class Connection;

// Cleaning the database: the chosen kinds of records are deleted, references to deleted
// customers, resources or goods and services are pointed at the built-in record 1, and the rows
// with ID 1 are never deleted. Every delete and update of one cleaning runs in one transaction.
namespace DatabaseCleaning {

// The check boxes of the cleaning group, with their initial states.
struct Choices
{
    bool removeData = false; // appointments and sales
    bool removeCustomers = false;
    bool removeInactiveCustomers = true; // only when removeCustomers is clear
    bool removeResources = false;
    bool removeInactiveResources = true; // only when removeResources is clear
    bool removeGS = false;
    bool removeInactiveGS = true; // only when removeGS is clear
    bool removeSMSs = false;
    bool removeMedia = false;
    bool removeDailyNotes = true;
};

struct Result
{
    bool ok = false;
    QString error;
    // How many times every reference of a kind (customers, resources) was pointed at record 1:
    // each is answered with "Done." unless the prompts are off.
    int reassignedKinds = 0;
};

// "Before Clean on " + the long date with the weekday + " v" + n + ".resources", with the first n
// from 1 whose file is not yet in the BackUp folder.
QString BeforeCleanName(const QDate &day);

// Runs the deletes and updates of the choices on an open connection, reporting the progress steps
// (2 to 17 of 20) as they pass. On a failing statement nothing of the cleaning stays.
Result Clean(Connection &cn, const Choices &choices, const std::function<void(int)> &progress = {});

} // namespace DatabaseCleaning
