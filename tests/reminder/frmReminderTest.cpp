#include "ReminderFixture.h"

#include "support/MsgBoxTest.h"
#include "support/TextFit.h"

#include "platform/files/ProgramFolder.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/VbColor.h"
#include "platform/grid/FlexGrid.h"
#include "platform/registry/Settings.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ReminderHandOver.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "support/TemplateDatabase.h"
#include "quillmark/core/SkinColours.h"
#include "reminder/ModMain.h"
#include "reminder/frmReminder.h"
#include "reminder/frmSetTime.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

const QString kText = QStringLiteral("9:00 AM - 9:30 AM, 26th Dec\r\n\r\nCustomers: \r\nAnn Lee - 0400\r\n\r\n"
                                     "Resources: \r\nKim");

// Per line of the box: "u" underlined, "b" bold, "-" neither (empty lines are "-").
QString lineFormats(RichTextBox &box)
{
    QString out;
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
        if (b.length() <= 1) {
            out += '-';
            continue;
        }
        QTextCursor c(b);
        c.setPosition(b.position() + 1);
        const QTextCharFormat f = c.charFormat();
        out += f.fontUnderline() ? 'u' : f.fontWeight() >= QFont::Bold ? 'b' : '-';
    }
    return out;
}

class frmReminderTest : public ReminderFixture
{
};

} // namespace

TEST_F(frmReminderTest, TheDueRowIsFoundAtItsMinute)
{
    struct Case
    {
        const char *reminder;
        QTime now;
        bool found;
    } cases[] = {
        {"09:05:00", QTime(9, 5, 59), true}, {"13:05:00", QTime(13, 5), true},  {"00:30:00", QTime(0, 30), true},
        {"09:05:00", QTime(21, 5), false},   {"13:05:00", QTime(13, 6), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.reminder) + " at " + c.now.toString().toStdString());
        exec("DELETE FROM tblAppTimes");
        exec("DELETE FROM tblAppResources");
        exec("DELETE FROM tblAppCustomers");
        book(7, "08:00:00", c.reminder, {2}, {10});
        setNow(c.now);
        frmReminder &w = start();
        EXPECT_EQ(w.lngSharedAppID, c.found ? 7 : 0);
        ASSERT_EQ(w.Grid->Rows(), 2);
        EXPECT_EQ(w.Grid->TextMatrix(1, 0), "Kim");
        if (c.found) {
            EXPECT_EQ(w.Grid->Row(), 1);
        }
        Form::DiscardAll();
    }
}

TEST_F(frmReminderTest, TheEarlierStartWinsEachResourceHasARowAndNoCustomerNoRow)
{
    book(1, "10:00:00", "09:05:00", {2}, {10});
    book(2, "09:00:00", "09:05:00", {2, 3}, {11});
    book(3, "08:00:00", "09:05:00", {2}, {}); // no customer
    book(4, "07:00:00", "", {2}, {10});       // no reminder
    book(5, "07:00:00", "09:05:00", {2}, {10}, kToday.addDays(1));
    frmReminder &w = start();

    ASSERT_EQ(w.Grid->Rows(), 4);
    EXPECT_EQ(w.Grid->TextMatrix(0, 0), "Resource");
    EXPECT_EQ(w.Grid->TextMatrix(0, 6), "Date");
    QStringList firstNames;
    for (int r = 1; r < 4; ++r)
        firstNames << w.Grid->TextMatrix(r, 2);
    EXPECT_EQ(firstNames, QStringList({"Bo", "Bo", "Ann"}));
    EXPECT_EQ(w.Grid->TextMatrix(1, 1), "Mr");
    EXPECT_EQ(w.lngSharedAppID, 2);
    EXPECT_EQ(w.Grid->Row(), 1);
    EXPECT_EQ(w.Grid->ColSel(), 6);
}

TEST_F(frmReminderTest, TheTextShownTellsWhichOfTheDueAppointmentsIsAnswered)
{
    // Two reminders in one minute: the copy handed the second one's text answers for it, not for
    // the first due row.
    book(1, "09:00:00", "09:05:00", {2}, {10});
    book(2, "10:00:00", "09:05:00", {3}, {11});
    gstrConnString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + TemplateDatabase::PathOf();
    const QString second = ClsBusLogic().AppContentExtended(2);
    ASSERT_TRUE(second.contains("Bo Tan")) << qPrintable(second);
    handOver(second, true);
    frmReminder &w = start();
    EXPECT_EQ(w.lngSharedAppID, 2);
    EXPECT_EQ(w.Grid->Row(), 2);
    w.cmdOK->click();
    EXPECT_EQ(reminderOf(1).toString(), "09:05:00");
    EXPECT_TRUE(reminderOf(2).isNull());
}

