// Taking messages into the queue and emptying it.
#include "paxtel/GatewayText.h"
#include "paxtel/PaxtelError.h"
#include "paxtel/SMS2Private.h"
#include "paxtel/TextRules.h"

namespace Paxtel {

namespace {

constexpr qint32 cQueueLimit = 10000;
constexpr qint32 cMaxMessageLength = 160;
constexpr qint32 cPartDelayStep = 30;  // seconds between the parts of a split text

} // namespace

qint32 SMS2::AddMessage() noexcept
{
    return RunMethod(d->lastStatus, [&]() -> qint32 {
        if (d->queue.Count() >= cQueueLimit)
            return cBatchFull;
        if (IDMode == idUserDefined && (d->messageId < 1 || d->messageId > 999999999))
            return cInvalidMessageId;

        RecipientNumber = TrimSpaces(RecipientNumber);
        if (!RecipientNumber.startsWith(QLatin1Char('+'))) {
            if (RecipientNumber.startsWith(QLatin1Char('0')))
                RecipientNumber = IntlPrefix + RecipientNumber.mid(1);
            else
                RecipientNumber.prepend(IntlPrefix);
        }
        if (!General().IsValidPhoneNum(RecipientNumber, IntlPrefix))
            return cPhoneNumError;

        MessageText = TrimSpaces(MessageText);
        if (MessageText.isEmpty())
            return cEmptyMessage;

        QStringList parts;
        if (MessageText.size() > cMaxMessageLength) {
            if (!AutoSplit)
                return cMessageTooLong;
            if (SplitMessage(MessageText, parts) != 0)
                return cMessageTooLong;
        }

        Message record;
        record.MessageId = IDMode == idDefault ? NextMessageId(d->queue.Count()) : d->messageId;
        record.PhoneNumber = RecipientNumber;
        record.ValidityPeriod = d->validity;
        record.DeliveryReport = d->deliveryReport;
        if (parts.isEmpty()) {
            record.Delay = MessageDelay;
            record.MessageText = MessageText;
            d->queue.Add(record);
        } else {
            for (qsizetype i = 0; i < parts.size(); ++i) {
                record.Delay = qint32(i) * cPartDelayStep + MessageDelay;
                record.MessageText = parts.at(i);
                d->queue.Add(record);
            }
        }
        d->messageId = 0;
        return 0;
    });
}

qint32 SMS2::AddMessageEx(const QString &Number, const QString &MsgText, qint32 Delay, qint32 Id,
                          quint8 Valid, bool Report) noexcept
{
    if (!Number.isEmpty())
        RecipientNumber = Number;
    if (!MsgText.isEmpty())
        MessageText = MsgText;
    if (Delay != -1)
        MessageDelay = Delay;
    if (Id != -1)
        MessageId(Id);
    ValidityPeriod(Valid);
    DeliveryReport(Report);
    return AddMessage();
}

qint32 SMS2::SendMessages() noexcept
{
    return RunMethod(d->lastStatus, [&]() -> qint32 {
        if (d->queue.Count() == 0)
            return cEmptyMessage;
        StartTiming();
        const QString crLf = QStringLiteral("\r\n");
        while (true) {
            QString block = (d->extendedFormat ? QStringLiteral("MESSAGES2.0") : QStringLiteral("MESSAGES")) + crLf;
            const qint32 lines = qMin<qint32>(d->batchSize, d->queue.Count());
            for (qint32 n = 1; n <= lines; ++n) {
                const Message *m = d->queue.Item(n);
                block += QString::number(m->MessageId) + QLatin1Char(' ') + m->PhoneNumber + QLatin1Char(' ')
                    + QString::number(m->Delay) + QLatin1Char(' ');
                if (d->extendedFormat) {
                    block += QString::number(m->ValidityPeriod) + QLatin1Char(' ')
                        + (m->DeliveryReport ? QStringLiteral("1 ") : QStringLiteral("0 "));
                }
                QString text = m->MessageText;
                text.replace(crLf, QStringLiteral("\\r\\n"));
                block += text + crLf;
            }
            block += QStringLiteral(".") + crLf;

            d->credits = -1;
            const QString answer = SendCommand(block, false, true);
            const qint32 status = LeadingInt32(answer);
            if (status == 100) {
                d->lastStatus = QStringLiteral("Message(s) sent.");
            } else if (status == 120) {
                // The batch was accepted even when its credit count cannot be read.
                const std::optional<qint32> count = CreditCount(answer);
                if (count) {
                    d->credits = *count;
                    d->lastStatus = QStringLiteral("Message(s) sent. ") + QString::number(*count)
                        + QStringLiteral(" credit(s) remaining.");
                } else {
                    d->lastStatus = QStringLiteral("Message(s) sent.");
                }
            } else if (status == 510) {
                return cWrongUserPass;
            } else if (status == 520) {
                return cInsufficientDailyCredit;
            } else if (status == 540) {
                return cInsufficientCredit;
            } else {
                return cUnrecognizedError;
            }
            RemoveSentMessages();
            if (d->queue.Count() == 0)
                break;
        }
        StopTiming();
        return 0;
    });
}

void SMS2::ClearMessages() noexcept
{
    RecipientNumber.clear();
    MessageText.clear();
    MessageDelay = 0;
    d->queue.Clear();
}

} // namespace Paxtel
