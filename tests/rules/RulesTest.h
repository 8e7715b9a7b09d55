#pragma once

#include "support/ProgramFolderTest.h"

#include "platform/locale/RegionalSettings.h"

#include <QString>
#include <QVariantList>

#include <memory>

class Connection;

// A test of the business rules: en_US regional settings, a day from 8 to 18 with four rows an
// hour of 240 twips and columns of 100 twips, and the label table built as the main window
// builds it. The program-wide values start and end as a new run has them.
class RulesTest : public ProgramFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<LocaleOverride> m_locale;
};

// A rules test with a database made from the real schema, reached through gstrConnString.
// Fixture rows are added with the helpers; ids from 10 up leave the built-in rows alone.
class RulesDbTest : public RulesTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the test database; the test fails when it does not run.
    void exec(const QString &sql, const QVariantList &params = {});
    // The first value of a query.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // The number of rows of `table` with this SharedAppID.
    int rowsOf(const QString &table, int sharedAppID);

    void addResource(int id, const QString &first, const QString &last, const QString &display);
    void addCustomer(int id, const QString &first, const QString &last, const QString &phone = QString());
    // An appointment (Type 1) on a day, start and finish as 'HH:MM:SS'; empty start for a sale.
    void addAppointment(int sharedAppID, const QDate &day, const QString &start, const QString &finish,
                        const QList<int> &resources, const QList<int> &customers = {});

    QString connectionString;
};
