#pragma once

#include "platform/office/Workbook.h"

#include <QList>
#include <QString>

#include <optional>

// Reads the cells of a spreadsheet file: .xls (BiffReader), .xlsx (XlsxReader) and .ods
// (OdsReader), the kind told by the file's content, not by its name. The sheet read is the one
// the workbook opens with (the first worksheet where the file names none). A formula cell gives
// the value the file stores for it, never the formula; a number whose cell shows a date or a
// time is a Date, Time or DateTime cell, counted from 30 December 1899 whatever day the
// workbook counts from, on the day the spreadsheet shows (its 29 February 1900 is the text
// "2/29/1900"); a Boolean is the text "TRUE" or "FALSE", an error its text ("#DIV/0!").
class WorkbookReader
{
public:
    // The used range from A1 to the last used cell: row 0 is worksheet row 1, cell 0 column A;
    // every row has the same length. nullopt when the file cannot be read, with the reason in
    // error, a sentence that names the file by its name ("The workbook list.xlsx has no
    // readable sheet.").
    static std::optional<QList<QList<SheetCell>>> ReadActiveSheet(const QString &path, QString *error = nullptr);
};
