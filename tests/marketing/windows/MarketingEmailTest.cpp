#include "marketing/windows/MarketingDatabaseTest.h"
#include "support/FakeSmtpServer.h"
#include "support/ProgramFolderTest.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/RichTextBox.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/net/HostLookup.h"
#include "platform/registry/Settings.h"
#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/mail/RtfToHtml.h"
#include "quillmark/mail/SmtpSession.h"
#include "quillmark/mail/clsSendMail.h"
#include "quillmark/marketing/LetterKeyWords.h"
#include "quillmark/marketing/MarketingMail.h"
#include "quillmark/marketing/windows/frmBulkEmail.h"
#include "quillmark/marketing/windows/frmMarketing.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

namespace {

class MarketingEmailTest : public MarketingDatabaseTest<ProgramFolderTest>
{
protected:
    void SetUp() override
    {
        MarketingDatabaseTest::SetUp();
        SmtpSession::SetSecondLengthMs(20);
        hosts = std::make_unique<HostTableOverride>(
            QHash<QString, QStringList>{{QStringLiteral("mail.fake.test"), {QStringLiteral("127.0.0.1")}}});
        ASSERT_TRUE(smtp.listen());
        MarketingMail::SetPreparer([this](clsSendMail &m) {
            m.SMTPPort(smtp.port());
            m.ConnectTimeout(50);
            m.MessageTimeout(50);
            m.ConnectRetry(1);
        });
        exec("INSERT INTO tblCustomers (ID, FirstName, LastName, Email, NoMail) VALUES "
             "(1, 'Ann', 'Lee', 'ann@example.com', 0), (2, 'Bob', 'Ray', 'bob@example.com', 0), "
             "(3, 'Cy', 'Tan', NULL, 0)");
        addLetter("{\\rtf1 Dear <<FirstName>> & co\\par }");
        MarketingMail::SaveSender({"mail.fake.test", "shop@example.com", "The Shop"});
    }
    void TearDown() override
    {
        CommDlgOpen::setOpenDialogForTests({});
        MarketingMail::SetPreparer({});
        hosts.reset();
        SmtpSession::SetSecondLengthMs(1000);
        MarketingDatabaseTest::TearDown();
    }
    frmMarketing &window() { return allCustomers(); }
    static QString header(const QByteArray &msg, const QString &name)
    {
        for (const QString &line : QString::fromLatin1(msg).split("\r\n"))
            if (line.startsWith(name + ": "))
                return line.mid(name.size() + 2);
        return {};
    }
    QStringList subjects() const
    {
        QStringList all;
        for (const QByteArray &m : smtp.messages())
            all << header(m, "Subject");
        return all;
    }
    // Confirms the bulk dialog with a quantity and a mode; the server and sender are the saved ones.
    static void confirmBulk(MsgBoxScript &script, const QString &quantity, bool bulkMode)
    {
        script.onModal("frmBulkEmail", [quantity, bulkMode](Form &f) {
            auto &d = static_cast<frmBulkEmail &>(f);
            EXPECT_EQ(d.txtServer->text(), "mail.fake.test");
            EXPECT_EQ(d.txtSubject->text(), "Promo");
            d.txtQty->setText(quantity);
            d.optSend(bulkMode ? 1 : 0)->setChecked(true);
            d.cmdSend->click();
        });
    }

    // Confirms the e-mail assistant as it opens, showing the saved server and sender.
    static void confirmSaved(MsgBoxScript &script)
    {
        script.onModal("frmBulkEmail", [](Form &f) {
            auto &d = static_cast<frmBulkEmail &>(f);
            EXPECT_EQ(d.txtServer->text(), "mail.fake.test");
            EXPECT_EQ(d.txtFrom->text(), "shop@example.com");
            d.cmdSend->click();
        });
    }

