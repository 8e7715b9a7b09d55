#pragma once

#include "chronal/sync/FileInfo.h"
#include "chronal/sync/OSVersion.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Operating-system and file services of the clock utility (the API module). A one-time
// initialisation fills the module's state on first use.
namespace API {

// File attribute bits as the Windows file functions report them.
namespace FileAttribute {
constexpr qint32 ReadOnly = 0x1;
constexpr qint32 Hidden = 0x2;
constexpr qint32 Directory = 0x10;
constexpr qint32 Normal = 0x80;
constexpr qint32 Compressed = 0x800;
}

// Which optional system services the module found.
struct ApiCapabilities
{
    bool WideApi = false;             // the wide-character forms of the file functions
    bool CompressedFileSize = false;  // the allocated size of a file can be asked
    bool ShortPathName = false;       // 8.3 names exist
    bool InitCommonControls = false;  // comctl32 offers InitCommonControls
    bool NT = false;                  // the system is of the NT family
};

// The program's title, which names its help file.
constexpr const char *ProgramTitle = "Chronal";

void InitApiServices();
// Forgets the initialisation and the last error, so the next service initialises again (tests
// that change the program folder).
void ResetApiServices();
ApiCapabilities ApiCapabilityFlags();

// Whether the help file (program folder, title & ".hlp") was found at initialisation.
bool HelpFileExists();

// The running system's version record: the kernel's release numbers on the NT family.
OSVersion DetectOSVersion();
// The record for given version numbers, names and flags by the Windows tables.
OSVersion OSVersionFor(qint32 major, qint32 minor, qint32 build, qint32 platformId, const QString &csdVersion);
OSVersion OSVersionInfo();

// Milliseconds since the system started, as a 32-bit counter read unsigned (0 to 4294967295).
qint64 TickCount();
// Milliseconds from a TickCount value to now, one wrap of the counter corrected.
qint64 TicksSince(qint64 start);
// Replaces the system's counter (tests); an empty function puts the system's back.
void SetTickSource(std::function<quint32()> source);

// "\\?\" & path, or "\\?\UNC\" & the path after its "\\", with a NUL, as UTF-16LE bytes.
QByteArray LongPathForm(const QString &path);
// Always false: the program never runs under its development environment.
bool InDevelopmentEnvironment();

// The attributes of a file or folder (names found without regard to case); -1 when it cannot
// be read.
qint32 FileAttributes(const QString &path);
void ParseFolder(FileInfo &info);
void ParseNameParts(FileInfo &info);
void ClassifyEntry(FileInfo &info);
void ConvertFileTime(quint32 low, quint32 high, FileTimeInfo &target);
void FillFileSizes(quint32 low, quint32 high, FileInfo &info);
// Finds the first entry matching path (its last component may hold "*" and "?"). Returns 1
// when found (there is nothing to close), -1 when nothing was found, 0 for an ftp address.
qint32 FindFileInfo(const QString &path, FileInfo &info);
// Whether path names an existing file that is not a folder; a wildcard path answers whether any
// matching file exists.
bool FileExists(const QString &path);
quint64 CompressedFileSize(FileInfo &info);

// The error kept by the latest failing file service (an errno value), 0 after a success.
qint32 LastApiError();
QString CaptureLastError(const QString &a, const QString &b);
// "Error <code> - <the system's message>"; code 0 takes the last system error.
QString SystemErrorText(qint32 code);
void EnsureCommonControls();

} // namespace API
