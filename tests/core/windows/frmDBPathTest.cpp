#include "support/DiskTrouble.h"
#include "support/ProgramFolderTest.h"
#include "support/TempDatabase.h"
#include "support/TemplateDatabase.h"

#include "platform/files/TextFile.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/Settings.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/windows/frmDBPath.h"
#include "quillmark/components/CommDlgOpen.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>

namespace {

const QByteArray kOldPath = "/old/db.resources\r\n";

class frmDBPathTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        writeProgramFile("DBPath.txt", kOldPath);
        ResetProgramVariables();
    }
    void TearDown() override
    {
        CommDlgOpen::setOpenDialogForTests({});
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }

    static void Open(MsgBoxScript &script, std::function<void(frmDBPath &)> drive)
    {
        script.onModal("frmDBPath", [drive](Form &w) { drive(static_cast<frmDBPath &>(w)); });
        frmDBPath::instance().ShowModal();
    }
    static QLineEdit *Box(frmDBPath &w, const char *name) { return w.findChild<QLineEdit *>(name); }
    static QRadioButton *Option(frmDBPath &w, int i) { return w.findChild<QRadioButton *>(ControlArrayName("OptTiming", i)); }
    static void Click(frmDBPath &w, const char *name) { w.findChild<QPushButton *>(name)->click(); }
    bool TimerFileExists() const { return QFile::exists(inProgramFolder("timer.txt")); }
};

} // namespace

TEST_F(frmDBPathTest, PathsThatAreNoDatabaseOfTheProgramSaveNothing)
{
    const TempDatabase noSettings = TempDatabase::Create("CREATE TABLE tblOther (ID INTEGER PRIMARY KEY);");
    ASSERT_TRUE(noSettings.isValid());
    writeProgramFile("text.resources", "not a database at all, just some text in a file");
    struct Case
    {
        QString path;
        QString message;
    } cases[] = {
        {inProgramFolder("missing.resources"),
         "Sorry could connect to database, most likely a incorrect path issue.\r\n\r\nCould not find file"},
        {inProgramFolder("text.resources"), "Sorry could connect to database, most likely a incorrect path issue.\r\n\r\n"},
        {noSettings.path(), "Sorry the database path is correct but the data can't be accessed.\r\n\r\n"},
    };
    for (const Case &c : cases) {
        EndProgramCatcher ended;
        MsgBoxScript script;
        script.expect(c.message, vbOK);
        Open(script, [&](frmDBPath &w) {
            Box(w, "txtDB")->setText(c.path);
            Option(w, 1)->setChecked(true); // selected without the click action
            Click(w, "cmdOK");
            EXPECT_TRUE(w.isVisible());
            Click(w, "cmdCancel");
        });
        EXPECT_FALSE(ended.called()) << qPrintable(c.path);
        EXPECT_GT(script.shown().first().prompt.size(), c.message.size()) << "the engine's description follows";
        EXPECT_EQ(readProgramFile("DBPath.txt"), kOldPath) << qPrintable(c.path);
        EXPECT_FALSE(TimerFileExists()) << qPrintable(c.path);
    }
}

