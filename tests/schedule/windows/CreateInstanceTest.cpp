// Create Instance: a second program folder beside this one with the executable under the new
// name, a fresh database, its own DBPath.txt and the files Instance.txt lists.

#include "MainWindowFixture.h"

#include "platform/shell/Shell.h"
#include "quillmark/core/ModVariables.h"

#include <QFile>
#include <QFileInfo>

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
        SetShellLauncher([this](const ShellLaunch &l) {
            opened << l.target;
            return true;
        });
    }
    void TearDown() override
    {
        SetShellLauncher({});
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
    EXPECT_EQ(contents(folder + "/Second"), contents(AppExePath()));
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

} // namespace
