#pragma once

#include "chronal/sync/ZoneRule.h"

#include "platform/vb/VbDate.h"

#include <QString>

#include <memory>

// The key of the system's time-zone settings under HKEY_LOCAL_MACHINE.
constexpr const char *TimeZoneInformationKey = "SYSTEM\\CurrentControlSet\\Control\\TimeZoneInformation";

// One time zone: names, offsets from GMT in standard and daylight-saving time (minutes east of
// GMT) and the two yearly transition rules. A new object describes the PC's current zone.
// Dates are VbDate values; `When` 0 means now (the PC's local clock).
class TimeZone
{
public:
    TimeZone();

    bool Equals(const TimeZone &other) const;
    QString TimeZoneRegKey() const { return m_timeZoneRegKey; }
    bool Active() const;
    void setDeleted(bool v);
    QString SntpServer() const { return m_sntpServer; }
    void setSntpServer(const QString &NewServer) { m_sntpServer = NewServer; }
    bool Deleted() const { return m_deleted; }
    bool Dirty() const { return m_dirty; }
    void setHidden(bool v);
    bool Hidden() const { return m_hidden; }
    void setMapId(const QString &NewMapId);
    QString MapId() const { return m_mapId; }
    void setIndex(qint32 NewIndex);
    qint32 Index() const { return m_index; }
    QString PrevName() const { return m_prevName; }
    // Normalises the text to the name stem (the words Time, Standard and Daylight removed).
    void setName(const QString &NewName);
    QString Name() const { return m_rawName + QStringLiteral(" Time"); }
    QString RawName() const { return m_rawName; }
    QString DstName() const { return m_rawName + QStringLiteral(" Daylight Time"); }
    QString StdName() const { return m_rawName + QStringLiteral(" Standard Time"); }
    // "GMT-05:00" for -300 with the prefix "GMT".
    static QString DispBias(qint32 Bias, const QString &Prefix);
    QString DispZoneShort(qint32 SortOrder) const;
    QString DispZoneLong(qint32 SortOrder) const;
    // Makes the zone the system's zone: records DisableAutoDaylightTimeSet (deleted while DST is
    // enabled, else -1) and asks the system's time-zone service for the database zone of the
    // zone's Windows key. False, with the reason in the activity log, when the key has no
    // database zone or the service refused or could not be asked.
    bool Activate();
    // Writes a dirty, writable zone to the time-zone keys of the store's HKEY_LOCAL_MACHINE under
    // RawName + " Standard Time" (first deleting the key of PrevName), or only deletes it when the
    // zone is marked deleted; records the name as PrevName. Clears Dirty in any case; the writes'
    // results are not examined.
    void Commit();
    void LoadFromReg(const QString &RegKey);
    std::unique_ptr<TimeZone> Clone() const;
    // Multi-line description, every line ended by CR LF; FixAmps doubles "&".
    QString Display(qint16 FixAmps) const;
    // Twenty-nine fields joined by "," (1), nothing (3) or TAB; rules in their ";" form.
    void setSerialize(qint32 SerialFormat, const QString &SerialJob);
    QString Serialize(qint32 SerialFormat) const;
    void setStdBeg(const ZoneRule &NewRule);
    ZoneRule &StdBeg() { return m_stdBeg; }
    const ZoneRule &StdBeg() const { return m_stdBeg; }
    void setDstBeg(const ZoneRule &NewRule);
    ZoneRule &DstBeg() { return m_dstBeg; }
    const ZoneRule &DstBeg() const { return m_dstBeg; }
    void setDstEnabled(bool v);
    // The stored flag, when both rules have a month; else false.
    bool DstEnabled() const;
    bool StdActive(VbDate When = VbDate()) const { return !DstActive(When); }
    bool DstActive(VbDate When = VbDate()) const;
    void setStdBiasGMT(qint32 v);
    qint32 StdBiasGMT() const { return m_stdBiasGMT; }
    void setDstBiasGMT(qint32 v);
    qint32 DstBiasGMT() const { return m_dstBiasGMT; }
    void setStdBiasLocal(qint32 v);
    qint32 StdBiasLocal() const;
    void setDstBiasLocal(qint32 v);
    qint32 DstBiasLocal() const;
    qint32 BiasGMT(VbDate When = VbDate()) const;
    qint32 BiasLocal() const;
    static VbDate DateTimeGMT();
    static VbDate DateGMT();
    static VbDate TimeGMT();
    VbDate DateTimeLocal(VbDate DateTimeGMT = VbDate()) const;
    VbDate TimeLocal(VbDate TimeGMT = VbDate()) const;
    VbDate DateLocal(VbDate DateGMT = VbDate()) const;
    void setDesc(const QString &v);
    QString Desc() const { return m_desc; }
    bool DstAvailable() const;
    bool OrigActive() const { return m_origActive; }
    void setOrigActive(bool v) { m_origActive = v; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool v);

    // The name stem of a zone name: "Eastern" for "Eastern Standard Time".
    static QString RawNameOf(const QString &name);

    // The public SNTP server a new zone names.
    static QString DefaultSntpServer();

private:
    qint32 CurrentBias() const;
    // The 44-byte "TZI" value of the zone.
    QByteArray TziBytes() const;
    // The system's database zone of the zone's Windows key; "" when it has none.
    QString DatabaseZone() const;

    QString m_rawName;
    QString m_desc;
    qint32 m_stdBiasGMT = 0;
    qint32 m_dstBiasGMT = 0;
    bool m_dstEnabled = true;
    ZoneRule m_stdBeg;
    ZoneRule m_dstBeg;
    QString m_mapId;
    qint32 m_index = -1;
    bool m_deleted = false;
    bool m_hidden = false;
    bool m_dirty = false;
    bool m_readOnly = false;
    bool m_origActive = false;
    QString m_prevName;
    QString m_sntpServer;
    QString m_timeZoneRegKey;
};
