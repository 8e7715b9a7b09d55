#include "platform/vb/VbDate.h"

#include <cmath>

namespace {

const QDate kEpoch(1899, 12, 30);

// The calendar day and the second of that day a serial stands for, seconds rounded.
void split(double serial, qint64 *day, int *secondOfDay)
{
    double whole = std::trunc(serial);
    double fraction = std::fabs(serial - whole);
    qint64 d = qint64(whole);
    qint64 s = qint64(std::llround(fraction * 86400.0));
    if (s >= 86400) {
        s -= 86400;
        d += 1;
    }
    *day = d;
    *secondOfDay = int(s);
}

} // namespace

VbDate VbDate::fromDate(const QDate &date)
{
    if (!date.isValid())
        return VbDate();
    return VbDate(double(kEpoch.daysTo(date)));
}

VbDate VbDate::fromTime(const QTime &time)
{
    if (!time.isValid())
        return VbDate();
    return VbDate(time.msecsSinceStartOfDay() / 86400000.0);
}

VbDate VbDate::fromDateTime(const QDate &date, const QTime &time)
{
    if (!date.isValid())
        return fromTime(time);
    const double day = double(kEpoch.daysTo(date));
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    return VbDate(day >= 0 ? day + fraction : day - fraction);
}

VbDate VbDate::fromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return VbDate();
    return fromDateTime(dateTime.date(), dateTime.time());
}

qint64 VbDate::dayNumber() const
{
    qint64 d;
    int s;
    split(m_serial, &d, &s);
    return d;
}

QDate VbDate::date() const
{
    return kEpoch.addDays(dayNumber());
}

QTime VbDate::time() const
{
    qint64 d;
    int s;
    split(m_serial, &d, &s);
    return QTime(0, 0).addSecs(s);
}

QDateTime VbDate::toDateTime() const
{
    return QDateTime(date(), time());
}

int VbDate::year() const { return date().year(); }
int VbDate::month() const { return date().month(); }
int VbDate::day() const { return date().day(); }
int VbDate::hour() const { return time().hour(); }
int VbDate::minute() const { return time().minute(); }
int VbDate::second() const { return time().second(); }

VbDate VbDate::dateOnly() const
{
    return VbDate(double(dayNumber()));
}

VbDate VbDate::timeOnly() const
{
    qint64 d;
    int s;
    split(m_serial, &d, &s);
    return VbDate(s / 86400.0);
}

bool VbDate::isInRange(double serial)
{
    return std::isfinite(serial) && serial >= MinSerial - 0.99999999 && serial < 2958466.0;
}

bool VbDate::isInRange() const
{
    return isInRange(m_serial);
}
