#pragma once

#include "platform/office/Workbook.h"

#include <QList>
#include <QString>

// Writes a small binary workbook (.xls, BIFF8 in a compound document) of one sheet for tests
// that read workbooks: texts, numbers and dates (a date cell carries the spreadsheet's short
// date form). Row 0 is worksheet row 1. False when the file could not be written.
bool writeBiffWorkbook(const QString &path, const QList<QList<SheetCell>> &rows);

// The bytes of a compound document whose one stream "Workbook" is `stream` (in the mini stream
// when it is shorter than 4096 bytes, as Office keeps small streams).
QByteArray biffCompoundDocument(QByteArray stream);
