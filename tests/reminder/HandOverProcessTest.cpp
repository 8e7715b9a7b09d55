// The main window's minute job and the reminder program in a process of its own, sharing the
// program folder, the database and the per-user settings store.

#include "../schedule/windows/MainWindowFixture.h"

#include "platform/files/ProgramFolder.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace {

class HandOverProcessTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The program folder holds the reminder program; the minute job starts it from there, here
        // as a process this test owns.
        ASSERT_TRUE(QFile::link(QStringLiteral(QM_PROGRAM_DIR "/Reminder"), inProgramFolder("Reminder")));
        writeProgramFile("DBPath.txt", gstrDBPath.toUtf8() + "\r\n");
        SetShellLauncher([this](const ShellLaunch &l) {
            m_target = l.target;
            m_arguments = l.arguments;
            m_reminder.start(l.target, l.arguments);
            return m_reminder.waitForStarted(10000);
        });
        // The clock of this process stands at the current minute, the one the reminder program sees.
        const QDateTime now = QDateTime::currentDateTime();
        clock->set(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
        m_today = now.date();
        m_due = QTime(now.time().hour(), now.time().minute());
        exec("DELETE FROM tblEmployees");
        addResource(2, "Kim", 1);
        add()
            .customer({.id = 10, .firstName = "Ann", .lastName = "Lee", .phone = "0400", .title = 3})
            .appointment({.id = 1,
                          .day = m_today,
                          .start = "09:00:00",
                          .finish = "09:30:00",
                          .resources = {2},
                          .customers = {10},
                          .reminderTime = m_due,
                          .reminderSound = 1,
                          .reminderVoice = 1,
                          .stamped = false});
    }
    void TearDown() override
    {
        SetShellLauncher({});
        if (m_reminder.state() != QProcess::NotRunning) {
            m_reminder.kill();
            m_reminder.waitForFinished(10000);
        }
        MainWindowTest::TearDown();
    }

    QString key(const char *name) const { return GetSetting(ProgramFolderName(), "reminder", name, "<none>"); }
    // Waits until the reminder program has taken the hand-over (or ended, or half a minute passed).
    bool handOverTaken()
    {
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired() && m_reminder.state() == QProcess::Running && key("0") != "<none>")
            QThread::msleep(50);
        return key("0") == "<none>";
    }
    QVariant reminderTime()
    {
        Connection cn;
        cn.Open(gstrConnString);
        return cn.ScalarValue("SELECT ReminderTime FROM tblAppTimes WHERE SharedAppID = 1");
    }

    QProcess m_reminder;
    QString m_target;
    QStringList m_arguments;
    QDate m_today;
    QTime m_due;
};

} // namespace

TEST_F(HandOverProcessTest, TheMinuteTimerStartsTheReminderWhichTakesTheHandOverAndWaits)
{
    frmMain &w = open();
    w.TimerReminder_Timer(); // the tick of its minute timer
    ASSERT_EQ(m_target, programFolder() + "/Reminder");
    EXPECT_TRUE(m_arguments.isEmpty());
    ASSERT_TRUE(handOverTaken()) << qPrintable(QString::fromUtf8(m_reminder.readAllStandardError()));
    EXPECT_EQ(key("1"), "<none>");
    EXPECT_EQ(m_reminder.state(), QProcess::Running); // waiting for the user's answer
    EXPECT_EQ(reminderTime().toString(), m_due.toString("HH:mm:ss"));
}
