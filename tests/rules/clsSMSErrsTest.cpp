#include "quillmark/rules/clsSMSErrs.h"

#include <QStringList>

#include <gtest/gtest.h>

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

TEST(clsSMSErrsTest, KnownCodesGiveTheirLinesEachEndedByCrLf)
{
    const struct
    {
        int code;
        QStringList lines;
    } cases[] = {
        {1000, {"cSMSServerNotFound", "Not connected to SMS gateway. Please connect using", "SMSConnect method."}},
        {1001, {"cLoginError", "Description", "Empty username and/or password is given."}},
        {1002, {"cPhoneNumError", "Description", "Invalid mobile phone number supplied."}},
        {1003, {"cEmptyMessage", "Description", "Cannot send an empty message."}},
        {1004, {"cMessageTooLong", "Description", "Message is longer than 160 characters."}},
        {1005, {"cDuplicateNumber", "Description", "Duplicate phone number is found in the batch."}},
        {1006,
         {"cNoNewPassword", "Description", "No new password is provided. Please specify a new password",
          "of 6 or more characters."}},
        {1007, {"cNoSenderName", "Description", "No longer used."}},
        {1008,
         {"cInvalidMessageId", "Description", "Invalid Message Id. Please specify a number between 1 to",
          "999,999,999."}},
        {1009,
         {"cNoReplyFile", "Description", "No reply filename supplied. Please specify a valid filename in",
          "which to put replies."}},
        {1010,
         {"cBatchFull", "Description", "You have reached the maximum limit of messages in the",
          "batch before sending. Please send all the messages before", "proceeding."}},
        {1011,
         {"cCheckReplyDenied", "Description", "You have reached the minimum time limit of checking for",
          "replies. Please try again later."}},
        {2000,
         {"cLibraryNotFound", "Description", "Required library file is either not found or not properly",
          "registered."}},
        {2001,
         {"cInetError", "Description", "Failed to send through to the Internet. Please check your",
          "Internet connection."}},
        {2002,
         {"cInvalidResponse", "Description", "Invalid response received from HTTP transfer. Please check",
          "your firewall/proxy settings."}},
        {2003,
         {"cSendTimeOut", "Description", "Timed out while trying to send. Please check your Internet",
          "connection and firewall/proxy settings."}},
        {2004, {"cServerDown", "Description", "All Kestrix SMS gateways are unreachable. Please", "contact Kestrix."}},
        {2005,
         {"cNoInternet", "Description", "There is no Internet connection at present. Please check your",
          "Internet connection."}},
        {3000, {"cWrongUserPass", "Description", "Wrong user name and/or password given."}},
        {3001,
         {"cInsufficientDailyCredit", "Description", "Insufficient daily credit to send the message. Please contact",
          "Kestrix to increase your daily credit limit."}},
        {3002,
         {"cInsufficientCredit", "Description", "Insufficient credit to send the message. Please contact",
          "Kestrix to top up your credit."}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(clsSMSErrs().GetErrorMessage(c.code), c.lines.join("\r\n") + "\r\n") << c.code;
}

TEST(clsSMSErrsTest, UnknownCodesGiveAnEmptyText)
{
    for (int code : {0, -1, 1012, 2006, 3003, 9999})
        EXPECT_EQ(clsSMSErrs().GetErrorMessage(code), QString()) << code;
}

} // namespace
