#include "support/DiskTrouble.h"
#include "support/FixedClock.h"
#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/SchemaEditor.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/interaction/Screen.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/Settings.h"
#include "platform/files/ProgramFolder.h"
#include "platform/shell/Shell.h"
#include "quillmark/admin/DatabaseBackUp.h"
#include "quillmark/admin/windows/frmBackUp.h"
#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/core/ModVariables.h"

#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>

namespace {

const QByteArray kOldPath = "/old/place/db.resources\r\n";
const QString kRestored =
    QStringLiteral("Restore Successful. You will need to restart this program for the changes to take affect.");
const QString kUpdate = QStringLiteral("Please contact Quillmark (");

class frmBackUpTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        gstrConnString = TemplateDatabase::Create();
        gstrDBPath = Connection::DataSourceOf(gstrConnString);
        ASSERT_TRUE(QDir().mkpath(inProgramFolder("BackUp")));
        writeProgramFile("DBPath.txt", kOldPath);
    }
    void TearDown() override
    {
        CommDlgOpen::setOpenDialogForTests({});
        SetShellLauncher({});
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }

    // A backup in the folder holding one description that names it.
    void MakeBackUp(const QString &name, Schema::Origins parts = Schema::AllOrigins)
    {
        const QString path = Connection::DataSourceOf(TemplateDatabase::Create("BackUp/" + name + ".resources", parts));
        Connection cn;
        ASSERT_TRUE(cn.OpenFile(path));
        ASSERT_TRUE(cn.Execute("INSERT INTO tblTasks (Tasks) VALUES (?)", {name}));
    }
    static QString MarkerOf(const QString &path)
    {
        Connection cn;
        if (!cn.OpenFile(path))
            return "(no database)";
        return cn.ScalarValue("SELECT Tasks FROM tblTasks ORDER BY ID DESC LIMIT 1").toString();
    }
    static void Open(MsgBoxScript &script, std::function<void(frmBackUp &)> drive)
    {
        script.onModal("frmBackUp", [drive](Form &w) { drive(static_cast<frmBackUp &>(w)); });
        frmBackUp::instance().ShowModal();
    }
    static QListWidget *List(frmBackUp &w) { return w.findChild<QListWidget *>("lst"); }
    static QStringList Entries(frmBackUp &w)
    {
        QStringList entries;
        for (int i = 0; i < List(w)->count(); ++i)
            entries << List(w)->item(i)->text();
        return entries;
    }
    static void Choose(frmBackUp &w, const QString &entry)
    {
        const auto found = List(w)->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << qPrintable(entry);
        List(w)->setCurrentItem(found.first());
    }
    static void Click(frmBackUp &w, const char *name) { w.findChild<QPushButton *>(name)->click(); }
    static QLineEdit *Name(frmBackUp &w) { return w.findChild<QLineEdit *>("txtName"); }
};

} // namespace

TEST_F(frmBackUpTest, ABackUpIsAConsistentCopyTakenWhileAnotherConnectionWrites)
{
    Connection writer;
    ASSERT_TRUE(writer.OpenFile(gstrDBPath));
    ASSERT_TRUE(writer.Execute("INSERT INTO tblTasks (Tasks) VALUES ('committed')"));
    ASSERT_TRUE(writer.Execute("BEGIN IMMEDIATE"));
    ASSERT_TRUE(writer.Execute("INSERT INTO tblTasks (Tasks) VALUES ('not yet committed')"));

    FixedClock clock(QDateTime(QDate(2026, 3, 7), QTime(10, 0)));
    MsgBoxScript script;
    script.expect("Successful back up of week 1.5 database.", vbOK)
        .expect("You already have a BackUp named: WEEK 1.5.resources, please change the name.", vbOK)
        .expect("You have not typed a name for this BackUp database.", vbOK);
    Open(script, [](frmBackUp &w) {
        EXPECT_EQ(Name(w)->text(), "7-Mar-2026");
        EXPECT_EQ(w.findChild<QLabel *>("lblNote")->text(),
                  "BURN BACKUP FILES TO CD REGULARLY. ALL BACK UP FILES ARE LOCATED AT: " + DatabaseBackUp::Folder());
        Name(w)->setText("week 1.5");
        Click(w, "cmdBackUp");
        EXPECT_EQ(Entries(w), QStringList({"week 1.5"})) << "listed with all its dots";
        EXPECT_EQ(Name(w)->text(), "7-Mar-2026") << "a fresh default name";
        Name(w)->setText("WEEK 1.5");
        Click(w, "cmdBackUp");
        Name(w)->clear();
        Click(w, "cmdBackUp");
        EXPECT_EQ(Entries(w), QStringList({"week 1.5"}));
        Click(w, "cmdDone");
    });
    ASSERT_TRUE(writer.Execute("COMMIT"));

    const QString copy = inProgramFolder("BackUp/week 1.5.resources");
    QString error;
    EXPECT_TRUE(SchemaEditor::VerifyDatabase(copy, &error)) << error.toStdString();
    EXPECT_EQ(MarkerOf(copy), "committed");
    EXPECT_EQ(QDir(inProgramFolder("BackUp")).entryList(QDir::Files), QStringList({"week 1.5.resources"}))
        << "no temporary file is left";
}

