#include "platform/files/TextFile.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/windows/StartupHandOver.h"
#include "quillmark/core/windows/frmEULA.h"
#include "quillmark/core/windows/frmStart.h"
#include "support/ProgramFolderTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The start-up window with the folders it makes written down, in order.
class RecordingStart : public frmStart
{
public:
    QStringList made;

protected:
    void MakeFolder(const QString &path) override
    {
        made << QDir(programFolder()).relativeFilePath(path);
        frmStart::MakeFolder(path);
    }

private:
    static QString programFolder() { return qEnvironmentVariable("QUILLMARK_PROGRAM_FOLDER"); }
};

const QString Welcome = QStringLiteral("We welcome you to Quillmark.");
const QString Missing = QStringLiteral("The database you were using no longer exists");
const QString Restored = QStringLiteral("Temporary database restore successful.");

class frmStartTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        ClearRecordedComponentRegistrations();
        SetShowLoginHandler([this] { ++m_handOvers; });
    }
    void TearDown() override
    {
        SetShowLoginHandler({});
        ClearRecordedComponentRegistrations();
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }

    // The shipped files of a fresh installation, as the build lays them out.
    void copyShippedFiles()
    {
        QStringList names{QStringLiteral("Orig db.resources"), QStringLiteral("License.txt"),
                          QStringLiteral("Extra.zip"), QStringLiteral("DB.zip"), QStringLiteral("Tips.zip")};
        for (const QString &skin : frmStart::SkinNames())
            names << skin + QStringLiteral(".zip");
        for (const QString &name : names) {
            const QString from = QStringLiteral(QM_PROGRAM_DIR "/") + name;
            ASSERT_TRUE(QFile::exists(from)) << "the build makes " << name.toStdString();
            ASSERT_TRUE(QFile::copy(from, inProgramFolder(name)));
        }
    }
    // An installation that is set up, for a user who has accepted the agreement.
    void setUpInstallation(const QString &dbPath)
    {
        ASSERT_TRUE(QDir().mkpath(inProgramFolder(QStringLiteral("Skins"))));
        writeProgramFile(QStringLiteral("DBPath.txt"), (dbPath + QStringLiteral("\r\n")).toUtf8());
        for (const char *flag : {"IsWin2k3", "IsSMSReg", "Agree"})
            SaveSetting(QStringLiteral("Tovani"), QLatin1String(flag), QStringLiteral("0"), QStringLiteral("1"));
    }
    void useRegistry(const QString &name)
    {
        qputenv("QUILLMARK_REGISTRY", inProgramFolder(QStringLiteral("../config/") + name).toUtf8());
    }
    QString setting(const char *section)
    {
        return GetSetting(QStringLiteral("Tovani"), QLatin1String(section), QStringLiteral("0"));
    }

    int m_handOvers = 0;
};

