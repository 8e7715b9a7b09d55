#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>

#include <optional>

class Connection;

// The counts of the SMS summary, per distinct send time of tblSMSBatchs.RealDateTime from the
// start of `from` to the start of `to` (sends made on `to` itself fall outside), in ascending
// send time. nullopt when the tables cannot be read.
class SmsSummary
{
public:
    struct Sent
    {
        QDateTime DateSent;
        int SMSTotal = 0;   // delivery rows of the batches sent at that time
        int SMSReplies = 0; // of them, the messages with a row in tblSMSReplies
    };
    static std::optional<QList<Sent>> SentPerSendTime(Connection &cn, const QDate &from, const QDate &to);

    struct Reports
    {
        QDateTime DateSent;
        int DeliveryReportCount = 0; // delivery rows of the batches at that time that asked for reports
    };
    // Only the send times with a batch that asked for delivery reports.
    static std::optional<QList<Reports>> DeliveryReportsPerSendTime(Connection &cn, const QDate &from, const QDate &to);
};
