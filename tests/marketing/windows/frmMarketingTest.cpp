#include "support/FixedClock.h"
#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/RichTextBox.h"
#include "platform/interaction/MsgBox.h"
#include "platform/shell/Shell.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/Skins.h"
#include "quillmark/marketing/LetterKeyWords.h"
#include "quillmark/marketing/windows/frmMakeMkting.h"
#include "quillmark/marketing/windows/frmMarketing.h"
#include "quillmark/people/windows/SearchDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

class frmMarketingTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gstrConnString = TemplateDatabase::Create();
        ASSERT_TRUE(m_db.Open(gstrConnString));
        exec("DELETE FROM tblCustomers");
        exec(
            "INSERT INTO tblCustomers (ID, FirstName, LastName, Email, Mobile, NoMail) VALUES "
            "(1, 'Ann', 'Zed', 'ann@x', NULL, 0), (2, 'Bob', 'Young', NULL, '0411', 0), (3, 'Cy', 'Xu', NULL, NULL, 1)");
    }
    void TearDown() override
    {
        if (frmMakeMkting::isLoaded())
            frmMakeMkting::instance().Unload();
        if (frmMarketing::isLoaded())
            frmMarketing::instance().Unload();
        m_db.Close();
        gstrConnString.clear();
        ProgramFolderTest::TearDown();
    }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(m_db.Execute(sql, params)) << qPrintable(sql) << ": " << qPrintable(m_db.LastError());
    }
    static QStringList Rows(QListWidget *list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? " +" : " -");
        return rows;
    }
    QVariant scalar(const QString &sql, const QVariantList &params = {}) { return m_db.ScalarValue(sql, params); }
    static QStringList Titles(QComboBox *list)
    {
        QStringList titles;
        for (int i = 0; i < list->count(); ++i)
            titles << list->itemText(i);
        return titles;
    }
    Connection m_db;
};

// What the user does in the editor: a title, a letter typed as plain text, then "OK Save".
std::function<void(Form &)> typeAndSave(const QString &title, const QString &letter)
{
    return [=](Form &f) {
        auto &editor = static_cast<frmMakeMkting &>(f);
        editor.txtTitle->setText(title);
        editor.txt->setText(letter);
        editor.cmdOK->click();
    };
}

} // namespace

TEST_F(frmMarketingTest, AudienceOptionsFillTheThreeListsTicked)
{
    frmMarketing &w = frmMarketing::instance();
    w.Show();
    w.Opt(1)->click();
    EXPECT_EQ(Rows(w.lstTo), QStringList({"Ann Zed +", "Bob Young +"}));
    EXPECT_EQ(Rows(w.lstEmail), QStringList({" +", " -"}));
    EXPECT_EQ(Rows(w.lstMb), QStringList({" -", " +"}));
    EXPECT_EQ(w.lngRecipientIDs, QList<int>({1, 2}));
    for (int k : {0, 1, 4, 5})
        EXPECT_FALSE(w.DT(k)->isEnabled()) << k;

    w.chkSortSurname->click(); // re-runs the last audience by surname
    EXPECT_EQ(Rows(w.lstTo), QStringList({"Bob Young +", "Ann Zed +"}));

    w.Opt(7)->click();
    EXPECT_EQ(w.lstTo->count(), 0);
    EXPECT_EQ(w.lstMb->count(), 0);
}

