#include "chronal/sync/TimeZone.h"

#include "chronal/sync/API.h"
#include "chronal/sync/Global.h"
#include "chronal/sync/Registry.h"
#include "chronal/sync/Utilities.h"

#include "platform/systime/SystemTimeZone.h"
#include "platform/systime/TimeZoneInformation.h"
#include "platform/systime/ZoneDatabase.h"
#include "platform/vb/Vb.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringList>

namespace {

QString RemoveWord(QString s, const QString &word)
{
    return s.remove(word, Qt::CaseInsensitive);
}

bool ToBoolean(const QString &text)
{
    return CBool(text); // "True", "False" or a number; VbError 13 otherwise
}

QString BoolText(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

QString Separator(qint32 SerialFormat)
{
    if (SerialFormat == 1)
        return QStringLiteral(",");
    if (SerialFormat == 3)
        return QString();
    return QStringLiteral("\t");
}

struct TziRecord
{
    qint32 Bias = 0;
    qint32 StandardBias = 0;
    qint32 DaylightBias = 0;
    SYSTEMTIME StandardDate;
    SYSTEMTIME DaylightDate;
};

TziRecord ReadTzi(QByteArray bytes)
{
    // The value's last two bytes are left out; the rest fills a cleared 44-byte record.
    bytes.chop(2);
    bytes = bytes.left(44);
    bytes.append(QByteArray(44 - bytes.size(), '\0'));
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    TziRecord r;
    in >> r.Bias >> r.StandardBias >> r.DaylightBias;
    for (SYSTEMTIME *st : {&r.StandardDate, &r.DaylightDate})
        in >> st->wYear >> st->wMonth >> st->wDayOfWeek >> st->wDay >> st->wHour >> st->wMinute >> st->wSecond
           >> st->wMilliseconds;
    return r;
}

VbDate BeginFrom(ZoneRule &rule, const SYSTEMTIME &st)
{
    return rule.Begin(qint16(st.wYear), qint16(st.wMonth), qint16(st.wDay), qint16(st.wDayOfWeek), qint16(st.wHour),
                      qint16(st.wMinute), qint16(st.wSecond));
}

} // namespace

QString TimeZone::DefaultSntpServer()
{
    return QStringLiteral("pool.ntp.org");
}

TimeZone::TimeZone()
{
    m_timeZoneRegKey = API::OSVersionInfo().IsNT
                           ? QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones")
                           : QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Time Zones");
    Registry registry;
    QVariant disable;
    try {
        disable = registry.ReadValue(QStringLiteral("DisableAutoDaylightTimeSet"), QVariant(),
                                     QString::fromLatin1(TimeZoneInformationKey), HKEY_LOCAL_MACHINE);
    } catch (const VbError &) {
        disable = QVariant(); // an unreadable value counts as absent
    }
    m_dstEnabled = !disable.isValid() || disable.isNull() || disable.toLongLong() == 0;

    TIME_ZONE_INFORMATION tzi;
    GetTimeZoneInformation(tzi);
    m_desc = TrimAtNul(tzi.StandardName);
    setName(m_desc);
    m_mapId.clear();
    m_index = -1;
    m_stdBiasGMT = -(tzi.Bias + tzi.StandardBias);
    m_dstBiasGMT = -(tzi.Bias + tzi.DaylightBias);
    BeginFrom(m_dstBeg, tzi.DaylightDate);
    BeginFrom(m_stdBeg, tzi.StandardDate);
    m_sntpServer = DefaultSntpServer();
    m_deleted = m_hidden = m_readOnly = m_origActive = m_dirty = false;
    m_prevName.clear();
}

QString TimeZone::RawNameOf(const QString &name)
{
    QString s = name.trimmed() + QLatin1Char(' ');
    s = RemoveWord(s, QStringLiteral(" Time ")) + QLatin1Char(' ');
    s = RemoveWord(s, QStringLiteral(" Standard ")) + QLatin1Char(' ');
    s = RemoveWord(s, QStringLiteral(" Daylight "));
    for (QString before; before != s;) {
        before = s;
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    return s.trimmed();
}

void TimeZone::setName(const QString &NewName)
{
    m_rawName = RawNameOf(NewName);
    if (m_desc.isEmpty())
        m_desc = m_rawName + QStringLiteral(" Time");
    m_dirty = true;
}

bool TimeZone::Equals(const TimeZone &other) const
{
    if (other.Name().compare(Name(), Qt::CaseInsensitive) != 0
        && other.Name().compare(m_prevName, Qt::CaseInsensitive) != 0)
        return false;
    if (other.m_dstBiasGMT != m_dstBiasGMT || other.m_stdBiasGMT != m_stdBiasGMT)
        return false;
    if (other.DstEnabled() != m_dstEnabled)
        return false;
    return other.m_dstBeg.EffectiveDate(0) == m_dstBeg.EffectiveDate(0)
           && other.m_stdBeg.EffectiveDate(0) == m_stdBeg.EffectiveDate(0);
}

bool TimeZone::Active() const
{
    return Equals(TimeZone());
}

void TimeZone::setDeleted(bool v)
{
    if (v && m_readOnly) {
        if (m_deleted) {
            m_deleted = false;
            m_dirty = true;
        }
        if (!m_hidden) {
            m_hidden = true;
            m_dirty = true;
        }
        return;
    }
    if (m_deleted != v) {
        m_deleted = v;
        m_dirty = true;
    }
}

void TimeZone::setReadOnly(bool v)
{
    m_readOnly = v;
    if (v && m_deleted) {
        m_hidden = true;
        m_deleted = false;
    }
}

void TimeZone::setHidden(bool v)
{
    if (m_hidden != v) {
        m_hidden = v;
        m_dirty = true;
    }
}

void TimeZone::setMapId(const QString &NewMapId)
{
    if (m_mapId != NewMapId) {
        m_mapId = NewMapId;
        m_dirty = true;
    }
}

void TimeZone::setIndex(qint32 NewIndex)
{
    if (m_index != NewIndex) {
        m_index = NewIndex;
        m_dirty = true;
    }
}

void TimeZone::setDesc(const QString &v)
{
    if (m_desc != v) {
        m_desc = v;
        m_dirty = true;
    }
}

void TimeZone::setStdBiasGMT(qint32 v)
{
    if (m_stdBiasGMT != v) {
        m_stdBiasGMT = v;
        m_dirty = true;
    }
}

void TimeZone::setDstBiasGMT(qint32 v)
{
    if (m_dstBiasGMT != v) {
        m_dstBiasGMT = v;
        m_dirty = true;
    }
}

void TimeZone::setDstEnabled(bool v)
{
    if (m_dstEnabled != v) {
        m_dstEnabled = v;
        m_dirty = true;
    }
}

bool TimeZone::DstEnabled() const
{
    return m_stdBeg.Month() != 0 && m_dstBeg.Month() != 0 && m_dstEnabled;
}

void TimeZone::setStdBeg(const ZoneRule &NewRule)
{
    m_stdBeg = NewRule;
    m_dirty = true;
}

void TimeZone::setDstBeg(const ZoneRule &NewRule)
{
    m_dstBeg = NewRule;
    m_dirty = true;
}

bool TimeZone::DstAvailable() const
{
    return m_stdBeg.Month() != 0 && m_dstBeg.Month() != 0 && m_stdBiasGMT != m_dstBiasGMT;
}

bool TimeZone::DstActive(VbDate When) const
{
    if (m_stdBeg.Month() == 0 || m_dstBeg.Month() == 0)
        return false;
    const VbDate d = m_dstBeg.EffectiveDate(0);
    const VbDate s = m_stdBeg.EffectiveDate(0);
    if (When.serial() == 0)
        When = Now();
    if (d < s)
        return d < When && When < s;
    return When <= s || When >= d;
}

qint32 TimeZone::BiasGMT(VbDate When) const
{
    return DstActive(When) ? m_dstBiasGMT : m_stdBiasGMT;
}

qint32 TimeZone::CurrentBias() const
{
    return TimeZone().BiasGMT();
}

qint32 TimeZone::StdBiasLocal() const
{
    return m_stdBiasGMT - CurrentBias();
}

void TimeZone::setStdBiasLocal(qint32 v)
{
    setStdBiasGMT(v + CurrentBias());
}

qint32 TimeZone::DstBiasLocal() const
{
    return m_dstBiasGMT - CurrentBias();
}

void TimeZone::setDstBiasLocal(qint32 v)
{
    setDstBiasGMT(v + CurrentBias());
}

qint32 TimeZone::BiasLocal() const
{
    return CurrentBias() - BiasGMT();
}

VbDate TimeZone::DateTimeGMT()
{
    QDateTime utc = Clock::current().now().toUTC();
    utc.setTime(QTime(utc.time().hour(), utc.time().minute(), utc.time().second()));
    return VbDate::fromDate(utc.date()) + VbDate::fromTime(utc.time()).serial();
}

VbDate TimeZone::DateGMT()
{
    return DateTimeGMT().dateOnly();
}

VbDate TimeZone::TimeGMT()
{
    return DateTimeGMT().timeOnly();
}

VbDate TimeZone::DateTimeLocal(VbDate DateTimeGMT) const
{
    const VbDate t = DateTimeGMT.serial() == 0 ? TimeZone::DateTimeGMT() : DateTimeGMT;
    return t + double(DstActive() ? m_dstBiasGMT : m_stdBiasGMT) / 1440.0;
}

VbDate TimeZone::TimeLocal(VbDate TimeGMT) const
{
    const VbDate t = TimeGMT.serial() == 0 ? TimeZone::TimeGMT() : TimeGMT;
    return t + double(DstActive() ? m_dstBiasGMT : m_stdBiasGMT) / 1440.0;
}

VbDate TimeZone::DateLocal(VbDate DateGMT) const
{
    return DateTimeLocal(DateGMT).dateOnly();
}

QString TimeZone::DispBias(qint32 Bias, const QString &Prefix)
{
    const QString text = QString::fromLatin1(Bias < 0 ? "-" : "+")
                         + QStringLiteral("%1:%2").arg(qAbs(Bias / 60), 2, 10, QLatin1Char('0'))
                               .arg(qAbs(Bias % 60), 2, 10, QLatin1Char('0'));
    return Prefix.isEmpty() ? text : Prefix + text;
}

QString TimeZone::DispZoneShort(qint32 SortOrder) const
{
    QString b = DispBias(m_stdBiasGMT, QStringLiteral("GMT"));
    if (DstAvailable())
        b += QStringLiteral("/") + DispBias(m_dstBiasGMT, QStringLiteral("GMT"));
    const QString d = SortOrder != 0 ? Name() : m_desc;
    QString text = SortOrder == 1 ? b + QStringLiteral(" ") + d : d + QStringLiteral(" (") + b + QStringLiteral(")");
    if (m_hidden)
        text += QStringLiteral(" (DISABLED)");
    return text;
}

QString TimeZone::DispZoneLong(qint32 SortOrder) const
{
    QString b = DispBias(m_stdBiasGMT, QStringLiteral("GMT"));
    if (DstAvailable())
        b += QStringLiteral(" / ") + DispBias(m_dstBiasGMT, QStringLiteral("GMT"));
    const QString d = SortOrder == 0 ? m_desc + QStringLiteral(" - ") + Name() : Name() + QStringLiteral(" - ") + m_desc;
    QString text = SortOrder == 1 ? b + QStringLiteral(" ") + d : d + QStringLiteral(" (") + b + QStringLiteral(")");
    if (m_hidden)
        text += QStringLiteral(" (DISABLED)");
    else if (m_deleted)
        text += QStringLiteral(" (DELETED)");
    return text;
}

QString TimeZone::Display(qint16 FixAmps) const
{
    const QString crlf = QStringLiteral("\r\n");
    const QString local = QStringLiteral("Current Local Time");
    const QString indent = QStringLiteral("    ");
    const bool dstNow = DstActive();
    QString text = QStringLiteral("Time Zone Name: ") + Name() + crlf;
    text += QStringLiteral("Description: ") + m_desc + crlf;
    text += QStringLiteral("Standard Time Bias/Offset: ") + DispBias(m_stdBiasGMT, QStringLiteral("GMT")) + QStringLiteral(" (")
            + DispBias(StdBiasLocal(), local) + QStringLiteral(")") + crlf;
    text += QStringLiteral("Daylight Saving Time Enabled: ") + QString::fromLatin1(m_dstEnabled ? "Yes" : "No") + crlf;
    text += QStringLiteral("Daylight Time Bias/Offset: ") + DispBias(m_dstBiasGMT, QStringLiteral("GMT")) + QStringLiteral(" (")
            + DispBias(DstBiasLocal(), local) + QStringLiteral(")") + crlf;
    text += indent + QStringLiteral("Daylight Saving Time in Effect: ") + QString::fromLatin1(dstNow ? "Yes" : "No") + crlf;

    const VbDate d = m_dstBeg.EffectiveDate(0);
    const VbDate s = m_stdBeg.EffectiveDate(0);
    const VbDate now = Now();
    QString first, second;
    const QString dstText = m_dstBeg.Display();
    const QString stdText = m_stdBeg.Display();
    QString firstRule, secondRule;
    if (d < s) {
        firstRule = dstText;
        secondRule = stdText;
        if (dstNow) {
            first = QStringLiteral("Daylight Saving Time Began: ");
            second = QStringLiteral("Daylight Saving Time Ends: ");
        } else if (now < d) {
            first = QStringLiteral("Daylight Saving Time Begins: ");
            second = QStringLiteral("Daylight Saving Time Ends: ");
        } else {
            first = QStringLiteral("Daylight Saving Time Began: ");
            second = QStringLiteral("Daylight Saving Time Ended: ");
        }
    } else {
        firstRule = stdText;
        secondRule = dstText;
        if (!dstNow) {
            first = QStringLiteral("Standard Time Began: ");
            second = QStringLiteral("Standard Time Ends: ");
        } else if (now < s) {
            first = QStringLiteral("Standard Time Begins: ");
            second = QStringLiteral("Standard Time Ends: ");
        } else {
            first = QStringLiteral("Standard Time Began: ");
            second = QStringLiteral("Standard Time Ended: ");
        }
    }
    if (!firstRule.isEmpty())
        text += indent + first + firstRule + crlf;
    if (!secondRule.isEmpty())
        text += indent + second + secondRule + crlf;
    if (FixAmps != 0)
        text.replace(QStringLiteral("&"), QStringLiteral("&&"));
    return text;
}

QString TimeZone::Serialize(qint32 SerialFormat) const
{
    QStringList f(29);
    f[0] = QStringLiteral("0");
    f[1] = m_rawName;
    f[2] = m_desc;
    f[3] = BoolText(m_deleted);
    f[4] = BoolText(m_hidden);
    f[5] = BoolText(m_dirty);
    f[6] = BoolText(m_dstEnabled);
    f[7] = QString::number(m_dstBiasGMT);
    f[8] = m_dstBeg.Serialize(2);
    f[13] = QString::number(m_stdBiasGMT);
    f[14] = m_stdBeg.Serialize(2);
    f[19] = m_mapId;
    f[20] = QString::number(m_index);
    f[21] = BoolText(m_readOnly);
    f[22] = BoolText(m_origActive);
    f[23] = m_prevName;
    f[24] = m_sntpServer;
    return f.join(Separator(SerialFormat));
}

void TimeZone::setSerialize(qint32 SerialFormat, const QString &SerialJob)
{
    if (SerialJob.isEmpty())
        throw VbError(ErrEmptySerialJob);
    const QString separator = Separator(SerialFormat);
    const QStringList f = separator.isEmpty() ? QStringList{SerialJob} : SerialJob.split(separator);
    if (f.size() < 29)
        throw VbError(ErrTooFewFields);
    if (f.at(0) != QLatin1String("0"))
        throw VbError(ErrBadLayoutVersion);
    m_rawName = f.at(1);
    m_deleted = ToBoolean(f.at(3));
    m_hidden = ToBoolean(f.at(4));
    m_dirty = ToBoolean(f.at(5));
    m_desc = f.at(2);
    m_dstEnabled = ToBoolean(f.at(6));
    m_dstBiasGMT = CLng(f.at(7));
    m_dstBeg.setSerialize(2, f.at(8));
    m_stdBiasGMT = CLng(f.at(13));
    m_stdBeg.setSerialize(2, f.at(14));
    m_sntpServer = f.at(24);
    m_index = CLng(f.at(20));
    m_mapId = f.at(19);
    m_readOnly = ToBoolean(f.at(21));
    m_origActive = ToBoolean(f.at(22));
    m_prevName = f.at(23);
}

std::unique_ptr<TimeZone> TimeZone::Clone() const
{
    auto zone = std::make_unique<TimeZone>();
    zone->setSerialize(0, Serialize(0));
    return zone;
}

void TimeZone::LoadFromReg(const QString &RegKey)
{
    m_deleted = false;
    setName(RegKey);
    m_desc = m_rawName + QStringLiteral(" Time");
    TziRecord tzi = ReadTzi(QByteArray());
    const REG_VAL_ARRAY values = Registry().GetValues(m_timeZoneRegKey + QStringLiteral("\\") + RegKey, HKEY_LOCAL_MACHINE);
    for (qint32 i = 0; i < values.Count(); ++i) {
        const REG_VAL_ENTRY &entry = values.Value(i);
        const QString name = entry.Name.toUpper();
        if (name == QLatin1String("DISPLAY")) {
            const QString display = entry.Data.toString();
            m_desc = display.mid(display.indexOf(QLatin1Char(')')) + 2);
        } else if (name == QLatin1String("MAPID")) {
            m_mapId = entry.Data.toString();
        } else if (name == QLatin1String("INDEX")) {
            m_index = CLng(entry.Data);
        } else if (name == QLatin1String("TZI")) {
            tzi = ReadTzi(entry.Data.toByteArray());
        }
    }
    m_stdBiasGMT = -(tzi.Bias + tzi.StandardBias);
    m_dstBiasGMT = -(tzi.Bias + tzi.DaylightBias);
    BeginFrom(m_dstBeg, tzi.DaylightDate);
    BeginFrom(m_stdBeg, tzi.StandardDate);
    m_dstEnabled = m_dstBiasGMT != 0 && tzi.DaylightDate.wMonth != 0 && tzi.StandardDate.wMonth != 0;
    m_readOnly = true;
    m_dirty = false;
}

void TimeZone::Commit()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    if (m_readOnly)
        return;
    // Linux counts as an NT-family system: zone keys end in " Standard Time". The results of the
    // writes and deletions are not examined.
    const QString suffix = API::OSVersionInfo().IsNT ? QStringLiteral(" Standard Time") : QString();
    Registry registry;
    if (!m_prevName.isEmpty())
        registry.DeleteKey(m_timeZoneRegKey + QStringLiteral("\\") + m_prevName + suffix, HKEY_LOCAL_MACHINE);
    if (m_deleted)
        return;
    const QString key = m_timeZoneRegKey + QStringLiteral("\\") + m_rawName + suffix;
    registry.WriteValue(QStringLiteral("Std"), StdName(), key, HKEY_LOCAL_MACHINE);
    registry.WriteValue(QStringLiteral("Dlt"), DstName(), key, HKEY_LOCAL_MACHINE);
    registry.WriteValue(QStringLiteral("Display"),
                        QStringLiteral("(") + DispBias(m_stdBiasGMT, QStringLiteral("GMT")) + QStringLiteral(") ")
                            + m_desc,
                        key, HKEY_LOCAL_MACHINE);
    if (!m_mapId.isEmpty())
        registry.WriteValue(QStringLiteral("MapID"), m_mapId, key, HKEY_LOCAL_MACHINE);
    if (m_index >= 0)
        registry.WriteValue(QStringLiteral("Index"), m_index, key, HKEY_LOCAL_MACHINE);
    registry.WriteValue(QStringLiteral("TZI"), TziBytes(), key, HKEY_LOCAL_MACHINE);
    m_prevName = m_rawName;
}

QByteArray TimeZone::TziBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(-m_stdBiasGMT) << qint32(0) << qint32(m_stdBiasGMT - m_dstBiasGMT);
    for (const ZoneRule *rule : {&m_stdBeg, &m_dstBeg})
        out << quint16(0) << quint16(rule->Month()) << quint16(rule->DayOfWeek()) << quint16(rule->Week())
            << quint16(rule->Hour()) << quint16(rule->Minute()) << quint16(rule->Second()) << quint16(0);
    return bytes;
}

