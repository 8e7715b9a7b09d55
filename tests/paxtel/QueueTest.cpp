#include "PaxtelTest.h"

using namespace Paxtel;

using Queue = PaxtelTest;

namespace {

Message makeMessage(qint32 id, const QString &text)
{
    Message m;
    m.MessageId = id;
    m.PhoneNumber = "+61400000000";
    m.Delay = 5;
    m.MessageText = text;
    m.ValidityPeriod = vpOneDay;
    m.DeliveryReport = true;
    return m;
}

// Monday 1 January 2024, 10:00:00 local time.
const QDateTime cMonday10 = QDateTime(QDate(2024, 1, 1), QTime(10, 0, 0));

} // namespace

TEST_F(Queue, MessagesKeepCopiesInOrderAndCheckPositions)
{
    Messages list;
    Message item = makeMessage(7, "first");
    list.Add(item);
    item.MessageText = "changed";
    item.MessageId = 99;
    list.Add(makeMessage(8, "second"));

    ASSERT_EQ(list.Count(), 2);
    const Message *first = list.Item(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->MessageId, 7);
    EXPECT_EQ(first->MessageText, "first");
    EXPECT_EQ(first->PhoneNumber, "+61400000000");
    EXPECT_EQ(first->Delay, 5);
    EXPECT_EQ(first->ValidityPeriod, vpOneDay);
    EXPECT_TRUE(first->DeliveryReport);

    EXPECT_EQ(list.Item(0), nullptr);
    EXPECT_EQ(list.Item(3), nullptr);
    EXPECT_EQ(list.Remove(3), cSubscriptOutOfRange);
    EXPECT_EQ(list.Remove(0), cSubscriptOutOfRange);

    const QList<Message *> all = list.NewEnum();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1]->MessageText, "second");

    EXPECT_EQ(list.Remove(1), 0);
    EXPECT_EQ(list.Item(1)->MessageText, "second");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);

    Replies replies;
    Reply reply;
    reply.MessageId = 12;
    reply.PhoneNumber = " ";
    reply.MessageText = " ";
    reply.ReportStatus = rptDelivered;
    replies.Add(reply);
    reply.ReportStatus = rptFailed;
    ASSERT_EQ(replies.Count(), 1);
    EXPECT_EQ(replies.Item(1)->ReportStatus, rptDelivered);
    EXPECT_EQ(replies.Item(1)->MessageId, 12);
    EXPECT_EQ(replies.Remove(2), cSubscriptOutOfRange);
}

TEST_F(Queue, FindSplitPointCutsAtTheLastBreakCharacter)
{
    const struct { QString text; qint32 limit; qint32 cut; } cases[] = {
        {"abc", 4, 0},                 // limit beyond the text
        {"abc", 0, 0},
        {"ab cd", 5, 3},
        {"ab.cd", 5, 3},
        {"a,b;c!d", 7, 6},
        {"ab\rcd", 5, 3},
        {"ab\ncd", 5, 3},
        {"ab?c:d", 6, 6},              // "?" and ":" do not break: hard cut
        {"abcdef", 4, 4},
        {"ab cdef", 7, 3},
        {"ab cdef gh", 7, 3},          // a break after the limit does not count
    };
    for (const auto &c : cases)
        EXPECT_EQ(SMS2TestAccess::FindSplitPoint(c.text, c.limit), c.cut) << c.text.toStdString() << " " << c.limit;
}

TEST_F(Queue, SplitMessageNumbersItsParts)
{
    QStringList parts;

    const QString blankAt152 = QString(151, 'a') + ' ' + QString(9, 'b');
    ASSERT_EQ(blankAt152.size(), 161);
    ASSERT_EQ(SMS2TestAccess::SplitMessage(blankAt152, parts), 0);
    EXPECT_EQ(parts, QStringList({QString(151, 'a') + " ...(1/2)", "(2/2)" + QString(9, 'b')}));

    ASSERT_EQ(SMS2TestAccess::SplitMessage(QString(400, 'x'), parts), 0);
    EXPECT_EQ(parts, QStringList({QString(152, 'x') + "...(1/3)", "(2/3)" + QString(155, 'x'),
                                  "(3/3)" + QString(93, 'x')}));

    ASSERT_EQ(SMS2TestAccess::SplitMessage(QString(1392, 'x'), parts), 0);
    ASSERT_EQ(parts.size(), 9);
    EXPECT_EQ(parts[0], QString(152, 'x') + "...(1/9)");
    EXPECT_EQ(parts[8], "(9/9)" + QString(155, 'x'));

    EXPECT_EQ(SMS2TestAccess::SplitMessage(QString(1393, 'x'), parts), cMessageTooLong);
    EXPECT_TRUE(parts.isEmpty());

    // A rest of blanks after the last cut makes no part of its own.
    ASSERT_EQ(SMS2TestAccess::SplitMessage(QString(152, 'x') + QString(9, ' '), parts), 0);
    EXPECT_EQ(parts, QStringList({QString(152, 'x') + "...(1/1)"}));
}

