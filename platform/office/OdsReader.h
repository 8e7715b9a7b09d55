#pragma once

#include "platform/office/Workbook.h"

#include <QList>
#include <QString>

#include <optional>

class ZipPackage;

// Reads the active sheet of an OpenDocument spreadsheet (.ods): the table the document's view
// settings name (ActiveTable), else its first. A cell's value is taken by its value type (the
// stored result, for a formula): numbers, percentages and currencies as numbers, dates and times
// as such cells, Booleans as "TRUE" or "FALSE", and texts from the cell's paragraphs, joined by
// a line break, with their spaces (<text:s text:c="n"/>), tabs and line breaks. Repeated rows and
// cells are read as the repetition says.
class OdsReader
{
public:
    // As WorkbookReader::ReadActiveSheet; the reason in error says what the document lacks or
    // where it is damaged.
    static std::optional<QList<QList<SheetCell>>> ActiveSheet(const ZipPackage &package, QString *error);

    // Whether the package is an OpenDocument spreadsheet (its "mimetype" part says so).
    static bool IsSpreadsheet(const ZipPackage &package);
};
