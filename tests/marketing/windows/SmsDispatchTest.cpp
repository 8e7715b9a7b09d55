#include "marketing/SmsGatewayFixture.h"
#include "marketing/windows/MarketingDatabaseTest.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/windows/frmAuthorise.h"
#include "quillmark/marketing/LetterKeyWords.h"
#include "quillmark/marketing/windows/frmMarketing.h"
#include "quillmark/marketing/windows/frmSMSoptions.h"
#include "quillmark/rules/clsSMSErrs.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

struct Options
{
    bool autoSplitAll = false;
    bool promptLong = false;
    bool deliveryReport = false;
    int appConfirmation = 0;
    int permission = 1; // of the user who authorises the dispatch
};

class SmsDispatchTest : public MarketingDatabaseTest<SmsGatewayTest>
{
protected:
    void SetUp() override
    {
        MarketingDatabaseTest::SetUp();
        addLetter("{\\rtf1 Hi <<FirstName>>\\par }");
        writeUsableSettings();
        storePassword("pw");
    }
    void addCustomer(int id, const QString &first, const QString &last, const QVariant &mobile)
    {
        exec("INSERT INTO tblCustomers (ID, FirstName, LastName, Mobile, NoMail) VALUES (?, ?, ?, ?, 0)",
             {id, first, last, mobile});
    }
    frmMarketing &window() { return allCustomers(); }
    // Answers the sign-in, the connection test and the options as the user would to go on.
    static void goOn(MsgBoxScript &script, Options options = {})
    {
        signIn(script, options.permission);
        script.onModal("frmSMSoptions", [options](Form &f) {
            auto &w = static_cast<frmSMSoptions &>(f);
            w.bAutoSplitAll = options.autoSplitAll;
            w.bPromptLongSMSs = options.promptLong;
            w.bDeliveryReport = options.deliveryReport;
            w.IsAppConfirmation = options.appConfirmation;
            w.sAreaCode = "+61";
            w.Tag = "1";
            w.Hide();
        });
    }
    // The sign-in and the connection test.
    static void signIn(MsgBoxScript &script, int permission = 1)
    {
        script.onModal("frmAuthorise", [permission](Form &w) {
            frmAuthorise::LoginSucceeded = true;
            frmAuthorise::Permission = permission;
            w.Hide();
        });
        script.onModal("frmSMSSettings", [](Form &w) {
            w.Tag = "1";
            w.Hide();
        });
    }
    // The messages of every SEND request: "id number text" per message, one list per request.
    QList<QStringList> sends() const
    {
        QList<QStringList> all;
        for (const auto &request : gw.requestsOf("SEND")) {
            QStringList lines = QString::fromUtf8(request.block).split("\r\n");
            lines.removeFirst(); // MESSAGES
            while (!lines.isEmpty() && (lines.last().isEmpty() || lines.last() == "."))
                lines.removeLast();
            for (QString &line : lines)
                line.replace(" 0 ", " "); // the delay
            all << lines;
        }
        return all;
    }
    QStringList deliveries()
    {
        QStringList rows;
        auto rs = m_db.OpenRecordset("SELECT MsgID, BatchID, CustomerID, ResourceID, IsAppConfirmation, SharedAppID, "
                                     "ErrorCode FROM tblSMSDeliveries ORDER BY MsgID");
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int c = 0; c < 7; ++c)
                cells << rs->value(c).toString();
            rows << cells.join(' ');
        }
        return rows;
    }
    int count(const QString &table) { return m_db.ScalarValue("SELECT Count(*) FROM " + table).toInt(); }
};

} // namespace