TEST_F(frmReminderTest, TheSkinComesFromTheStoredLetter)
{
    struct Case
    {
        const char *letter;
        std::uint32_t light;
        std::uint32_t dark;
    } cases[] = {
        {"c", SkinRGB(133, 202, 183), SkinRGB(106, 186, 151)},
        {"x", kSkinSystemButtonFace, SkinRGB(128, 128, 128)},
        {"", kSkinSystemButtonFace, SkinRGB(128, 128, 128)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letter);
        exec("UPDATE tblSettings SET Settings = ? WHERE ID = 16", {c.letter});
        frmReminder &w = start();
        const QColor boxBefore = RichTextBox().palette().color(QPalette::Base);
        EXPECT_EQ(w.palette().color(QPalette::Window), VbColor(c.light));
        EXPECT_EQ(w.cmdDelay->palette().color(QPalette::Button), VbColor(c.light));
        EXPECT_EQ(w.Grid->BackColorFixed(), c.dark);
        EXPECT_EQ(w.txtReminder->palette().color(QPalette::Base), boxBefore);
        Form::DiscardAll();
    }
}

TEST_F(frmReminderTest, RemindSpeaksTheAlertTheResourceTheTimeAndTheCustomers)
{
    struct Case
    {
        QString firstLine;
        QString customerLine;
        QStringList spoken;
    } cases[] = {
        {"9:00 AM - 9:30 AM, 26th Dec",
         "Ann Lee - 0400",
         {"APPOINTMENT REMINDER!", "Excuse me Kim", "This is a reminder for your 9 O'Clock appointment!",
          "with Ann Lee "}},
        {"10:00 AM - 11:00 AM, 26th Dec",
         "Ann Lee - 0400",
         {"APPOINTMENT REMINDER!", "Excuse me Kim", "This is a reminder for your 10 O'Clock appointment!",
          "with Ann Lee "}},
        {"10:05 AM - 11:00 AM, 26th Dec",
         "Ann Lee - 0400",
         {"APPOINTMENT REMINDER!", "Excuse me Kim", "This is a reminder for your 10:05 AM  appointment",
          "with Ann Lee "}},
        {"14:30 - 15:00, 26th Dec",
         "Ann Lee - 0400",
         {"APPOINTMENT REMINDER!", "Excuse me Kim", "This is a reminder for your 2:30  appointment", "with Ann Lee "}},
        {"9:00 AM - 9:30 AM, 26th Dec",
         "Ann Lee 0400",
         {"APPOINTMENT REMINDER!", "Excuse me Kim", "This is a reminder for your 9 O'Clock appointment!"}},
        {"9:00 AM, 26th Dec", "Ann Lee - 0400", {"APPOINTMENT REMINDER!", "Excuse me Kim"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firstLine.toStdString() + " / " + c.customerLine.toStdString());
        frmReminder &w = start();
        freshSpeech();
        w.Remind(c.firstLine + "\r\n\r\nCustomers: \r\n" + c.customerLine + "\r\n\r\nResources: \r\nKim");
        EXPECT_EQ(m_speech->spoken(), c.spoken);
        EXPECT_TRUE(m_speech->calls().contains("speed 165"));
        EXPECT_EQ(lineFormats(*w.txtReminder), "u-b--b-");
        Form::DiscardAll();
    }
}

TEST_F(frmReminderTest, TwoCustomersAreJoinedAndMissingResourcesEndTheSpeech)
{
    frmReminder &w = start();
    freshSpeech();
    w.Remind("9:30 AM - 10:30 AM, 26th Dec\r\n\r\nCustomers: \r\nAnn Lee - 0400\r\nBo Tan - 0411\r\n\r\n"
             "Resources: \r\nKim");
    EXPECT_EQ(m_speech->spoken().last(), "with Ann Lee  AND Bo Tan ");
    EXPECT_EQ(m_speech->spoken().at(2), "This is a reminder for your 9:30 AM  appointment");

    freshSpeech();
    w.Remind("9:30 AM - 10:30 AM, 26th Dec\r\n\r\nCustomers: \r\nAnn Lee - 0400\r\n\r\nResources: ");
    EXPECT_EQ(m_speech->spoken(), QStringList{"APPOINTMENT REMINDER!"});
}

TEST_F(frmReminderTest, AHandOverIsShownSpokenOnTopAndItsKeysDeleted)
{
    book(1, "09:00:00", "09:05:00", {2}, {10});
    handOver(kText, false);
    frmReminder &w = start();
    EXPECT_EQ(w.txtReminder->Text(), kText);
    EXPECT_EQ(m_speech->spoken().size(), 4);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    for (const char *key : {"0", "1"})
        EXPECT_EQ(handOverKey(key), "<none>") << key;
}

TEST_F(frmReminderTest, PlayedMediaIsShownWithoutSpeech)
{
    handOver(kText, true);
    frmReminder &w = start();
    EXPECT_EQ(w.txtReminder->Text(), kText);
    EXPECT_EQ(lineFormats(*w.txtReminder), "u-b--b-");
    EXPECT_TRUE(m_speech->spoken().isEmpty());
    EXPECT_EQ(handOverKey("0"), "<none>");
    EXPECT_EQ(handOverKey("1"), "<none>");
}

TEST_F(frmReminderTest, AHandOverWrittenDuringTheSpeechKeepsItsKeys)
{
    handOver(kText, false);
    frmReminder &w = frmReminder::instance();
    // The main window hands over the next reminder while this one is being shown.
    bool written = false;
    QObject::connect(w.txtReminder, &QTextEdit::textChanged, [&] {
        if (!written && w.txtReminder->Text() == kText) {
            written = true;
            handOver("other", true);
        }
    });
    w.Show();
    ASSERT_TRUE(written);
    EXPECT_EQ(handOverKey("0"), "other");
    EXPECT_EQ(handOverKey("1"), "1");
}

TEST_F(frmReminderTest, WithoutAHandOverItIsASpeechPad)
{
    SaveSetting(ProgramFolderName(), "reminder", "1", "1");
    frmReminder &w = start();
    EXPECT_EQ(m_speech->spoken(), QStringList({"Hi and welcome to the Quillmark Speech Synthysis Module.",
                                               "  type text, then press enter to make me speak."}));
    EXPECT_EQ(w.txtReminder->Text(), "Type text then press enter to make me speak.");
    EXPECT_EQ(handOverKey("1"), "1");
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);

    freshSpeech();
    w.txtReminder->setText("hello");
    w.txtReminder->moveCursor(QTextCursor::End);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(w.txtReminder, &enter);
    EXPECT_EQ(m_speech->spoken(), QStringList{"hello"});
    EXPECT_TRUE(m_speech->calls().contains("speed 165"));
    EXPECT_EQ(w.txtReminder->Text(), "hello\r\n");
}

