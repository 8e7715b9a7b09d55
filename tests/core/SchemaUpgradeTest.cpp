#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"
#include "support/TempDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/SchemaEditor.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/Schema.h"
#include "quillmark/core/clsADOfuncts.h"

#include <QFile>

namespace {

// Everything a file holds, as text: each table's and view's columns with their type, "fixed"
// attribute, default and key, and every row of every table.
QString dump(const QString &path, bool withRows = true)
{
    Connection c;
    if (!c.OpenFile(path))
        return QStringLiteral("(cannot open)");
    QStringList out;
    auto objects = c.OpenRecordset("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view', 'index') "
                                   "AND name <> 'sqlite_sequence' ORDER BY name");
    for (; objects && !objects->Eof(); objects->MoveNext()) {
        const QString name = objects->text("name");
        out << objects->text("type") + ' ' + name;
        auto cols = c.OpenRecordset("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", {name});
        for (; cols && !cols->Eof(); cols->MoveNext()) {
            out << QStringLiteral("  %1 %2 notnull=%3 default=%4 pk=%5")
                       .arg(cols->text(0), cols->text(1), cols->text(2), cols->text(3), cols->text(4));
        }
        if (withRows && objects->text("type") == "table") {
            auto rows = c.OpenRecordset(QStringLiteral("SELECT * FROM \"%1\"").arg(name));
            for (; rows && !rows->Eof(); rows->MoveNext()) {
                QStringList values;
                for (int i = 0; i < rows->FieldCount(); ++i)
                    values << (rows->IsNull(i) ? QStringLiteral("NULL") : rows->text(i));
                out << "  | " + values.join('|');
            }
        }
    }
    return out.join('\n');
}

void runAllSteps(const QString &path)
{
    clsADOfuncts ado;
    for (auto step :
         {&clsADOfuncts::CheckColsExist, &clsADOfuncts::CheckColsExists2, &clsADOfuncts::CheckColsExists3,
          &clsADOfuncts::CheckColsExists4, &clsADOfuncts::CheckColsExists5, &clsADOfuncts::CheckIndexesExist}) {
        try {
            (ado.*step)(path);
        } catch (const VbError &) {
            // the login goes on with the next step
        }
    }
}

class SchemaUpgradeTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        clsADOfuncts::setRetryWaitForTests([] {});
        TemplateDatabase::Create("current.resources");
        m_current = TemplateDatabase::PathOf("current.resources");
    }
    void TearDown() override
    {
        clsADOfuncts::setRetryWaitForTests({});
        ProgramFolderTest::TearDown();
    }
    // A file as the template of an older version made it: without what the given origins added.
    QString olderFile(std::initializer_list<Schema::Origin> missing)
    {
        TemplateDatabase::Create("db.resources", TemplateDatabase::Without(missing));
        return TemplateDatabase::PathOf("db.resources");
    }
    QString m_current;
};

} // namespace

TEST_F(SchemaUpgradeTest, CurrentFileIsLeftAsItIsAndPassesTheVersionCheck)
{
    const QString before = dump(m_current);
    runAllSteps(m_current);
    EXPECT_EQ(dump(m_current), before);
    EXPECT_TRUE(clsADOfuncts().CheckDBVersonIs218(m_current));
}

// Each step, on a file that lacks only what it adds, brings the schema to exactly the current one
// (columns, types, defaults, attributes, indexes); a second run of all steps changes nothing.
TEST_F(SchemaUpgradeTest, EachStepAddsExactlyItsColumnsAndTables)
{
    struct Case
    {
        Schema::Origin missing;
        std::vector<void (clsADOfuncts::*)(const QString &)> steps;
    };
    const Case cases[] = {
        {Schema::Step1, {&clsADOfuncts::CheckColsExist}},
        {Schema::Step2, {&clsADOfuncts::CheckColsExists2}},
        {Schema::Step3, {&clsADOfuncts::CheckColsExists3, &clsADOfuncts::CheckColsExists4}},
        {Schema::Step4, {&clsADOfuncts::CheckColsExists4}},
        {Schema::Step5, {&clsADOfuncts::CheckColsExists5}},
    };
    const QString currentSchema = dump(m_current, false);
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.missing));
        const QString path = olderFile({c.missing});
        ASSERT_NE(dump(path, false), currentSchema);
        clsADOfuncts ado;
        for (auto step : c.steps)
            (ado.*step)(path);
        EXPECT_EQ(dump(path, false), currentSchema);
        EXPECT_TRUE(ado.CheckDBVersonIs218(path));

        const QString once = dump(path);
        runAllSteps(path);
        EXPECT_EQ(dump(path), once);
    }
}

