#pragma once

#include <QDateTime>
#include <QString>

// One subkey found by Registry::GetSubKeys.
class REG_KEY_ENTRY
{
public:
    QString Tag;            // free for the caller; empty from the enumeration
    QString Name;
    QDateTime LastWriteTime; // local time, whole seconds
};
