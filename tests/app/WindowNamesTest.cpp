// Every window one window asks for by name in another subsystem is registered once the program
// has started: a mistyped name fails here instead of opening nothing at run time.

#include "quillmark/app.h"
#include "quillmark/appointments/windows/NoteWindows.h"
#include "quillmark/components/ScheduleLinks.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

struct AskedNames
{
    QSet<QString> schedule; // OpenScheduleWindow, frmMain's ShowLinked
    QSet<QString> note;     // the appointment editor's ShowNoteWindow and HasNoteWindow
};

// The names the program's sources pass to the registry as text.
AskedNames NamesInSources()
{
    static const QRegularExpression scheduleCall(
        QStringLiteral(R"re((?:OpenScheduleWindow|ShowLinked)\(\s*QStringLiteral\("([^"]+)"\))re"));
    static const QRegularExpression noteCall(
        QStringLiteral(R"re((?:ShowNoteWindow|HasNoteWindow)\(\s*QStringLiteral\("([^"]+)"\))re"));
    AskedNames names;
    QDirIterator it(QStringLiteral(QM_SOURCE_DIR "/quillmark"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto &m : scheduleCall.globalMatch(text))
            names.schedule << m.captured(1);
        for (const auto &m : noteCall.globalMatch(text))
            names.note << m.captured(1);
    }
    return names;
}

} // namespace

TEST(WindowNamesTest, EveryWindowTheProgramAsksForIsRegistered)
{
    RegisterScheduleWindows();
    AskedNames asked = NamesInSources();
    // The scan finds the calls it is meant to find.
    ASSERT_TRUE(asked.schedule.contains(QStringLiteral("frmNote")));
    ASSERT_TRUE(asked.schedule.contains(QStringLiteral("frmMain")));
    ASSERT_TRUE(asked.note.contains(QStringLiteral("frmCloseApp")));
    // The main window's toolbar names its windows in a table.
    for (const char *name : {"frmClient", "frmGS", "frmEmployee", "frmApps", "frmSales"})
        asked.schedule << QString::fromLatin1(name);

    for (const QString &name : asked.schedule)
        EXPECT_TRUE(HasScheduleWindow(name)) << "no window registered as " << name.toStdString();
    for (const QString &name : asked.note)
        EXPECT_TRUE(HasNoteWindow(name)) << "no editor window registered as " << name.toStdString();
}