TEST_F(SchemaUpgradeTest, OldestFileIsBroughtUpToDateByAllSteps)
{
    const QString path = olderFile({Schema::Step1, Schema::Step2, Schema::Step3, Schema::Step4, Schema::Step5});
    runAllSteps(path);
    EXPECT_EQ(dump(path, false), dump(m_current, false));
    EXPECT_TRUE(clsADOfuncts().CheckDBVersonIs218(path));
    const QString once = dump(path);
    runAllSteps(path);
    EXPECT_EQ(dump(path), once);
}

TEST_F(SchemaUpgradeTest, AFileWithoutTheCoveringIndexesGetsThemAndKeepsItsRows)
{
    {
        Connection c;
        ASSERT_TRUE(c.OpenFile(m_current));
        ASSERT_TRUE(c.Execute("INSERT INTO tblAppTimes (SharedAppID, RealDate, TimeStamp, Duration) "
                              "VALUES (7, '2024-03-05', '09:00:00', '10:00:00')"));
        for (const Schema::CoveringIndex &index : Schema::coveringIndexes())
            ASSERT_TRUE(c.Execute(QStringLiteral("DROP INDEX \"%1\"").arg(index.name)));
    }
    const QString before = dump(m_current);
    clsADOfuncts().CheckIndexesExist(m_current);
    const QString after = dump(m_current);
    EXPECT_NE(after, before);
    for (const Schema::CoveringIndex &index : Schema::coveringIndexes())
        EXPECT_TRUE(after.contains(QStringLiteral("index ") + index.name)) << index.name.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("09:00:00")));
    runAllSteps(m_current);
    EXPECT_EQ(dump(m_current), after);
}

// Step 1 on a file whose tblCancellations has only its base columns.
TEST_F(SchemaUpgradeTest, StepOneResetsCancellationsConvertsLettersPaysSalesAndDropsUnfinishedAppointments)
{
    const QString path = olderFile({Schema::Step1});
    {
        Connection c;
        ASSERT_TRUE(c.OpenFile(path));
        ASSERT_TRUE(c.Execute("INSERT INTO tblCancellations (SharedAppID, Cancelled) VALUES (3, 1), (4, 0)"));
        ASSERT_TRUE(c.Execute("INSERT INTO tblLetters (Title, Content) VALUES ('Plain', ?)",
                              {"Dear customer, see you {soon}.\r\nBye, us"}));
        ASSERT_TRUE(c.Execute("INSERT INTO tblSales (SharedAppID, Total) VALUES (7, 10.5)"));
        // 7 is finished; 8 has no finish time and goes with all its rows, but its sale lines stay.
        ASSERT_TRUE(c.Execute("INSERT INTO tblAppTimes (SharedAppID, RealDate, TimeStamp, Duration) "
                              "VALUES (7, '2024-03-05', '09:00:00', '10:00:00'), (8, '2024-03-05', '11:00:00', NULL)"));
        for (const char *table : {"tblAppCustomers", "tblAppResources", "tblAppType", "tblAppTasks"}) {
            ASSERT_TRUE(c.Execute(QStringLiteral("INSERT INTO %1 (SharedAppID) VALUES (7), (8), (8)").arg(table)));
        }
        ASSERT_TRUE(c.Execute("INSERT INTO tblAppSales (SharedAppID, Price) VALUES (8, 5)"));
    }

    clsADOfuncts().CheckColsExist(path);

    Connection c;
    ASSERT_TRUE(c.OpenFile(path));
    EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblCancellations").toInt(), 0);
    EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblSales WHERE CustPaid <> 1").toInt(), 0);
    EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblAppTimes WHERE SharedAppID = 8").toInt(), 0);
    for (const char *table : {"tblAppCustomers", "tblAppResources", "tblAppType", "tblAppTasks"}) {
        EXPECT_EQ(c.ScalarValue(QStringLiteral("SELECT count(*) FROM %1 WHERE SharedAppID = 8").arg(table)).toInt(), 0) << table;
        EXPECT_EQ(c.ScalarValue(QStringLiteral("SELECT count(*) FROM %1 WHERE SharedAppID = 7").arg(table)).toInt(), 1) << table;
    }
    EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblAppSales WHERE SharedAppID = 8").toInt(), 1);

    const QString plain = c.ScalarValue("SELECT Content FROM tblLetters WHERE Title = 'Plain'").toString();
    EXPECT_TRUE(plain.startsWith("{\\rtf1")) << plain.toStdString();
    EXPECT_TRUE(plain.endsWith("\\par }"));
    EXPECT_FALSE(plain.contains(','));
    EXPECT_TRUE(plain.contains("Dear customer|| see you \\{soon\\}.\\par Bye|| us")) << plain.toStdString();
    // Letters that were RTF already keep their content.
    for (const Schema::Letter &l : Schema::letterTemplates()) {
        EXPECT_EQ(c.ScalarValue("SELECT Content FROM tblLetters WHERE Title = ?", {l.title}).toString(), l.content);
    }
    // New columns take their defaults.
    ASSERT_TRUE(c.Execute("INSERT INTO tblCancellations (SharedAppID, Cancelled) VALUES (9, 1)"));
    auto rs = c.OpenRecordset("SELECT CustID, ResourceID, TextDate FROM tblCancellations WHERE SharedAppID = 9");
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->value("CustID").toInt(), 0);
    EXPECT_EQ(rs->value("ResourceID").toInt(), 0);
    EXPECT_EQ(rs->text("TextDate"), "01/01/1980");
}

