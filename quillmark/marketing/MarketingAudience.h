#pragma once

#include "quillmark/marketing/LetterKeyWords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;

// The marketing window's audiences: the rows its recipient lists show. Every call takes an open
// connection and binds its values; nullopt when the database cannot be read. Customers marked
// NoMail are never in a customer audience. Periods compare the stored days as stored: every writer
// stores a day as its 'YYYY-MM-DD' text, a bound day is that text, so the day index finds a
// period's rows.
namespace MarketingAudience {

struct Row
{
    int id = 0;           // customer or resource
    QVariant sharedAppID; // the appointment of the row in the two appointment audiences, else null
    QString firstName;
    QString lastName;
    QString email;
    QString mobile;
};
using Rows = QList<Row>;

// One row per appointment (not sale) of a customer from `from` to `to`, both inclusive.
std::optional<Rows> CustomerAppointments(Connection &cn, const QDate &from, const QDate &to, bool sortBySurname);
std::optional<Rows> AllCustomers(Connection &cn, bool sortBySurname);
// Every resource, active or not.
std::optional<Rows> AllResources(Connection &cn, bool sortBySurname);
// The customers ranked by sales from the highest: the top `percent` of them (the count rounded
// up, customers tied with the last one included), and those outside the top (100 - percent).
std::optional<Rows> TopCustomers(Connection &cn, int percent);
std::optional<Rows> BottomCustomers(Connection &cn, int percent);
// Customers born in the month (1 to 12) of any year.
std::optional<Rows> Birthdays(Connection &cn, int month, bool sortBySurname);
// One row per appointment and resource from `from` to `to`, by SharedAppID and then ResourceID.
std::optional<Rows> ResourceAppointments(Connection &cn, const QDate &from, const QDate &to);
// The customer with this id unless it is gone or marked NoMail.
std::optional<Row> Customer(Connection &cn, int id);

// The appointment whose times and date fill a letter's appointment key words: the customer's
// appointment sharedAppID when it is above 0, else the customer's earliest timed appointment from
// `from` to `to` (both inclusive). `found` is false when there is none.
std::optional<AppointmentTimes> LetterAppointment(Connection &cn, int customerID, int sharedAppID, const QDate &from,
                                                  const QDate &to);

// The whole number at the start of a typed percentage, held to 0..100 (unreadable: 0).
int PercentOf(const QString &typed);

} // namespace MarketingAudience