TEST_F(frmMarketingTest, BirthdayOptionListsTheMonthPickedInItsList)
{
    exec("UPDATE tblCustomers SET DOB = '1970-03-31' WHERE ID = 1");
    exec("UPDATE tblCustomers SET DOB = '2001-04-01' WHERE ID = 2");
    exec("INSERT INTO tblCustomers (ID, FirstName, LastName, DOB, NoMail) VALUES (4, 'Di', 'Vu', '1988-03-01', 0), "
         "(5, 'Ed', 'Wu', NULL, 0)");
    FixedClock clock(QDateTime(QDate(2026, 5, 31), QTime(10, 0)));
    frmMarketing &w = frmMarketing::instance();
    w.Show();
    EXPECT_EQ(w.cmbBdayMonth->currentText(), "May");
    // The periods run from the day after a month ago to tomorrow.
    for (int k : {0, 4})
        EXPECT_EQ(w.DT(k)->date(), QDate(2026, 5, 1)) << k;
    for (int k : {1, 5})
        EXPECT_EQ(w.DT(k)->date(), QDate(2026, 6, 1)) << k;
    w.cmbBdayMonth->setCurrentIndex(2);
    ASSERT_EQ(w.cmbBdayMonth->currentText(), "March");
    w.Opt(6)->click();
    EXPECT_EQ(Rows(w.lstTo), QStringList({"Ann Zed +", "Di Vu +"}));
    EXPECT_TRUE(w.cmbBdayMonth->isEnabled());

    w.cmbBdayMonth->setCurrentIndex(3); // another month re-runs the option
    EXPECT_EQ(Rows(w.lstTo), QStringList({"Bob Young +"}));
    EXPECT_EQ(w.lngRecipientIDs, QList<int>({2}));
}

TEST_F(frmMarketingTest, PickingATemplateRestoresItsCommas)
{
    exec("DELETE FROM tblLetters");
    exec("INSERT INTO tblLetters (Title, Subject, Content, IsDeleted) VALUES ('Gone', 'Gone', 'x', 1), "
         "('Hello', 'Hello', ?, 0)",
         {EncodeLetterContent("{\\rtf1 Dear <<FirstName>>, welcome\\par }")});
    frmMarketing &w = frmMarketing::instance();
    w.Load();
    ASSERT_EQ(w.cmbType->count(), 1);
    EXPECT_EQ(w.cmbType->itemText(0), "Hello");
    EXPECT_EQ(w.txt->Text().trimmed(), "Dear <<FirstName>>, welcome");
    EXPECT_EQ(w.lblChars->text(), QString::number(w.txt->Text().size()) + " Chars");
    EXPECT_EQ(w.cmbTopPerc->count(), 9);
    EXPECT_EQ(w.cmbTopPerc->currentText(), "50");
}

TEST_F(frmMarketingTest, TemplateButtonsAddEditAndMarkDeletedTheirRows)
{
    exec("DELETE FROM tblLetters");
    exec("INSERT INTO tblLetters (Title, Subject, Content) VALUES ('First', 'First', '{\\rtf1 One\\par }')");
    frmMarketing &w = frmMarketing::instance();
    w.Show();
    w.Opt(1)->click();
    exec("INSERT INTO tblCustomers (ID, FirstName, LastName, NoMail) VALUES (4, 'Di', 'Vu', 0)");

    // New: the editor stores the row itself, without the apostrophe of the title.
    MsgBoxScript script;
    script.onModal("frmMakeMkting", typeAndSave("Mary's offer", "Dear <<FirstName>>, welcome"));
    w.cmdComments(0)->click();
    const QVariant id = scalar("SELECT ID FROM tblLetters WHERE Title = 'Marys offer' AND Subject = 'Marys offer' "
                               "AND COALESCE(IsDeleted, 0) = 0");
    ASSERT_FALSE(id.isNull());
    const QString stored = scalar("SELECT Content FROM tblLetters WHERE ID = ?", {id}).toString();
    EXPECT_TRUE(stored.contains("Dear <<FirstName>>|| welcome")) << qPrintable(stored);
    EXPECT_FALSE(stored.contains(','));
    // The window is set up again: its first template picked, the audience run again.
    EXPECT_EQ(Titles(w.cmbType), QStringList({"First", "Marys offer"}));
    EXPECT_EQ(w.cmbType->currentIndex(), 0);
    EXPECT_EQ(w.txt->Text().trimmed(), "One");
    EXPECT_EQ(w.lstTo->count(), 4 - 1); // Ann, Bob and the new Di; Cy is not to be mailed

    // Edit: the editor gets the letter and the title; the window writes the row, apostrophe kept.
    w.cmbType->setCurrentIndex(1);
    w.cmbType_Click();
    QString offered;
    script.onModal("frmMakeMkting", [&](Form &f) {
        auto &editor = static_cast<frmMakeMkting &>(f);
        offered = editor.txtTitle->text() + " / " + editor.txt->Text().trimmed();
        typeAndSave("Mary's offer", "Hi, there")(f);
    });
    w.cmdComments(1)->click();
    EXPECT_EQ(offered, "Marys offer / Dear <<FirstName>>, welcome");
    EXPECT_EQ(scalar("SELECT Title || '/' || Subject FROM tblLetters WHERE ID = ?", {id}).toString(),
              "Mary's offer/Mary's offer");
    EXPECT_TRUE(scalar("SELECT Content FROM tblLetters WHERE ID = ?", {id}).toString().contains("Hi|| there"));
    EXPECT_EQ(w.cmbType->currentIndex(), 0);

    // Cancelled or closed with the close box: nothing is written.
    for (auto leave : {std::function<void(frmMakeMkting &)>([](frmMakeMkting &e) { e.cmdCancel->click(); }),
                       std::function<void(frmMakeMkting &)>([](frmMakeMkting &e) { e.close(); })}) {
        w.cmbType->setCurrentIndex(1);
        script.onModal("frmMakeMkting", [&](Form &f) {
            auto &editor = static_cast<frmMakeMkting &>(f);
            editor.txtTitle->setText("Changed");
            leave(editor);
        });
        w.cmdComments(1)->click();
        EXPECT_EQ(scalar("SELECT Title FROM tblLetters WHERE ID = ?", {id}).toString(), "Mary's offer");
    }

    // Delete: No keeps the template; Yes marks its row, which stays.
    script.expect("Are you sure you want to permanently delete this letter template?", vbNo)
        .expect("Are you sure you want to permanently delete this letter template?", vbYes);
    w.cmbType->setCurrentIndex(1);
    w.cmdComments(2)->click();
    EXPECT_EQ(Titles(w.cmbType), QStringList({"First", "Mary's offer"}));
    w.cmbType->setCurrentIndex(1);
    w.cmdComments(2)->click();
    EXPECT_EQ(Titles(w.cmbType), QStringList({"First"}));
    EXPECT_EQ(scalar("SELECT IsDeleted FROM tblLetters WHERE ID = ?", {id}).toInt(), 1);
    EXPECT_EQ(script.shown().size(), 2);
}

