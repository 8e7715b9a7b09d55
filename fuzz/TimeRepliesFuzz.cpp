// Feeds arbitrary replies of time servers to the clock utility's readers. The first byte chooses
// the protocol: 0 SNTP (then 8 bytes of our request's transmit time, 2 bytes of the round trip in
// milliseconds and the datagram), 1 TIME (the answer's bytes), 2 DAYTIME (the answer's text).
// Besides crashes it stops on an SNTP time that is not the transmit time plus half the round
// trip, on a TIME answer whose time, answered again, does not give the same 4 bytes, and on a
// DAYTIME reading that claims a time it does not hold or that reads back otherwise from the
// answer this PC's own responder gives for it.

#include "chronal/sync/DaytimeReply.h"
#include "chronal/sync/SntpPacket.h"
#include "chronal/sync/TimeResponders.h"
#include "platform/systime/SystemTime.h"

#include <QDateTime>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void sntp(const QByteArray &input)
{
    if (input.size() < 10)
        return;
    quint64 ours = 0;
    for (int i = 0; i < 8; ++i)
        ours = ours << 8 | quint8(input.at(i));
    const qint64 roundTripMs = quint8(input.at(8)) << 8 | quint8(input.at(9));
    const SntpPacket reply(input.mid(10));
    if (!SntpReplyFault(reply, ours).isEmpty())
        return;
    const qint64 ms = SntpServerMSecs(reply.TransmitSeconds(), reply.TransmitFraction(), roundTripMs);
    const qint64 from = NtpSecondsToUnix(reply.TransmitSeconds()) * 1000;
    if (ms < from || ms > from + 1000 + roundTripMs / 2 + 1) {
        fprintf(stderr, "server time %lld from %lld with a round trip of %lld\n", qlonglong(ms), qlonglong(from),
                qlonglong(roundTripMs));
        abort();
    }
    ToSystemTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
}

void time(const QByteArray &input)
{
    if (input.size() != 4)
        return; // the client takes no other length
    const QDateTime server = QDateTime::fromSecsSinceEpoch(NtpSecondsToUnix(TimeAnswerSeconds(input)), Qt::UTC);
    const QByteArray again = TimeResponders::TimeAnswer(ToSystemTime(server));
    if (again != input) {
        fprintf(stderr, "answer %s, answered again %s\n", input.toHex().constData(), again.toHex().constData());
        abort();
    }
}

void daytime(const QByteArray &input)
{
    SYSTEMTIME ours;
    ours.wYear = 2007;
    ours.wMonth = 11;
    ours.wDay = 13;
    ours.wDayOfWeek = 2;
    const DaytimeReading reading = ReadDaytimeAnswer(CleanDaytimeText(QString::fromLatin1(input)), ours);
    if (!reading.Complete || reading.Format == DaytimeFormatCode::Unknown)
        return;
    const QDateTime server = FromSystemTime(reading.ServerTime);
    if (!server.isValid()) {
        fprintf(stderr, "a complete reading without a time: %s\n", input.constData());
        abort();
    }
    if (reading.ServerTime.wYear < 2000 || reading.ServerTime.wYear > 2099)
        return; // the responder's answer has two digits of the year
    // The responder's answer without the Modified Julian day a NIST line starts with.
    const QString answer = QStringLiteral("57340 ") + TimeResponders::DaytimeAnswer(reading.ServerTime, 0);
    const DaytimeReading again = ReadDaytimeAnswer(CleanDaytimeText(answer), ours);
    if (!again.Complete || FromSystemTime(again.ServerTime) != server) {
        fprintf(stderr, "read: %s\nanswered: %s\n", input.constData(), answer.toUtf8().constData());
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0: sntp(input); break;
    case 1: time(input); break;
    default: daytime(input); break;
    }
    return 0;
}