TEST_F(frmBackUpTest, ANameEndingInResourcesIsRefusedAndTheBackUpItStandsForIsKept)
{
    // Made, "Jan.resources" would be listed as the entry "Jan.resources", whose file is the one of
    // "Jan": restoring or deleting it would act on "Jan".
    MakeBackUp("Jan");
    const QByteArray jan = readProgramFile("BackUp/Jan.resources");
    MsgBoxScript script;
    script.expect("You already have a BackUp named: Jan.resources, please change the name.", vbOK)
        .expect("The back up of Feb.RESOURCES could not be made: a back up name cannot end in \".resources\"", vbOK);
    Open(script, [](frmBackUp &w) {
        Name(w)->setText("Jan.resources");
        Click(w, "cmdBackUp");
        Name(w)->setText("Feb.RESOURCES");
        Click(w, "cmdBackUp");
        EXPECT_EQ(Entries(w), QStringList({"Jan"}));
        Click(w, "cmdDone");
    });
    EXPECT_EQ(readProgramFile("BackUp/Jan.resources"), jan);
    EXPECT_EQ(QDir(inProgramFolder("BackUp")).entryList(QDir::Files), QStringList({"Jan.resources"}));
}

// Trailing blanks and dots name no other file than the name without them: they go before the name
// is checked, copied and named; a name of dots alone is no name. Leading blanks and inner dots
// stay.
TEST_F(frmBackUpTest, TrailingBlanksAndDotsLeaveTheNameBeforeItIsUsed)
{
    MakeBackUp("Jan");
    const struct
    {
        const char *typed, *message;
    } cases[] = {
        {"Mar ", "Successful back up of Mar database."},
        {"Apr.", "Successful back up of Apr database."},
        {"v1.5. .", "Successful back up of v1.5 database."},
        {" lead", "Successful back up of  lead database."},
        {"Mar..", "You already have a BackUp named: Mar.resources, please change the name."},
        {"Jan.resources ", "You already have a BackUp named: Jan.resources, please change the name."},
        {"Jan.resources.", "You already have a BackUp named: Jan.resources, please change the name."},
        {".", "You have not typed a name for this BackUp database."},
        {"..", "You have not typed a name for this BackUp database."},
        {" . ", "You have not typed a name for this BackUp database."},
    };
    MsgBoxScript script;
    for (const auto &c : cases)
        script.expect(QString::fromLatin1(c.message), vbOK);
    Open(script, [&](frmBackUp &w) {
        for (const auto &c : cases) {
            Name(w)->setText(QString::fromLatin1(c.typed));
            Click(w, "cmdBackUp");
        }
        QStringList entries = Entries(w);
        entries.sort();
        EXPECT_EQ(entries, QStringList({" lead", "Apr", "Jan", "Mar", "v1.5"}));
        Click(w, "cmdDone");
    });
    EXPECT_EQ(script.pending(), 0);
    QStringList files = QDir(inProgramFolder("BackUp")).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files,
              QStringList({" lead.resources", "Apr.resources", "Jan.resources", "Mar.resources", "v1.5.resources"}));
}

TEST_F(frmBackUpTest, DefaultNamesCarryNoLeadingZero)
{
    EXPECT_EQ(DatabaseBackUp::DefaultName(QDate(2008, 1, 5)),
              "5-" + QLocale().monthName(1, QLocale::ShortFormat) + "-2008");
    EXPECT_EQ(DatabaseBackUp::DefaultName(QDate(2024, 11, 23)).left(3), "23-");
}

