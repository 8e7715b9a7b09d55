#pragma once

#include "platform/office/Workbook.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Reads the active sheet of a binary workbook (.xls of Excel 97 and later: the BIFF8 records of
// the "Workbook" stream of a compound document). Cells come from shared strings (LABELSST),
// texts (LABEL, RSTRING), numbers (NUMBER, RK, MULRK), Booleans and errors (BOOLERR), and
// formulas (FORMULA), whose stored result is taken: a number, a Boolean, an error, an empty
// text, or the text of the STRING record that follows. Numbers whose cell format (XF, FORMAT)
// shows a date or a time are such cells; a workbook counting from 1904 (DATEMODE) has its
// serials moved to count from 1900. Every record is read within its own length, so a damaged
// file gives an error or fewer cells, never a read outside it.
class BiffReader
{
public:
    // The used range of the active sheet of the compound document `file`, as
    // WorkbookReader::ReadActiveSheet gives it; nullopt with the reason in error.
    static std::optional<QList<QList<SheetCell>>> ActiveSheet(const QByteArray &file, QString *error);
};
