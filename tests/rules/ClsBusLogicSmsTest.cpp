#include "RulesTest.h"

#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/rules/clsSMSErrs.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"

#include <gtest/gtest.h>

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString kHeader = QStringLiteral(
    "BatchID\tMsgID\tReportStatus\tDelay\tFirstName\tLastName\tMobile\tReply\tMessage\tRealDateTime\tDeliveryStatus\r\n");
const QString kNone = QStringLiteral("You have not sent any SMS's yet.");

class SmsTrackingTest : public RulesDbTest
{
protected:
    void SetUp() override
    {
        RulesDbTest::SetUp();
        exec(QStringLiteral("DELETE FROM tblSMSDeliveries"));
        exec(QStringLiteral("DELETE FROM tblSMSReplies"));
        exec(QStringLiteral("DELETE FROM tblSMSBatchs"));
        exec(QStringLiteral("INSERT INTO tblCustomers (ID, FirstName, LastName, Mobile) VALUES (10, 'Amy', 'Smith', '0411')"));
        exec(QStringLiteral("INSERT INTO tblCustomers (ID, FirstName, LastName, Mobile) VALUES (11, 'Bob', 'Jones', '0422')"));
        exec(QStringLiteral("INSERT INTO tblEmployees (ID, FirstName, LastName, DisplayName, Mobile, Active, OrderID) "
                            "VALUES (20, 'Rita', 'Room', 'Rita', '0433', 1, 20)"));
        exec(QStringLiteral("INSERT INTO tblLetters (ID, Title, Subject, Content) VALUES (100, 'T', 'S', ?)"),
             {QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hi||  see you\\par\r\nsoon|\\par\r\n}")});
    }

    void batch(int batchId, const QString &when, int letterId = 100)
    {
        exec(QStringLiteral("INSERT INTO tblSMSBatchs (BatchID, LetterID, DateTime, RealDateTime) VALUES (?, ?, '', ?)"),
             {batchId, letterId, when});
    }
    void delivery(int batchId, int msgId, int customerId, int resourceId, const QVariant &errorCode = 0)
    {
        exec(QStringLiteral("INSERT INTO tblSMSDeliveries (MsgID, BatchID, CustomerID, ResourceID, IsAppConfirmation, "
                            "SharedAppID, ErrorCode) VALUES (?, ?, ?, ?, 0, 0, ?)"),
             {msgId, batchId, customerId, resourceId, errorCode});
    }
    void reply(int msgId, int status, int delay, const QVariant &text)
    {
        exec(QStringLiteral("INSERT INTO tblSMSReplies (MsgID, ReportStatus, Delay, Reply) VALUES (?, ?, ?, ?)"),
             {msgId, status, delay, text});
    }

    QString report(int batchNum = 0, const QString &first = QString(), const QString &last = QString())
    {
        return ClsBusLogic().SMSTrackingArrToString(batchNum, first, last);
    }
};

TEST_F(SmsTrackingTest, AnEmptyLogOrABatchWithoutDeliveriesHasNothingToReport)
{
    EXPECT_EQ(report(), kNone);
    batch(1, QStringLiteral("2005-02-14 09:30:00"));
    delivery(1, 501, 10, 0);
    EXPECT_EQ(report(7), kNone);
}

TEST_F(SmsTrackingTest, LinesHoldTheDeliveryItsReplyAddresseeLetterAndStatus)
{
    batch(1, QStringLiteral("2005-02-14 09:30:00"));
    batch(2, QStringLiteral("2005-02-15 14:05:00"));
    delivery(1, 501, 10, 0);
    delivery(1, 502, 0, 20, 1002);
    delivery(2, 601, 11, 0);
    delivery(2, 602, 10, 0);
    reply(501, 1, 30, QStringLiteral("Yes\r\nplease"));
    reply(601, 2, 45, QVariant()); // a delivery report without a reply text

    const QString text = report();
    const QString when1 = QStringLiteral("2/14/2005 9:30:00 AM");
    const QString when2 = QStringLiteral("2/15/2005 2:05:00 PM");
    const QString letter = QStringLiteral("Hi  see yousoon");
    const QString error = clsSMSErrs().GetErrorMessage(1002).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed();
    EXPECT_EQ(error, QStringLiteral("cPhoneNumError Description Invalid mobile phone number supplied."));
    const QStringList lines = {
        QStringLiteral("2\t601\t2\t45\tBob\tJones\t0422\t\t%1\t%2\tSent").arg(letter, when2),
        QStringLiteral("2\t602\t\t\tAmy\tSmith\t0411\t\t%1\t%2\tSent").arg(letter, when2),
        QStringLiteral("1\t501\t1\t30\tAmy\tSmith\t0411\tYesplease\t%1\t%2\tSent").arg(letter, when1),
        QStringLiteral("1\t502\t\t\tRita\tRoom\t0433\t\t%1\t%2\t%3").arg(letter, when1, error),
    };
    EXPECT_EQ(text.toStdString(), (kHeader + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toStdString());

    // One batch, in storage order.
    EXPECT_EQ(report(1), kHeader + lines.mid(2).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST_F(SmsTrackingTest, NameFiltersEmptyTheAddresseeCellsOfOthersButKeepTheirLines)
{
    batch(1, QStringLiteral("2005-02-14 09:30:00"), 999); // no such letter
    delivery(1, 501, 10, 0);
    delivery(1, 502, 11, 0);
    delivery(1, 503, 99, 0); // no such customer
    const QStringList lines = report(0, QString(), QStringLiteral("sm")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], QStringLiteral("1\t501\t\t\tAmy\tSmith\t0411\t\t\t2/14/2005 9:30:00 AM\tSent"));
    EXPECT_EQ(lines[2], QStringLiteral("1\t502\t\t\t\t\t\t\t\t2/14/2005 9:30:00 AM\tSent"));
    EXPECT_EQ(lines[3], QStringLiteral("1\t503\t\t\t\t\t\t\t\t2/14/2005 9:30:00 AM\tSent"));
    // The filters are values, never SQL.
    EXPECT_EQ(report(0, QStringLiteral("' OR 1=1 --"), QString()).split(QStringLiteral("\r\n")).at(1),
              QStringLiteral("1\t501\t\t\t\t\t\t\t\t2/14/2005 9:30:00 AM\tSent"));
}

TEST_F(SmsTrackingTest, NoConnectionGivesAnEmptyText)
{
    clsADOfuncts::setOpenAttemptForTests([](const QString &, Connection &) { return false; });
    clsADOfuncts::setRetryWaitForTests([] {});
    MsgBoxScript script;
    script.expect(QStringLiteral("Another user may be editing"), vbNo);
    const QString text = report();
    clsADOfuncts::setOpenAttemptForTests({});
    clsADOfuncts::setRetryWaitForTests({});
    EXPECT_EQ(text, QString());
}

} // namespace
