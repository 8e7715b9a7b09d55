#pragma once

#include "platform/systime/SYSTEMTIME.h"

#include <QString>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class Registry;
class TimeZone;

// Program-wide state that the main window sets up when it loads: the current skin name, the
// Registry object of the utility's settings and the PC's time zone.
extern QString gstrSkin;
extern std::unique_ptr<Registry> ProgramRegistry;
extern std::unique_ptr<TimeZone> CurrentTimeZone;

// The flags word that travels with every request and reply of the clock utility.
//   bits 0-7   protocol: 1 SNTP, 2 TIME, 4 DAYTIME
//   bits 8-15  0x200 sets the PC's clock from the reply; the byte 0x08 marks server details
//   bits 16-23 log target: 0x10000 the main window's activity log; anything else no list
namespace RequestFlags {
constexpr qint32 ProtocolMask = 0xFF;
constexpr qint32 Sntp = 0x1;
constexpr qint32 Time = 0x2;
constexpr qint32 Daytime = 0x4;
constexpr qint32 OptionMask = 0xFF00;
constexpr qint32 SetClock = 0x200;
constexpr qint32 ServerDetails = 0x800;
constexpr qint32 TargetMask = 0xFF0000;
constexpr qint32 MainLog = 0x10000;
constexpr qint32 ClientServer = 0x20000;
constexpr qint32 ServerDetailsList = 0x40000;

constexpr qint32 MainWindowSntp = 0x10201;  // every SNTP request of the main window
constexpr qint32 SntpResponder = 0x20001;
constexpr qint32 TimeResponder = 0x40202;
constexpr qint32 DaytimeResponder = 0x40204;
}

// The activity log holds at most this many rows, newest last.
constexpr int MaxLogRows = 100;

// The main window hands its activity log list (`lvAutoLog`) over when it loads; the log forgets
// it when the list is destroyed.
void SetMainActivityLog(QTreeWidget *list);

// Adds a row to the log the flags name, removing the oldest rows beyond 100: "Event Time" now,
// "Protocol" the trimmed protocol text or else ProtocolName(flags), "Details" the text.
void LogActivity(qint32 flags, const QString &text, const QString &protocol = QString());
// The list that receives the rows of the flags, or null.
QTreeWidget *LogTarget(qint32 flags);
// Sizes the columns of the flags' log list, when there is one.
void ResizeLogColumns(qint32 flags);
// "SNTP", "TIME", "DAYTIME" or empty by the protocol bits; "Server Details" for the 0x800 byte.
QString ProtocolName(qint32 flags);

// The record's date and time in the system's general format with milliseconds after the
// seconds ("20/05/2007 5:55:50.123 AM"); midnight keeps its time ("5/20/2007 12:00:00.000 AM").
QString FormatTimeMs(const SYSTEMTIME &time);

// A socket's tag: the seconds left, a TAB and the flags word, both in decimal ("5\t66049").
QString MakeSocketTag(qint32 secondsLeft, qint32 flags);
// Splits a tag made by MakeSocketTag; a tag without a TAB or with parts that are not whole
// numbers raises VbError 9 or 13.
void ParseSocketTag(const QString &tag, qint32 &secondsLeft, qint32 &flags);

// Centres the shorter of label and control vertically on the taller one.
void AlignLabel(QWidget *label, QWidget *control);
// Whether a node of the server tree is a server: its key begins with "XH".
bool IsHostNode(const QTreeWidgetItem *node);