    // Confirms the bulk dialog and has the user click one of its buttons (`pick` names it) while
    // the nth message waits for the server's answer to its recipient. The click waits in the
    // window's queue, as a click on a window busy in a send does; `handled` gets the number of
    // messages the server held when the click was handled.
    void clickWhileSending(MsgBoxScript &script, int nth, std::function<QAbstractButton *(frmBulkEmail &)> pick,
                           int &handled)
    {
        actWhileSending(script, nth, [this, pick, &handled](frmBulkEmail &d) {
            QAbstractButton *button = pick(d);
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, &handled] { handled = int(smtp.messages().size()); });
            return [button] { button->click(); };
        });
    }
    // The same for any action of the user: `prepare` gets the confirmed dialog and gives the action,
    // which waits in the windows' queue from the nth message's recipient on.
    void actWhileSending(MsgBoxScript &script, int nth, std::function<std::function<void()>(frmBulkEmail &)> prepare)
    {
        script.onModal("frmBulkEmail", [this, nth, prepare](Form &f) {
            auto &d = static_cast<frmBulkEmail &>(f);
            const std::function<void()> action = prepare(d);
            smtp.setBeforeReply([&d, action, nth, rcpt = 0](const QString &verb) mutable {
                if (verb == "RCPT" && ++rcpt == nth)
                    QMetaObject::invokeMethod(&d, action, Qt::QueuedConnection);
            });
            d.cmdSend->click();
        });
    }
    QStringList recipients() const
    {
        QStringList all;
        for (const QByteArray &m : smtp.messages())
            all << header(m, "To");
        return all;
    }

    std::unique_ptr<HostTableOverride> hosts;
    FakeSmtpServer smtp;
};

} // namespace

TEST_F(MarketingEmailTest, EachRecipientWithAnAddressGetsTheLetterAsHtml)
{
    frmMarketing &w = window();
    MsgBoxScript script;
    script.expect("Email 2 people ?", vbYes).expect("2 Emails sent!", vbOK);
    confirmSaved(script);
    w.cmdSendEmail->click();
    ASSERT_EQ(smtp.messages().size(), 2);
    const QString rtf = w.txt->TextRTF();
    for (int i = 0; i < 2; ++i) {
        const QByteArray msg = smtp.messages().at(i);
        const char *name = i == 0 ? "Ann" : "Bob";
        SCOPED_TRACE(name);
        EXPECT_TRUE(header(msg, "To").contains(i == 0 ? "ann@example.com" : "bob@example.com"));
        EXPECT_EQ(header(msg, "Subject"), "Promo");
        EXPECT_TRUE(msg.contains("Content-Type: text/html;"));
        const QString html = ConvertRtfToHtml(QString(rtf).replace("<<FirstName>>", name), "+CR+I+H");
        ASSERT_TRUE(html.contains(QString("Dear ") + name + " &amp; co"));
        EXPECT_TRUE(msg.contains(html.toUtf8())) << msg.constData();
    }
    EXPECT_TRUE(header(smtp.messages().at(0), "From").contains("shop@example.com"));
}

// The assistant asks for the server and sender when none is saved, and shows a saved wrong one
// so it can be put right; closing it sends nothing.
TEST_F(MarketingEmailTest, TheAssistantTakesTheServerAndSenderBeforeSending)
{
    for (const QString &saved : {QString(), QStringLiteral("wrong.fake.test")}) {
        SCOPED_TRACE(saved.toStdString());
        MarketingMail::SaveSender({saved, saved.isEmpty() ? QString() : QStringLiteral("old@example.com"), {}});
        smtp.clearMessages();
        frmMarketing &w = window();
        w.lstTo->item(1)->setCheckState(Qt::Unchecked);
        for (bool confirm : {false, true}) {
            MsgBoxScript script;
            script.expect("Email 1 people ?", vbYes);
            script.onModal("frmBulkEmail", [confirm, saved](Form &f) {
                auto &d = static_cast<frmBulkEmail &>(f);
                EXPECT_EQ(d.txtServer->text(), saved);
                d.txtServer->setText("mail.fake.test");
                d.txtFrom->setText("shop@example.com");
                if (confirm)
                    d.cmdSend->click();
                else
                    d.Hide();
            });
            if (confirm)
                script.expect("1 Emails sent!", vbOK);
            w.cmdSendEmail->click();
            ASSERT_EQ(smtp.messages().size(), confirm ? 1 : 0);
        }
        EXPECT_TRUE(header(smtp.messages().at(0), "From").contains("shop@example.com"));
    }
}

