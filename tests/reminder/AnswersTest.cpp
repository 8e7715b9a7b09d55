#include "ReminderFixture.h"

#include "support/MsgBoxTest.h"

#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/VbColor.h"
#include "platform/grid/FlexGrid.h"
#include "quillmark/core/SkinColours.h"
#include "reminder/ModMain.h"
#include "reminder/frmReminder.h"
#include "reminder/frmSetTime.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

class AnswersTest : public ReminderFixture
{
protected:
    void SetUp() override
    {
        ReminderFixture::SetUp();
        book(1, "09:00:00", "09:05:00", {2}, {10});
        book(1, "09:00:00", "09:05:00", {2}, {}, kToday.addDays(7)); // the same appointment repeated
        book(2, "11:00:00", "09:05:00", {3}, {11});
    }
    // "Remind Me Later" with the three entries typed or picked, then "Set Remind Time".
    void later(frmReminder &w, const QString &hour, const QString &minute, const QString &half)
    {
        MsgBoxScript script;
        script.onModal("frmSetTime", [&](Form &f) {
            auto &s = static_cast<frmSetTime &>(f);
            s.cmb[0]->setEditText(hour);
            s.cmb[1]->setEditText(minute);
            s.cmb[2]->setEditText(half);
            s.cmdOK->click();
        });
        w.cmdDelay->click();
    }
};

} // namespace

TEST_F(AnswersTest, AcceptClearsTheReminderOnEveryRowOfTheAppointment)
{
    frmReminder &w = start();
    ASSERT_EQ(w.lngSharedAppID, 1);
    w.cmdOK->click();
    EXPECT_TRUE(m_ended->called());
    EXPECT_TRUE(reminderOf(1).isNull());
    EXPECT_TRUE(reminderOf(1, kToday.addDays(7)).isNull());
    EXPECT_EQ(reminderOf(2).toString(), "09:05:00");
}

TEST_F(AnswersTest, LaterStoresTheChosenTimeAsTheMainWindowReadsIt)
{
    frmReminder &w = start();
    later(w, "3", "05", "PM");
    EXPECT_TRUE(m_ended->called());
    EXPECT_EQ(reminderOf(1).toString(), "15:05:00");
    EXPECT_EQ(reminderOf(1, kToday.addDays(7)).toString(), "15:05:00");
    EXPECT_EQ(reminderOf(2).toString(), "09:05:00");

    // Raised again at that minute: the next start finds it due.
    freshCatcher();
    setNow(QTime(15, 5));
    EXPECT_EQ(start().lngSharedAppID, 1);
}

TEST_F(AnswersTest, LaterAtTwelveIsMidnightForAmAndNoonForPm)
{
    const char *cases[][4] = {{"12", "00", "AM", "00:00:00"}, {"12", "59", "AM", "00:59:00"},
                              {"12", "00", "PM", "12:00:00"}, {"12", "30", "PM", "12:30:00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c[0]) + ":" + c[1] + " " + c[2]);
        exec("UPDATE tblAppTimes SET ReminderTime = '09:05:00' WHERE SharedAppID = 1"); // due again
        freshCatcher();
        later(start(), c[0], c[1], c[2]);
        EXPECT_EQ(reminderOf(1).toString(), c[3]);
        Form::DiscardAll();
    }
}

TEST_F(AnswersTest, EntriesThatFormNoTimeWriteNothing)
{
    const char *cases[][3] = {{"", "05", "PM"}, {"13", "05", "PM"}, {"3", "60", "AM"},
                              {"3", "x", "AM"}, {"3", "05", "XM"},  {"3'; DROP TABLE tblAppTimes; --", "05", "PM"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c[0]) + " " + c[1] + " " + c[2]);
        freshCatcher();
        later(start(), c[0], c[1], c[2]);
        EXPECT_TRUE(m_ended->called());
        EXPECT_EQ(reminderOf(1).toString(), "09:05:00");
        Form::DiscardAll();
    }
}

TEST_F(AnswersTest, DismissAndClosingWriteNothing)
{
    start().cmdDismiss->click();
    EXPECT_TRUE(m_ended->called());
    freshCatcher();
    start().close();
    EXPECT_TRUE(m_ended->called());
    EXPECT_EQ(reminderOf(1).toString(), "09:05:00");
}

TEST_F(AnswersTest, ClosingSetTimeReturnsToTheReminder)
{
    frmReminder &w = start();
    MsgBoxScript script;
    script.onModal("frmSetTime", [](Form &f) { f.close(); });
    w.cmdDelay->click();
    EXPECT_FALSE(m_ended->called());
    w.cmdOK->click();
    EXPECT_TRUE(reminderOf(1).isNull());
}

TEST_F(AnswersTest, SetTimeOpensAtTheCurrentTime)
{
    struct Case
    {
        QTime now;
        int hourIndex;
        const char *minute;
        const char *half;
    } cases[] = {{QTime(0, 20), -1, "20", "AM"}, {QTime(13, 45), 0, "45", "PM"}, {QTime(12, 0), 11, "00", "PM"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        setNow(c.now);
        frmSetTime &s = frmSetTime::loaded();
        EXPECT_EQ(s.cmb[0]->count(), 12);
        EXPECT_EQ(s.cmb[0]->currentIndex(), c.hourIndex);
        EXPECT_EQ(s.cmb[1]->count(), 60);
        EXPECT_EQ(s.cmb[1]->currentText(), c.minute);
        EXPECT_EQ(s.cmb[2]->currentText(), c.half);
        Form::DiscardAll();
    }
}

TEST_F(AnswersTest, SetTimeTakesTheReminderSkinButKeepsItsListsColours)
{
    exec("UPDATE tblSettings SET Settings = 'c' WHERE ID = 16");
    start();
    frmSetTime &s = frmSetTime::loaded();
    const QColor green = VbColor(SkinRGB(133, 202, 183));
    EXPECT_EQ(s.palette().color(QPalette::Window), green);
    EXPECT_EQ(s.Frame1->palette().color(QPalette::Window), green);
    EXPECT_EQ(s.Label1[0]->palette().color(QPalette::Window), green);
    EXPECT_EQ(s.cmdOK->palette().color(QPalette::Button), green);
    EXPECT_NE(s.cmb[0]->palette().color(QPalette::Button), green);
}

TEST(ReminderHelpers, HourTo12Hr)
{
    const std::pair<int, const char *> cases[] = {{0, "0"}, {9, "9"}, {12, "12"}, {13, "1"}, {23, "11"}};
    for (const auto &[hour, text] : cases)
        EXPECT_EQ(HourTo12Hr(hour), text) << hour;
}

TEST_F(AnswersTest, WithoutADatabaseTheStartGoesOnAndTheAnswersWriteNothing)
{
    const QByteArray paths[] = {"", "/nowhere/db.resources\r\n"};
    for (const QByteArray &path : paths) {
        SCOPED_TRACE(path.toStdString());
        writeProgramFile("DBPath.txt", path);
        freshCatcher();
        frmReminder &w = start();
        EXPECT_EQ(w.lngSharedAppID, 0);
        EXPECT_EQ(w.Grid->Rows(), 2);
        EXPECT_EQ(m_speech->spoken().size(), 2); // the speech pad's welcome
        w.cmdOK->click();
        EXPECT_TRUE(m_ended->called());
        EXPECT_EQ(reminderOf(1).toString(), "09:05:00");
        Form::DiscardAll();
        freshSpeech();
    }
}
