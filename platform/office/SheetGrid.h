#pragma once

#include "platform/office/Workbook.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// What the workbook readers share: the cells of one sheet gathered by position, the day serials
// of dates and times, and what a number format shows.
class SheetGrid
{
public:
    // The largest sheet of the formats read: 1,048,576 rows of 16,384 columns. Cells beyond it
    // are dropped.
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;
    // The most cells a used range may span (rows times columns), so that a file naming a far
    // corner cannot make the range larger than memory holds.
    static constexpr qint64 MaxUsedCells = 5000000;

    // Places a cell (an empty one clears what is there). False when the used range would span
    // more than MaxUsedCells cells; the cell is then not placed.
    bool put(int row, int col, const SheetCell &cell);
    SheetCell *at(int row, int col);
    bool isEmpty() const { return m_lastRow < 0; }

    // The range from A1 to the last used cell, every row as long as the range is wide.
    QList<QList<SheetCell>> usedRange() const;

private:
    static qint64 key(int row, int col) { return (qint64(row) << 20) | qint64(col); }
    QHash<qint64, SheetCell> m_cells;
    int m_lastRow = -1;
    int m_lastCol = -1;
};

// Day 0 of the day serials is 30 December 1899; the fraction is the time of day.
double DaySerial(const QDate &date, const QTime &time = QTime());

// The cell of an ISO 8601 date ("2006-03-07") or date and time ("2006-03-07T18:00:00"): a Date
// cell, or a DateTime cell where the time is not midnight. nullopt when the text is no such date.
std::optional<SheetCell> IsoDateCell(const QString &iso);

// Whether a serial names a day of the years 100 to 9999, which dates can hold.
bool IsDaySerial(double serial);

// The cell of a number shown in the number format `id` (its code where the file gives one): a
// Date, Time or DateTime cell when the format shows one and the serial names a day, else a Number
// cell. The day is the one the spreadsheet shows: in a workbook counting from 1904 it is moved by
// the 1,462 days from 1900 to 1904 (not a time of day alone, below 1); in one counting from 1900,
// days 1 to 59 are 1 January to 28 February 1900 and day 60, the 29 February the spreadsheet
// counts, is the text "2/29/1900".
SheetCell NumberCell(double value, int formatId, const QString &formatCode, bool from1904);
