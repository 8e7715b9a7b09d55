#pragma once

#include "schedule/windows/MainWindowFixture.h"
#include "support/QtPrinters.h"

#include "platform/grid/FlexGrid.h"
#include "quillmark/app.h"
#include "quillmark/schedule/ScheduleTables.h"
#include "quillmark/components/ScheduleLinks.h"

#include <QCalendarWidget>
#include <QStringList>

#include <optional>

// The main window's day of Wednesday 7 January 2026 with two resources, Ann (1) and Bob (2), and
// the customers Cara Lee (2), Dan Wu (3) and Eve O'Brien (4, whose title has no salutation row),
// for the list windows that lead to the schedule.
class ScheduleListsTest : public MainWindowTest
{
protected:
    static inline const QDate kDay{2026, 1, 7};

    void SetUp() override
    {
        MainWindowTest::SetUp();
        gintAppDuration = 60;
        gintWaitListDuration = 60;
        ScheduleTables::SetTimeRefs();
        exec(QStringLiteral("DELETE FROM tblEmployees"));
        addResource(1, QStringLiteral("Ann"), 1);
        addResource(2, QStringLiteral("Bob"), 2);
        exec(QStringLiteral("INSERT INTO tblCustomers (ID, Title, FirstName, LastName) VALUES "
                            "(2, 2, 'Cara', 'Lee'), (3, 2, 'Dan', 'Wu'), (4, 99, 'Eve', 'O''Brien')"));
        RegisterScheduleWindows();
    }
    void TearDown() override
    {
        SetScheduleWindow(QStringLiteral("frmSalesEdit"), {});
        MainWindowTest::TearDown();
    }

    // A booking of the resources (the first named first) for a customer; Type 2 and 3 are sales,
    // without a start.
    void book(int id, const QDate &day, const char *start, const char *finish, QList<int> resources, int customer,
              int type = 1)
    {
        const auto time = [](const char *text) { return QTime::fromString(QString::fromLatin1(text), "HH:mm"); };
        add().appointment({.id = id,
                           .day = day,
                           .start = start ? QVariant(time(start)) : FixtureRows::Null,
                           .finish = time(finish),
                           .type = type,
                           .resources = resources,
                           .customers = customer ? QList<int>{customer} : QList<int>{}});
    }
    // A sale at a time with one sale line, and its payment row when `paid` is given.
    void sale(int id, const QDate &day, const char *time, int resource, int customer, std::optional<bool> paid,
              int type = 3)
    {
        book(id, day, nullptr, time, {resource}, customer, type);
        add().saleLine({.appointment = id, .resource = resource, .customer = customer, .service = 1, .price = 10});
        if (paid)
            add().payment({.appointment = id, .custPaid = *paid});
    }

    // The main window on the day view of kDay.
    frmMain &openDay(const QDate &day = kDay)
    {
        gblnShowAppointments = true;
        frmMain &w = open();
        w.Calendar->setSelectedDate(day);
        w.ChangeView(true, false);
        return w;
    }
    // The first box (from 1) of an appointment; 0 when none is drawn.
    static int boxOf(frmMain &w, int id)
    {
        for (int i : w.PicSurface.indexes(QStringLiteral("lblApp")))
            if (i > 0 && w.PicSurface.element(QStringLiteral("lblApp"), i)->Tag == QString::number(id))
                return i;
        return 0;
    }
    // Column `col` of every data row.
    static QStringList column(const FlexGrid &grid, int col = 0)
    {
        QStringList out;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, col);
        return out;
    }
    static std::uint32_t backColor(FlexGrid &grid, int row, int col)
    {
        grid.setRow(row);
        grid.setCol(col);
        return grid.CellBackColor();
    }
};