TEST_F(Queue, SplitPartsFitOneMessageAndKeepTheWholeText)
{
    QString text;
    while (text.size() < 900)
        text += "Your appointment is confirmed, see you soon! Reply Y or N? Thanks.\r\n";
    QStringList parts;
    ASSERT_EQ(SMS2TestAccess::SplitMessage(text, parts), 0);
    const qsizetype n = parts.size();
    QString joined;
    for (qsizetype k = 1; k <= n; ++k) {
        const QString part = parts[k - 1];
        EXPECT_LE(part.size(), 160) << "part " << k;
        const QString mark = k == 1 ? QString("...(1/%1)").arg(n) : QString("(%1/%2)").arg(k).arg(n);
        if (k == 1) {
            ASSERT_TRUE(part.endsWith(mark));
            joined += part.chopped(mark.size());
        } else {
            ASSERT_TRUE(part.startsWith(mark));
            joined += part.mid(mark.size());
        }
    }
    EXPECT_EQ(joined, text);
}

TEST_F(Queue, NextMessageIdFromWeekdaySecondsAndCounter)
{
    SMS2 sms;
    FakeClock clock{cMonday10};
    clock.attach(sms);

    EXPECT_EQ(SMS2TestAccess::NextMessageId(sms, 0), 236000000);
    EXPECT_EQ(SMS2TestAccess::NextMessageId(sms, 1), 236000001);
    EXPECT_EQ(SMS2TestAccess::NextMessageId(sms, 999), 236000999);
    EXPECT_EQ(clock.waits, 0);

    // The 1001st message wraps the counter; within the same second it waits for the next one.
    EXPECT_EQ(SMS2TestAccess::NextMessageId(sms, 1000), 236001000);
    EXPECT_EQ(clock.waits, 4); // 250 ms steps up to 10:00:01
    EXPECT_EQ(SMS2TestAccess::NextMessageId(sms, 1001), 236001001);

    // Saturday 23:59:59 gives the largest base.
    clock.current = QDateTime(QDate(2024, 1, 6), QTime(23, 59, 59));
    EXPECT_EQ(SMS2TestAccess::NextMessageId(sms, 999), 786399999);
    // Sunday 00:00:00 the smallest.
    clock.current = QDateTime(QDate(2024, 1, 7), QTime(0, 0, 0));
    EXPECT_EQ(SMS2TestAccess::NextMessageId(sms, 0), 100000000);
}

TEST_F(Queue, TwoQueueFillsWithinOneSecondGetDifferentIds)
{
    SMS2 sms;
    FakeClock clock{cMonday10.addMSecs(900)};
    clock.step = 50;
    clock.attach(sms);
    sms.IntlPrefix = "+44";

    ASSERT_EQ(sms.AddMessageEx("07700 900123", "one"), 0);
    ASSERT_EQ(sms.AddMessageEx("07700 900124", "two"), 0);
    const qint32 firstRun = sms.Messages().Item(1)->MessageId;
    EXPECT_EQ(firstRun, 236000000);
    EXPECT_EQ(sms.Messages().Item(2)->MessageId, 236000001);
    sms.ClearMessages();

    ASSERT_EQ(sms.AddMessageEx("07700 900123", "again"), 0);
    EXPECT_EQ(sms.Messages().Item(1)->MessageId, 236001000);
    EXPECT_EQ(clock.current.time(), QTime(10, 0, 1)); // waited just into the next second
    EXPECT_GT(clock.waits, 0);

    // A fill in a later second needs no wait.
    sms.ClearMessages();
    clock.current = clock.current.addSecs(5);
    const int waits = clock.waits;
    ASSERT_EQ(sms.AddMessageEx("07700 900123", "later"), 0);
    EXPECT_EQ(clock.waits, waits);
    EXPECT_EQ(sms.Messages().Item(1)->MessageId, 236006000);
}

