#include "quillmark/schedule/ScheduleTables.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/rules/TimeOfDay.h"

void ScheduleTables::SetTimeRefs()
{
    QStringList labels;
    labels.reserve(289);
    for (int h = 0; h <= 23; ++h)
        for (int n = 0; n < 12; ++n)
            labels << TimeOfDay::Label(h, n * 5);
    labels << TimeOfDay::Label(24, 0);
    gstrTimes = labels;
}

void ScheduleTables::BuildRowTops()
{
    const int rows = qMax(0, (DayFinishHour - DayStartHour) * SlotsPerHour);
    QVector<int> tops;
    tops.reserve(rows + 1);
    for (int k = 0; k <= rows; ++k)
        tops << (k + 1) * CellHeight;
    glngRowTops = tops;
}
