#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// One value found by Registry::GetValues.
class REG_VAL_ENTRY
{
public:
    QString Tag;          // free for the caller; empty from the enumeration
    qint32 Size = 0;      // size figure of the data (see Registry::GetValues)
    qint32 DataType = 0;  // registry type code
    QVariant Data;        // a number, a text or a byte array
    QString Name;
    QDateTime LastWriteTime; // left unset by the enumeration
};