TEST_F(frmStartTest, FirstStartSetsUpTheInstallationThenWelcomesAgreesAndHandsOver)
{
    copyShippedFiles();
    QStringList order;
    MsgBoxScript script;
    script.expect(Welcome, vbOK);
    script.onModal(QStringLiteral("frmEULA"), [&](Form &w) {
        order << QStringLiteral("agreement after %1 box(es)").arg(script.shown().size());
        auto *text = w.findChild<QPlainTextEdit *>(QStringLiteral("txt"));
        EXPECT_TRUE(text && text->toPlainText().contains(QStringLiteral("agreement"), Qt::CaseInsensitive));
        w.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    SetShowLoginHandler([&] {
        order << QStringLiteral("login");
        ++m_handOvers;
    });

    RecordingStart start;
    start.Load();

    EXPECT_EQ(order, (QStringList{QStringLiteral("agreement after 1 box(es)"), QStringLiteral("login")}));
    EXPECT_EQ(script.shown().at(0).prompt,
              Welcome + QStringLiteral("\r\n\r\nThe quickiest and easiest way to book appointments.\r\n\r\n"
                                       "Demo data is supplied and we encourage you to restore a fresh database by "
                                       "clicking Extra > Backup (please BackUp the demo data before you Restore)."
                                       "\r\n\r\nTo import your Employees, Customers & Products click on the File > "
                                       "Import Menu.\r\n\r\nThanks for using Quillmark."));
    EXPECT_EQ(script.shown().at(0).buttons, vbInformation);
    EXPECT_FALSE(start.isVisible());

    const QString dbPath = inProgramFolder(QStringLiteral("db.resources"));
    EXPECT_EQ(readProgramFile(QStringLiteral("DBPath.txt")), (dbPath + QStringLiteral("\r\n")).toUtf8());
    EXPECT_EQ(gstrDBPath, dbPath);
    EXPECT_EQ(gstrConnString,
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + dbPath + QStringLiteral(";Persist Security Info=False"));
    EXPECT_TRUE(QFile::exists(dbPath)) << "the demo database comes from DB.zip";

    QStringList folders{QStringLiteral("BackUp"), QStringLiteral("Skins")};
    for (const QString &skin : frmStart::SkinNames())
        folders << QStringLiteral("Skins/") + skin;
    folders << QStringLiteral("Tips");
    EXPECT_EQ(start.made, folders);

    const QStringList white = QDir(inProgramFolder(QStringLiteral("Skins/White"))).entryList(QDir::Files);
    for (const char *picture : {"header.gif", "LeftBg.gif", "MainHeader.gif", "Customers.gif", "1Customers.gif",
                                "Day.gif", "1Day.gif", "Search0.gif", "activate0.gif", "1Deactivate.gif", "Cancel0.gif"})
        EXPECT_TRUE(white.contains(QLatin1String(picture))) << picture;
    for (const QString &skin : frmStart::SkinNames()) {
        const QString folder = inProgramFolder(QStringLiteral("Skins/") + skin);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), white) << skin.toStdString();
        EXPECT_FALSE(QImage(folder + QStringLiteral("/MainHeader.gif")).isNull()) << skin.toStdString();
    }
    EXPECT_TRUE(QFile::exists(inProgramFolder(QStringLiteral("Tips/Tips.txt"))));

    EXPECT_EQ(readProgramFile(QStringLiteral("Co.txt")),
              QByteArray("Demo Company \r\nStreet Address\r\nState\r\nPost Code\r\nPh: 1234 5678\r\n"));
    EXPECT_EQ(readProgramFile(QStringLiteral("BackUp/FRESH.resources")), readProgramFile(QStringLiteral("Orig db.resources")));

    const QStringList registered = RecordedComponentRegistrations();
    ASSERT_EQ(registered.size(), 7);
    EXPECT_TRUE(registered[0].startsWith(QStringLiteral("regsvr32 ")) && registered[0].endsWith(QStringLiteral("MSDBRPTR.DLL /s")));
    EXPECT_EQ(registered[4], QStringLiteral("regsvr32 %SystemRoot%\\SPEECH\\xvoice.DLL /s"));
    EXPECT_EQ(registered[5], QStringLiteral("regsvr32 \"") + inProgramFolder(QStringLiteral("Paxtel.DLL")) + QStringLiteral("\" /s"));
    for (const char *flag : {"IsWin2k3", "IsSMSReg", "Agree"})
        EXPECT_EQ(setting(flag), QStringLiteral("1")) << flag;

    // The same user starts again: straight to the login.
    ClearRecordedComponentRegistrations();
    m_handOvers = 0;
    {
        MsgBoxScript again;
        RecordingStart second;
        second.Load();
        EXPECT_TRUE(again.shown().isEmpty());
        EXPECT_TRUE(again.modalsShown().isEmpty());
        EXPECT_TRUE(second.made.isEmpty());
    }
    EXPECT_TRUE(RecordedComponentRegistrations().isEmpty());
    EXPECT_EQ(m_handOvers, 1);

    // Another user on the same installation registers and agrees again, without a first run.
    useRegistry(QStringLiteral("second-user.json"));
    {
        MsgBoxScript other;
        other.onModal(QStringLiteral("frmEULA"), [](Form &w) { w.findChild<QPushButton *>(QStringLiteral("Command1"))->click(); });
        RecordingStart third;
        third.Load();
        EXPECT_TRUE(other.shown().isEmpty());
        EXPECT_EQ(other.modalsShown().size(), 1);
    }
    EXPECT_EQ(RecordedComponentRegistrations().size(), 7);
    EXPECT_EQ(m_handOvers, 2);
}

