#pragma once

// The two program-wide tables of the schedule grid that the business rules read.
class ScheduleTables
{
public:
    // Builds gstrTimes: 289 labels, index k from 0 to 287 the time k x 5 minutes after midnight
    // ("0:00 AM", "9:00 AM" at 108, "12:00 PM" at 144, "11:55 PM" at 287), and the closing label
    // "12:00 PM" at 288, which stands for the end of the day. Built once when the main window loads.
    static void SetTimeRefs();

    // Rebuilds glngRowTops for the current DayStartHour, DayFinishHour, SlotsPerHour and
    // CellHeight (twips): entry k = (k + 1) x CellHeight for every row of the grid, the lower edge
    // of row k, and one closing entry after the last row. Called on every layout of the grid.
    static void BuildRowTops();
};
