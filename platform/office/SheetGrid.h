#pragma once

#include "platform/office/Workbook.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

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

// Whether a serial names a day of the years 100 to 9999, which dates can hold.
bool IsDaySerial(double serial);

// Days from 1 January 1904 (day 0 of the workbooks that count from 1904) to day 0.
constexpr double Serial1904Offset = 1462;

// What a number format shows: Date, Time, DateTime, or Number for a plain number. Built-in
// formats 14 to 22, 27 to 36, 45 to 47 and 50 to 58 are the spreadsheet's date and time forms; a
// format of the file's own shows a date when it holds y or d (or m without h and s) outside
// quotes and brackets, a time when it holds h or s.
SheetCell::Kind KindOfNumberFormat(int id, const QString &code);