TEST_F(frmStartTest, MissingArchivesAreNotReportedAndTheWaitRunsItsFullTime)
{
    QStringList order;
    MsgBoxScript script;
    script.expect(Welcome, vbOK).expect(Missing, vbOK).expect(QStringLiteral("A fresh database could not be restored"), vbOK);
    script.onModal(QStringLiteral("frmEULA"), [](Form &w) { w.Unload(vbFormControlMenu); });
    writeProgramFile(QStringLiteral("License.txt"), "Terms.\r\n");
    writeProgramFile(QStringLiteral("Co.txt"), "Our Company\r\n");

    QElapsedTimer timer;
    timer.start();
    RecordingStart start;
    start.Load();
    const qint64 elapsed = timer.elapsed();

    EXPECT_GE(elapsed, 6000) << "5 seconds of waiting for Tips and Skins/Metal, then a second after the welcome";
    EXPECT_LT(elapsed, 9000);
    EXPECT_EQ(start.made.size(), 11);
    EXPECT_EQ(readProgramFile(QStringLiteral("Co.txt")), "Our Company\r\n") << "an existing letterhead stays";
    EXPECT_FALSE(QFile::exists(inProgramFolder(QStringLiteral("BackUp/FRESH.resources"))));
    EXPECT_EQ(m_handOvers, 1);
    EXPECT_TRUE(setting("Agree").isEmpty()) << "closing the agreement records nothing";
}

TEST_F(frmStartTest, TheFirstRestoredCopyIsNumberedZero)
{
    copyShippedFiles();
    setUpInstallation(inProgramFolder(QStringLiteral("share/gone.resources")));
    MsgBoxScript script;
    script.expect(Missing, vbOK).expect(Restored, vbOK);
    RecordingStart start;
    start.Load();
    const QString copy0 = inProgramFolder(QStringLiteral("dbRestoredDueToMissingDB0.resources"));
    EXPECT_EQ(gstrDBPath, copy0);
    EXPECT_EQ(readProgramFile(QStringLiteral("DBPath.txt")), (copy0 + QStringLiteral("\r\n")).toUtf8());
    EXPECT_EQ(readProgramFile(QStringLiteral("dbRestoredDueToMissingDB0.resources")),
              readProgramFile(QStringLiteral("Orig db.resources")));
}

TEST_F(frmStartTest, AMissingDatabaseIsReplacedByTheNextFreeRestoredCopy)
{
    copyShippedFiles();
    setUpInstallation(inProgramFolder(QStringLiteral("share/gone.resources")));
    writeProgramFile(QStringLiteral("dbRestoredDueToMissingDB0.resources"), "0");
    writeProgramFile(QStringLiteral("dbRestoredDueToMissingDB1.resources"), "1");

    MsgBoxScript script;
    script.expect(Missing, vbOK).expect(Restored, vbOK);
    RecordingStart start;
    start.Load();

    const QString copy2 = inProgramFolder(QStringLiteral("dbRestoredDueToMissingDB2.resources"));
    EXPECT_EQ(script.prompts(),
              (QStringList{Missing + QStringLiteral(" at location specified in the DBPath.txt file.\r\n\r\nThe program "
                                                    "will now restore a fresh database.\r\n\r\nPlease click on Extra > "
                                                    "BackUp / Restore menu to find and restore the missing database you "
                                                    "were using."),
                           Restored + QStringLiteral("\r\n\r\nPlease click on Extra > BackUp / Restore menu to find and "
                                                     "restore the missing database you were using.")}));
    EXPECT_EQ(script.shown().at(0).buttons, vbExclamation);
    EXPECT_EQ(script.shown().at(1).buttons, vbInformation);
    EXPECT_EQ(gstrDBPath, copy2);
    EXPECT_TRUE(gstrConnString.contains(QStringLiteral("Data Source=") + copy2 + QLatin1Char(';')));
    EXPECT_EQ(readProgramFile(QStringLiteral("DBPath.txt")), (copy2 + QStringLiteral("\r\n")).toUtf8());
    EXPECT_EQ(readProgramFile(QStringLiteral("dbRestoredDueToMissingDB2.resources")),
              readProgramFile(QStringLiteral("Orig db.resources")));
    EXPECT_EQ(readProgramFile(QStringLiteral("dbRestoredDueToMissingDB1.resources")), "1");
    EXPECT_TRUE(start.made.isEmpty()) << "an empty Skins folder counts as set up";
    EXPECT_EQ(m_handOvers, 1);
}

