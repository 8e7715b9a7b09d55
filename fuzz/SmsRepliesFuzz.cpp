// Feeds arbitrary text to the reader of reply.txt, the SMS replies and delivery reports the SMS
// library appends to. Besides crashes it stops when the lines read, written out again as the file
// keeps them, do not read back the same, or when the sender comparison depends on the order of
// the two numbers.

#include "quillmark/core/SmsReplies.h"

#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QStringList describe(const QList<SmsReplies::ReplyLine> &lines)
{
    QStringList out;
    for (const SmsReplies::ReplyLine &l : lines)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(l.Text).arg(l.MsgID).arg(l.ReportStatus).arg(l.Delay).arg(
                   l.Sender, l.Reply);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<SmsReplies::ReplyLine> lines = SmsReplies::ReadReplyFile(text);
    QStringList kept;
    for (const SmsReplies::ReplyLine &line : lines) {
        kept << line.Text;
        if (line.Text.contains(QStringLiteral("\r\n")) || !text.contains(line.Text) || line.Reply.contains(u'\t')) {
            fprintf(stderr, "a line read wrongly: %s\n", line.Text.toUtf8().constData());
            abort();
        }
        const QString mobile = line.Reply; // any text stands for the customer's number
        if (SmsReplies::SameMobile(line.Sender, mobile) != SmsReplies::SameMobile(mobile, line.Sender)) {
            fprintf(stderr, "sender %s and %s compare one way only\n", line.Sender.toUtf8().constData(),
                    mobile.toUtf8().constData());
            abort();
        }
    }
    const QList<SmsReplies::ReplyLine> again = SmsReplies::ReadReplyFile(kept.join(QStringLiteral("\r\n")));
    if (describe(again) != describe(lines)) {
        fprintf(stderr, "read: %s\nread back: %s\n", describe(lines).join(u'\n').toUtf8().constData(),
                describe(again).join(u'\n').toUtf8().constData());
        abort();
    }
    return 0;
}
