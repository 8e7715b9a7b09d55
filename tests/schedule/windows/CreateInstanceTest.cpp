// Create Instance: a second program folder beside this one with the executable under the new
// name, a fresh database, its own DBPath.txt and the files Instance.txt lists.

#include "MainWindowFixture.h"

#include "platform/db/Connection.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "quillmark/core/ModVariables.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class CreateInstanceTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        parent = QFileInfo(programFolder()).absolutePath();
        writeProgramFile("Orig db.resources", "template");
        // A small program file stands in for the running one, which is the test program here.
        writeProgramFile("Quillmark", "program");
        setAppExePathForTests(inProgramFolder("Quillmark"));
        SetShellLauncher([this](const ShellLaunch &l) {
            opened << l.target;
            return true;
        });
    }
    void TearDown() override
    {
        SetShellLauncher({});
        setAppExePathForTests({});
        MainWindowTest::TearDown();
    }
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    QString parent;
    QStringList opened;
};

TEST(InstanceFolderName, RemovesWhatNoFolderNameHolds)
{
    EXPECT_EQ(frmMain::InstanceFolderName("Shop: Main/2"), "Shop Main2");
    EXPECT_EQ(frmMain::InstanceFolderName("?*"), "");
    EXPECT_EQ(frmMain::InstanceFolderName(QString("a\tb") + QChar(0x7f) + "c"), "abc");
    EXPECT_EQ(frmMain::InstanceFolderName("a\\b<c>d|e\"f"), "abcdef");
}

TEST_F(CreateInstanceTest, MakesTheFolderBesideTheProgramFolder)
{
    writeProgramFile("Instance.txt", "libPaxtel.so,the SMS library\r\n\r\nSkins/Blue.zip\r\n");
    writeProgramFile("libPaxtel.so", "lib");
    QDir().mkpath(inProgramFolder("Skins"));
    writeProgramFile("Skins/Blue.zip", "zip");
    frmMain &w = open();
    MsgBoxScript s;
    s.expectInput("Please specifiy a  name for the new program instance.", "Second")
        .expect("You have choosen the name: Second\r\n\r\nA new program will be now created in " + parent + "/Second",
                vbOK)
        .expect("Sucessful Duplication.", vbOK);
    w.mnuIntance_Click();

    const QString folder = parent + "/Second";
    EXPECT_EQ(s.shown().value(0).defaultText, "Quillmark for ...");
    EXPECT_TRUE(s.shown().value(2).prompt.contains("RIGHT CLICKING ON: Second, selecting SEND TO"));
    EXPECT_EQ(contents(folder + "/Second"), "program");
    EXPECT_EQ(contents(folder + "/db.resources"), "template");
    EXPECT_EQ(contents(folder + "/Orig db.resources"), "template");
    EXPECT_EQ(contents(folder + "/DBPath.txt"), (folder + "/db.resources\r\n").toUtf8());
    EXPECT_EQ(contents(folder + "/libPaxtel.so"), "lib");
    EXPECT_EQ(contents(folder + "/Skins/Blue.zip"), "zip");
    EXPECT_EQ(opened, QStringList{folder});
}

TEST_F(CreateInstanceTest, StopsOnANameThatIsNoFolderOfItsOwn)
{
    frmMain &w = open();
    {
        MsgBoxScript s;
        s.expectInput("Please specifiy", "?*"); // nothing left: no question
        w.mnuIntance_Click();
    }
    {
        MsgBoxScript s;
        s.expectInput("Please specifiy", "..").expect("cannot be used", vbOK);
        w.mnuIntance_Click();
    }
    {
        MsgBoxScript s;
        s.expectInputCancel("Please specifiy");
        w.mnuIntance_Click();
    }
    {
        MsgBoxScript s;
        s.expectInput("Please specifiy", "Third").expect("You have choosen the name", vbCancel);
        w.mnuIntance_Click();
    }
    EXPECT_EQ(QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"config", "program"}));
}

TEST_F(CreateInstanceTest, RefusesAnExistingFolderAndFilesOutsideTheProgramFolder)
{
    writeProgramFile("Instance.txt", "../secret.txt\r\n/etc/hostname\r\n");
    QFile secret(parent + "/secret.txt");
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("s");
    secret.close();
    frmMain &w = open();
    {
        MsgBoxScript s;
        s.expectInput("Please specifiy", "Second").expect("You have choosen", vbOK).expect("is incomplete", vbOK);
        w.mnuIntance_Click();
        EXPECT_TRUE(s.shown().value(2).prompt.contains("../secret.txt"));
    }
    QStringList made = QDir(parent + "/Second").entryList(QDir::Files);
    made.sort();
    EXPECT_EQ(made, QStringList({"DBPath.txt", "Orig db.resources", "Second", "db.resources"}));
    MsgBoxScript s;
    s.expectInput("Please specifiy", "Second").expect("You have choosen", vbOK).expect("already exists", vbOK);
    w.mnuIntance_Click();
}

