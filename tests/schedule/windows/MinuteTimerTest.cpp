// The minute-timer job: reminders due this minute handed to the reminder program through the
// registry, media reminders played first, and the countdown to the SMS reply checks.

#include "MainWindowFixture.h"

#include "paxtel/Paxtel.h"
#include "platform/files/ProgramFolder.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "quillmark/marketing/clsSms.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <gtest/gtest.h>

namespace {

class MinuteTimerTest : public MainWindowTest
{
protected:
    // What the reminder program found when it was started: it reads both keys and deletes them,
    // as the real one does.
    struct Started
    {
        QString program;
        QStringList arguments;
        QString text;
        QString media;
    };

    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetShellLauncher([this](const ShellLaunch &l) {
            const QString app = ProgramFolderName();
            started << Started{l.target, l.arguments, GetSetting(app, "reminder", "0", "<none>"),
                               GetSetting(app, "reminder", "1", "<none>")};
            DeleteSetting(app, "reminder", "0");
            DeleteSetting(app, "reminder", "1");
            return launches;
        });
        SetScheduleWindow("frmMedia", [this](const ScheduleLink &link) {
            played << link.fileName;
            auto *w = new Form;
            w->setObjectName("frmMedia");
            w->setDeleteOnUnload(true);
            return w;
        });
        exec("DELETE FROM tblEmployees");
        addResource(1, "Ann", 1);
    }
    void TearDown() override
    {
        SetShellLauncher({});
        SetScheduleWindow("frmMedia", {});
        clsSms::SetMaker({});
        MainWindowTest::TearDown();
    }

    // An appointment of today at 9:00 to 9:30 with a reminder.
    void remind(int id, const QString &at, bool voice, int sound)
    {
        const QDate today(2026, 1, 7);
        add().appointment({.id = id,
                           .day = today,
                           .start = QTime(9, 0),
                           .finish = QTime(9, 30),
                           .resources = {1},
                           .reminderTime = QTime::fromString(at, "HH:mm"),
                           .reminderSound = sound,
                           .reminderVoice = voice,
                           .stamped = false});
    }
    static QString textOf(int id) { return ClsBusLogic().AppContentExtended(id); }

    QList<Started> started;
    QStringList played;
    bool launches = true;
};

TEST_F(MinuteTimerTest, RaisesASpokenReminderInItsMinuteOnly)
{
    remind(5, "09:05", true, 1);
    SaveSetting(ProgramFolderName(), "reminder", "1", "left alone");
    frmMain &w = open();

    clock->set(QDate(2026, 1, 7), QTime(9, 5, 30));
    w.FaciliateReminders();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].program, programFolder() + "/Reminder");
    EXPECT_TRUE(started[0].arguments.isEmpty());
    EXPECT_FALSE(textOf(5).isEmpty());
    EXPECT_EQ(started[0].text, textOf(5));
    EXPECT_EQ(started[0].media, "left alone"); // a spoken reminder does not touch key "1"

    clock->set(QDate(2026, 1, 7), QTime(9, 6, 0));
    w.FaciliateReminders();
    EXPECT_EQ(started.size(), 1);
}

TEST_F(MinuteTimerTest, DeliversEveryDueReminderWithItsOwnText)
{
    writeProgramFile("ding.wav", "RIFF");
    exec("INSERT INTO tblSounds (ID, Sound) VALUES (2, 'ding.wav'), (3, ?)", {programFolder() + "/gone/clip.mp4"});
    remind(5, "09:05", true, 1);  // spoken
    remind(6, "09:05", false, 2); // media, a bare name in the program folder
    remind(7, "09:05", false, 3); // media whose file is missing: the text only
    remind(8, "09:05", false, 1); // neither: nothing
    remind(9, "09:05", false, 9); // a sound row that is gone: nothing
    remind(10, "09:10", true, 1); // another minute
    frmMain &w = open();
    clock->set(QDate(2026, 1, 7), QTime(9, 5, 0));
    w.FaciliateReminders();

    ASSERT_EQ(started.size(), 3);
    EXPECT_EQ(started[0].text, textOf(5));
    EXPECT_EQ(started[0].media, "<none>");
    EXPECT_EQ(started[1].text, textOf(6));
    EXPECT_EQ(started[1].media, "1");
    EXPECT_EQ(started[2].text, textOf(7));
    EXPECT_EQ(started[2].media, "1");
    EXPECT_EQ(played, QStringList{programFolder() + "/ding.wav"});
}

TEST_F(MinuteTimerTest, AReminderProgramThatCannotStartLeavesNoHandOverBehind)
{
    launches = false;
    remind(5, "09:05", true, 1);
    remind(6, "09:05", true, 1);
    frmMain &w = open();
    clock->set(QDate(2026, 1, 7), QTime(9, 5, 0));
    w.FaciliateReminders();
    EXPECT_EQ(started.size(), 2);
    EXPECT_EQ(GetSetting(ProgramFolderName(), "reminder", "0", "<none>"), "<none>");
}

TEST_F(MinuteTimerTest, ChecksSmsRepliesAfterEachCountdownForTheChecksSet)
{
    QList<int> checks;
    int run = 0;
    clsSms::SetMaker([&] {
        checks << run;
        return std::unique_ptr<Paxtel::SMS2>();
    });
    frmMain &w = open();
    gintSMSPollMinutes = 5;
    gintSMSPollCountdown = 5;
    gintSMSPollsLeft = 2;
    for (run = 1; run <= 20; ++run)
        w.FaciliateReminders();
    EXPECT_EQ(checks, (QList<int>{6, 12}));
    EXPECT_EQ(gintSMSPollsLeft, 0);
}

} // namespace
