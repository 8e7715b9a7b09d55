#pragma once

#include <QByteArray>
#include <QString>

// The 48 bytes of an SNTP message, multi-byte fields most significant byte first:
//   0      leap indicator (2 bits), version (3 bits), mode (3 bits)
//   1      stratum            2  poll            3  precision
//   4-7    root delay         8-11  root dispersion   12-15  reference identifier
//   16-23  reference time     24-31 originate time    32-39  receive time   40-47  transmit time
// A time is an NTP timestamp: whole seconds since 1900-01-01 00:00:00 UTC in the high 32 bits,
// the fraction of a second in units of 2^-32 s in the low 32 bits.
class SntpPacket
{
public:
    static constexpr int Size = 48;

    static constexpr int OriginateOffset = 24;
    static constexpr int ReceiveOffset = 32;
    static constexpr int TransmitOffset = 40;

    static constexpr quint8 ModeClient = 3;
    static constexpr quint8 ModeServer = 4;
    static constexpr quint8 LeapAlarm = 3; // the server's clock is not synchronised

    // 48 zero bytes.
    SntpPacket();
    // The first 48 bytes of `bytes` (zeros where it is shorter).
    explicit SntpPacket(const QByteArray &bytes);

    // A client's request: byte 0 = 0x1B (leap indicator 0, version 3, client) and the transmit
    // time, which the server echoes as its reply's originate time.
    static SntpPacket ClientRequest(quint64 transmitTime);

    const QByteArray &bytes() const { return m_bytes; }

    quint8 LeapIndicator() const { return quint8(m_bytes[0]) >> 6; }
    quint8 Version() const { return (quint8(m_bytes[0]) >> 3) & 7; }
    quint8 Mode() const { return quint8(m_bytes[0]) & 7; }
    quint8 Stratum() const { return quint8(m_bytes[1]); }
    quint64 Timestamp(int offset) const;
    quint64 OriginateTime() const { return Timestamp(OriginateOffset); }
    quint64 TransmitTime() const { return Timestamp(TransmitOffset); }
    // The whole seconds and the fraction of the transmit time.
    quint32 TransmitSeconds() const { return quint32(TransmitTime() >> 32); }
    quint32 TransmitFraction() const { return quint32(TransmitTime()); }

    void setHeader(quint8 leapIndicator, quint8 version, quint8 mode);
    void setByte(int offset, quint8 value) { m_bytes[offset] = char(value); }
    void setWord(int offset, quint32 value);
    void setTimestamp(int offset, quint64 value);

private:
    QByteArray m_bytes;
};

// Milliseconds since 1970-01-01 00:00:00 UTC as an NTP timestamp (seconds wrap in 2036).
quint64 NtpTimestampFromMSecs(qint64 msSinceEpoch);

// The seconds since 1970-01-01 00:00:00 UTC of the whole seconds of an NTP timestamp: a value
// with its top bit set lies between 1968 and 2036, any other one after 7 February 2036, in the
// next era of the 32-bit count.
qint64 NtpSecondsToUnix(quint32 ntpSeconds);

// The seconds since 1900 that a TIME answer (port 37) carries: its first 4 bytes, most significant
// first (zeros where it is shorter). They are read as the whole seconds of an NTP timestamp.
quint32 TimeAnswerSeconds(const QByteArray &answer);

// Why a reply to our request must not set the clock, or empty when it may: it must echo our
// transmit time as its originate time, carry a transmit time, a leap indicator other than 3, a
// stratum from 1 to 15 and the server mode.
QString SntpReplyFault(const SntpPacket &reply, quint64 ourTransmitTime);

// The server's time in milliseconds since 1970 from its transmit time, with half the round trip
// added for the way back: the fraction plus roundTripMs / 2000 is rounded to whole milliseconds,
// a half to the even neighbour, with exact arithmetic.
qint64 SntpServerMSecs(quint32 transmitSeconds, quint32 transmitFraction, qint64 roundTripMs);
