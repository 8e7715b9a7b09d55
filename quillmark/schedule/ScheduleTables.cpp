#include "quillmark/schedule/ScheduleTables.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/rules/ClsBusLogic.h"

void ScheduleTables::SetTimeRefs()
{
    ClsBusLogic logic;
    QStringList labels;
    labels.reserve(289);
    QString suffix = QStringLiteral(" AM");
    for (int h = 0; h <= 23; ++h) {
        if (h == 12)
            suffix = QStringLiteral(" PM");
        for (int n = 1; n <= 12; ++n)
            labels << logic.Time24HrTo12Hr(h) + QLatin1Char(':') + logic.TimeHrSegs(n, 12) + suffix;
    }
    labels << logic.Time24HrTo12Hr(24) + QLatin1Char(':') + logic.TimeHrSegs(0, 12) + suffix;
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
