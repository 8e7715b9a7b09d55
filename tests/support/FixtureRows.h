#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class Connection;

// Writes a test's appointments, customers, resources and sales into a database of the real schema.
// A field left unset (an empty QVariant) is not written, so its column keeps the schema's default;
// one set to FixtureRows::Null is written as NULL. A statement that fails fails the test.
//     FixtureRows rows(gstrConnString);   // or FixtureRows rows(cn) for an open connection
//     rows.resource({.id = 2, .firstName = "Ann", .lastName = "Smith", .displayName = "Ann"});
//     rows.customer({.id = 10, .firstName = "Cara", .lastName = "Lee", .mobile = "0411 1"});
//     rows.appointment({.id = 5, .day = kDay, .start = "09:00:00", .finish = "10:00:00",
//                       .resources = {2}, .customers = {10}});
//     rows.saleLine({.appointment = 5, .resource = 2, .customer = 10, .service = 3, .price = 30});
class FixtureRows
{
public:
    static inline const QVariant Null = QVariant::fromValue(nullptr);

    // An appointment's time row (tblAppTimes) with its resources and customers.
    struct Appointment
    {
        qint64 id = 0;
        QDate day{};       // RealDate, and DateStamp unless stamped is false
        QVariant start{};  // TimeStamp ("09:00:00" or a QTime); unset for a sale
        QVariant finish{}; // Duration, the finish time
        QVariant type = 1; // 1 an appointment, 2 a customer sale, 3 a walk-in sale
        QList<int> resources{};
        QList<int> customers{};
        QVariant reminderTime{};
        QVariant reminderColor{};
        QVariant reminderSound{};
        QVariant reminderVoice{};
        bool stamped = true; // DateStamp keeps a copy of the day, as the program writes it
    };
    // A customer (tblCustomers).
    struct Customer
    {
        QVariant id{};
        QVariant firstName{};
        QVariant lastName{};
        QVariant mobile{};
        QVariant phone{};
        QVariant email{};
        QVariant dob{};
        QVariant noMail{};
        QVariant active{};
        QVariant title{};
        QVariant sex{};
    };
    // A resource (tblEmployees).
    struct Resource
    {
        QVariant id{};
        QVariant firstName{};
        QVariant lastName{};
        QVariant displayName{};
        QVariant active{};
        QVariant orderID{};
        QVariant mobile{};
        QVariant email{};
        QVariant away{};
        QVariant leave{};
        QVariant back{}; // Return
        QVariant title{};
    };
    // A sale line of an appointment or sale (tblAppSales).
    struct SaleLine
    {
        QVariant id{};
        QVariant appointment{}; // SharedAppID
        QVariant resource{};
        QVariant customer{};
        QVariant service{};
        QVariant price{};
        QVariant priceSpecified{};
    };
    // A payment of an appointment or sale (tblSales).
    struct Payment
    {
        QVariant id{};
        QVariant appointment{}; // SharedAppID
        QVariant cash{};
        QVariant cheque{};
        QVariant card{};
        QVariant total{};
        QVariant custPaid{};
    };

    // Writes through `cn`, which must stay open while this lives.
    explicit FixtureRows(Connection &cn);
    // Opens the database of `connectionString` for each write, as another program would.
    explicit FixtureRows(const QString &connectionString);

    FixtureRows &appointment(const Appointment &a);
    FixtureRows &customer(const Customer &c);
    FixtureRows &resource(const Resource &r);
    FixtureRows &saleLine(const SaleLine &s);
    FixtureRows &payment(const Payment &p);

private:
    using Columns = QList<std::pair<const char *, QVariant>>;
    void insert(const char *table, const Columns &columns);

    Connection *m_cn = nullptr;
    QString m_connectionString;
};