TEST_F(SmsDispatchTest, TwoWithAMobileAreSentAndTheOneWithoutIsListed)
{
    addCustomer(1, "Ann", "Lee", QVariant());
    addCustomer(2, "Bob", "Ray", "0411000002");
    addCustomer(3, "Cy", "Tan", "0411000003");
    exec("INSERT INTO tblSMSBatchs (BatchID, LetterID, RealDateTime) VALUES (7, 5, '2026-01-02 10:00:00')");
    exec("INSERT INTO tblSMSDeliveries (MsgID, BatchID, CustomerID, ResourceID, IsAppConfirmation, SharedAppID, "
         "ErrorCode) VALUES (41, 3, 9, 0, 0, 0, 0)");
    frmMarketing &w = window();
    MsgBoxScript script;
    goOn(script);
    script.expect("SMS 2 people ?", vbYes)
        .expect("Please proof read the first SMS message:\r\n\r\nHi Ann", vbYes)
        .expect("2 SMS's sent!\r\nUnsuccessful sending SMS's to these recipients: \r\n\r\nAnn Lee, Mb:\r\n", vbOK);
    w.cmdSendSMS->click();
    EXPECT_EQ(script.shown().at(0).buttons, vbQuestion | vbYesNo);
    EXPECT_EQ(script.shown().at(2).prompt.right(2), "\r\n");

    // The batch takes the next id after the largest batch, even one without deliveries; the
    // messages take theirs after the largest message id and travel under it.
    EXPECT_EQ(sends(), QList<QStringList>({{"42 +61411000002 Hi Bob", "43 +61411000003 Hi Cy"}}));
    EXPECT_EQ(deliveries(), QStringList({"41 3 9 0 0 0 0", "42 8 2 0 0 0 0", "43 8 3 0 0 0 0"}));
    auto rs = m_db.OpenRecordset("SELECT LetterID, DeliveryReports, RealDateTime FROM tblSMSBatchs WHERE BatchID = 8");
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->value(0).toInt(), 5);
    EXPECT_EQ(rs->value(1).toInt(), 0);
    const QDateTime sent = QDateTime::fromString(rs->value(2).toString(), "yyyy-MM-dd HH:mm:ss");
    EXPECT_TRUE(sent.isValid()) << qPrintable(rs->value(2).toString()); // the full time, seconds included
    EXPECT_LE(qAbs(sent.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_FALSE(frmSMSoptions::exists());
}

TEST_F(SmsDispatchTest, AnEditAndReportsUserDispatchesWithTheBatchsDeliveryReportFlagOnEveryMessage)
{
    addCustomer(2, "Bob", "Ray", "0411000002");
    addCustomer(3, "Cy", "Tan", "0411000003");
    frmMarketing &w = window();
    for (const bool report : {true, false}) {
        gw.requests.clear();
        MsgBoxScript script;
        goOn(script, {false, false, report, 0, 2}); // level 2, the lowest that may send
        script.expect("SMS 2 people ?", vbYes).expect("Please proof read", vbYes).expect("2 SMS's sent!", vbOK);
        w.cmdSendSMS->click();
        const auto requests = gw.requestsOf("SEND");
        ASSERT_EQ(requests.size(), 1) << report;
        const QStringList lines = QString::fromUtf8(requests.at(0).block).split("\r\n");
        const QStringList messages = lines.filter(QRegularExpression("^\\d+ \\+61"));
        ASSERT_EQ(messages.size(), 2) << qPrintable(lines.join('|'));
        // Extended lines carry the report flag as their fifth field; plain ones ask for no report.
        EXPECT_EQ(lines.first(), report ? "MESSAGES2.0" : "MESSAGES");
        for (const QString &line : messages)
            EXPECT_EQ(line.section(' ', report ? 4 : 3, report ? 4 : 3), report ? "1" : "Hi") << qPrintable(line);
        const int batch = m_db.ScalarValue("SELECT Max(BatchID) FROM tblSMSBatchs").toInt();
        EXPECT_EQ(m_db.ScalarValue("SELECT DeliveryReports FROM tblSMSBatchs WHERE BatchID = ?", {batch}).toInt(),
                  report ? 1 : 0);
    }
}

TEST_F(SmsDispatchTest, NoAtTheProofReadingLeavesNoRowsAndSendsNothing)
{
    addCustomer(2, "Bob", "Ray", "0411000002");
    frmMarketing &w = window();
    MsgBoxScript script;
    goOn(script);
    script.expect("SMS 1 people ?", vbYes).expect("Please proof read", vbNo);
    w.cmdSendSMS->click();
    EXPECT_EQ(count("tblSMSBatchs"), 0);
    EXPECT_EQ(count("tblSMSDeliveries"), 0);
    EXPECT_TRUE(gw.requestsOf("SEND").isEmpty());
}

TEST_F(SmsDispatchTest, StepsBeforeTheGatewayCanEndTheDispatch)
{
    addCustomer(2, "Bob", "Ray", "0411000002");
    frmMarketing &w = window();
    {
        MsgBoxScript script;
        script.expect("SMS 1 people ?", vbNo);
        w.cmdSendSMS->click();
        EXPECT_TRUE(script.modalsShown().isEmpty());
    }
    for (int permission : {3, 4}) {
        MsgBoxScript script;
        script.expect("SMS 1 people ?", vbYes);
        script.onModal("frmAuthorise", [permission](Form &f) {
            frmAuthorise::LoginSucceeded = true;
            frmAuthorise::Permission = permission;
            f.Hide();
        });
        w.cmdSendSMS->click();
        EXPECT_EQ(script.modalsShown(), QStringList({"frmAuthorise"})) << permission;
    }
    exec("UPDATE tblCustomers SET Mobile = NULL");
    w.Opt(1)->click();
    MsgBoxScript script;
    script.expect("No audience selected.", vbOK);
    w.cmdSendSMS->click();
    EXPECT_TRUE(gw.requests.isEmpty());
    EXPECT_EQ(count("tblSMSBatchs"), 0);
}

TEST_F(SmsDispatchTest, HundredTwentyMessagesGoInGroupsOfFifty)
{
    for (int id = 1; id <= 120; ++id)
        addCustomer(id, QString("P%1").arg(id, 3, 10, QChar('0')), "X", QString("0411%1").arg(id, 6, 10, QChar('0')));
    frmMarketing &w = window();
    MsgBoxScript script;
    goOn(script);
    script.expect("SMS 120 people ?", vbYes).expect("Please proof read", vbYes).expect("120 SMS's sent!", vbOK);
    w.cmdSendSMS->click();
    const auto groups = sends();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups.at(0).size(), 50);
    EXPECT_EQ(groups.at(1).size(), 50);
    EXPECT_EQ(groups.at(2).size(), 20);
    EXPECT_EQ(groups.at(0).first(), "1 +61411000001 Hi P001");
    EXPECT_EQ(groups.at(1).first(), "51 +61411000051 Hi P051");
    EXPECT_EQ(groups.at(2).last(), "120 +61411000120 Hi P120");
    EXPECT_EQ(count("tblSMSDeliveries"), 120);
}