TEST_F(Queue, RemoveSentMessagesDropsTheSentBatch)
{
    SMS2 sms;
    sms.RecipientNumber = "+61400000000";
    sms.MessageText = "pending";
    for (int i = 1; i <= 250; ++i)
        sms.Messages().Add(makeMessage(i, QString::number(i)));

    SMS2TestAccess::RemoveSentMessages(sms);
    ASSERT_EQ(sms.Messages().Count(), 150);
    EXPECT_EQ(sms.Messages().Item(1)->MessageId, 101);
    EXPECT_EQ(sms.Messages().Item(150)->MessageId, 250);
    EXPECT_EQ(sms.MessageText, "pending");

    SMS2 small;
    small.MessageText = "pending";
    small.MessageDelay = 9;
    for (int i = 1; i <= 80; ++i)
        small.Messages().Add(makeMessage(i, QString::number(i)));
    SMS2TestAccess::RemoveSentMessages(small);
    EXPECT_EQ(small.Messages().Count(), 0);
    EXPECT_TRUE(small.MessageText.isEmpty()); // the batch that empties the queue clears the inputs
    EXPECT_EQ(small.MessageDelay, 0);

    SMS2 exact; // exactly one batch: the queue and its inputs are cleared
    exact.MaxSend(2);
    exact.MessageText = "pending";
    for (int i = 1; i <= 2; ++i)
        exact.Messages().Add(makeMessage(i, QString::number(i)));
    SMS2TestAccess::RemoveSentMessages(exact);
    EXPECT_EQ(exact.Messages().Count(), 0);
    EXPECT_TRUE(exact.MessageText.isEmpty());

    SMS2 batches;
    batches.MaxSend(2);
    for (int i = 1; i <= 5; ++i)
        batches.Messages().Add(makeMessage(i, QString::number(i)));
    SMS2TestAccess::RemoveSentMessages(batches);
    ASSERT_EQ(batches.Messages().Count(), 3);
    EXPECT_EQ(batches.Messages().Item(1)->MessageId, 3);
}

TEST_F(Queue, AddMessageSplitsNormalisesAndChecks)
{
    SMS2 sms;
    FakeClock clock{cMonday10};
    clock.attach(sms);

    sms.RecipientNumber = " 0400 000 000 ";
    sms.MessageText = QString(160, 'x');
    EXPECT_EQ(sms.AddMessage(), 0);
    EXPECT_EQ(sms.RecipientNumber, "+61400000000");
    ASSERT_EQ(sms.Messages().Count(), 1);
    EXPECT_EQ(sms.Messages().Item(1)->MessageText.size(), 160);

    EXPECT_EQ(sms.AddMessageEx("", QString(161, 'x')), cMessageTooLong);
    EXPECT_EQ(sms.Messages().Count(), 1);

    sms.AutoSplit = true;
    EXPECT_EQ(sms.AddMessageEx("", QString(400, 'y'), 10, -1, vpOneWeek, true), 0);
    ASSERT_EQ(sms.Messages().Count(), 4);
    const qint32 id = sms.Messages().Item(2)->MessageId;
    EXPECT_EQ(id, 236000001);
    const qint32 delays[] = {10, 40, 70};
    for (int i = 0; i < 3; ++i) {
        const Message *part = sms.Messages().Item(2 + i);
        EXPECT_EQ(part->MessageId, id);
        EXPECT_EQ(part->Delay, delays[i]);
        EXPECT_EQ(part->PhoneNumber, "+61400000000");
        EXPECT_EQ(part->ValidityPeriod, vpOneWeek);
        EXPECT_TRUE(part->DeliveryReport);
    }
    EXPECT_EQ(sms.AddMessageEx("", QString(1393, 'z')), cMessageTooLong);
    EXPECT_EQ(sms.Messages().Count(), 4);

    EXPECT_EQ(sms.AddMessageEx("(02) 0000 1111", "hi"), cPhoneNumError);
    EXPECT_EQ(sms.AddMessageEx("0400000000", "   "), cEmptyMessage);
}

TEST_F(Queue, AddMessageWithUserDefinedIds)
{
    SMS2 sms;
    sms.IDMode = idUserDefined;
    for (qint32 bad : {0, -5, 1000000000}) {
        sms.MessageId(bad);
        EXPECT_EQ(sms.AddMessageEx("0400000000", "hi"), cInvalidMessageId) << bad;
    }
    EXPECT_EQ(sms.AddMessageEx("0400000000", "hi", -1, 999999999), 0);
    EXPECT_EQ(sms.Messages().Item(1)->MessageId, 999999999);
    // The id is used up by the queued message.
    EXPECT_EQ(sms.AddMessageEx("0400000000", "again"), cInvalidMessageId);
}

TEST_F(Queue, AddMessageRefusesAFullQueue)
{
    SMS2 sms;
    for (int i = 0; i < 10000; ++i)
        sms.Messages().Add(makeMessage(i, "x"));
    EXPECT_EQ(sms.AddMessageEx("0400000000", "one more"), cBatchFull);
    EXPECT_EQ(sms.Messages().Count(), 10000);
}
