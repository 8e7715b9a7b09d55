#pragma once

#include <QString>

// Which operating system runs the program, as the Windows version functions describe it. Here
// the system is always of the NT family (PlatformId 2) with the kernel's version numbers.
struct OSVersion
{
    QString Text;         // name & " v" & Major & "." & Minor (& " SP6"); no name gives a leading blank
    qint32 Version = 0;   // Major * 100 + Minor; 400 on 9x and NT 3.x; 401 on NT 4.0 SP6
    qint32 NTVersion = 0; // 502 Windows 2003, 501 XP, 500 2000, 400 NT 4.0, otherwise 0
    qint32 Win9xVersion = 0; // 490 Me, 410 98, 400 95, otherwise 0
    qint32 Major = 0;
    qint32 Minor = 0;
    qint32 Build = 0;
    QString CSDVersion;   // service-pack text, trimmed
    qint32 PlatformId = 0; // 0 Win32s, 1 Windows 9x, 2 NT family
    bool IsWin32s = false;
    bool IsWin9x = false;
    bool IsNT = false;
    bool IsWin95 = false;
    bool IsWin95OSR2 = false;
    bool IsWin98 = false;
    bool IsWin98SE = false;
    bool IsWinMe = false;
    bool IsWin9xNotMe = false;
    bool IsNT3 = false;
    bool IsNT40 = false;
    bool IsNT40SP6 = false;
    bool IsNT4 = false;
    bool IsWin2000 = false;
    bool IsWinXP = false;
    bool IsWin2003 = false;
    bool WideApi = false;
};
