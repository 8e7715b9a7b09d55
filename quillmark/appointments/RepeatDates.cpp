#include "quillmark/appointments/RepeatDates.h"

#include "platform/vb/DateTime.h"
#include "quillmark/rules/ClsBusLogic.h"

QList<VbDate> RepeatDates::Series(int period, VbDate start, VbDate end)
{
    ClsBusLogic rules;
    int frequency = 0;
    QString interval;
    rules.PeriodFreq(period, frequency, interval);
    QList<VbDate> dates;
    if (frequency == 0)
        return dates;
    const VbDate last = end.dateOnly();
    const int days = rules.DaysInPeriod(start, end);
    VbDate date = start.dateOnly();
    for (int counter = 0; counter <= days; ++counter) {
        dates << date;
        date = DateAdd(interval, frequency, date);
        if (date.serial() > last.serial())
            break;
    }
    return dates;
}

QStringList RepeatDates::PeriodNames()
{
    return {QStringLiteral("Daily"),   QStringLiteral("Weekly"),  QStringLiteral("Fortnightly"),
            QStringLiteral("Monthly"), QStringLiteral("Quartly"), QStringLiteral("Half Yearly"),
            QStringLiteral("Yearly")};
}
