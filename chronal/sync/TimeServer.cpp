#include "chronal/sync/TimeServer.h"

#include "platform/net/HostLookup.h"
#include "platform/vb/Vb.h"

#include <QStringList>

namespace {

// The fields of a line, taken one at a time by number.
class FieldReader
{
public:
    explicit FieldReader(const QStringList &fields) : m_fields(fields) {}

    const QString &field(int index) const
    {
        if (index >= m_fields.size())
            throw VbError(vbErrSubscriptOutOfRange);
        return m_fields.at(index);
    }
    QString text(int index) const { return field(index); }
    bool boolean(int index) const
    {
        const QString &f = field(index);
        if (f.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (f.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        if (!IsNumeric(f))
            throw VbError(vbErrTypeMismatch);
        return CDbl(f) != 0;
    }
    // The number, or -1 when the field is not numeric.
    qint32 numberOrMinusOne(int index) const
    {
        const QString &f = field(index);
        return IsNumeric(f) ? CLng(f) : -1;
    }
    qint32 number(int index) const { return CLng(field(index)); }

private:
    const QStringList &m_fields;
};

QString BoolField(bool v)
{
    return v ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace

TimeServer::TimeServer() = default;
TimeServer::~TimeServer() = default;

::TimeZone &TimeServer::TimeZone()
{
    if (!m_timeZone)
        m_timeZone = std::make_unique<::TimeZone>();
    return *m_timeZone;
}

void TimeServer::setTimeZone(std::unique_ptr<::TimeZone> zone)
{
    m_timeZone = std::move(zone);
}

bool TimeServer::Equals(const TimeServer &other) const
{
    return m_hostName.compare(other.m_hostName, Qt::CaseInsensitive) == 0;
}

QString TimeServer::IpAddr() const
{
    return FirstHostIPv4(m_hostName);
}

QString TimeServer::FieldSeparator(qint32 SerialFormat)
{
    switch (SerialFormat) {
    case 1: return QStringLiteral(",");
    case 3: return QString();
    default: return QStringLiteral("\t");
    }
}

void TimeServer::setSerialize(qint32 SerialFormat, const QString &SerialJob)
{
    if (SerialJob.isEmpty())
        throw VbError(ErrEmptySerialJob);
    const QString separator = FieldSeparator(SerialFormat);
    const QStringList fields = separator.isEmpty() ? QStringList{SerialJob} : SerialJob.split(separator);
    const QString &version = fields.at(0);
    if (!IsNumeric(version))
        throw VbError(ErrBadLayoutVersion);
    const double layout = CDbl(version);
    if (layout != 0 && layout != 1)
        throw VbError(ErrBadLayoutVersion);

    const FieldReader in(fields);
    if (layout == 1) {
        m_enabled = in.boolean(1);
        m_country = in.text(2);
        m_state = in.text(3);
        m_city = in.text(4);
        m_hostName = in.text(5);
        m_location = in.text(7);
        m_coords = in.text(8);
        m_serviceArea = in.text(9);
        m_policy = in.text(10);
        m_syncProto = in.text(12);
        m_syncHardware = in.text(13);
        m_serverOpSys = in.text(14);
        m_serverHardware = in.text(15);
        m_contact = in.text(11);
        m_tag = in.text(16);
        m_sntpSupported = in.boolean(21);
        m_stratum = in.numberOrMinusOne(6);
        m_timeSupported = in.boolean(27);
        m_daytimeSupported = in.boolean(31);
        m_daytimeFormat = in.number(32);
        m_roundTrip = in.numberOrMinusOne(37);
        return;
    }
    m_enabled = in.boolean(1);
    m_country = in.text(3);
    m_state = in.text(4);
    m_hostName = in.text(5);
    m_location = in.text(6);
    m_coords = in.text(7);
    m_serviceArea = in.text(8);
    m_policy = in.text(9);
    m_syncProto = in.text(10);
    m_serverHardware = in.text(11);
    m_contact = in.text(12);
    m_tag = in.text(13);
    m_sntpSupported = in.boolean(18);
    m_stratum = in.numberOrMinusOne(19);
    m_timeSupported = in.boolean(25);
    m_daytimeSupported = in.boolean(29);
    m_daytimeFormat = in.number(30);
    m_roundTrip = in.numberOrMinusOne(35);
}

QString TimeServer::Serialize(qint32 SerialFormat) const
{
    QStringList f(43);
    f[0] = QStringLiteral("1");
    f[1] = BoolField(m_enabled);
    f[2] = m_country;
    f[3] = m_state;
    f[4] = m_city;
    f[5] = m_hostName;
    f[6] = QString::number(m_stratum);
    f[7] = m_location;
    f[8] = m_coords;
    f[9] = m_serviceArea;
    f[10] = m_policy;
    f[11] = m_contact;
    f[12] = m_syncProto;
    f[13] = m_syncHardware;
    f[14] = m_serverOpSys;
    f[15] = m_serverHardware;
    f[16] = m_tag;
    f[21] = BoolField(m_sntpSupported);
    f[27] = BoolField(m_timeSupported);
    f[31] = BoolField(m_daytimeSupported);
    f[32] = QString::number(m_daytimeFormat);
    f[37] = QString::number(m_roundTrip);
    return f.join(FieldSeparator(SerialFormat));
}

std::unique_ptr<TimeServer> TimeServer::Clone() const
{
    auto copy = std::make_unique<TimeServer>();
    copy->setSerialize(0, Serialize(0));
    return copy;
}

QString TimeServer::DispDaytimeFormat(qint32 FormatCode) const
{
    switch (FormatCode == -1 ? m_daytimeFormat : FormatCode) {
    case 1: return QStringLiteral("NIST");
    case 2: return QStringLiteral("SMTP");
    case 3: return QStringLiteral("DOW Month Day Year TZ");
    case 4: return QStringLiteral("Local Time");
    case 5: return QStringLiteral("Zorva's NIST Daytime Format");
    default: return QStringLiteral("Unknown");
    }
}
