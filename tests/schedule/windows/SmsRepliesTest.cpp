// The SMS reply import: each line of reply.txt stored once per message id, and an appointment
// confirmation answered "No" by the customer it went to cancelled and taken off the schedule.

#include "MainWindowFixture.h"
#include "marketing/SmsGatewayFixture.h"

#include "quillmark/appointments/windows/frmNote.h"

#include <gtest/gtest.h>

namespace {

const QString kMobile = "0400 111 222";

class SmsRepliesTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        exec("DELETE FROM tblEmployees");
        addResource(1, "Ann", 1);
        addResource(2, "Bob", 2);
        exec("INSERT INTO tblCustomers (ID, FirstName, LastName, Mobile) VALUES (40, 'Cat', 'Reed', ?)", {kMobile});
    }

    // An appointment of today booked for resource 2 then 1, confirmed by SMS `msgID`.
    void confirmed(int app, int msgID, bool confirmation = true)
    {
        if (scalar(QString("SELECT Count(*) FROM tblAppTimes WHERE SharedAppID = %1").arg(app)).toInt() == 0) {
            add().appointment({.id = app,
                               .day = QDate(2026, 1, 7),
                               .start = QTime(10, 0),
                               .finish = QTime(10, 30),
                               .resources = {2, 1},
                               .stamped = false});
        }
        exec("INSERT INTO tblSMSDeliveries (MsgID, BatchID, CustomerID, ResourceID, IsAppConfirmation, SharedAppID, "
             "ErrorCode) VALUES (?, 1, 40, 2, ?, ?, 0)",
             {msgID, confirmation, app});
    }
    void writeReplies(const QStringList &lines)
    {
        writeProgramFile("reply.txt", (lines.join("\r\n") + "\r\n").toUtf8());
    }
    static QString line(int msgID, int status, int delay, const QString &text, const QString &from = kMobile)
    {
        return QString("%1\t%2\t%3\t%4\t%5").arg(msgID).arg(status).arg(delay).arg(from, text);
    }
    QStringList rows(const QString &sql)
    {
        Connection c;
        EXPECT_TRUE(c.Open(gstrConnString));
        QStringList out;
        auto rs = c.OpenRecordset(sql);
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs->FieldCount(); ++i)
                f << rs->text(i);
            out << f.join('|');
        }
        return out;
    }
    QStringList appointments() { return rows("SELECT SharedAppID FROM tblAppTimes ORDER BY SharedAppID"); }
};

TEST_F(SmsRepliesTest, ANoFromTheConfirmedNumberCancelsTheAppointment)
{
    for (int app = 101; app <= 108; ++app)
        confirmed(app, app * 10);
    confirmed(108, 1081);
    confirmed(105, 1051, false);
    exec("UPDATE tblSMSDeliveries SET IsAppConfirmation = 0 WHERE MsgID = 1050");
    exec("INSERT INTO tblSMSReplies (MsgID, ReportStatus, Delay, Reply) VALUES (1020, 1, 0, 'Yes please')");
    writeReplies({
        line(1010, 2, 0, ""),                   // a delivery report first ...
        line(1010, 3, 1, "No thanks"),          // ... then the answer: 101 cancelled
        line(1020, 4, 2, "Nope"),               // the stored "Yes" stays, 102 is still cancelled
        line(1030, 5, 0, " n"),                 // 103 cancelled
        line(1040, 5, 0, "Maybe not"),          // "M": 104 stays
        line(1050, 5, 0, "No"),                 // not a confirmation: 105 stays
        line(1060, 5, 0, "Fine\tNo"),           // text up to the TAB: 106 stays
        line(1070, 5, 0, "No", "0499 999 999"), // another number: 107 stays
        "x1\t1\t1\t\tNo",                       // no message id: skipped
        "", line(40000, 1, 0, "hello"),         // no delivery row: only stored
        line(1080, 5, 0, "NO"),                 // 108 cancelled ...
        line(1081, 5, 0, "no"),                 // ... and found gone by the second answer
    });
    frmMain &w = open();
    w.ImportSMSReplies(inProgramFolder("reply.txt"));

    EXPECT_EQ(
        rows("SELECT MsgID, ReportStatus, Delay, Reply FROM tblSMSReplies ORDER BY MsgID"),
        QStringList({"1010|3|1|No thanks", "1020|4|2|Yes please", "1030|5|0|n", "1040|5|0|Maybe not", "1050|5|0|No",
                     "1060|5|0|Fine", "1070|5|0|No", "1080|5|0|NO", "1081|5|0|no", "40000|1|0|hello"}));
    EXPECT_EQ(
        rows("SELECT SharedAppID, Cancelled, CustID, ResourceID, TextDate FROM tblCancellations "
             "ORDER BY SharedAppID"),
        QStringList({"101|1|40|2|1/7/2026", "102|1|40|2|1/7/2026", "103|1|40|2|1/7/2026", "108|1|40|2|1/7/2026"}));
    EXPECT_EQ(appointments(), QStringList({"104", "105", "106", "107"}));
    EXPECT_FALSE(QFile::exists(inProgramFolder("reply.txt")));
}