TEST_F(frmBackUpTest, ARestoreFromTheListPointsTheProgramAtDbResourcesAndEndsIt)
{
    MakeBackUp("monday");
    MakeBackUp("tuesday");
    EndProgramCatcher ended;
    MsgBoxScript script;
    script
        .expect("This will restore the database: monday, and overwrite existing information.\r\n\r\nAre you sure ?",
                vbNo)
        .expect("This will restore the database: monday, and overwrite existing information.", vbYes)
        .expect(kRestored, vbOK);
    Open(script, [&](frmBackUp &w) {
        Choose(w, "monday");
        Click(w, "cmdRestore");
        EXPECT_EQ(readProgramFile("DBPath.txt"), kOldPath) << "No changes nothing";
        EXPECT_FALSE(ended.called());
        Click(w, "cmdRestore");
    });
    EXPECT_TRUE(ended.called());
    // The database file of the program folder, db.resources, is the one replaced.
    const QString restored = inProgramFolder("db.resources");
    EXPECT_EQ(readProgramFile("DBPath.txt"), (restored + "\r\n").toUtf8());
    EXPECT_EQ(MarkerOf(restored), "monday");
    EXPECT_EQ(gstrDBPath, restored);
    EXPECT_EQ(gstrConnString, Connection::ConnectionStringFor(restored));
}

// The paints of a window, each with the pointer shown and whether a copy was being made then (its
// part file beside the target).
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget &window, QStringList folders) : m_folders(std::move(folders))
    {
        window.installEventFilter(this);
    }
    bool paintedBusyDuringACopy() const { return m_busyDuringCopy; }
    void forget() { m_busyDuringCopy = false; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && Screen::MousePointer() == vbHourglass)
            for (const QString &folder : m_folders)
                m_busyDuringCopy = m_busyDuringCopy || !QDir(folder).entryList({"*.part-*"}, QDir::Files).isEmpty();
        return false;
    }

private:
    QStringList m_folders;
    bool m_busyDuringCopy = false;
};

TEST_F(frmBackUpTest, WhileACopyIsMadeTheWindowRepaintsWithTheBusyPointerAndTheMessageHasTheArrow)
{
    MakeBackUp("monday");
    EndProgramCatcher ended;
    auto arrow = [] { EXPECT_EQ(Screen::MousePointer(), vbDefault); };
    MsgBoxScript script;
    script.expect("Successful back up of friday database.", vbOK, arrow)
        .expect("This will restore the database: monday", vbYes)
        .expect(kRestored, vbOK, arrow);
    Open(script, [&](frmBackUp &w) {
        PaintWatch watch(w, {DatabaseBackUp::Folder(), ProgramFolder()});
        Name(w)->setText("friday");
        w.update();
        Click(w, "cmdBackUp");
        EXPECT_TRUE(watch.paintedBusyDuringACopy()) << "back up";
        watch.forget();
        Choose(w, "monday");
        w.update();
        Click(w, "cmdRestore");
        EXPECT_TRUE(watch.paintedBusyDuringACopy()) << "restore";
    });
    EXPECT_TRUE(ended.called());
    EXPECT_EQ(Screen::MousePointer(), vbDefault);
}

TEST_F(frmBackUpTest, ASingleBackUpIsJoinedByTheDemoDataBeforeItIsRestored)
{
    struct Case
    {
        QString only;
        QString backUpMessage;
        QStringList listAfter;
    } cases[] = {
        {"friday", "Successful back up of DEMO DATA database.", {"friday"}},
        {"DEMO DATA", "You already have a BackUp named: DEMO DATA.resources, please change the name.", {"DEMO DATA"}},
    };
    for (const Case &c : cases) {
        QDir(inProgramFolder("BackUp")).removeRecursively();
        QDir().mkpath(inProgramFolder("BackUp"));
        TemplateDatabase::Create();
        MakeBackUp(c.only);
        EndProgramCatcher ended;
        MsgBoxScript script;
        script
            .expect("You have not backed up the demo data. A Back Up of the demo data will be created for you, "
                    "encase you wish to revert back for demonstration purposes.",
                    vbOK)
            .expect(c.backUpMessage, vbOK)
            .expect("This will restore the database: " + c.only, vbYes)
            .expect(kRestored, vbOK);
        Open(script, [&](frmBackUp &w) {
            Choose(w, c.only);
            Click(w, "cmdRestore");
        });
        EXPECT_TRUE(ended.called()) << qPrintable(c.only);
        EXPECT_TRUE(QFile::exists(inProgramFolder("BackUp/DEMO DATA.resources")));
        EXPECT_EQ(MarkerOf(inProgramFolder("db.resources")), c.only);
    }
    EXPECT_EQ(MarkerOf(inProgramFolder("BackUp/DEMO DATA.resources")), "DEMO DATA") << "an existing one is kept";
}