TEST_F(SmsDispatchTest, RefusalsAreListedWithTheirReasonAndNotCountedAsSent)
{
    addCustomer(1, "Ann", "Lee", "0299990000"); // a landline: the library refuses it
    addCustomer(2, "Bob", "Ray", "0411000002");
    addCustomer(3, "Cy", "Tan", "0411000003");
    frmMarketing &w = window();
    // Cy's record goes before the dispatch reads it: he is passed over, not sent Bob's number.
    exec("DELETE FROM tblCustomers WHERE ID = 3");
    const QString refused = clsSMSErrs().GetErrorMessage(Paxtel::cPhoneNumError).trimmed().replace("\r\n", " ");
    ASSERT_FALSE(refused.isEmpty());
    MsgBoxScript script;
    goOn(script);
    script.expect("SMS 3 people ?", vbYes)
        .expect("Please proof read", vbYes)
        .expect("1 SMS's sent!\r\nUnsuccessful sending SMS's to these recipients: \r\n\r\nAnn Lee, Mb:0299990000 - "
                    + refused + "\r\n",
                vbOK);
    w.cmdSendSMS->click();
    EXPECT_EQ(sends(), QList<QStringList>({{"2 +61411000002 Hi Bob"}}));
    // The refused message keeps its row with the library's answer, for the tracking window.
    EXPECT_EQ(deliveries(), QStringList({"1 1 1 0 0 0 " + QString::number(Paxtel::cPhoneNumError), "2 1 2 0 0 0 0"}));

    // A group the gateway refuses is reported as not sent.
    exec("INSERT INTO tblCustomers (ID, FirstName, LastName, Mobile, NoMail) VALUES (3, 'Cy', 'Tan', '0411000003', 0)");
    exec("UPDATE tblCustomers SET Mobile = '0411000001' WHERE ID = 1");
    w.Opt(1)->click();
    gw.queue("SEND", "540");
    const QString credit = clsSMSErrs().GetErrorMessage(Paxtel::cInsufficientCredit).trimmed().replace("\r\n", " ");
    MsgBoxScript again;
    goOn(again);
    again.expect("SMS 3 people ?", vbYes)
        .expect("Please proof read", vbYes)
        .expect("0 SMS's sent!\r\nUnsuccessful sending SMS's to these recipients: \r\n\r\nAnn Lee, Mb:0411000001 - "
                    + credit + "\r\nBob Ray, Mb:0411000002 - " + credit + "\r\nCy Tan, Mb:0411000003 - " + credit
                    + "\r\n",
                vbOK);
    w.cmdSendSMS->click();
}

TEST_F(SmsDispatchTest, LongMessagesAreSplitOrCutAsTheOptionsSay)
{
    addCustomer(2, "Bob", "Ray", "0411000002");
    const QString long161 = QString(161, 'a');
    const QString exact160 = QString(160, 'b');
    struct Case
    {
        QString text;
        Options options;
        int answer; // to the split question; 0 when none is asked
        QStringList sent;
    } cases[] = {
        {long161, {false, true}, vbNo, {"1 +61411000002 " + QString(160, 'a')}},
        {long161, {true, false}, 0, {}},
        {exact160, {false, true}, 0, {"3 +61411000002 " + exact160}},
    };
    frmMarketing &w = window();
    for (const Case &c : cases) {
        gw.requests.clear();
        w.txt->setText(c.text);
        MsgBoxScript script;
        goOn(script, c.options);
        script.expect("SMS 1 people ?", vbYes).expect("Please proof read", vbYes);
        if (c.answer)
            script.expect("This message is greater than 160 characters.", c.answer);
        script.expect("1 SMS's sent!", vbOK);
        w.cmdSendSMS->click();
        const auto groups = sends();
        ASSERT_EQ(groups.size(), 1);
        if (c.sent.isEmpty())
            EXPECT_EQ(groups.at(0).size(), 2) << "split into two parts";
        else
            EXPECT_EQ(groups.at(0), c.sent);
    }
}

