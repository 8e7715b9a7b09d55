#include "quillmark/rules/clsSMSErrs.h"

#include <gtest/gtest.h>

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

TEST(clsSMSErrsTest, KnownCodesGiveTheirLinesEachEndedByCrLf)
{
    clsSMSErrs errs;
    EXPECT_EQ(errs.GetErrorMessage(1000),
              QStringLiteral("cSMSServerNotFound\r\nNot connected to SMS gateway. Please connect using\r\n"
                             "SMSConnect method.\r\n"));
    EXPECT_EQ(errs.GetErrorMessage(1010),
              QStringLiteral("cBatchFull\r\nDescription\r\nYou have reached the maximum limit of messages in the\r\n"
                             "batch before sending. Please send all the messages before\r\nproceeding.\r\n"));
    EXPECT_EQ(errs.GetErrorMessage(1005),
              QStringLiteral("cDuplicateNumber\r\nDescription\r\nDuplicate phone number is found in the batch.\r\n"));
    EXPECT_EQ(errs.GetErrorMessage(3002),
              QStringLiteral("cInsufficientCredit\r\nDescription\r\nInsufficient credit to send the message. Please "
                             "contact\r\nKestrix to top up your credit.\r\n"));
    for (int code : {1001, 1002, 1003, 1004, 1006, 1007, 1008, 1009, 1011, 2000, 2001, 2002, 2003, 2004, 2005, 3000,
                     3001})
        EXPECT_TRUE(errs.GetErrorMessage(code).startsWith(QLatin1Char('c'))) << code;
}

TEST(clsSMSErrsTest, UnknownCodesGiveAnEmptyText)
{
    for (int code : {0, -1, 1012, 2006, 3003, 9999})
        EXPECT_EQ(clsSMSErrs().GetErrorMessage(code), QString()) << code;
}

} // namespace
