#include "FixtureRows.h"

#include "platform/db/Connection.h"

#include <QStringList>

#include <gtest/gtest.h>

FixtureRows::FixtureRows(Connection &cn) : m_cn(&cn) {}

FixtureRows::FixtureRows(const QString &connectionString) : m_connectionString(connectionString) {}

void FixtureRows::insert(const char *table, const Columns &columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto &[name, value] : columns) {
        if (!value.isValid())
            continue;
        names << QStringLiteral("[%1]").arg(QLatin1String(name));
        marks << QStringLiteral("?");
        values << value;
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QLatin1String(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    Connection own;
    Connection *cn = m_cn;
    if (!cn) {
        ASSERT_TRUE(own.Open(m_connectionString)) << qPrintable(own.LastError());
        cn = &own;
    }
    EXPECT_TRUE(cn->Execute(sql, values)) << qPrintable(sql) << ": " << qPrintable(cn->LastError());
}

FixtureRows &FixtureRows::appointment(const Appointment &a)
{
    const QVariant day = a.day.isValid() ? QVariant(a.day) : QVariant();
    insert("tblAppTimes", {{"SharedAppID", a.id},
                           {"RealDate", day},
                           {"DateStamp", a.stamped ? day : QVariant()},
                           {"TimeStamp", a.start},
                           {"Duration", a.finish},
                           {"Type", a.type},
                           {"ReminderTime", a.reminderTime},
                           {"ReminderColor", a.reminderColor},
                           {"ReminderSound", a.reminderSound},
                           {"ReminderVoice", a.reminderVoice}});
    for (int r : a.resources)
        insert("tblAppResources", {{"SharedAppID", a.id}, {"ResourceID", r}});
    for (int c : a.customers)
        insert("tblAppCustomers", {{"SharedAppID", a.id}, {"CustomerID", c}});
    return *this;
}

FixtureRows &FixtureRows::customer(const Customer &c)
{
    insert("tblCustomers", {{"ID", c.id},
                            {"Title", c.title},
                            {"FirstName", c.firstName},
                            {"LastName", c.lastName},
                            {"Sex", c.sex},
                            {"Phone", c.phone},
                            {"Mobile", c.mobile},
                            {"Email", c.email},
                            {"DOB", c.dob},
                            {"NoMail", c.noMail},
                            {"Active", c.active}});
    return *this;
}

FixtureRows &FixtureRows::resource(const Resource &r)
{
    insert("tblEmployees", {{"ID", r.id},
                            {"Title", r.title},
                            {"FirstName", r.firstName},
                            {"LastName", r.lastName},
                            {"DisplayName", r.displayName},
                            {"Mobile", r.mobile},
                            {"Email", r.email},
                            {"Leave", r.leave},
                            {"Return", r.back},
                            {"Away", r.away},
                            {"Active", r.active},
                            {"OrderID", r.orderID}});
    return *this;
}

FixtureRows &FixtureRows::saleLine(const SaleLine &s)
{
    insert("tblAppSales", {{"ID", s.id},
                           {"SharedAppID", s.appointment},
                           {"ResourceID", s.resource},
                           {"CustomerID", s.customer},
                           {"ServiceID", s.service},
                           {"Price", s.price},
                           {"PriceSpecified", s.priceSpecified}});
    return *this;
}

FixtureRows &FixtureRows::payment(const Payment &p)
{
    insert("tblSales", {{"ID", p.id},
                        {"SharedAppID", p.appointment},
                        {"Cash", p.cash},
                        {"Cheque", p.cheque},
                        {"Card", p.card},
                        {"Total", p.total},
                        {"CustPaid", p.custPaid}});
    return *this;
}
