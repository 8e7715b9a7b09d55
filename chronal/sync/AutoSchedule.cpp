#include "chronal/sync/AutoSchedule.h"

qint32 ScheduleToSeconds(const QDateTime &value)
{
    return value.time().minute() * 60 + value.time().hour() * 3600 + (value.date().year() % 100) * 86400;
}

QDateTime SecondsToSchedule(qint32 seconds)
{
    if (seconds <= 0) // a negative interval (never stored by the program) shows as none
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    const qint32 days = seconds / 86400;
    const qint32 rest = seconds - days * 86400;
    const qint32 hours = rest / 3600;
    const qint32 minutes = (rest - hours * 3600) / 60;
    return QDateTime(QDate(2000 + days, 1, 1), QTime(hours, minutes));
}