TEST_F(frmMarketingTest, TemplateButtonsTakeTheSkinsLightColourAndTheUnusedOutputsStayHidden)
{
    gstrSkin = QStringLiteral("Blue");
    frmMarketing &w = frmMarketing::instance();
    w.Show();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ToVbColor(w.cmdComments(i)->palette().color(QPalette::Button)), SkinColToLong("Blue", false)) << i;
    for (const char *name : {"cmdBulkEmail", "cmdWrdOnLetterHead", "cmdPDF"}) {
        auto *b = w.findChild<QPushButton *>(name);
        ASSERT_TRUE(b) << name;
        EXPECT_FALSE(b->isVisible()) << name;
    }
    gstrSkin.clear();
}

TEST_F(frmMarketingTest, EditorRefusesAnEmptyLetterAndAddsKeyWordsAsTheLastLine)
{
    exec("DELETE FROM tblLetters");
    frmMakeMkting &editor = frmMakeMkting::instance();
    editor.Load();
    QStringList words;
    for (int i = 0; i < editor.lstWords->count(); ++i)
        words << editor.lstWords->item(i)->text();
    EXPECT_EQ(words, LetterKeyWordNames());

    MsgBoxScript script;
    script.expect("You must enter a Title and Content.", vbOK);
    editor.txtTitle->setText("Offer");
    editor.cmdOK_Click();
    EXPECT_EQ(scalar("SELECT count(*) FROM tblLetters").toInt(), 0);

    editor.txt->setText("Dear you,\r\nsee you soon");
    editor.txt->setSelStart(3); // the caret plays no part
    editor.lstWords->setCurrentRow(int(words.indexOf("FirstName")));
    editor.lstWords_DblClick();
    EXPECT_EQ(editor.txt->Text().split("\r\n"), QStringList({"Dear you,", "see you soon", " <<FirstName>> "}));
    EXPECT_EQ(editor.lblChars->text(), QString::number(editor.txt->Text().size()) + " Chars");

    // The right button tells the clipboard keys.
    script.expect("To Paste press the  Ctrl + v  key. This is the windows shortcut key for the paste command.  "
                  "Ctrl + c  is the Copy command and Ctrl + x  is the windows command for Cut.",
                  vbOK);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(editor.txt->viewport(), &press);
    EXPECT_EQ(script.pending(), 0);

    // The link hands the letter to the word processor; nothing comes back.
    QList<ShellLaunch> launches;
    const ShellLauncher previous = SetShellLauncher([&](const ShellLaunch &l) {
        launches << l;
        return true;
    });
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(editor.lblUseWord, &click);
    SetShellLauncher(previous);
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].target, inProgramFolder("Word.rtf"));
    EXPECT_TRUE(readProgramFile("Word.rtf").contains("<<FirstName>>"));
}

