// The week and month views: the appointments of one resource, one column per day.

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/db/Connection.h"
#include "platform/forms/KeyState.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QHash>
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
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const QDate first = CDate(StartDate).date();
    // The rows of every day shown, in a few queries; each day's are those whose stored day is that
    // day's text, as a query of the day finds them.
    const Appointments::Period rows =
        Appointments::PeriodOf(*cn, first, first.addDays(NumCols), Appointments::PeriodRows::ResourceTimes,
                               byResource ? std::optional<int>(EmployeeID) : std::nullopt);
    if (!rows.ResourceTimes)
        throw VbError(3001, cn->LastError());
    cn->Close();
    QHash<QString, QList<const Appointments::TimeRow *>> byDay;
    for (const Appointments::TimeRow &row : *rows.ResourceTimes)
        byDay[row.RealDate.toString()] << &row;
    ClsBusLogic bl;
    QHash<qint64, QString> texts;
    QStringList captions;
    // 6. The boxes of each day and the day headers.
    for (int i = 0; i <= NumCols; ++i) {
        const QDate day = first.addDays(i);
        for (const Appointments::TimeRow *each : byDay.value(day.toString(Qt::ISODate))) {
            const Appointments::TimeRow &row = *each;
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
            auto text = texts.find(row.SharedAppID);
            if (text == texts.end())
                text = texts.insert(row.SharedAppID, bl.AppContentOf(rows.TextsFor(row.SharedAppID)));
            const QVariant paid = rows.CustPaid.value(row.SharedAppID);
            AddAppointmentLabel(text.value(), h, id, reminder, mCol, paid.isNull() || CBool(paid));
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