TEST_F(SchemaUpgradeTest, StepTwoMarksExistingPricesAsSpecified)
{
    const QString path = olderFile({Schema::Step2});
    {
        Connection c;
        ASSERT_TRUE(c.OpenFile(path));
        ASSERT_TRUE(c.Execute("INSERT INTO tblAppSales (SharedAppID, Price) VALUES (1, 20), (2, 30)"));
    }
    clsADOfuncts().CheckColsExists2(path);
    Connection c;
    ASSERT_TRUE(c.OpenFile(path));
    EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblAppSales WHERE PriceSpecified = 1").toInt(), 2);
    ASSERT_TRUE(c.Execute("INSERT INTO tblAppSales (SharedAppID) VALUES (3)"));
    EXPECT_EQ(c.ScalarValue("SELECT PriceSpecified FROM tblAppSales WHERE SharedAppID = 3").toInt(), 0);
}

// Step 3 creates the SMS tables (with RealDateTime, so the file passes the version check) and
// adds only the templates the file does not hold yet, byte for byte.
TEST_F(SchemaUpgradeTest, StepThreeCreatesTheSmsTablesAndAddsMissingTemplates)
{
    const QString path = olderFile({Schema::Step3});
    {
        Connection c;
        ASSERT_TRUE(c.OpenFile(path));
        EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblLetters").toInt(), 0);
        ASSERT_TRUE(c.Execute("INSERT INTO tblLetters (Title, Subject, Content) VALUES ('Appointment confirmation', 'Mine', 'x')"));
    }
    EXPECT_FALSE(clsADOfuncts().CheckDBVersonIs218(path));
    clsADOfuncts().CheckColsExists3(path);

    Connection c;
    ASSERT_TRUE(c.OpenFile(path));
    SchemaEditor editor(c);
    for (const char *t : {"tblSMSReplies", "tblSMSDeliveries", "tblSMSBatchs"})
        EXPECT_TRUE(editor.HasTable(t)) << t;
    EXPECT_TRUE(editor.HasColumn("tblLetters", "IsDeleted"));
    EXPECT_TRUE(editor.HasColumn("tblSMSBatchs", "RealDateTime"));
    EXPECT_FALSE(editor.HasColumn("tblSMSBatchs", "DeliveryReports"));
    EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblLetters").toInt(), 8);
    EXPECT_EQ(c.ScalarValue("SELECT Subject FROM tblLetters WHERE Title = 'Appointment confirmation'").toString(), "Mine");
    EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblLetters WHERE IsDeleted = 0").toInt(), 8);

    QFile golden(QStringLiteral(QM_SOURCE_DIR "/tests/core/golden/LetterTemplates.tsv"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    for (const QString &line : QString::fromUtf8(golden.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split('\t');
        if (f.at(0) == "Appointment confirmation")
            continue;
        auto rs = c.OpenRecordset("SELECT Subject, Content FROM tblLetters WHERE Title = ?", {f.at(0)});
        ASSERT_TRUE(rs && !rs->Eof()) << f.at(0).toStdString();
        EXPECT_EQ(rs->text("Subject"), f.at(1));
        EXPECT_EQ(rs->text("Content").toUtf8(), f.at(2).toUtf8());
    }
    c.Close();
    EXPECT_TRUE(clsADOfuncts().CheckDBVersonIs218(path));
}

TEST_F(SchemaUpgradeTest, StepsWithAMissingMarkerTableRaiseAndChangeNothing)
{
    const QString path = olderFile({Schema::Step3}); // no tblSMSBatchs
    {
        Connection c;
        ASSERT_TRUE(c.OpenFile(path));
        ASSERT_TRUE(c.Execute("DROP TABLE tblCancellations"));
        ASSERT_TRUE(c.Execute("DROP TABLE tblAppSales"));
    }
    const QString before = dump(path);
    clsADOfuncts ado;
    EXPECT_THROW(ado.CheckColsExist(path), VbError);
    EXPECT_THROW(ado.CheckColsExists2(path), VbError);
    EXPECT_THROW(ado.CheckColsExists4(path), VbError);
    EXPECT_EQ(dump(path), before);
    EXPECT_FALSE(ado.CheckDBVersonIs218(path));
}

TEST_F(SchemaUpgradeTest, StepFiveCreatesTheCustomInfoTable)
{
    const QString path = olderFile({Schema::Step5});
    clsADOfuncts().CheckColsExists5(path);
    Connection c;
    ASSERT_TRUE(c.OpenFile(path));
    QStringList expected{"ID", "CustID"};
    for (int i = 1; i <= 20; ++i)
        expected << QString::number(i);
    QStringList actual;
    for (const auto &col : SchemaEditor(c).Columns("tblCustomerCustomInfo"))
        actual << col.name;
    EXPECT_EQ(actual, expected);
    ASSERT_TRUE(c.Execute("INSERT INTO tblCustomerCustomInfo (CustID, \"1\") VALUES (5, 'x')"));
    EXPECT_EQ(c.ScalarValue("SELECT ID FROM tblCustomerCustomInfo").toInt(), 1);
}

TEST_F(SchemaUpgradeTest, VersionCheckIsFalseWithoutRealDateTimeAndOnFilesThatAreNoDatabase)
{
    const QString old = olderFile({Schema::Version218});
    runAllSteps(old);
    EXPECT_FALSE(clsADOfuncts().CheckDBVersonIs218(old));

    writeProgramFile("notadb.resources", QByteArray("This is not a database file at all, just text.\r\n").repeated(50));
    MsgBoxScript script;
    script.expect("is damaged or is not a database", vbOK);
    EXPECT_FALSE(clsADOfuncts().CheckDBVersonIs218(inProgramFolder("notadb.resources")));
}

TEST_F(SchemaUpgradeTest, NoStepWritesIntoADatabaseWithoutTheProgramsTables)
{
    for (const char *ddl : {"CREATE TABLE t (a); DROP TABLE t;", "CREATE TABLE tblSettings (ID INTEGER, Settings TEXT);"}) {
        SCOPED_TRACE(ddl);
        const TempDatabase other = TempDatabase::Create(QString::fromLatin1(ddl), "other.resources");
        const QByteArray before = readProgramFile("other.resources");
        clsADOfuncts ado;
        for (auto step : {&clsADOfuncts::CheckColsExist, &clsADOfuncts::CheckColsExists2,
                          &clsADOfuncts::CheckColsExists3, &clsADOfuncts::CheckColsExists4,
                          &clsADOfuncts::CheckColsExists5})
            EXPECT_THROW((ado.*step)(other.path()), VbError);
        EXPECT_EQ(readProgramFile("other.resources"), before);
    }
}
