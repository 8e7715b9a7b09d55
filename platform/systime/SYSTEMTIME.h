#pragma once

#include <QtGlobal>

// A calendar date and time broken into fields, as the Windows time functions hand it over.
struct SYSTEMTIME
{
    quint16 wYear = 0;
    quint16 wMonth = 0;     // 1 to 12
    quint16 wDayOfWeek = 0; // 0 Sunday to 6 Saturday
    quint16 wDay = 0;
    quint16 wHour = 0;
    quint16 wMinute = 0;
    quint16 wSecond = 0;
    quint16 wMilliseconds = 0;

    friend bool operator==(const SYSTEMTIME &, const SYSTEMTIME &) = default;
};