TEST_F(frmBackUpTest, AFileOfAnOlderVersionIsNotRestored)
{
    MakeBackUp("old", TemplateDatabase::Without({Schema::Version218}));
    MakeBackUp("new");
    CommDlgOpen::setOpenDialogForTests(
        [&](const QString &, const QStringList &) { return inProgramFolder("BackUp/old.resources"); });
    EndProgramCatcher ended;
    MsgBoxScript script;
    script.expect(kUpdate, vbOK)
        .expect("Are you sure you wish to restore this database: \r\n", vbYes)
        .expect("This will restore all data to: ", vbYes)
        .expect(kUpdate, vbOK);
    Open(script, [&](frmBackUp &w) {
        Choose(w, "old");
        Click(w, "cmdRestore");
        Click(w, "cmdRestoreFromFile");
        Click(w, "cmdDone");
    });
    EXPECT_FALSE(ended.called());
    EXPECT_EQ(readProgramFile("DBPath.txt"), kOldPath);
    EXPECT_EQ(MarkerOf(gstrDBPath), "") << "the database was not touched";
    EXPECT_TRUE(script.shown().first().prompt.endsWith(" to update your database."));
}

TEST_F(frmBackUpTest, ARestoreFromAnyFileAsksTwiceThenWritesDbResources)
{
    // The program's database lies elsewhere: the restore makes Db.resources in the program folder.
    ASSERT_TRUE(QFile::rename(gstrDBPath, inProgramFolder("elsewhere.resources")));
    gstrDBPath = inProgramFolder("elsewhere.resources");
    MakeBackUp("picked");
    const QString picked = inProgramFolder("picked.resources");
    ASSERT_TRUE(QFile::rename(inProgramFolder("BackUp/picked.resources"), picked));
    QString startFolder;
    QStringList filters;
    QString answer;
    CommDlgOpen::setOpenDialogForTests([&](const QString &folder, const QStringList &nameFilters) {
        startFolder = folder;
        filters = nameFilters;
        return answer;
    });

    EndProgramCatcher ended;
    MsgBoxScript script;
    script
        .expect("Are you sure you wish to restore this database: \r\n" + picked
                    + "\r\n\r\n  We recommend backing up your existing database first.",
                vbNo)
        .expect("Are you sure you wish to restore this database: ", vbYes)
        .expect("This will restore all data to: " + picked + ", are you sure ?", vbNo)
        .expect("Are you sure you wish to restore this database: ", vbYes)
        .expect("This will restore all data to: ", vbYes)
        .expect(kRestored, vbOK);
    Open(script, [&](frmBackUp &w) {
        Click(w, "cmdRestoreFromFile"); // no file picked
        answer = picked;
        Click(w, "cmdRestoreFromFile");
        Click(w, "cmdRestoreFromFile");
        EXPECT_FALSE(ended.called());
        EXPECT_EQ(readProgramFile("DBPath.txt"), kOldPath);
        Click(w, "cmdRestoreFromFile");
    });
    EXPECT_EQ(startFolder, programFolder());
    EXPECT_EQ(filters, QStringList({"Resource Files (*.resources)"}));
    EXPECT_TRUE(ended.called());
    const QString restored = inProgramFolder("Db.resources");
    EXPECT_EQ(readProgramFile("DBPath.txt"), (restored + "\r\n").toUtf8());
    EXPECT_EQ(MarkerOf(restored), "picked");
    EXPECT_EQ(MarkerOf(inProgramFolder("elsewhere.resources")), "") << "the old database stays as it was";
}