TEST_F(MarketingEmailTest, ARefusedMessageIsListedAndNotCounted)
{
    smtp.setReply("RCPT", "550 No such user");
    frmMarketing &w = window();
    w.lstTo->item(1)->setCheckState(Qt::Unchecked);
    MsgBoxScript script;
    script.expect("Email 1 people ?", vbYes)
        .expect("Unsuccessful sending emails to these recipients: \r\n\r\nann@example.com\r\n", vbOK)
        .expect("0 Emails sent!", vbOK);
    confirmSaved(script);
    w.cmdSendEmail->click();
    EXPECT_TRUE(smtp.messages().isEmpty());
}

TEST_F(MarketingEmailTest, BulkModeNumbersTheSubjectsOfEachRecipientsCopies)
{
    frmMarketing &w = window();
    MsgBoxScript script;
    script.expect("Email 2 people ?", vbYes);
    confirmBulk(script, "2", true);
    w.SendBulkEmail();
    EXPECT_EQ(subjects(), QStringList({"Promo (Message # 1)", "Promo (Message # 2)", "Promo (Message # 1)",
                                       "Promo (Message # 2)"}));
    EXPECT_TRUE(header(smtp.messages().at(2), "To").contains("Bob Ray"));
    EXPECT_TRUE(smtp.messages().at(0).contains("Dear Ann & co")); // the letter's plain text
    EXPECT_FALSE(frmBulkEmail::isLoaded());
}

TEST_F(MarketingEmailTest, SendHtmlEmailsSendsTheLetterConvertedToHtml)
{
    frmMarketing &w = window();
    w.lstTo->item(1)->setCheckState(Qt::Unchecked);
    MsgBoxScript script;
    script.expect("Email 1 people ?", vbYes);
    script.onModal("frmBulkEmail", [](Form &f) { static_cast<frmBulkEmail &>(f).xmdSendAsHTML->click(); });
    w.SendBulkEmail();
    ASSERT_EQ(smtp.messages().size(), 1);
    const QByteArray msg = smtp.messages().at(0);
    EXPECT_TRUE(msg.contains("Content-Type: text/html;"));
    EXPECT_TRUE(msg.contains("Dear Ann &amp; co")) << msg.constData();
}

TEST_F(MarketingEmailTest, NormalModeKeepsTheSubjectAndAQuantityOfZeroSendsNothing)
{
    frmMarketing &w = window();
    {
        MsgBoxScript script;
        script.expect("Email 2 people ?", vbYes);
        confirmBulk(script, "1", false);
        w.SendBulkEmail();
        EXPECT_EQ(subjects(), QStringList({"Promo", "Promo"}));
    }
    smtp.clearMessages();
    const int connections = smtp.connections();
    for (const QString &quantity : {QString("0"), QString()}) {
        MsgBoxScript script;
        script.expect("Email 2 people ?", vbYes);
        confirmBulk(script, quantity, true);
        w.SendBulkEmail();
        EXPECT_TRUE(smtp.messages().isEmpty()) << qPrintable(quantity);
    }
    EXPECT_EQ(smtp.connections(), connections); // not even connected

    // Closing the dialog without a send button ends the run.
    MsgBoxScript script;
    script.expect("Email 2 people ?", vbYes);
    script.onModal("frmBulkEmail", [](Form &f) { f.Hide(); });
    w.SendBulkEmail();
    EXPECT_TRUE(smtp.messages().isEmpty());
    EXPECT_FALSE(frmBulkEmail::isLoaded());
}

TEST_F(MarketingEmailTest, ABulkSendTheServerRefusesIsToldAndListed)
{
    smtp.setReply("RCPT", "550 No such user");
    frmMarketing &w = window();
    w.lstTo->item(1)->setCheckState(Qt::Unchecked);
    MsgBoxScript script;
    script.expect("Email 1 people ?", vbYes)
        .expect("Your attempt to send mail failed for the following reason(s): \r\n", vbOK)
        .expect("Unsuccessful sending emails to these recipients: \r\n\r\nann@example.com\r\n", vbOK);
    confirmBulk(script, "1", false);
    w.SendBulkEmail();
    EXPECT_TRUE(smtp.messages().isEmpty());
}

