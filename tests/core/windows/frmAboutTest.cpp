#include "support/ProgramFolderTest.h"

#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "quillmark/core/windows/frmAbout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QDir>

#include <map>

namespace {

class frmAboutTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_previous = SetShellLauncher([this](const ShellLaunch &launch) {
            m_launches.append(launch);
            return true;
        });
    }
    void TearDown() override
    {
        if (frmAbout::exists())
            frmAbout::instance().Unload();
        SetShellLauncher(m_previous);
        RegistryStore::instance().setMachineProvider({}, {}, {});
        ProgramFolderTest::TearDown();
    }
    // The machine hive holds these values (key\name -> value).
    void Machine(std::map<QString, RegValue> values)
    {
        RegistryStore::instance().setMachineProvider(
            [values](const QString &key, const QString &name) -> std::optional<RegValue> {
                auto it = values.find((key + "|" + name).toUpper());
                if (it == values.end())
                    return std::nullopt;
                return it->second;
            },
            [](const QString &) { return QStringList(); }, [](const QString &) { return QStringList(); });
    }
    static QString Key(const QString &key, const QString &name)
    {
        return ("HKEY_LOCAL_MACHINE\\" + key + "|" + name).toUpper();
    }

    ShellLauncher m_previous;
    QList<ShellLaunch> m_launches;
};

} // namespace

TEST_F(frmAboutTest, ShowsTitleAndTheBuildsVersion)
{
    frmAbout &w = frmAbout::loaded();
    EXPECT_EQ(w.Caption(), "About Quillmark");
    EXPECT_EQ(w.findChild<QLabel *>("lblTitle")->text(), "Quillmark");
    EXPECT_EQ(w.findChild<QLabel *>("lblVersion")->text(), "Version 1.0.0");
}

TEST_F(frmAboutTest, EnterAndEscCloseTheWindow)
{
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        frmAbout &w = frmAbout::instance();
        w.Show();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&w, &press);
        EXPECT_FALSE(w.IsLoaded()) << key;
    }
}

TEST_F(frmAboutTest, SystemInformationProgramFromSettingThenRegistry)
{
    const QString msinfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    const QString location = "SOFTWARE\\Microsoft\\Shared Tools Location";
    ASSERT_TRUE(QDir().mkpath(inProgramFolder("Tools")));
    writeProgramFile("Tools/MSINFO32.EXE", "x");

    // the configured program, found on the search path
    ASSERT_TRUE(SaveSetting("Tovani", "SysInfoProgram", "0", "sh"));
    Machine({{Key(msinfo, "PATH"), RegValue::fromString("/opt/never")}});
    frmAbout::loaded().findChild<QPushButton *>("cmdSysInfo")->click();
    ASSERT_EQ(m_launches.size(), 1);
    EXPECT_TRUE(m_launches.last().target.endsWith("/sh"));

    // none configured: the first key, without reading the second
    ASSERT_TRUE(SaveSetting("Tovani", "SysInfoProgram", "0", "no-such-program-here"));
    Machine({{Key(msinfo, "PATH"), RegValue::fromString(QString("/opt/msinfo") + QChar(0))},
             {Key(location, "MSINFO"), RegValue::fromString(programFolder() + "/Tools")}});
    frmAbout::instance().StartSysInfo();
    ASSERT_EQ(m_launches.size(), 2);
    EXPECT_EQ(m_launches.last().target, "/opt/msinfo");

    // the second key's folder with MSINFO32.EXE, found without regard to case
    Machine({{Key(location, "MSINFO"), RegValue::fromString(programFolder() + "/tools")}});
    frmAbout::instance().StartSysInfo();
    ASSERT_EQ(m_launches.size(), 3);
    EXPECT_EQ(m_launches.last().target, inProgramFolder("Tools/MSINFO32.EXE"));

    // a folder without it, or a program that does not start: the message
    Machine({{Key(location, "MSINFO"), RegValue::fromString(programFolder())}});
    MsgBoxScript script;
    script.expect("System Information Is Unavailable At This Time", vbOK);
    frmAbout::instance().StartSysInfo();
    Machine({{Key(msinfo, "PATH"), RegValue::fromString("/opt/msinfo")}});
    SetShellLauncher([](const ShellLaunch &) { return false; });
    script.expect("System Information Is Unavailable At This Time", vbOK);
    frmAbout::instance().StartSysInfo();
    EXPECT_EQ(m_launches.size(), 3);
}

TEST_F(frmAboutTest, GetKeyValueDropsTheClosingZeroOnly)
{
    const QString key = "SOFTWARE\\Test";
    Machine({{Key(key, "Zero"), RegValue::fromString(QString("abc") + QChar(0))},
             {Key(key, "Plain"), RegValue::fromString("abc")},
             {Key(key, "Number"), RegValue::fromDword(42)},
             {Key(key, "Bytes"), RegValue::fromBinary("xy")}});
    frmAbout &w = frmAbout::instance();
    QString value = "old";
    EXPECT_TRUE(w.GetKeyValue("HKEY_LOCAL_MACHINE", key, "Zero", value));
    EXPECT_EQ(value, "abc");
    EXPECT_TRUE(w.GetKeyValue("HKEY_LOCAL_MACHINE", key, "Plain", value));
    EXPECT_EQ(value, "abc");
    EXPECT_TRUE(w.GetKeyValue("HKEY_LOCAL_MACHINE", key, "Number", value));
    EXPECT_EQ(value, "42");
    value = "kept";
    EXPECT_TRUE(w.GetKeyValue("HKEY_LOCAL_MACHINE", key, "Bytes", value));
    EXPECT_EQ(value, "kept");
    EXPECT_FALSE(w.GetKeyValue("HKEY_LOCAL_MACHINE", key, "Missing", value));
    EXPECT_EQ(value, "");
}