TEST_F(frmReminderTest, AnAnswerDuringTheSpeechEndsItAndLeavesTheKeys)
{
    book(1, "09:00:00", "09:05:00", {2}, {10});
    handOver(kText, false);
    freshSpeech();
    m_speech->setBusyPolls(3);
    frmReminder &w = frmReminder::instance();
    QObject::connect(w.txtReminder, &QTextEdit::textChanged, &w, [&] {
        if (w.txtReminder->Text() == kText)
            QTimer::singleShot(0, w.cmdDismiss, &QPushButton::click);
    });
    w.Show();
    EXPECT_TRUE(m_ended->called());
    EXPECT_EQ(m_speech->spoken(), QStringList{"APPOINTMENT REMINDER!"});
    EXPECT_EQ(handOverKey("0"), kText);
    EXPECT_EQ(reminderOf(1).toString(), "09:05:00");
}

TEST_F(frmReminderTest, TheWindowsShowTheirTextsWhole)
{
    book(1, "09:00:00", "09:05:00", {2}, {10});
    gstrConnString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + TemplateDatabase::PathOf();
    handOver(ClsBusLogic().AppContentExtended(1), true);
    frmReminder &w = start();
    QList<TextCut> cuts = TextCuts(w);
    EXPECT_TRUE(cuts.isEmpty()) << qPrintable(Describe(QStringLiteral("frmReminder"), cuts));

    frmSetTime &s = frmSetTime::loaded();
    s.Show();
    cuts = TextCuts(s);
    EXPECT_TRUE(cuts.isEmpty()) << qPrintable(Describe(QStringLiteral("frmSetTime"), cuts));
}
