#include "chronal/sync/SntpPacket.h"

#include "platform/vb/Int128.h"

namespace {

// The seconds from 1900-01-01 to 1970-01-01.
constexpr qint64 kSecondsFrom1900To1970 = 2208988800LL;
constexpr qint64 kEraSeconds = 4294967296LL;

} // namespace

SntpPacket::SntpPacket()
    : m_bytes(Size, '\0')
{
}

SntpPacket::SntpPacket(const QByteArray &bytes)
    : m_bytes(bytes.left(Size))
{
    if (m_bytes.size() < Size)
        m_bytes.append(QByteArray(Size - m_bytes.size(), '\0'));
}

SntpPacket SntpPacket::ClientRequest(quint64 transmitTime)
{
    SntpPacket packet;
    packet.setByte(0, 0x1B);
    packet.setTimestamp(TransmitOffset, transmitTime);
    return packet;
}

quint64 SntpPacket::Timestamp(int offset) const
{
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | quint8(m_bytes[offset + i]);
    return value;
}

void SntpPacket::setHeader(quint8 leapIndicator, quint8 version, quint8 mode)
{
    setByte(0, quint8((leapIndicator & 3) << 6 | (version & 7) << 3 | (mode & 7)));
}

void SntpPacket::setWord(int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        m_bytes[offset + i] = char(value >> (24 - 8 * i));
}

void SntpPacket::setTimestamp(int offset, quint64 value)
{
    setWord(offset, quint32(value >> 32));
    setWord(offset + 4, quint32(value));
}

quint64 NtpTimestampFromMSecs(qint64 msSinceEpoch)
{
    const qint64 seconds = msSinceEpoch / 1000 + (msSinceEpoch % 1000 < 0 ? -1 : 0);
    const qint64 ms = msSinceEpoch - seconds * 1000;
    const quint32 ntpSeconds = quint32(quint64(seconds + kSecondsFrom1900To1970) % quint64(kEraSeconds));
    const quint32 fraction = quint32((quint64(ms) << 32) / 1000);
    return quint64(ntpSeconds) << 32 | fraction;
}

qint64 NtpSecondsToUnix(quint32 ntpSeconds)
{
    const qint64 seconds = qint64(ntpSeconds) - kSecondsFrom1900To1970;
    return (ntpSeconds & 0x80000000u) ? seconds : seconds + kEraSeconds;
}

quint32 TimeAnswerSeconds(const QByteArray &answer)
{
    quint32 seconds = 0;
    for (int i = 0; i < 4; ++i)
        seconds = seconds << 8 | (i < answer.size() ? quint8(answer.at(i)) : 0u);
    return seconds;
}

QString SntpReplyFault(const SntpPacket &reply, quint64 ourTransmitTime)
{
    if (reply.OriginateTime() != ourTransmitTime)
        return QStringLiteral("its originate time is not the transmit time of our request");
    if (reply.TransmitTime() == 0)
        return QStringLiteral("it carries no transmit time");
    if (reply.LeapIndicator() == SntpPacket::LeapAlarm)
        return QStringLiteral("the server's clock is not synchronised");
    if (reply.Stratum() < 1 || reply.Stratum() > 15)
        return QStringLiteral("stratum %1 is outside 1 to 15").arg(reply.Stratum());
    if (reply.Mode() != SntpPacket::ModeServer)
        return QStringLiteral("mode %1 is not a server's reply").arg(reply.Mode());
    return QString();
}

qint64 SntpServerMSecs(quint32 transmitSeconds, quint32 transmitFraction, qint64 roundTripMs)
{
    // fraction in ms = F * 1000 / 2^32 + roundTrip / 2 = (F * 2000 + roundTrip * 2^32) / 2^33
    const Int128 numerator = Int128(transmitFraction) * 2000 + Int128(roundTripMs) * kEraSeconds;
    const Int128 denominator = Int128(kEraSeconds) * 2;
    Int128 ms = numerator / denominator;
    const Int128 rest = numerator - ms * denominator;
    if (rest * 2 > denominator || (rest * 2 == denominator && (ms & 1)))
        ++ms;
    return NtpSecondsToUnix(transmitSeconds) * 1000 + qint64(ms);
}