QString TimeZone::DatabaseZone() const
{
    // The Windows key first ("Eastern Standard Time"), then the stem for keys that do not end in
    // " Standard Time" ("UTC").
    for (const QString &windowsZone : {StdName(), m_rawName}) {
        const QString zone = ZoneOfWindowsZone(windowsZone);
        if (!zone.isEmpty())
            return zone;
    }
    return QString();
}

bool TimeZone::Activate()
{
    Registry registry;
    const QString info = QString::fromLatin1(TimeZoneInformationKey);
    if (m_dstEnabled)
        registry.DeleteValue(QStringLiteral("DisableAutoDaylightTimeSet"), info, HKEY_LOCAL_MACHINE);
    else
        registry.WriteValue(QStringLiteral("DisableAutoDaylightTimeSet"), qint32(-1), info, HKEY_LOCAL_MACHINE);

    // The system takes a zone of its database by name; the system keeps its clock in GMT, so the
    // clock itself needs no change.
    const QString zone = DatabaseZone();
    QString reason;
    if (zone.isEmpty())
        reason = QStringLiteral("the system's zone database has no zone for %1").arg(StdName());
    else if (SetSystemTimeZone(zone, &reason))
        return true;
    LogActivity(RequestFlags::MainLog, QStringLiteral("Our Time Zone Was Not Set: ") + reason);
    return false;
}