TEST_F(frmBackUpTest, DeletingRemovesTheFileAndTheEntry)
{
    MakeBackUp("a 1.5");
    MakeBackUp("b");
    MakeBackUp("c");
    MsgBoxScript script;
    script.expect("You must select the database backup to delete.", vbOK)
        .expect("Are you sure you wish to Delete the Back Up Database:a 1.5", vbNo)
        .expect("Are you sure you wish to Delete the Back Up Database:a 1.5", vbYes)
        .expect("Back Up Database Deleted Successfully.", vbOK)
        .expect("Are you sure you wish to Delete the Back Up Database:b", vbYes)
        .expect("Are you sure you wish to Delete the Back Up Database:c", vbYes)
        .expect("Please manually delet the database in the Back Up folder, Delete UnSuccessful.", vbOK);
    Open(script, [&](frmBackUp &w) {
        Click(w, "cmdDelete");
        Choose(w, "a 1.5");
        Click(w, "cmdDelete");
        EXPECT_EQ(Entries(w).size(), 3);
        Click(w, "cmdDelete");
        EXPECT_EQ(Entries(w), QStringList({"b", "c"}));
        gblnNoHelpfulPrompts = true;
        Choose(w, "b");
        Click(w, "cmdDelete"); // no success message
        ASSERT_TRUE(QFile::remove(inProgramFolder("BackUp/c.resources")));
        Choose(w, "c");
        Click(w, "cmdDelete");
        EXPECT_EQ(Entries(w), QStringList({"c"}));
        Click(w, "cmdDone");
    });
    EXPECT_EQ(QDir(inProgramFolder("BackUp")).entryList(QDir::Files), QStringList());
}

TEST_F(frmBackUpTest, DoneOffersTheFolderOnlyWithMoreThanTenBackUps)
{
    QStringList opened;
    SetShellLauncher([&](const ShellLaunch &launch) {
        opened << launch.target;
        return true;
    });
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(QFile::copy(gstrDBPath, inProgramFolder(QStringLiteral("BackUp/%1.resources").arg(i))));
    {
        MsgBoxScript script;
        Open(script, [](frmBackUp &w) { Click(w, "cmdDone"); });
    }
    EXPECT_FALSE(frmBackUp::isLoaded());
    ASSERT_TRUE(QFile::copy(gstrDBPath, inProgramFolder("BackUp/11.RESOURCES")));
    for (int answer : {vbNo, vbYes}) {
        MsgBoxScript script;
        script.expect("You have over 10 backups.\r\n\r\nWould you like to delete old BackUps ?", answer);
        Open(script, [](frmBackUp &w) {
            EXPECT_EQ(Entries(w).size(), 11);
            Click(w, "cmdDone");
        });
        EXPECT_FALSE(frmBackUp::isLoaded());
    }
    EXPECT_EQ(opened, QStringList({DatabaseBackUp::Folder()}));
}

// In a folder without write permission the settings, the back up and the restore say which
// folder refuses them, not that a lock stayed taken or that a database file would not open.
TEST_F(frmBackUpTest, AFolderThatMayNotBeWrittenIsNamedInTheSettingsAndBackUpMessages)
{
    MakeBackUp("monday");
    MakeBackUp("tuesday");
    const QByteArray database = readProgramFile("db.resources");
    const QString config = QFileInfo(RegistryStore::storePath()).absolutePath();
    const QString backUp = inProgramFolder("BackUp");
    const UnwritableFolder shutConfig(config), shutBackUp(backUp), shutProgram(programFolder());
    if (!shutConfig.isValid() || !shutBackUp.isValid() || !shutProgram.isValid())
        GTEST_SKIP() << shutConfig.why().toStdString() << shutBackUp.why().toStdString()
                     << shutProgram.why().toStdString();

    WarningLog log;
    EXPECT_FALSE(SaveSetting("Tovani", "Layout", "Skin", "Blue"));
    EXPECT_EQ(log.lines(), QStringList({"The settings store " + RegistryStore::storePath()
                                        + " cannot be written: the folder " + config + " is not writable."}));

    MsgBoxScript script;
    script.expect("The back up of Wednesday cannot be written: the folder " + backUp + " is not writable.", vbOK)
        .expect("This will restore the database: monday, and overwrite existing information.\r\n\r\nAre you sure ?",
                vbYes)
        .expect("The database " + inProgramFolder("db.resources") + " cannot be written: the folder " + programFolder()
                    + " is not writable.",
                vbOK);
    Open(script, [](frmBackUp &w) {
        Name(w)->setText("Wednesday");
        Click(w, "cmdBackUp");
        EXPECT_EQ(Entries(w), QStringList({"monday", "tuesday"}));
        Choose(w, "monday");
        Click(w, "cmdRestore");
        Click(w, "cmdDone");
    });
    EXPECT_EQ(script.shown().first().buttons, vbExclamation);
    EXPECT_EQ(script.shown().last().buttons, vbExclamation);
    EXPECT_EQ(QDir(backUp).entryList(QDir::Files | QDir::Hidden),
              QStringList({"monday.resources", "tuesday.resources"}));
    EXPECT_EQ(readProgramFile("db.resources"), database);
    EXPECT_EQ(readProgramFile("DBPath.txt"), kOldPath);
}