TEST_F(frmStartTest, WithoutTheTemplateNothingIsRestoredAndDBPathKeepsTheMissingDatabase)
{
    const QString gone = inProgramFolder(QStringLiteral("share/gone.resources"));
    setUpInstallation(gone);
    MsgBoxScript script;
    script.expect(Missing, vbOK).expect(QStringLiteral("A fresh database could not be restored"), vbOK);
    RecordingStart start;
    start.Load();
    EXPECT_EQ(gstrDBPath, gone);
    EXPECT_EQ(readProgramFile(QStringLiteral("DBPath.txt")), (gone + QStringLiteral("\r\n")).toUtf8());
    EXPECT_FALSE(QFile::exists(inProgramFolder(QStringLiteral("dbRestoredDueToMissingDB0.resources"))));
    EXPECT_EQ(m_handOvers, 1);
}

TEST_F(frmStartTest, DBPathLosesEveryCrLfPairButKeepsLoneBreaks)
{
    struct Case
    {
        QString text, path;
    };
    const QString f = programFolder();
    const Case cases[] = {
        {f + QStringLiteral("/my db.resources\r\n"), f + QStringLiteral("/my db.resources")},
        {f + QStringLiteral("/my \r\ndb.resources\r\n\r\n"), f + QStringLiteral("/my db.resources")},
        {f + QStringLiteral("/a\rb\nc.resources\r\n"), f + QStringLiteral("/a\rb\nc.resources")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        setUpInstallation(QString());
        writeProgramFile(QStringLiteral("DBPath.txt"), c.text.toUtf8());
        QFile db(c.path);
        ASSERT_TRUE(db.open(QIODevice::WriteOnly));
        db.close();
        MsgBoxScript script;
        RecordingStart start;
        start.Load();
        EXPECT_EQ(gstrDBPath, c.path);
    }
}

TEST_F(frmStartTest, OnlyAnAgreeOfOneSkipsTheAgreementAndDisagreeEndsTheProgram)
{
    writeProgramFile(QStringLiteral("License.txt"), "Terms.");
    writeProgramFile(QStringLiteral("db.resources"), "");
    setUpInstallation(inProgramFolder(QStringLiteral("db.resources")));
    for (const QString &value : {QStringLiteral("0"), QString(), QStringLiteral("yes")}) {
        SCOPED_TRACE(value.toStdString());
        SaveSetting(QStringLiteral("Tovani"), QStringLiteral("Agree"), QStringLiteral("0"), value);
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmEULA"), [](Form &w) { w.Unload(vbFormControlMenu); });
        RecordingStart start;
        start.Load();
        EXPECT_EQ(script.modalsShown().size(), 1);
    }
    EXPECT_EQ(m_handOvers, 3);

    EndProgramCatcher ended;
    {
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmEULA"), [](Form &w) { w.findChild<QPushButton *>(QStringLiteral("Command2"))->click(); });
        auto *start = new RecordingStart;
        start->Load();
    }
    EXPECT_TRUE(ended.called());
    EXPECT_EQ(m_handOvers, 3) << "no login after Disagree";
    EXPECT_EQ(setting("Agree"), QStringLiteral("yes"));
}

} // namespace