TEST_F(frmMarketingTest, FindRefusesACustomerWhoseNameIsListed)
{
    frmMarketing &w = frmMarketing::instance();
    w.Show();
    w.Opt(1)->click();
    w.Opt(5)->click(); // Choose keeps the list
    exec("INSERT INTO tblCustomers (ID, FirstName, LastName, NoMail) VALUES (4, 'Ann', 'Zed', 0), (5, 'Di', 'Vu', 0)");
    MsgBoxScript script;
    int picked = 0;
    script.onModal("frmClientList", [&](Form &f) {
        frmMarketing::lngClientID = picked; // the search dialog's pick
        f.Hide();
    });
    script.expect("You already have this customer listed.", vbOK)
        .expect("You already have this customer listed.", vbOK);
    for (int id : {1, 4}) { // the same customer, and another one of the same name
        picked = id;
        w.cmdFind->click();
    }
    EXPECT_EQ(Rows(w.lstTo), QStringList({"Ann Zed +", "Bob Young +"}));
    picked = 5;
    w.cmdFind->click();
    EXPECT_EQ(Rows(w.lstTo).last(), "Di Vu +");
    EXPECT_EQ(w.lngRecipientIDs.last(), 5);
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(frmMarketingTest, AppointmentKeyWordsComeFromTheRowsAppointmentOrTheEarliestOfThePeriod)
{
    exec("INSERT INTO tblEmployees (ID, FirstName, LastName) VALUES (50, 'Rae', 'Lin')");
    // Customer 1: appointment 60 on Monday 10 March at 14:30, 61 and 62 on the 12th (the later
    // one first in the table), 63 before the period; a sale has no start time.
    exec("INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, Type) VALUES "
         "(60, '2025-03-10', '2025-03-10', '14:30:00', '15:00:00', 1), "
         "(62, '2025-03-12', '2025-03-12', '16:00:00', '16:30:00', 1), "
         "(61, '2025-03-12', '2025-03-12', '09:00:00', '09:45:00', 1), "
         "(63, '2025-02-01', '2025-02-01', '08:00:00', '08:30:00', 1), "
         "(64, '2025-03-11', '2025-03-11', NULL, '12:00:00', 2)");
    exec("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (60, 1), (61, 1), (62, 1), (63, 1), (64, 1)");
    exec("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (60, 50), (61, 50), (62, 50), (63, 50)");
    frmMarketing &w = frmMarketing::instance();
    w.Load();
    const QSignalBlocker b0(w.DT(0)), b1(w.DT(1));
    w.DT(0)->setDate(QDate(2025, 3, 11));
    w.DT(1)->setDate(QDate(2025, 3, 31));
    const QString letter = "<<TimeStart>>-<<TimeEnd>> <<AppointmentDate>>";
    EXPECT_EQ(w.AppointmentKeyWords(letter, 1, 60, LetterOutput::PlainText), "2:30 PM-3:00 PM Monday, 10th March 2025");
    EXPECT_EQ(w.AppointmentKeyWords(letter, 1, 0, LetterOutput::PlainText),
              "9:00 AM-9:45 AM Wednesday, 12th March 2025");
    EXPECT_EQ(w.AppointmentKeyWords(letter, 2, 0, LetterOutput::PlainText), "- ");
    EXPECT_EQ(w.AppointmentKeyWords(letter, 2, 60, LetterOutput::PlainText), "- "); // not Bob's appointment
}
