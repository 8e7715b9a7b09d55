#pragma once

#include "platform/vb/VbDate.h"

#include <QString>

#include <memory>

// Error numbers of the application-defined range that the clock utility's records raise.
constexpr int ErrEmptySerialJob = int(0x80040002u);
constexpr int ErrTooFewFields = int(0x80040003u);
constexpr int ErrBadLayoutVersion = int(0x80040004u);

// One yearly time-zone transition: a relative rule (the n-th or last weekday of a month at a time
// of day, Year 0) or an absolute date (Year not 0). Month 0 means there is no rule.
class ZoneRule
{
public:
    void setMonth(qint32 v) { m_month = v; }
    qint32 Month() const { return m_month; }
    void setDay(qint32 v) { m_day = v; }
    qint32 Day() const { return m_day; }
    void setSecond(qint32 v) { m_second = v; }
    qint32 Second() const { return m_second; }
    void setMinute(qint32 v) { m_minute = v; }
    qint32 Minute() const { return m_minute; }
    void setHour(qint32 v) { m_hour = v; }
    qint32 Hour() const { return m_hour; }
    void setDayOfWeek(qint32 v) { m_dayOfWeek = v; }
    qint32 DayOfWeek() const { return m_dayOfWeek; }
    void setWeek(qint32 v) { m_week = v; }
    qint32 Week() const { return m_week; }

    // Sets every field from the SYSTEMTIME members (Week = Day) and returns EffectiveDate(0).
    VbDate Begin(qint16 Year, qint16 Month, qint16 Day, qint16 DayOfWeek, qint16 Hour, qint16 Minute,
                 qint16 Second);
    std::unique_ptr<ZoneRule> Clone() const;

    // Makes the rule absolute for that date; EffectiveYear is not used.
    void setEffectiveDate(qint32 EffectiveYear, VbDate NewValue);
    // The transition's local date and time in EffectiveYear (0: the current year). An absolute
    // rule gives its own date (EffectiveYear not 0) or its month and day this year, and remembers
    // it. Fields outside 16 bits or dates outside the years 100 to 9999 raise VbError 6.
    VbDate EffectiveDate(qint32 EffectiveYear) const;

    // "Second Sunday of March at 2:00:00 AM", the date of an absolute rule, or "".
    QString Display() const;

    // Fifteen fields: "0", the remembered date, Year, Month, Day, Week, DayOfWeek, Hour, Minute,
    // Second and five empty ones, joined by TAB (0 and others), "," (1), ";" (2) or nothing (3).
    // The remembered date is written with "." as its decimal point in every locale.
    QString Serialize(qint32 SerialFormat) const;
    // Reads such a line; raises ErrEmptySerialJob, ErrTooFewFields, ErrBadLayoutVersion (rule
    // unchanged) or VbError 13 at a field that is not a number (the fields before it are set).
    void setSerialize(qint32 SerialFormat, const QString &SerialJob);

    qint32 Year() const { return m_year; }
    void setYear(qint32 v) { m_year = v; }

    double RememberedDate() const { return m_remembered; }

    static QString Separator(qint32 SerialFormat);

private:
    qint32 m_year = 0;
    qint32 m_month = 0;
    qint32 m_day = 0;
    qint32 m_week = 0;
    qint32 m_dayOfWeek = 0;
    qint32 m_hour = 0;
    qint32 m_minute = 0;
    qint32 m_second = 0;
    mutable double m_remembered = 0.0;
};
