#pragma once

#include "platform/files/FileError.h"

#include <QList>
#include <QString>

// One cell of a worksheet as the program hands it over: a text is always a text cell (a text
// that begins with "=", "+", "-" or "@" is never taken as a formula); a number, a date, a time
// or a date with a time is a typed cell. Dates and times are day serials (day 0 is 30 Dec 1899,
// the fraction the time of day), shown in the spreadsheet's short date and time forms.
struct SheetCell
{
    enum Kind { Empty, Text, Number, Date, Time, DateTime };
    Kind kind = Empty;
    QString text;
    double number = 0;

    static SheetCell ofText(const QString &text) { return {Text, text, 0}; }
    static SheetCell ofNumber(double value) { return {Number, {}, value}; }
    static SheetCell ofDate(Kind kind, double serial) { return {kind, {}, serial}; }
};

// A spreadsheet file (.xlsx, through libxlsxwriter) of one worksheet.
class Workbook
{
public:
    // The most characters a cell holds in the format.
    static constexpr qsizetype MaxCellText = 32767;

    // Writes rows (row 0 is worksheet row 1, cell 0 column A) to path, replacing the file. An
    // empty cell writes nothing; a longer text than a cell holds is cut to MaxCellText. The file
    // is made beside path and put in its place only when it is whole, so on a failure (a full
    // disk, a folder that may not be written, a value the format refuses) an existing file stays
    // as it was and false comes back with the reason in error.
    static bool Write(const QString &path, const QList<QList<SheetCell>> &rows, FileError *error = nullptr);

    // The spreadsheet's name of column n from 1: "A" to "Z", then "AA", "AB" and onwards.
    static QString ColumnName(int n);
};
