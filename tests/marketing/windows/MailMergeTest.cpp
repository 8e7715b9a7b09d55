#include "marketing/windows/MarketingDatabaseTest.h"
#include "support/ProgramFolderTest.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/RichTextBox.h"
#include "platform/interaction/MsgBox.h"
#include "platform/richtext/RtfDocument.h"
#include "platform/shell/Shell.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/marketing/LetterKeyWords.h"
#include "quillmark/marketing/windows/frmMarketing.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

class MailMergeTest : public MarketingDatabaseTest<ProgramFolderTest>
{
protected:
    void SetUp() override
    {
        MarketingDatabaseTest::SetUp();
        exec("INSERT INTO tblCustomers (ID, FirstName, LastName, NoMail) VALUES (1, 'Ann', 'A', 0), "
             "(2, 'Bob', 'B', 0), (3, 'Cy', 'C', 0), (4, 'Dan', 'D', 0)");
        addLetter("{\\rtf1 Dear <<FirstName>>\\par }");
        SetShellLauncher([this](const ShellLaunch &l) {
            opened << l.target;
            return wordProcessor;
        });
    }
    void TearDown() override
    {
        SetShellLauncher({});
        MarketingDatabaseTest::TearDown();
    }
    // Every customer listed; Bob's record deleted afterwards and the last row (Dan) unticked.
    frmMarketing &window()
    {
        frmMarketing &w = allCustomers();
        exec("DELETE FROM tblCustomers WHERE ID = 2");
        w.lstTo->item(3)->setCheckState(Qt::Unchecked);
        return w;
    }
    // The window's letter for one name, without its opening brace and its closing "}" CR LF.
    static QString body(frmMarketing &w, const QString &name)
    {
        QString rtf = w.txt->TextRTF();
        EXPECT_TRUE(rtf.startsWith("{\\rtf1") && rtf.endsWith("}\r\n"));
        return rtf.mid(1).chopped(3).replace("<<FirstName>>", name);
    }

    QStringList opened;
    bool wordProcessor = true;
};

} // namespace

TEST_F(MailMergeTest, WritesTheTickedLettersWithPageBreaksOnlyBetweenThem)
{
    frmMarketing &w = window();
    MsgBoxScript script; // no message
    w.cmdWrd->click();
    const QByteArray expected = ("{" + body(w, "Ann") + " \\page " + body(w, "Cy") + " \\par }\r\n").toLatin1();
    EXPECT_EQ(readProgramFile("MailMerge.rtf"), expected);
    EXPECT_EQ(opened, QStringList({inProgramFolder("MailMerge.rtf")}));

    // The merged text joins the same letters differently.
    EXPECT_EQ(w.GetMailMerge(), "{" + body(w, "Ann") + "**_**" + body(w, "Cy") + "**_**}");
}

TEST_F(MailMergeTest, NamesBeyondAsciiAreWrittenAsRichTextEscapes)
{
    exec("UPDATE tblCustomers SET FirstName = ? WHERE ID = 1", {QString::fromUtf8("Jos\xc3\xa9 \xc5\x81ucja")});
    frmMarketing &w = allCustomers();
    for (int i = 0; i < w.lstTo->count(); ++i)
        if (!w.lstTo->item(i)->text().startsWith("Jos"))
            w.lstTo->item(i)->setCheckState(Qt::Unchecked);
    MsgBoxScript script;
    w.cmdWrd->click();
    const QByteArray file = readProgramFile("MailMerge.rtf");
    EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](char c) { return uchar(c) < 0x80; })) << file.constData();
    EXPECT_EQ(RtfDocument::PlainText(QString::fromLatin1(file)).trimmed(),
              QString::fromUtf8("Dear Jos\xc3\xa9 \xc5\x81ucja"));
}

TEST_F(MailMergeTest, TellsTheUserWhenNoWordProcessorTakesTheDocument)
{
    frmMarketing &w = window();
    wordProcessor = false;
    MsgBoxScript script;
    script.expect("You need Microsoft Word installed.Ln:", vbOK);
    w.cmdWrd->click();
    EXPECT_EQ(script.shown().value(0).buttons, vbInformation);

    w.Opt(7)->click(); // "Reset" empties the list
    MsgBoxScript empty;
    empty.expect("No audience selected.", vbOK);
    w.cmdWrd->click();
}

TEST_F(MailMergeTest, ResourceAppointmentsKeepCustomersOutAndMergeTheResources)
{
    // Resource 2 and customer 2 share an id; only the resource has an appointment in the period.
    exec("INSERT INTO tblEmployees (ID, FirstName, LastName, Active) VALUES (2, 'Rae', 'Lin', 1)");
    const QDate day = QDate::currentDate();
    exec("INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, Type) "
         "VALUES (70, ?, ?, '09:00:00', '09:30:00', 1)",
         {day, day});
    exec("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (70, 2)");
    frmMarketing &w = frmMarketing::instance();
    w.Show();
    w.Opt(8)->click();
    ASSERT_EQ(w.lstTo->count(), 1);
    EXPECT_EQ(w.lstTo->item(0)->text(), "Rae Lin");
    EXPECT_FALSE(w.Opt(5)->isEnabled());
    EXPECT_FALSE(w.cmdFind->isEnabled());

    MsgBoxScript script; // no message
    w.cmdWrd->click();
    EXPECT_EQ(RtfDocument::PlainText(QString::fromLatin1(readProgramFile("MailMerge.rtf"))).trimmed(), "Dear Rae");

    w.Opt(1)->click(); // a customer list may take hand-picked customers again
    EXPECT_TRUE(w.Opt(5)->isEnabled());
    EXPECT_TRUE(w.cmdFind->isEnabled());
}
