#include "support/FixedClock.h"
#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/shell/Shell.h"
#include "quillmark/admin/DatabaseBackUp.h"
#include "quillmark/admin/windows/frmDBOptions.h"
#include "quillmark/core/ModVariables.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QListWidget>
#include <QPushButton>

namespace {

class frmDBOptionsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        gstrConnString = TemplateDatabase::Create();
        gstrDBPath = Connection::DataSourceOf(gstrConnString);
        ASSERT_TRUE(QDir().mkpath(inProgramFolder("BackUp")));
    }
    void TearDown() override
    {
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }
    QVariant Scalar(const QString &sql)
    {
        Connection cn;
        EXPECT_TRUE(cn.Open(gstrConnString));
        return cn.ScalarValue(sql);
    }
};

} // namespace

TEST_F(frmDBOptionsTest, CleaningSavesANumberedCopyFirstAndAnswersEachRepointingWithDone)
{
    {
        Connection cn;
        ASSERT_TRUE(cn.Open(gstrConnString));
        ASSERT_TRUE(cn.Execute("INSERT INTO tblCustomers (ID, Active) VALUES (7, 0)"));
    }
    FixedClock clock(QDateTime(QDate(2026, 12, 25), QTime(10, 0)));
    frmDBOptions &w = frmDBOptions::loaded();
    struct Case
    {
        bool removeCustomers, noPrompts;
        int dones;
    } cases[] = {{false, false, 0}, {true, false, 1}, {true, true, 0}};
    int copies = 0;
    for (const Case &c : cases) {
        gblnNoHelpfulPrompts = c.noPrompts;
        w.chkRemoveCustomers->setChecked(c.removeCustomers);
        MsgBoxScript script;
        script.expect("ARE YOU SURE?", vbYes).expect("A back up has been saved", vbOK);
        for (int i = 0; i < c.dones; ++i)
            script.expect("Done.", vbOK);
        script.expect("Successful Cleaning, Repairing and Compacting.", vbOK);
        w.cmdClean->click();
        ++copies;
        const QStringList entries = DatabaseBackUp::Entries();
        ASSERT_EQ(entries.size(), copies);
        const QString day = entries.first().section(" v", 0, 0);
        EXPECT_EQ(day, "Before Clean on Friday, 25th December 2026");
        EXPECT_TRUE(entries.contains(day + " v" + QString::number(copies))) << qPrintable(entries.join("|"));
        EXPECT_EQ(w.pb->value(), w.pb->maximum());
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tblCustomers WHERE ID = 7").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tblCustomers WHERE ID = 1").toInt(), 1);

    // Removing appointments ends the program after its message; tblSales keeps its one row.
    EndProgramCatcher catcher;
    w.chkRemoveData->setChecked(true);
    MsgBoxScript script;
    script.expect("ARE YOU SURE?", vbYes)
        .expect("A back up has been saved", vbOK)
        .expect("Successful Cleaning", vbOK)
        .expect("You will need to re-start the program", vbOK);
    w.cmdClean->click();
    EXPECT_TRUE(catcher.called());
    EXPECT_EQ(Scalar("SELECT COUNT(*) || ':' || MIN(SharedAppID) FROM tblSales").toString(), "1:-1");
}

TEST_F(frmDBOptionsTest, TheCollationListEnablesItsCommandsForTwoDatabasesAndDeleteNeedsAChoice)
{
    frmDBOptions &w = frmDBOptions::loaded();
    EXPECT_FALSE(w.cmdDBCollate->isEnabled());
    {
        MsgBoxScript script;
        script.expect("You must select an database to delete from the list.", vbOK);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(w.lstDbs, &del);
    }
    w.lstDbs->addItems({"a.resources", "b.resources"});
    w.EnableCollDB();
    EXPECT_TRUE(w.cmdDBCollate->isEnabled());
    EXPECT_TRUE(w.chkMapGS->isEnabled());
    w.lstDbs->setCurrentRow(0);
    w.cmdDeleteDB->click();
    EXPECT_FALSE(w.cmdDBCollate->isEnabled());
    EXPECT_EQ(w.lstDbs->count(), 1);
}

TEST_F(frmDBOptionsTest, MaintenanceRecordsTheFourComponentsAndSaysDone)
{
    ClearRecordedComponentRegistrations();
    frmDBOptions &w = frmDBOptions::loaded();
    MsgBoxScript script;
    script.expect("Done.", vbOK);
    w.cmdDLLRegister->click();
    const QStringList recorded = RecordedComponentRegistrations();
    ASSERT_EQ(recorded.size(), 4);
    EXPECT_TRUE(recorded[0].startsWith("regsvr32 ") && recorded[0].endsWith("MSDBRPTR.DLL /s"));
    EXPECT_TRUE(recorded[3].endsWith("MSBIND.DLL /s"));
    ClearRecordedComponentRegistrations();
}

TEST_F(frmDBOptionsTest, CollatingNeedsANewNameAndLeavesItsDatabaseInBackUp)
{
    TemplateDatabase::Create("Orig db.resources");
    const QString a = Connection::DataSourceOf(TemplateDatabase::Create("a.resources"));
    const QString jan = Connection::DataSourceOf(TemplateDatabase::Create("BackUp/Jan.resources"));
    const QByteArray janBytes = readProgramFile("BackUp/Jan.resources");
    writeProgramFile("BackUp/Taken.resources", "");
    writeProgramFile("BackUp/Free", "");
    frmDBOptions &w = frmDBOptions::loaded();
    w.lstDbs->addItems({a, jan});
    w.EnableCollDB();
    // A name that ends in ".resources" is refused too: the backup window would list the result as
    // "Jan.resources", the name that opens and deletes the backup "Jan".
    // Trailing blanks and dots go first: the name they leave is the one checked.
    for (const char *refused : {"", "Taken", "Jan.resources", "jan.RESOURCES", "New.Resources", "Taken ", "Taken.",
                                "Jan.resources ", "Jan.resources.", ".", "..", " . "}) {
        SCOPED_TRACE(refused);
        MsgBoxScript script;
        script.expect("You need specify a unique name for the collated Database.", vbOK);
        w.txtCollateDBName->setText(refused);
        w.cmdDBCollate->click();
    }
    EXPECT_EQ(readProgramFile("BackUp/Jan.resources"), janBytes) << "the backup among the sources is intact";
    EXPECT_EQ(QDir(inProgramFolder("BackUp")).entryList(QDir::Files, QDir::Name),
              QStringList({"Free", "Jan.resources", "Taken.resources"}));
    MsgBoxScript script;
    script.expect("Collation complete, now please confirm ALL duplicates.", vbOK)
        .expect("Success. You will now see the collated Database in the BackUp folder", vbOK);
    w.txtCollateDBName->setText("Free. ");
    w.cmdDBCollate->click();
    EXPECT_EQ(QDir(inProgramFolder("BackUp")).entryList(QDir::Files, QDir::Name),
              QStringList({"Free", "Free.resources", "Jan.resources", "Taken.resources"}));
}