TEST_F(SmsRepliesTest, ACancellationClosesTheEditorOpenOnTheAppointment)
{
    confirmed(101, 1010);
    writeReplies({line(1010, 5, 0, "No")});
    frmMain &w = open();
    gblnNewAppointment = false;
    glngSharedAppID = 101;
    gstrAppColumn = "0";
    gstrAppTopCell = "8";
    gstrAppCellSpan = "2";
    frmNote &editor = frmNote::instance();
    editor.lngShareAppID = 101;
    ASSERT_TRUE(editor.MyFormInitialise(*w.GetResources()));
    editor.Show();
    w.ImportSMSReplies(inProgramFolder("reply.txt"));
    EXPECT_TRUE(appointments().isEmpty());
    EXPECT_FALSE(frmNote::isLoaded()) << "a save from the editor would bring the appointment back";
}

TEST_F(SmsRepliesTest, KeepsTheLinesThatCouldNotBeStored)
{
    exec("CREATE TRIGGER refuse BEFORE INSERT ON tblSMSReplies WHEN NEW.MsgID = 9999 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    writeReplies({line(9998, 1, 0, "a"), line(9999, 1, 0, "b"), line(10000, 1, 0, "c")});
    open().ImportSMSReplies(inProgramFolder("reply.txt"));
    EXPECT_EQ(rows("SELECT MsgID FROM tblSMSReplies ORDER BY MsgID"), QStringList({"9998", "10000"}));
    EXPECT_EQ(readProgramFile("reply.txt"), (line(9999, 1, 0, "b") + "\r\n").toUtf8());
}

TEST_F(SmsRepliesTest, AnEmptyFileStaysAndABlankOneGoes)
{
    frmMain &w = open();
    writeProgramFile("reply.txt", "");
    w.ImportSMSReplies(inProgramFolder("reply.txt"));
    EXPECT_TRUE(QFile::exists(inProgramFolder("reply.txt")));
    writeProgramFile("reply.txt", "\r\n  \r\n");
    w.ImportSMSReplies(inProgramFolder("reply.txt"));
    EXPECT_FALSE(QFile::exists(inProgramFolder("reply.txt")));
    EXPECT_TRUE(rows("SELECT MsgID FROM tblSMSReplies").isEmpty());
}

// The whole check: the replies fetched from a loopback gateway through the SMS library.
class SmsReplyCheckTest : public SmsRepliesTest
{
protected:
    void SetUp() override
    {
        SmsRepliesTest::SetUp();
        ASSERT_TRUE(gw.listen());
        ASSERT_TRUE(web.listen());
        for (int n = 1; n <= 3; ++n)
            SaveSetting("Kxt", "Gateway", QString("Server%1").arg(n), gw.host());
        web.files["/data/testonly.txt"] = {"KXT0CONNECTIVITY0OK1\r\n"};
        SaveSetting("Kxt", "Gateway", "WebHost", web.host());
        SaveSetting("Kxt", "Gateway", "PlainHttp", "1");
        const QString folder = programFolder();
        clsSms::SetMaker([folder] {
            auto sms = std::make_unique<Paxtel::SMS2>();
            Paxtel::SMS2TestAccess::state(*sms).libraryFolder = [folder] { return folder; };
            return sms;
        });
        writeProgramFile("sms.txt", "acct\r\n0\r\n0\r\n0\r\n0\r\n\r\n\r\n\r\n\r\n");
        SaveSetting("Tovani", "sms", "0", ProtectSecret("pw"));
    }
    void TearDown() override
    {
        clsSms::SetMaker({});
        SmsRepliesTest::TearDown();
    }

    FakeSmsGateway gw;
    FakeSmsGateway web;
};

TEST_F(SmsReplyCheckTest, FetchesTheRepliesAndCancelsTheAnsweredConfirmation)
{
    confirmed(101, 1010);
    confirmed(102, 1020);
    gw.queue("CHECKREPLY", "150\r\n1010 +61400111222 0 No thanks\r\n1020 2 0\r\n");
    frmMain &w = open();
    w.CheckSMSReplies();
    EXPECT_EQ(gw.requestsOf("CHECKREPLY").size(), 1);
    EXPECT_EQ(rows("SELECT MsgID, ReportStatus, Reply FROM tblSMSReplies ORDER BY MsgID"),
              QStringList({"1010|0|No thanks", "1020|2|"}));
    EXPECT_EQ(appointments(), QStringList{"102"});
    EXPECT_FALSE(QFile::exists(inProgramFolder("reply.txt")));
}

TEST_F(SmsReplyCheckTest, WithoutAnAccountTheFileIsNotLookedAt)
{
    writeProgramFile("sms.txt", "\r\n0\r\n0\r\n0\r\n0\r\n\r\n\r\n\r\n\r\n");
    writeReplies({line(1010, 1, 0, "No")});
    confirmed(101, 1010);
    MsgBoxScript s;
    s.expect("Empty username and/or password is given.", vbOK); // the connection's own report
    open().CheckSMSReplies();
    EXPECT_TRUE(gw.requestsOf("CHECKREPLY").isEmpty());
    EXPECT_TRUE(QFile::exists(inProgramFolder("reply.txt")));
    EXPECT_EQ(appointments(), QStringList{"101"});
}

} // namespace
