#include "NoteFixture.h"

#include "quillmark/components/ColorSelector.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QTextEdit>

using NoteKindsTest = NoteTest;

namespace {

QStringList captions(frmNote &w)
{
    QStringList out;
    for (int i = 0; i <= 5; ++i)
        out << w.Fra(i)->title();
    return out;
}

} // namespace

TEST_F(NoteKindsTest, FrameCaptionsFollowTheKind)
{
    frmNote &w = openNew();
    EXPECT_EQ(captions(w), (QStringList{"0", "1.", "2.", "", "3.", "4."}));
    w.OptType(1)->setChecked(true);
    EXPECT_EQ(captions(w), (QStringList{"1.", "2.", "", "", "3", "4"}));
    EXPECT_FALSE(w.Fra(2)->isEnabled());
    EXPECT_FALSE(w.cmbStartTime->isEnabled());
    EXPECT_FALSE(w.Fra(3)->isEnabled());
    EXPECT_FALSE(w.chkReminder->isEnabled());
    EXPECT_TRUE(w.lstCust->isEnabled());
    EXPECT_TRUE(w.cmdService->isEnabled());
    w.OptType(0)->setChecked(true);
    EXPECT_EQ(captions(w), (QStringList{"1.", "2.", "3.", "4.", "5.", "6."}));
    // Every control of the frames is enabled again, whatever its own rule said before.
    EXPECT_TRUE(w.cmdRepeatApptEdit->isEnabled());
    EXPECT_TRUE(w.cmbReminderSound->isEnabled());
    EXPECT_TRUE(w.cmbReminderColor->Enabled());
}

TEST_F(NoteKindsTest, WalkInSaleHasNoCustomers)
{
    pickerReturns("frmClientList", &frmNote::lngClientID, 2);
    frmNote &w = openNew();
    w.cmdCust->click();
    ASSERT_EQ(items(w.lstCust), QStringList{"Cara Lee"});
    w.OptType(2)->setChecked(true);
    EXPECT_EQ(w.lstCust->count(), 0);
    EXPECT_EQ(ids(w.lngCustIDs), QList<int>{0});
    for (QWidget *c : std::initializer_list<QWidget *>{w.lstCust, w.cmdAddCust, w.cmdCust, w.cmdDeleteCust})
        EXPECT_FALSE(c->isEnabled()) << qPrintable(c->objectName());
    EXPECT_EQ(captions(w), (QStringList{"1.", "2.", "", "", "3", "4"}));
    // Back to an appointment: the controls return, the customers only when added again.
    w.OptType(0)->setChecked(true);
    EXPECT_TRUE(w.lstCust->isEnabled());
    EXPECT_TRUE(w.cmdCust->isEnabled());
    EXPECT_EQ(w.lstCust->count(), 0);
}

TEST_F(NoteKindsTest, EscapeAnywhereClosesTheWindow)
{
    for (const char *name : {"lstGS", "txtDesc", "cmbStartTime"}) {
        SCOPED_TRACE(name);
        frmNote &w = openNew();
        QWidget *control = w.findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_TRUE(control);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QApplication::sendEvent(control, &escape);
        EXPECT_FALSE(frmNote::isLoaded());
        flushDeletedWindows();
    }
}

TEST_F(NoteKindsTest, OpenListHeights)
{
    EXPECT_EQ(frmNote::OpenListPixels(4), 384);
    EXPECT_EQ(frmNote::OpenListPixels(3), 288);
    frmNote &w = openNew();
    EXPECT_EQ(w.cmbStartTime->property("OpenListHeight").toInt(), 384);
    EXPECT_EQ(w.cmbReminderTime->property("OpenListHeight").toInt(), 288);
    EXPECT_GT(w.cmbStartTime->maxVisibleItems(), w.cmbReminderTime->maxVisibleItems());
}

TEST_F(NoteKindsTest, WindowLayout)
{
    frmNote &w = openNew();
    EXPECT_EQ(w.Caption(), QStringLiteral("Appointment"));
    const struct
    {
        int frame, left, top, width, height;
    } frames[] = {{0, 120, 0, 10575, 615},    {1, 120, 720, 2775, 1935},   {2, 3000, 720, 7695, 1935},
                  {3, 120, 2760, 10575, 735}, {4, 120, 3600, 10575, 2535}, {5, 120, 6240, 5055, 1455}};
    for (const auto &f : frames) {
        SCOPED_TRACE(f.frame);
        EXPECT_EQ(TwipsLeft(w.Fra(f.frame)), f.left);
        EXPECT_EQ(TwipsTop(w.Fra(f.frame)), f.top);
        EXPECT_EQ(TwipsWidth(w.Fra(f.frame)), f.width);
        EXPECT_EQ(TwipsHeight(w.Fra(f.frame)), f.height);
    }
    EXPECT_EQ(w.lstResource->palette().color(QPalette::Base), QColor(255, 255, 0));
}

// The reminder frame's enable rules, from the designed state of a stored entry with a reminder.
TEST_F(NoteKindsTest, ReminderControlsFollowReminderVoiceAndSoundCard)
{
    const struct
    {
        bool canPlay;
        bool reminder;
        bool voice;
        bool sound;
    } cases[] = {
        {true, true, true, false},  {true, true, false, true},   {false, true, false, false},
        {true, false, true, false}, {true, false, false, false}, {false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.canPlay << c.reminder << c.voice);
        gblnCanPlayWavs = c.canPlay;
        frmNote &w = frmNote::instance();
        w.chkReminder->setChecked(c.reminder);
        w.chkVoice->setChecked(c.voice);
        EXPECT_EQ(w.cmbReminderTime->isEnabled(), c.reminder);
        EXPECT_EQ(w.cmbReminderColor->Enabled(), c.reminder);
        EXPECT_EQ(w.chkVoice->isEnabled(), c.reminder);
        EXPECT_EQ(w.cmbReminderSound->isEnabled(), c.sound);
        w.Unload();
        flushDeletedWindows();
    }
}

TEST_F(NoteKindsTest, TickingTheReminderWithTheVoiceOffIgnoresTheSoundCard)
{
    gblnCanPlayWavs = false;
    frmNote &w = frmNote::instance();
    w.chkReminder->setChecked(false);
    w.chkVoice->setChecked(false); // with the reminder off this changes nothing
    EXPECT_FALSE(w.cmbReminderSound->isEnabled());
    w.chkReminder->setChecked(true);
    EXPECT_TRUE(w.cmbReminderSound->isEnabled());
    w.chkVoice->setChecked(true);
    w.chkVoice->setChecked(false);
    EXPECT_FALSE(w.cmbReminderSound->isEnabled());
}