TEST_F(frmDBPathTest, GoodDatabaseIsSavedAndTheProgramEnds)
{
    const QString db = TemplateDatabase::Create("shared.resources");
    const QString path = TemplateDatabase::PathOf("shared.resources");
    CommDlgOpen::setOpenDialogForTests([&](const QString &folder, const QStringList &filters) {
        EXPECT_EQ(QDir(folder), QDir(programFolder()));
        EXPECT_EQ(filters, QStringList({"Resource Files (*.resources)"}));
        return path;
    });
    EndProgramCatcher ended;
    MsgBoxScript script;
    script.expect("Success\r\n\r\nYou will need to restart the program for changes to take affect.", vbOK);
    Open(script, [&](frmDBPath &w) {
        EXPECT_EQ(Box(w, "txtDB")->text(), "/old/db.resources");
        EXPECT_TRUE(Option(w, 0)->isChecked());
        Click(w, "cmdFind");
        EXPECT_EQ(Box(w, "txtDB")->text(), path);
        Click(w, "cmdOK");
    });
    EXPECT_TRUE(ended.called());
    EXPECT_EQ(script.shown().first().buttons, vbExclamation);
    EXPECT_EQ(readProgramFile("DBPath.txt"), path.toUtf8() + "\r\n");
    EXPECT_FALSE(TimerFileExists()) << "DEFAULT writes only DBPath.txt";
    EXPECT_EQ(gstrDBPath, path);
    EXPECT_EQ(gstrConnString, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Persist Security Info=False");
}

TEST_F(frmDBPathTest, EmptyPathOrCancelledSearchKeepsTheOldPath)
{
    CommDlgOpen::setOpenDialogForTests([](const QString &, const QStringList &) { return QString(); });
    EndProgramCatcher ended;
    MsgBoxScript script;
    script.expect("Please type or locate the path of the shared database file.", vbOK);
    Open(script, [](frmDBPath &w) {
        Click(w, "cmdFind");
        EXPECT_EQ(Box(w, "txtDB")->text(), "/old/db.resources");
        Box(w, "txtDB")->clear();
        Click(w, "cmdOK");
        Click(w, "cmdCancel");
    });
    EXPECT_FALSE(ended.called());
    EXPECT_EQ(readProgramFile("DBPath.txt"), kOldPath);
}

TEST_F(frmDBPathTest, LoadShowsTheSavedSecondsWithoutAMessage)
{
    writeProgramFile("timer.txt", "45\r\n");
    MsgBoxScript script;
    Open(script, [](frmDBPath &w) {
        EXPECT_EQ(Box(w, "txtSecs")->text(), "45");
        EXPECT_TRUE(Option(w, 1)->isChecked());
        Click(w, "cmdCancel");
    });
    EXPECT_EQ(readProgramFile("timer.txt"), "45\r\n");
}

TEST_F(frmDBPathTest, MultitaskClickSavesWholeSecondsOrFallsBackToDefault)
{
    const QString saved = "Refresh rate settings saved.";
    struct Case
    {
        QString typed;
        QStringList messages;
        QByteArray timer; // empty: no timer.txt
        QString box;
        bool multitask;
    } cases[] = {
        {"12.6", {saved}, "13\r\n", "12.6", true},
        {"12.5", {saved}, "12\r\n", "12.5", true},
        {"soon", {"is NOT numeric. A default value of 60 seconds will be saved.", saved}, "60\r\n", "60", true},
        {"", {"is NOT numeric.", saved}, "60\r\n", "60", true},
        {"99999999999", {"Incorrect Time in seconds.", saved}, "", "99999999999", false},
        {"0", {"Incorrect Time in seconds.", saved}, "", "0", false},
        {"-5", {"Incorrect Time in seconds.", saved}, "", "-5", false},
    };
    for (const Case &c : cases) {
        writeProgramFile("timer.txt", "30\r\n");
        MsgBoxScript script;
        for (const QString &m : c.messages)
            script.expect(m, vbOK);
        Open(script, [&](frmDBPath &w) {
            Box(w, "txtSecs")->setText(c.typed);
            Option(w, 1)->click();
            EXPECT_EQ(Box(w, "txtSecs")->text(), c.box) << qPrintable(c.typed);
            EXPECT_EQ(Option(w, 1)->isChecked(), c.multitask) << qPrintable(c.typed);
            Click(w, "cmdCancel");
        });
        EXPECT_EQ(TimerFileExists(), !c.timer.isEmpty()) << qPrintable(c.typed);
        EXPECT_EQ(readProgramFile("timer.txt"), c.timer) << qPrintable(c.typed);
    }
}

TEST_F(frmDBPathTest, DefaultClickThenCancelLeavesNoTimerFile)
{
    writeProgramFile("timer.txt", "45\r\n");
    MsgBoxScript script;
    script.expect("Refresh rate settings saved. You will need to restart program for changes to take effect.", vbOK);
    Open(script, [](frmDBPath &w) {
        Option(w, 0)->click();
        Click(w, "cmdCancel");
    });
    EXPECT_FALSE(TimerFileExists());
}

TEST_F(frmDBPathTest, OkSavesTheSecondsOrRefusesThemBeforeThePath)
{
    const QString path = TemplateDatabase::PathOf("shared.resources");
    ASSERT_FALSE(TemplateDatabase::Create("shared.resources").isEmpty());
    struct Case
    {
        QString typed;
        QString message; // before "Success", or the refusal
        bool ends;
        QByteArray timer;
    } cases[] = {
        {"word", "is NOT numeric.", true, "60\r\n"},
        {"7", "", true, "7\r\n"},
        {"0", "Incorrect Time in seconds.", false, ""},
        {"3000000000", "Sorry the database path is correct but the data can't be accessed.\r\n\r\n", false, ""},
    };
    for (const Case &c : cases) {
        QFile::remove(inProgramFolder("timer.txt"));
        writeProgramFile("DBPath.txt", kOldPath);
        EndProgramCatcher ended;
        MsgBoxScript script;
        if (!c.message.isEmpty())
            script.expect(c.message, vbOK);
        if (c.ends)
            script.expect("Success", vbOK);
        Open(script, [&](frmDBPath &w) {
            Box(w, "txtDB")->setText(path);
            Option(w, 1)->setChecked(true);
            Box(w, "txtSecs")->setText(c.typed);
            Click(w, "cmdOK");
            if (!c.ends)
                Click(w, "cmdCancel");
        });
        EXPECT_EQ(ended.called(), c.ends) << qPrintable(c.typed);
        EXPECT_EQ(readProgramFile("timer.txt"), c.timer) << qPrintable(c.typed);
        EXPECT_EQ(readProgramFile("DBPath.txt"), c.ends ? path.toUtf8() + "\r\n" : kOldPath) << qPrintable(c.typed);
    }
}

// A disk that takes no more (a file-size limit, or a small disk filled to the last byte): the
// settings write and the new path fail, the files keep what they held, and the user is told why.
TEST_F(frmDBPathTest, AFullDiskKeepsTheSettingsAndTheDatabasePath)
{
    for (const bool smallDisk : {false, true}) {
        SCOPED_TRACE(smallDisk ? "full disk" : "file-size limit");
        std::optional<SmallDisk> disk;
        if (smallDisk) {
            disk.emplace(programFolder(), 1024 * 1024);
            if (!disk->isValid()) {
                std::cout << "[  SKIPPED ] the full disk: " << disk->why().toStdString() << std::endl;
                continue;
            }
            qputenv("QUILLMARK_PROGRAM_FOLDER", disk->path().toUtf8());
            qputenv("QUILLMARK_REGISTRY", (disk->path() + "/registry.json").toUtf8());
        }
        const QString folder = smallDisk ? disk->path() : programFolder();
        const QString store = RegistryStore::storePath();
        const QString db = TemplateDatabase::PathOf("shared.resources");
        ASSERT_FALSE(TemplateDatabase::Create("shared.resources").isEmpty());
        ASSERT_TRUE(WriteBinaryFile(folder + "/DBPath.txt", kOldPath));
        ASSERT_TRUE(SaveSetting("Tovani", "Layout", "Skin", "Blue"));
        QFile stored(store);
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        const QByteArray settings = stored.readAll();
        stored.close();

        const QString reason =
            smallDisk ? QStringLiteral("the disk is full") : QString::fromLocal8Bit(std::strerror(EFBIG));
        std::optional<FileSizeLimit> limit;
        if (smallDisk)
            ASSERT_TRUE(disk->fill());
        else
            limit.emplace(16);
        WarningLog log;
        EXPECT_FALSE(SaveSetting("Tovani", "Layout", "Skin", QString(4000, 'G')));
        EXPECT_EQ(log.lines(), QStringList({"The settings store " + store + " could not be saved: " + reason + "."}));

        EndProgramCatcher ended;
        MsgBoxScript script;
        script.expect("The database path in DBPath.txt could not be saved: " + reason + ".", vbOK);
        Open(script, [&](frmDBPath &w) {
            Box(w, "txtDB")->setText(db);
            Click(w, "cmdOK");
            EXPECT_TRUE(w.isVisible());
            Click(w, "cmdCancel");
        });
        limit.reset();
        EXPECT_FALSE(ended.called());
        EXPECT_EQ(script.shown().first().buttons, vbExclamation);
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), settings) << "every setting is still there";
        EXPECT_EQ(GetSetting("Tovani", "Layout", "Skin"), "Blue");
        QFile path(folder + "/DBPath.txt");
        ASSERT_TRUE(path.open(QIODevice::ReadOnly));
        EXPECT_EQ(path.readAll(), kOldPath);
        EXPECT_EQ(QDir(folder).entryList({"*.part-*"}, QDir::Files | QDir::Hidden), QStringList());
        qputenv("QUILLMARK_PROGRAM_FOLDER", programFolder().toUtf8());
    }
}
