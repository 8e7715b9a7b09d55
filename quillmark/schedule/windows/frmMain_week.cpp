// The week and month views: the appointments of one resource, one column per day.

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/db/Connection.h"
#include "platform/forms/KeyState.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>

#include <cmath>

QString frmMain::WeekHeaderText(const QDate &day, int cellWidth)
{
    ClsBusLogic bl;
    const QString d = QString::number(day.day());
    const QString suffix = bl.NumPlacing(day.day());
    if (cellWidth < 300)
        return d;
    if (cellWidth < 500)
        return d + suffix;
    const QString shortMonth = QLocale::system().monthName(day.month(), QLocale::ShortFormat);
    if (cellWidth < 700)
        return d + suffix + QLatin1Char(' ') + shortMonth;
    const QString weekday = bl.DayName(day.dayOfWeek() % 7 + 1) + QStringLiteral("\r\n");
    if (cellWidth < 1100)
        return weekday + d + suffix + QLatin1Char(' ') + shortMonth;
    return weekday + d + suffix + QLatin1Char(' ') + QLocale::system().monthName(day.month(), QLocale::LongFormat);
}

void frmMain::ShowWeeklyAppointments(const QString &StartDate, int EmployeeID, int cols)
{
    // 1. No resource below 1.
    if (EmployeeID < 1)
        EmployeeID = 0;
    // While F1 is held every resource's appointments are drawn.
    const bool byResource = EmployeeID > 0 && !IsKeyDown(vbKeyF1);
    // 2. The unavailable times.
    UnavailableWeeklyTimes(StartDate, EmployeeID);
    // 3. The previous boxes and markers away.
    UnloadAppointmentLabels();
    if (lstEmployee->currentItem())
        lblScheduleDay->setText(lstEmployee->currentItem()->text());
    UnloadAllSales();
    // 4. The number of day columns.
    int NumCols = cols;
    if (NumCols == 0)
        NumCols = int(std::nearbyint(double(TwipsWidth(PicOuter) - PicMarginSurface.Width) / CellWidth));
    // 5. The connection.
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn) || cn.ConnectionString().isEmpty())
        return;
    const QDate first = CDate(StartDate).date();
    QStringList captions;
    // 6. The boxes of each day and the day headers.
    for (int i = 0; i <= NumCols; ++i) {
        const QDate day = first.addDays(i);
        const auto times =
            Appointments::ResourceTimesOn(cn, day, byResource ? std::optional<int>(EmployeeID) : std::nullopt);
        if (!times)
            throw VbError(3001, cn.LastError());
        for (const Appointments::TimeRow &row : *times) {
            if (row.TimeStamp.isNull())
                continue;
            const float top = TimeToRows(row.TimeStamp);
            const float h = FinishToRows(row.Duration) - top;
            gsngYCell = top;
            gsngXCell = float(i);
            const QString reminder = row.ReminderTime.isNull() ? QString() : CStr(row.ReminderTime);
            if (h <= 0)
                continue;
            const int id = int(row.SharedAppID);
            const int mCol = row.ReminderColor.isNull() ? 0 : CLng(row.ReminderColor);
            AddAppointmentLabel(ClsBusLogic().AppContent(id), h, id, reminder, mCol,
                                Appointments::CustPaid(cn, id).value_or(true));
        }
        captions << WeekHeaderText(day, CellWidth);
    }
    // 7. The headers.
    if (SceneElement *h0 = PicHeaderSurface.element(QStringLiteral("lblHeader"), 0))
        h0->FontSize = 5;
    UnLoadHeaders();
    ShowHeaders(captions);
    // 8. The sale markers.
    if (bolShowSales)
        ShowWeeklySales(EmployeeID);
    // 9. The panes' sizes.
    SetSizes(NumCols);
}
