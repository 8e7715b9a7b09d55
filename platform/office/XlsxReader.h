#pragma once

#include "platform/office/Workbook.h"

#include <QList>
#include <QString>

#include <optional>

class ZipPackage;

// Reads the active sheet of an Office Open XML workbook (.xlsx). The parts are found through
// the package's relationships, whose targets are resolved as the packaging rules define them:
// a target that begins with "/" from the package's root, any other from the folder of the part
// that names it. Cells give shared strings, inline strings (t="inlineStr"), the stored result of
// a formula (t="str" a text), Booleans, errors, numbers and ISO dates (t="d"); numbers whose
// cell style shows a date or a time are such cells, and a workbook counting from 1904
// (date1904 "true" or "1") has its serials moved to count from 1900.
class XlsxReader
{
public:
    // As WorkbookReader::ReadActiveSheet; the reason in error says what the workbook lacks or
    // where it is damaged.
    static std::optional<QList<QList<SheetCell>>> ActiveSheet(const ZipPackage &package, QString *error);

    // The part a relationship target names, from the part `source` that holds the relationship
    // ("" for the package itself): "xl/workbook.xml" and "worksheets/sheet1.xml" give
    // "xl/worksheets/sheet1.xml"; "/xl/worksheets/sheet1.xml" gives the same from any part.
    static QString ResolveTarget(const QString &source, const QString &target);
};