TEST_F(MarketingEmailTest, DialogSettingsBrowseAndReset)
{
    QStringList picks = {"/data/a.pdf", "", "/data/b.pdf"};
    CommDlgOpen::setOpenDialogForTests([&picks](const QString &, const QStringList &) { return picks.takeFirst(); });
    frmBulkEmail &d = frmBulkEmail::loaded();
    EXPECT_EQ(QStringList({d.txtServer->text(), d.txtFrom->text(), d.txtFromName->text()}),
              QStringList({"mail.fake.test", "shop@example.com", "The Shop"}));
    for (int i = 0; i < 3; ++i)
        d.cmdBrowse->click();
    EXPECT_EQ(d.txtAttach->text(), "/data/a.pdf;/data/b.pdf"); // the cancelled choice added nothing

    d.txtFromName->setText("Shop Two");
    d.cmdSaveSettings->click();
    EXPECT_EQ(GetSetting("Tovani", "FromName", "0"), "Shop Two");

    // The quantity takes digits only.
    d.txtQty->clear();
    for (const QChar c : QString("2a-5")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(d.txtQty, &press);
    }
    EXPECT_EQ(d.txtQty->text(), "25");

    d.cmdReset->click();
    EXPECT_EQ(d.txtQty->text(), "");
    EXPECT_EQ(d.txtAttach->text(), "");
    EXPECT_EQ(d.txtServer->text(), ""); // the mail object has sent nothing yet
}

TEST_F(MarketingEmailTest, EachBulkRunStartsFromAFreshDialog)
{
    frmMarketing &w = window();
    w.Opt(7)->click(); // an empty audience ends the run with the dialog left open
    {
        MsgBoxScript script;
        script.expect("Email 0 people ?", vbYes);
        script.onModal("frmBulkEmail", [](Form &f) { static_cast<frmBulkEmail &>(f).cmdSend->click(); });
        script.expect("No audience selected.", vbOK);
        w.SendBulkEmail();
    }
    ASSERT_TRUE(frmBulkEmail::isLoaded());

    // Closing the dialog of the next run without a send button sends nothing.
    w.Opt(1)->click();
    MsgBoxScript script;
    script.expect("Email 2 people ?", vbYes);
    QString caption;
    script.onModal("frmBulkEmail", [&caption](Form &f) {
        caption = f.Caption();
        f.Hide();
    });
    w.SendBulkEmail();
    EXPECT_EQ(caption, "Email Assistant (Bulk) - Sending 2 Emails!");
    EXPECT_TRUE(smtp.messages().isEmpty());
}

// A send button pressed while a message waits for the server hides the dialog once that send is
// over, and the run stops at the next recipient with no closing message.
TEST_F(MarketingEmailTest, ASendButtonPressedDuringASendStopsTheRunAtTheNextRecipient)
{
    exec("UPDATE tblCustomers SET Email = 'cy@example.com' WHERE ID = 3");
    const struct
    {
        std::function<QAbstractButton *(frmBulkEmail &)> pick;
        int nth;
    } cases[] = {{[](frmBulkEmail &d) { return d.cmdSend; }, 1}, {[](frmBulkEmail &d) { return d.xmdSendAsHTML; }, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nth);
        smtp.clearMessages();
        frmMarketing &w = window();
        MsgBoxScript script;
        script.expect("Email 3 people ?", vbYes);
        int handled = -1;
        clickWhileSending(script, c.nth, c.pick, handled);
        w.SendBulkEmail();
        smtp.setBeforeReply({});
        EXPECT_EQ(handled, c.nth); // once that send is over, not during it
        const QStringList sent = recipients();
        ASSERT_EQ(sent.size(), c.nth);
        EXPECT_TRUE(sent.first().contains("ann@example.com"));
        EXPECT_FALSE(sent.join(' ').contains("cy@example.com"));
        ASSERT_TRUE(frmBulkEmail::isLoaded());
        EXPECT_FALSE(frmBulkEmail::instance().isVisible());
        EXPECT_EQ(frmBulkEmail::instance().lblProgress->text(), "Send Successful!");
    }
}

