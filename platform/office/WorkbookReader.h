#pragma once

#include "platform/office/Workbook.h"

#include <QList>
#include <QString>

#include <optional>

// Reads the cells of a spreadsheet file: .xls through libfreexl, .xlsx and .ods through liborcus
// (the kind is told by the file's content, not by its name). The sheet read is the one the
// workbook opens with (the first sheet where the file names none). A formula cell gives the
// value the file stores for it, never the formula; a number whose cell shows a date or a time is
// a Date, Time or DateTime cell; a Boolean is the text "TRUE" or "FALSE".
class WorkbookReader
{
public:
    // The used range from A1 to the last used cell: row 0 is worksheet row 1, cell 0 column A;
    // every row has the same length. nullopt with the reason in error when the file cannot be read.
    static std::optional<QList<QList<SheetCell>>> ReadActiveSheet(const QString &path, QString *error = nullptr);
};
