// Fetching replies and delivery reports, acknowledging them, and the reply file "reply.txt".
#include "paxtel/GatewayText.h"
#include "paxtel/PaxtelError.h"
#include "paxtel/SMS2Private.h"
#include "paxtel/TextRules.h"

#include "platform/files/TextFile.h"

namespace Paxtel {

namespace {

const QString cCrLf = QStringLiteral("\r\n");

// Reads one item line into `record`; false when the line is no item or is skipped.
bool ParseItemLine(const QString &line, Reply &record, bool &itemFound)
{
    if (IsBlank(line) || LeadingNumber(line) == 150.0)
        return false;
    const qsizetype first = line.indexOf(QLatin1Char(' '));
    if (first < 1)
        return false;
    itemFound = true;
    record = Reply();
    record.MessageId = FieldInt32(line.left(first));
    const qsizetype second = line.indexOf(QLatin1Char(' '), first + 1);
    const qsizetype third = second < 0 ? -1 : line.indexOf(QLatin1Char(' '), second + 1);
    if (second >= 0 && third >= 0) {
        record.PhoneNumber = line.mid(first + 1, second - first - 1);
        record.Delay = FieldInt32(line.mid(second + 1, third - second - 1));
        record.ReportStatus = rptNone;
        record.MessageText = line.mid(third + 1);
        if (record.MessageText.isEmpty())
            record.MessageText = QStringLiteral(" ");
        return true;
    }
    const QChar status = first + 1 < line.size() ? line.at(first + 1) : QChar();
    if (status != QLatin1Char('1') && status != QLatin1Char('2') && status != QLatin1Char('3'))
        return false;
    if (second < 0)
        Raise(cTypeMismatch, QStringLiteral("Type mismatch"));
    record.PhoneNumber = QStringLiteral(" ");
    record.MessageText = QStringLiteral(" ");
    record.Delay = FieldInt32(line.mid(second + 1));
    record.ReportStatus = MessageStatus(status.unicode() - '0');
    return true;
}

void AppendReplies(const QString &path, const Paxtel::Replies &replies)
{
    QString text;
    for (const Reply *r : replies.NewEnum()) {
        text += QString::number(r->MessageId) + QLatin1Char('\t') + QString::number(qint32(r->ReportStatus))
            + QLatin1Char('\t') + QString::number(r->Delay) + QLatin1Char('\t') + r->PhoneNumber
            + QLatin1Char('\t') + r->MessageText + cCrLf;
    }
    FileError error;
    if (!WriteTextFile(path, text, true, &error))
        Raise(error.number ? error.number : cFileAccessError, error.description);
}

} // namespace

qint32 SMS2::CheckReply() noexcept
{
    return RunMethod(d->lastStatus, [&] { return RunReplyCheck(nullptr); });
}

qint32 SMS2::CheckReplyEx() noexcept
{
    return RunMethod(d->lastStatus, [&]() -> qint32 {
        if (IsBlank(ReplyFile))
            return cNoReplyFile;
        const QString file = ReplyFile;
        return RunReplyCheck(&file);
    });
}

// The reply check; with `replyFile` the items are appended to that file before the gateway is
// told they arrived, so that no acknowledged item can be lost to the file.
qint32 SMS2::RunReplyCheck(const QString *replyFile)
{
    ReplyFound = false;
    d->replies.Clear();
    if (!IsReplyCheckAllowed())
        return cCheckReplyDenied;
    StartTiming();
    const QString check = QStringLiteral("CHECKREPLY2.0") + cCrLf + QStringLiteral(".") + cCrLf;
    const QString answer = SendCommand(check, IsServerListStale(), false);
    const qint32 status = LeadingInt32(answer);
    if (status == 100) {
        d->lastStatus = QStringLiteral("No reply messages found.");
        if (replyFile)
            AppendReplies(*replyFile, d->replies);
    } else if (status == 150) {
        for (const QString &line : answer.split(cCrLf)) {
            Reply record;
            if (ParseItemLine(line, record, ReplyFound))
                d->replies.Add(record);
        }
        d->lastStatus = ReplyFound ? QStringLiteral("Reply message(s) found.")
                                   : QStringLiteral("No reply messages found.");
        if (replyFile)
            AppendReplies(*replyFile, d->replies);
        const QString receipt = QStringLiteral("CONFIRM_RECEIVED") + cCrLf + QStringLiteral(".") + cCrLf;
        SendCommand(receipt, IsServerListStale(), false);
    } else if (status == 510) {
        return cWrongUserPass;
    } else {
        return cUnrecognizedError;
    }
    StopTiming();
    SaveLastCheckTime(d->now());
    return 0;
}

} // namespace Paxtel