// Create Instance run on the program folder the build lays out (its files linked into the test's
// program folder), and the new instance started from its own folder as a user would start it.
class CreateInstanceFromTheBuiltFolderTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        parent = QFileInfo(programFolder()).absolutePath();
        for (const QFileInfo &file : QDir(QStringLiteral(QM_PROGRAM_DIR)).entryInfoList(QDir::Files)) {
            const QString link = inProgramFolder(file.fileName());
            if (!QFileInfo::exists(link)) {
                ASSERT_TRUE(QFile::link(file.absoluteFilePath(), link)) << qPrintable(link);
            }
        }
        setAppExePathForTests(inProgramFolder("Quillmark"));
        SetShellLauncher([](const ShellLaunch &) { return true; });
    }
    void TearDown() override
    {
        for (QProcess *p : {&first, &second})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
        SetShellLauncher({});
        setAppExePathForTests({});
        MainWindowTest::TearDown();
    }
    // The names Instance.txt lists, each line's first field.
    QStringList listed() const
    {
        QStringList names;
        for (const QString &line : QString::fromUtf8(readProgramFile("Instance.txt")).split("\r\n"))
            if (!line.isEmpty())
                names << line.section(',', 0, 0);
        return names;
    }
    // Starts the new instance's program file as a user would: offscreen, from its own folder (no
    // program folder given), with the user's settings store. Qt's painting log names the controls
    // it draws, which is how the test sees the windows it shows.
    void start(QProcess &p, const QString &program)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QUILLMARK_PROGRAM_FOLDER");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setWorkingDirectory(parent);
        p.start(program, {});
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    // Waits up to a minute for a control of that name to be drawn; false when the program ended.
    static bool draws(QProcess &p, QByteArray &log, const QByteArray &control)
    {
        const QByteArray needle = "name=\"" + control + "\"";
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && p.state() == QProcess::Running) {
            p.waitForReadyRead(200);
            log += p.readAll();
            if (log.contains(needle))
                return true;
        }
        return false;
    }

    QString parent;
    QProcess first, second;
};

TEST_F(CreateInstanceFromTheBuiltFolderTest, TheNewInstanceStartsFromItsOwnFolderToItsLogin)
{
    const QStringList names = listed();
    ASSERT_TRUE(names.contains("libPaxtel.so")) << "the program loads the SMS library from its own folder";
    for (const QString &name : names)
        ASSERT_TRUE(QFileInfo::exists(inProgramFolder(name))) << "the build lays out " << qPrintable(name);

    frmMain &w = open();
    MsgBoxScript s;
    s.expectInput("Please specifiy", "Second").expect("You have choosen", vbOK).expect("Sucessful Duplication.", vbOK);
    w.mnuIntance_Click();
    const QString folder = parent + "/Second";
    for (const QString &name : names)
        EXPECT_TRUE(QFileInfo(folder + "/" + name).isFile()) << qPrintable(name);
    const QFileInfo program(folder + "/Second");
    ASSERT_TRUE(program.isFile() && program.isExecutable() && !program.isSymLink());
    EXPECT_EQ(program.size(), QFileInfo(inProgramFolder("Quillmark")).size());

    // The user has agreed to the licence already; per-user settings are shared by the instances.
    SaveSetting("Tovani", "Agree", "0", "1");
    // A row the appointment editor reserved and never filled: the login's start of work removes it
    // from the database it opens, which must be the instance's own.
    {
        Connection cn;
        ASSERT_TRUE(cn.Open(Connection::ConnectionStringFor(folder + "/db.resources")));
        ASSERT_TRUE(cn.Execute("INSERT INTO tblAppTimes (SharedAppID) VALUES (77)"));
    }

    // Its first start sets the instance up from the copied archives and welcomes the user; the
    // test ends it there, as nobody can answer the box.
    QByteArray log;
    start(first, program.filePath());
    ASSERT_TRUE(draws(first, log, "qt_msgbox_label")) << log.right(2000).constData();
    EXPECT_FALSE(QDir(folder + "/Skins/Metal").isEmpty());
    EXPECT_FALSE(QDir(folder + "/Tips").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder + "/BackUp/FRESH.resources"));
    first.kill();
    first.waitForFinished(10000);

    // Started again, it goes straight to its login window.
    log.clear();
    start(second, program.filePath());
    ASSERT_TRUE(draws(second, log, "txtUserName")) << log.right(2000).constData();
    EXPECT_FALSE(log.contains("qt_msgbox_label")) << "no message before the login";
    Connection cn;
    ASSERT_TRUE(cn.Open(Connection::ConnectionStringFor(folder + "/db.resources")));
    EXPECT_EQ(cn.ScalarValue("SELECT COUNT(*) FROM tblAppTimes WHERE SharedAppID = 77").toInt(), 0);
    EXPECT_EQ(second.state(), QProcess::Running);
}

} // namespace