// "Exit" pressed during a send, the first or the last, ends the program once that send is over.
TEST_F(MarketingEmailTest, ExitPressedDuringASendEndsTheProgram)
{
    exec("UPDATE tblCustomers SET Email = 'cy@example.com' WHERE ID = 3");
    for (int nth : {1, 3}) {
        SCOPED_TRACE(nth);
        smtp.clearMessages();
        EndProgramCatcher ended;
        {
            MsgBoxScript script;
            script.expect("Email 3 people ?", vbYes);
            int handled = -1;
            clickWhileSending(script, nth, [](frmBulkEmail &d) { return d.cmdExit; }, handled);
            window().SendBulkEmail();
            smtp.setBeforeReply({});
            EXPECT_EQ(handled, nth);
        }
        EXPECT_EQ(ended.count(), 1);
        EXPECT_EQ(smtp.messages().size(), nth);
        EXPECT_FALSE(frmMarketing::isLoaded());
        EXPECT_FALSE(frmBulkEmail::isLoaded());
    }
}

// The marketing window's Cancel pressed during a send closes it once that send is over; the run
// stops there and its dialog goes with the window.
TEST_F(MarketingEmailTest, TheMarketingWindowClosedDuringASendStopsTheRun)
{
    frmMarketing &w = window();
    MsgBoxScript script;
    script.expect("Email 2 people ?", vbYes);
    int handled = -1;
    clickWhileSending(script, 1, [&w](frmBulkEmail &) { return w.cmdCancel; }, handled);
    w.SendBulkEmail();
    smtp.setBeforeReply({});
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(smtp.messages().size(), 1);
    EXPECT_FALSE(frmMarketing::isLoaded());
    EXPECT_FALSE(frmBulkEmail::isLoaded());
}

// What the user does in the marketing window during the first send changes nothing of the run:
// the audience's option ticked again (all rows ticked anew) or the resources chosen (rows of
// resources, whose numbers are those of other customers), the run sends to the recipients its
// question counted. A row unticked meanwhile in the run's own list is still passed over.
TEST_F(MarketingEmailTest, ABulkRunSendsToTheRecipientsItCountedWhateverTheAudienceBecomes)
{
    exec("UPDATE tblCustomers SET Email = 'cy@example.com' WHERE ID = 3");
    // Listed by first name, resource 3 is the third row, as customer 3 is.
    exec("INSERT INTO tblEmployees (ID, FirstName, LastName, Email) VALUES (5, 'Ada', 'Elm', 'ada@example.com'), "
         "(2, 'Dee', 'Ash', 'dee@example.com'), (3, 'Eve', 'Oak', 'eve@example.com')");
    const struct
    {
        const char *name;
        std::function<void(frmMarketing &)> meanwhile;
        QStringList to;
    } cases[] = {
        {"the option ticked again", [](frmMarketing &w) { w.Opt(1)->click(); }, {"ann@example.com", "bob@example.com"}},
        {"the resources chosen", [](frmMarketing &w) { w.Opt(2)->click(); }, {"ann@example.com", "bob@example.com"}},
        {"a row unticked",
         [](frmMarketing &w) { w.lstTo->item(1)->setCheckState(Qt::Unchecked); },
         {"ann@example.com"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        smtp.clearMessages();
        frmMarketing &w = window();
        w.lstTo->item(2)->setCheckState(Qt::Unchecked); // Cy
        MsgBoxScript script;
        script.expect("Email 2 people ?", vbYes);
        actWhileSending(script, 1, [&w, &c](frmBulkEmail &) { return [&w, &c] { c.meanwhile(w); }; });
        w.SendBulkEmail();
        smtp.setBeforeReply({});
        QStringList to;
        for (const QString &header : recipients())
            to << header.section('<', 1).section('>', 0, 0);
        EXPECT_EQ(to, c.to);
        EXPECT_FALSE(frmBulkEmail::isLoaded()) << "the run went to its end";
    }
}