TEST_F(SmsDispatchTest, ConfirmationsCarryTheirAppointmentAndResourcesTheirOwnColumn)
{
    addCustomer(2, "Bob", "Ray", "0411000002");
    exec("INSERT INTO tblEmployees (ID, FirstName, LastName, DisplayName, Mobile, Active) VALUES "
         "(6, 'Rex', 'Lord', 'Rex', '0411000006', 1)");
    exec("INSERT INTO tblAppTimes (SharedAppID, RealDate, TimeStamp, Duration, Type) VALUES (77, ?, '14:30:00', "
         "'15:00:00', 1)",
         {QDate::currentDate()});
    exec("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (77, 6)");
    exec("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (77, 2)");
    exec("UPDATE tblLetters SET Content = ? WHERE ID = 5",
         {EncodeLetterContent("{\\rtf1 Hi <<FirstName>> at <<TimeStart>>\\par }")});
    frmMarketing &w = frmMarketing::instance();
    w.Show();
    w.Opt(0)->click();
    ASSERT_EQ(w.lstTo->count(), 1);
    {
        MsgBoxScript script;
        goOn(script, {false, false, true, 1});
        script.expect("SMS 1 people ?", vbYes).expect("Hi Bob at 2:30 PM", vbYes).expect("1 SMS's sent!", vbOK);
        w.cmdSendSMS->click();
    }
    w.Opt(2)->click();
    {
        MsgBoxScript script;
        signIn(script);
        script.expect("SMS 1 people ?", vbYes).expect("Hi Rex at <<TimeStart>>", vbYes).expect("1 SMS's sent!", vbOK);
        script.onModal("frmSMSoptions", [](Form &f) {
            auto &o = static_cast<frmSMSoptions &>(f);
            EXPECT_FALSE(o.chkAppConfirmation->isEnabled()); // only for the appointment audience
            o.sAreaCode = "+61";
            o.Tag = "1";
            o.Hide();
        });
        w.cmdSendSMS->click();
    }
    EXPECT_EQ(deliveries(), QStringList({"1 1 2 0 1 77 0", "2 2 0 6 0 0 0"}));
    EXPECT_EQ(m_db.ScalarValue("SELECT DeliveryReports FROM tblSMSBatchs WHERE BatchID = 1").toInt(), 1);
}

TEST_F(SmsDispatchTest, AMessageWhoseRowCannotBeWrittenIsNotSent)
{
    addCustomer(2, "Bob", "Ray", "0411000002");
    addCustomer(3, "Cy", "Tan", "0411000003");
    exec("CREATE TRIGGER refuseBob BEFORE INSERT ON tblSMSDeliveries WHEN NEW.CustomerID = 2 "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    frmMarketing &w = window();
    MsgBoxScript script;
    goOn(script);
    script.expect("SMS 2 people ?", vbYes)
        .expect("Please proof read", vbYes)
        .expect("", vbOK) // the library's last answer: none
        .expect("1 SMS's sent!\r\nUnsuccessful sending SMS's to these recipients: \r\n\r\nBob Ray, Mb:0411000002\r\n",
                vbOK);
    w.cmdSendSMS->click();
    EXPECT_EQ(sends(), QList<QStringList>({{"1 +61411000003 Hi Cy"}}));
    EXPECT_EQ(deliveries(), QStringList({"1 1 3 0 0 0 0"}));
}

TEST_F(SmsDispatchTest, ALetterThatFillsToNothingIsNotSentWithThePreviousRecipientsText)
{
    exec("UPDATE tblLetters SET Content = ? WHERE ID = 5", {EncodeLetterContent("{\\rtf1 <<FirstName>>\\par }")});
    addCustomer(1, "Ann", "Lee", "0411000001");
    addCustomer(2, "", "Ray", "0411000002");
    frmMarketing &w = window();
    w.chkSortSurname->click(); // Ann Lee first
    MsgBoxScript script;
    goOn(script);
    script.expect("SMS 2 people ?", vbYes)
        .expect("Please proof read the first SMS message:", vbYes)
        .expect("1 SMS's sent!\r\nUnsuccessful sending SMS's to these recipients: \r\n\r\n Ray, Mb:0411000002 - ",
                vbOK);
    w.cmdSendSMS->click();
    const QList<QStringList> sent = sends();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0), QStringList({"1 +61411000001 Ann"}));
}
