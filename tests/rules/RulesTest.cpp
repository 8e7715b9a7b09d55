#include "RulesTest.h"

#include "support/TemplateDatabase.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/schedule/ScheduleTables.h"

#include "platform/db/Connection.h"

#include <QDate>

void RulesTest::SetUp()
{
    ProgramFolderTest::SetUp();
    ResetProgramVariables();
    m_locale = std::make_unique<LocaleOverride>(QStringLiteral("en_US"));
    DayStartHour = 8;
    DayFinishHour = 18;
    SlotsPerHour = 4;
    CellHeight = 240;
    CellWidth = 100;
    ScheduleTables::SetTimeRefs();
    ScheduleTables::BuildRowTops();
}

void RulesTest::TearDown()
{
    ResetProgramVariables();
    m_locale.reset();
    ProgramFolderTest::TearDown();
}

void RulesDbTest::SetUp()
{
    RulesTest::SetUp();
    connectionString = TemplateDatabase::Create();
    ASSERT_FALSE(connectionString.isEmpty());
    gstrConnString = connectionString;
}

void RulesDbTest::TearDown()
{
    RulesTest::TearDown();
}

void RulesDbTest::exec(const QString &sql, const QVariantList &params)
{
    Connection cn;
    ASSERT_TRUE(cn.Open(connectionString));
    ASSERT_TRUE(cn.Execute(sql, params)) << qPrintable(sql) << ": " << qPrintable(cn.LastError());
}

QVariant RulesDbTest::scalar(const QString &sql, const QVariantList &params)
{
    Connection cn;
    EXPECT_TRUE(cn.Open(connectionString));
    return cn.ScalarValue(sql, params);
}

int RulesDbTest::rowsOf(const QString &table, int sharedAppID)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SharedAppID = ?").arg(table), {sharedAppID}).toInt();
}

void RulesDbTest::addResource(int id, const QString &first, const QString &last, const QString &display)
{
    exec(QStringLiteral("INSERT INTO tblEmployees (ID, FirstName, LastName, DisplayName, Active, OrderID) "
                        "VALUES (?, ?, ?, ?, 1, ?)"),
         {id, first, last, display, id});
}

void RulesDbTest::addCustomer(int id, const QString &first, const QString &last, const QString &phone)
{
    exec(QStringLiteral("INSERT INTO tblCustomers (ID, FirstName, LastName, Phone, Active) VALUES (?, ?, ?, ?, 1)"),
         {id, first, last, phone});
}

void RulesDbTest::addAppointment(int sharedAppID, const QDate &day, const QString &start, const QString &finish,
                                 const QList<int> &resources, const QList<int> &customers)
{
    exec(QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, Type) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
         {sharedAppID, day, day, start.isEmpty() ? QVariant() : QVariant(start),
          finish.isEmpty() ? QVariant() : QVariant(finish), start.isEmpty() ? 2 : 1});
    for (int r : resources)
        exec(QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (?, ?)"), {sharedAppID, r});
    for (int c : customers)
        exec(QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (?, ?)"), {sharedAppID, c});
}
