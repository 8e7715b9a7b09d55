// The outgoing queue: splitting a long text into numbered parts, message ids, and dropping a sent
// batch from the front of the queue.
#include "paxtel/SMS2Private.h"
#include "paxtel/TextRules.h"

namespace Paxtel {

namespace {

constexpr qint32 cFirstPartLimit = 152;  // leaves room for "...(1/N)"
constexpr qint32 cLaterPartLimit = 155;  // leaves room for "(k/N)"
constexpr qint32 cMaxParts = 9;

bool isBreak(QChar c)
{
    switch (c.unicode()) {
    case ' ': case '.': case ',': case ';': case '!': case '\r': case '\n':
        return true;
    default:
        return false;
    }
}

} // namespace

qint32 SMS2::FindSplitPoint(const QString &text, qint32 limit)
{
    if (limit > text.size() || limit < 1)
        return 0;
    for (qint32 position = limit; position >= 1; --position) {
        if (isBreak(text.at(position - 1)))
            return position;
    }
    return limit;
}

qint32 SMS2::SplitMessage(const QString &text, QStringList &parts)
{
    QStringList found;
    QString rest = text;
    qint32 cut = FindSplitPoint(rest, cFirstPartLimit);
    while (cut != 0) {
        found.append(rest.left(cut));
        rest.remove(0, cut);
        cut = FindSplitPoint(rest, cLaterPartLimit);
    }
    if (!IsBlank(rest))
        found.append(rest);

    const qsizetype n = found.size();
    if (n > cMaxParts) {
        parts.clear();
        return cMessageTooLong;
    }
    for (qsizetype k = 1; k <= n; ++k) {
        if (k == 1)
            found[0] += QStringLiteral("...(1/%1)").arg(n);
        else
            found[k - 1].prepend(QStringLiteral("(%1/%2)").arg(k).arg(n));
    }
    parts = found;
    return 0;
}

qint32 SMS2::NextMessageId(qint32 count)
{
    QDateTime when = d->now();
    auto baseOf = [](const QDateTime &t) {
        // Weekday 1 for Sunday to 7 for Saturday, then the seconds since local midnight.
        const qint32 weekday = t.date().dayOfWeek() % 7 + 1;
        return weekday * 100000 + t.time().msecsSinceStartOfDay() / 1000;
    };
    const qint32 counter = count % 1000;
    qint32 base = baseOf(when);
    if (counter == 0 && base == d->latestIdBase) {
        // A new run of ids within the same second would repeat the previous run's ids.
        const qint64 second = when.toSecsSinceEpoch();
        do {
            d->yieldWhileWaiting();
            when = d->now();
        } while (when.toSecsSinceEpoch() <= second);
        base = baseOf(when);
    }
    d->latestIdBase = base;
    return base * 1000 + counter;
}

void SMS2::RemoveSentMessages()
{
    const qint32 batch = d->batchSize;
    if (d->queue.Count() <= batch) {
        ClearMessages();
        return;
    }
    for (qint32 position = batch; position >= 1; --position)
        d->queue.Remove(position);
}

} // namespace Paxtel
