#include "platform/shell/Shell.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(ShellTest, ArgumentsReachTheProgramAsTheyStandWithoutAShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.path() + QStringLiteral("/a b;echo x>hacked $(id)");
    ASSERT_TRUE(StartProgram(QStringLiteral("/usr/bin/touch"), {name}, vbMinimizedFocus));
    QDeadlineTimer deadline(5000);
    while (!QFile::exists(name) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/hacked")));
    EXPECT_FALSE(StartProgram(dir.path() + QStringLiteral("/no such program")));
}

TEST(ShellTest, LauncherSeesStartsAndOpensAndRegistrationsAreOnlyRecorded)
{
    std::vector<ShellLaunch> launches;
    SetShellLauncher([&](const ShellLaunch &l) { launches.push_back(l); return true; });
    EXPECT_TRUE(StartProgram(QStringLiteral("calc"), {QStringLiteral("-x")}, vbNormalNoFocus));
    EXPECT_TRUE(ShellOpen(QStringLiteral("http://example.org/")));
    SetShellLauncher({});
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[0].kind, ShellLaunch::Program);
    EXPECT_EQ(launches[0].arguments, QStringList{QStringLiteral("-x")});
    EXPECT_EQ(launches[0].windowStyle, vbNormalNoFocus);
    EXPECT_EQ(launches[1].kind, ShellLaunch::Document);
    EXPECT_EQ(launches[1].target, QStringLiteral("http://example.org/"));

    ClearRecordedComponentRegistrations();
    RegisterComponent(QStringLiteral("regsvr32 /usr/lib/MSBIND.DLL /s"));
    RegisterComponent(QStringLiteral("regsvr32 x.DLL /s"));
    EXPECT_EQ(RecordedComponentRegistrations(),
              (QStringList{QStringLiteral("regsvr32 /usr/lib/MSBIND.DLL /s"), QStringLiteral("regsvr32 x.DLL /s")}));
    ClearRecordedComponentRegistrations();
}

} // namespace
