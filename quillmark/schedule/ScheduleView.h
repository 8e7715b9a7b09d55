#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class ClsResourseS;

// The schedule as the windows of the other subsystems reach it: the day it shows, its redraw, its
// resources, its boxes and its view. The main window is the one schedule; it is reached through
// Schedule() while it is loaded, and through nothing else.
class ScheduleView
{
public:
    virtual ~ScheduleView() = default;

    // Whether the schedule's window is on screen.
    virtual bool IsShown() const = 0;

    // --- the day ---
    // The day the calendar shows (the selected day).
    virtual QDate ShownDay() const = 0;
    // Selects that day on the calendar and redraws for it (with the grid when redrawGrid); the
    // calendar's own redraw on a new date is not run on top. The day shown already is not redrawn.
    virtual void ShowDay(const QDate &day, bool redrawGrid) = 0;

    // --- redraw ---
    // Redraws the appointments (with the grid when redrawGrid).
    virtual void Redraw(bool redrawGrid) = 0;
    // Reloads the active resources in display order and redraws the grid and the appointments.
    virtual void ReloadResources() = 0;
    // Paints the window at once.
    virtual void Repaint() = 0;
    // Takes the settings as they stand: the skin, the hours and slots (the grid redrawn and fitted
    // to the window), the menus.
    virtual void ApplySettings() = 0;

    // --- resources and view ---
    // The resources the day view shows, one column each; null before the first load.
    virtual std::shared_ptr<ClsResourseS> Resources() const = 0;
    // Whether the week (or month) view of one resource is shown instead of the day view.
    virtual bool WeekView() const = 0;
    // Switches between the day view and the week view, redrawn.
    virtual void SetWeekView(bool week) = 0;
    // The position of the week view's resource in the resource list; -1 when none is selected.
    virtual int WeekViewResource() const = 0;

    // --- the grid's pointer ---
    // Marks that the next new appointment gets a customer handed in (the grid's cross pointer);
    // unmarked, the grid takes the pointer of its time margin again.
    virtual void MarkNextCustomer(bool marked) = 0;

    // --- appointment boxes ---
    // The first box (from 1 on) whose Tag is the shared appointment id, compared as a number or as
    // text; 0 when no box carries it.
    virtual int BoxOf(const QString &sharedAppID, bool asNumber) const = 0;
    // Selects the box: its details shown, as a click on it does.
    virtual void SelectBox(int index) = 0;
    // Opens the box's appointment in the editor, as a double click on it does.
    virtual void OpenBox(int index) = 0;

    // --- SMS replies ---
    // Fetches the SMS replies and imports them.
    virtual void CheckSMSReplies() = 0;
};

// The schedule while its window is loaded; null otherwise (and while none is registered).
ScheduleView *Schedule();

using ScheduleViewSource = std::function<ScheduleView *()>;
// Registers where the schedule is found; an empty source removes it. Returns the source before.
ScheduleViewSource SetScheduleView(ScheduleViewSource source);
