// Every window one window asks for by name in another subsystem is registered once the program
// has started: a mistyped name fails here instead of opening nothing at run time.

#include "quillmark/app.h"
#include "quillmark/components/ScheduleLinks.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// The names the program's sources pass to the registry as text: OpenScheduleWindow, frmMain's
// ShowLinked, the appointment editor's ShowNoteWindow and HasScheduleWindow.
QSet<QString> NamesInSources()
{
    static const QRegularExpression call(QStringLiteral(
        R"re((?:OpenScheduleWindow|ShowLinked|ShowNoteWindow|HasScheduleWindow)\(\s*QStringLiteral\("([^"]+)"\))re"));
    QSet<QString> names;
    QDirIterator it(QStringLiteral(QM_SOURCE_DIR "/quillmark"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto &m : call.globalMatch(text))
            names << m.captured(1);
    }
    return names;
}

} // namespace

TEST(WindowNamesTest, EveryWindowTheProgramAsksForIsRegistered)
{
    RegisterScheduleWindows();
    QSet<QString> asked = NamesInSources();
    // The scan finds the calls it is meant to find.
    for (const char *name : {"frmNote", "frmMain", "frmCloseApp", "frmClientList"})
        ASSERT_TRUE(asked.contains(QString::fromLatin1(name))) << name;
    // The main window's toolbar names its windows in a table.
    for (const char *name : {"frmClient", "frmGS", "frmEmployee", "frmApps", "frmSales"})
        asked << QString::fromLatin1(name);

    for (const QString &name : asked)
        EXPECT_TRUE(HasScheduleWindow(name)) << "no window registered as " << name.toStdString();
}
