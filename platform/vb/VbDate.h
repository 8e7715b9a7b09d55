#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QTime>

#include <compare>

// VB's Date: a double counting days since 30 December 1899, the time of day as the fraction
// (0.5 is noon). Date arithmetic, CDbl of a date and Int of a date therefore behave as in VB:
//     VbDate d = DateSerial(2026, 12, 26); d + 1 is 27 December; Int(d.serial()) its day number.
// Before 1899-12-30 the whole part counts back and the fraction still counts forward from
// midnight, as VB does (-1.25 is 29 December 1899 06:00). The valid range is 1 January 100 to
// 31 December 9999; the makers raise VbError 6 (Overflow) outside it.
// A date whose whole part is 0 is a time alone (Format and CStr show only the time); one with
// no fraction is a date alone.
class VbDate
{
public:
    constexpr VbDate() = default;
    constexpr explicit VbDate(double serial) : m_serial(serial) {}

    // From Qt values; an invalid QDate/QTime/QDateTime gives serial 0 (VB's empty date).
    static VbDate fromDate(const QDate &date);
    static VbDate fromTime(const QTime &time);
    static VbDate fromDateTime(const QDateTime &dateTime);
    static VbDate fromDateTime(const QDate &date, const QTime &time);

    constexpr double serial() const { return m_serial; }

    // Parts (the time is rounded to the nearest second, as VB shows it).
    QDate date() const;
    QTime time() const;
    QDateTime toDateTime() const; // local time
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

    // The day number (the whole part, counted as VB counts it) and the date alone / time alone.
    qint64 dayNumber() const;
    VbDate dateOnly() const;
    VbDate timeOnly() const;

    // True for serials inside VB's range (year 100 to 9999).
    bool isInRange() const;
    static bool isInRange(double serial);
    static constexpr double MinSerial = -657434.0;          // 1 January 100
    static constexpr double MaxSerial = 2958465.99998843;   // 31 December 9999 23:59:59

    friend VbDate operator+(VbDate d, double days) { return VbDate(d.m_serial + days); }
    friend VbDate operator+(double days, VbDate d) { return VbDate(d.m_serial + days); }
    friend VbDate operator-(VbDate d, double days) { return VbDate(d.m_serial - days); }
    // The difference in days, with the time as the fraction.
    friend double operator-(VbDate a, VbDate b) { return a.m_serial - b.m_serial; }
    VbDate &operator+=(double days) { m_serial += days; return *this; }
    VbDate &operator-=(double days) { m_serial -= days; return *this; }

    // Dates compare by their serials, as VB compares them.
    friend constexpr bool operator==(VbDate a, VbDate b) { return a.m_serial == b.m_serial; }
    friend constexpr auto operator<=>(VbDate a, VbDate b) { return a.m_serial <=> b.m_serial; }

private:
    double m_serial = 0.0;
};

Q_DECLARE_METATYPE(VbDate)
