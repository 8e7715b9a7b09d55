#pragma once

#include "chronal/sync/TimeZone.h"

#include <QString>

#include <memory>

// One public time server: where it stands, who runs it, which time protocols it answers, how its
// DAYTIME text looks and how fast it answered. Its text form is one line of 43 fields (layout 1);
// lines of layout 0 are read too.
class TimeServer
{
public:
    TimeServer();
    ~TimeServer();

    // The record's zone, created on the first read.
    ::TimeZone &TimeZone();
    void setTimeZone(std::unique_ptr<::TimeZone> zone);
    // Host names compared without regard to case: true when they are the same.
    bool Equals(const TimeServer &other) const;
    // HostName as dotted IPv4 text; "" when it does not resolve.
    QString IpAddr() const;
    // Reads the record from a line. An empty line raises ErrEmptySerialJob, a layout version
    // other than 0 or 1 ErrBadLayoutVersion (the record unchanged); a missing field raises
    // VbError 9 and an unconvertible one VbError 13, the fields read before it keeping their new
    // values.
    void setSerialize(qint32 SerialFormat, const QString &SerialJob);
    // The record as a layout-1 line: TAB (0 and others), "," (1) or nothing (3) between fields.
    QString Serialize(qint32 SerialFormat) const;
    std::unique_ptr<TimeServer> Clone() const;
    void setLocation(const QString &v) { m_location = v; }
    // Location, or Country when it is empty.
    QString Location() const { return m_location.isEmpty() ? m_country : m_location; }
    void setRoundTrip(qint32 v) { m_roundTrip = v; }
    qint32 RoundTrip() const { return m_roundTrip; }
    // The name of a DAYTIME format code; -1 for the record's own.
    QString DispDaytimeFormat(qint32 FormatCode = -1) const;
    void setDaytimeFormat(qint32 v) { m_daytimeFormat = v; }
    qint32 DaytimeFormat() const { return m_daytimeSupported ? m_daytimeFormat : 0; }
    void setDaytimeSupported(bool v) { m_daytimeSupported = v; }
    bool DaytimeSupported() const { return m_daytimeSupported; }
    void setTimeSupported(bool v) { m_timeSupported = v; }
    bool TimeSupported() const { return m_timeSupported; }
    void setSntpSupported(bool v) { m_sntpSupported = v; }
    bool SntpSupported() const { return m_sntpSupported; }
    void setStratum(qint32 v) { m_stratum = v; }
    qint32 Stratum() const { return m_stratum; }
    void setContact(const QString &v) { m_contact = v; }
    QString Contact() const { return m_contact; }
    void setServerHardware(const QString &v) { m_serverHardware = v; }
    QString ServerHardware() const { return m_serverHardware; }
    void setServerOpSys(const QString &v) { m_serverOpSys = v; }
    QString ServerOpSys() const { return m_serverOpSys; }
    void setSyncProto(const QString &v) { m_syncProto = v; }
    QString SyncProto() const { return m_syncProto; }
    void setSyncHardware(const QString &v) { m_syncHardware = v; }
    QString SyncHardware() const { return m_syncHardware; }
    void setPolicy(const QString &v) { m_policy = v; }
    QString Policy() const { return m_policy; }
    void setServiceArea(const QString &v) { m_serviceArea = v; }
    // ServiceArea, or Location (and so Country) when it is empty.
    QString ServiceArea() const { return m_serviceArea.isEmpty() ? Location() : m_serviceArea; }
    void setCoords(const QString &v) { m_coords = v; }
    QString Coords() const { return m_coords; }
    void setHostName(const QString &v) { m_hostName = v; }
    QString HostName() const { return m_hostName; }
    void setDeleted(qint32 v) { m_deleted = v; }
    qint32 Deleted() const { return m_deleted; }
    void setTag(const QString &v) { m_tag = v; }
    QString Tag() const { return m_tag; }
    void setCountry(const QString &v) { m_country = v; }
    QString Country() const { return m_country; }
    void setState(const QString &v) { m_state = v; }
    QString State() const { return m_state; }
    void setCity(const QString &v) { m_city = v; }
    QString City() const { return m_city; }
    void setEnabled(bool v) { m_enabled = v; }
    bool Enabled() const { return m_enabled; }

    // The stored values, without the read fallbacks.
    QString StoredLocation() const { return m_location; }
    QString StoredServiceArea() const { return m_serviceArea; }
    qint32 StoredDaytimeFormat() const { return m_daytimeFormat; }

private:
    static QString FieldSeparator(qint32 SerialFormat);

    qint32 m_deleted = 0;
    bool m_enabled = true;
    QString m_country;
    QString m_state;
    QString m_city;
    QString m_tag;
    QString m_hostName;
    QString m_coords;
    QString m_serviceArea;
    QString m_policy;
    QString m_syncProto;
    QString m_syncHardware;
    QString m_serverHardware;
    QString m_serverOpSys;
    QString m_contact;
    qint32 m_stratum = 0;
    bool m_sntpSupported = true;
    bool m_timeSupported = false;
    bool m_daytimeSupported = false;
    qint32 m_daytimeFormat = 0;
    qint32 m_roundTrip = 0;
    QString m_location;
    std::unique_ptr<::TimeZone> m_timeZone;
};
