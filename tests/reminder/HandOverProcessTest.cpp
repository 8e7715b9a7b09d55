#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/registry/Settings.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ReminderHandOver.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <QTime>

namespace {

// The main window's side of a reminder and the reminder program in a process of its own, sharing
// the program folder, the database and the per-user settings store.
class HandOverProcessTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gstrConnString = TemplateDatabase::Create();
        ASSERT_TRUE(m_db.Open(gstrConnString));
        writeProgramFile("DBPath.txt", TemplateDatabase::PathOf().toUtf8() + "\r\n");
        const QTime now = QTime::currentTime();
        const QVariant due = QTime(now.hour(), now.minute());
        for (const char *sql :
             {"INSERT INTO tblEmployees (ID, FirstName, LastName, DisplayName, Active, OrderID) VALUES "
              "(2, 'Kim', 'Two', 'Kim', 1, 2)",
              "INSERT INTO tblCustomers (ID, Title, FirstName, LastName, Phone) VALUES (10, 3, 'Ann', 'Lee', '0400'), "
              "(11, 2, 'Bo', 'Tan', '0411')",
              "INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (1, 2), (2, 2)",
              "INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (1, 10), (2, 11)"})
            ASSERT_TRUE(m_db.Execute(sql)) << qPrintable(m_db.LastError());
        ASSERT_TRUE(m_db.Execute(
            "INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, "
            "Type, ReminderTime, ReminderSound) VALUES (1, ?, ?, '09:00:00', '09:30:00', 1, ?, 2), "
            "(2, ?, ?, '08:00:00', '08:30:00', 1, ?, 2)",
            {QDate::currentDate(), QDate::currentDate(), due, QDate::currentDate(), QDate::currentDate(), due}));
    }
    void TearDown() override
    {
        if (m_reminder.state() != QProcess::NotRunning) {
            m_reminder.kill();
            m_reminder.waitForFinished(10000);
        }
        m_db.Close();
        gstrConnString.clear();
        ProgramFolderTest::TearDown();
    }

    // What the minute job does for a due reminder whose sound it has played: the appointment's
    // text and the keys, then the program started from the program folder without arguments.
    void raise(int sharedAppID)
    {
        ReminderHandOver::Write(ClsBusLogic().AppContentExtended(sharedAppID), true, sharedAppID);
        m_reminder.start(QStringLiteral(QM_PROGRAM_DIR "/Reminder"), {});
        ASSERT_TRUE(m_reminder.waitForStarted(10000));
    }
    QString key(const char *name) const
    {
        return GetSetting(ReminderHandOver::ProgramFolderName(), "reminder", name, "<none>");
    }
    // Waits until the reminder has taken the hand-over (or ended, or half a minute has passed).
    bool handOverTaken()
    {
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired() && m_reminder.state() == QProcess::Running) {
            if (key("2") == "<none>") // the last key the program deletes
                return true;
            QThread::msleep(50);
        }
        return key("2") == "<none>";
    }

    Connection m_db;
    QProcess m_reminder;
};

} // namespace

TEST_F(HandOverProcessTest, TheStartedReminderTakesTheHandOverAndWaitsForAnAnswer)
{
    const QString text = ClsBusLogic().AppContentExtended(1);
    ASSERT_TRUE(text.contains("Ann Lee - 0400")) << qPrintable(text);
    raise(1);
    ASSERT_TRUE(handOverTaken()) << qPrintable(QString::fromUtf8(m_reminder.readAllStandardError()));
    EXPECT_EQ(key("0"), "<none>");
    EXPECT_EQ(key("1"), "<none>");
    EXPECT_EQ(m_reminder.state(), QProcess::Running);
    EXPECT_FALSE(m_db.ScalarValue("SELECT ReminderTime FROM tblAppTimes WHERE SharedAppID = 1").isNull());
}
