#include "RulesTest.h"

#include "support/FixtureRows.h"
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
    FixtureRows(gstrConnString)
        .resource({.id = id, .firstName = first, .lastName = last, .displayName = display, .active = 1, .orderID = id});
}

void RulesDbTest::addCustomer(int id, const QString &first, const QString &last, const QString &phone)
{
    FixtureRows(gstrConnString).customer({.id = id, .firstName = first, .lastName = last, .phone = phone, .active = 1});
}

void RulesDbTest::addAppointment(int sharedAppID, const QDate &day, const QString &start, const QString &finish,
                                 const QList<int> &resources, const QList<int> &customers)
{
    FixtureRows(gstrConnString)
        .appointment({.id = sharedAppID,
                      .day = day,
                      .start = start.isEmpty() ? FixtureRows::Null : QVariant(start),
                      .finish = finish.isEmpty() ? FixtureRows::Null : QVariant(finish),
                      .type = start.isEmpty() ? 2 : 1,
                      .resources = resources,
                      .customers = customers});
}
