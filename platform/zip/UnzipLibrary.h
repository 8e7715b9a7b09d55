#pragma once

#include <QByteArray>
#include <QtGlobal>

// The unzip library of the program: one call that lists, tests or extracts a ZIP archive, and a
// version call, built on libzip. The caller fills an option record and a callback record; the
// library reports entries, messages, questions and progress back through the callbacks while it
// works, on the caller's thread. Texts cross as 8-bit texts in the system's code page (UTF-8
// here); names inside archives use "/" between folders.
//
// Extraction never writes outside the extraction folder: an entry whose name is absolute ("/x",
// "C:\x") or climbs out of the folder ("../x", "a/../../x") is skipped with a message and the run
// ends with a warning. Symbolic links inside the folder are never followed: a link at an entry's
// name, also a dangling one, counts as an existing file and is replaced by the extracted file
// (the link itself, not what it points to); an entry with a link among its folders is skipped
// with a warning. An entry is inflated in pieces of 64 KiB into a temporary file beside the
// target, which is then put in place, so memory stays small whatever the entry's size and a failed
// entry never leaves half a file behind: a write that fails removes the temporary file and says
// why ("error:  cannot write <file>: the disk is full").
//
// A missing archive ("cannot find ...") and one that is no archive or damaged ("... is damaged
// or not a zip archive: ...") are told apart in the message.

// Results of UnzipSingleEntry (the numbers are the unzip utility's exit codes).
namespace UnzipResult {
constexpr int Ok = 0;
constexpr int Warning = 1;        // some entries were skipped (unsafe names, existing files not replaced)
constexpr int Error = 2;          // an entry is damaged (CRC or data error)
constexpr int BadArchive = 3;     // the archive is damaged
constexpr int NoArchive = 9;      // the archive cannot be found or is not a ZIP archive
constexpr int BadParameters = 10; // no archive name
constexpr int NotFound = 11;      // an include name matched no entry
constexpr int WriteError = 50;    // a file or folder could not be written
constexpr int Cancelled = 80;     // the service callback asked to stop
constexpr int Unsupported = 81;   // compression or encryption method not supported
constexpr int BadPassword = 82;   // an encrypted entry was skipped: no or wrong password
}

// Answers of the replace callback.
namespace UnzipReplace {
constexpr int No = 100;   // keep the existing file
constexpr int Yes = 102;  // replace it
constexpr int All = 103;  // replace it and every later one of this run without asking
constexpr int None = 104; // keep it and every later one of this run without asking
}

// The option record. Flags are on when not 0.
struct UnzipOptions
{
    int extractOnlyNewer = 0;   // extract an entry only when it is newer than the existing file
    int spaceToUnderscore = 0;  // write blanks in file names as "_"
    int promptToOverwrite = 0;  // ask the replace callback before replacing an existing file
    int quietLevel = 0;         // 0 every message, 1 errors and warnings only, 2 none
    int testOnly = 0;           // read and check every entry, write nothing
    int useFolderNames = 0;     // recreate the entries' folders; otherwise every file lands in the extraction folder
    int overwrite = 0;          // replace existing files without asking
    int convertLineEnds = 0;    // text entries (no NUL byte) are written with CR LF line ends
    int caseSensitive = 0;      // include and exclude names match with regard to case
    int listOnly = 0;           // report every entry through the listing callback, extract nothing
    QByteArray zipFileName;     // the archive
    QByteArray extractFolder;   // where files go; empty: the current folder
};

// The callback record. Any slot may be null.
struct UnzipCallbacks
{
    // A message of `length` bytes (not NUL-terminated). The result is not used.
    int (*print)(const char *buffer, unsigned long length) = nullptr;
    // Not used by this library.
    void (*sound)() = nullptr;
    // An existing file would be replaced (promptToOverwrite on): answer UnzipReplace::...
    int (*replace)(const char *fileName) = nullptr;
    // An entry is encrypted: write a NUL-terminated password into buffer (size bytes at most)
    // and return 0, or return anything else to skip the entry.
    int (*password)(char *buffer, int size, const char *prompt, const char *entryName) = nullptr;
    // One entry of the archive (listOnly on): sizes, compression factor (percent saved), the
    // date and time of its last change, a flag character (unused, blank), its name, the method
    // text, its CRC, and 'E' when encrypted or ' ' otherwise.
    void (*listing)(unsigned long uncompressedSize, unsigned long compressedSize,
                    unsigned compressionFactor, unsigned month, unsigned day, unsigned year,
                    unsigned hour, unsigned minute, char flag, const char *fileName,
                    const char *method, unsigned long crc, char encryption) = nullptr;
    // Called before each entry with its name and the name's length in bytes; a result other
    // than 0 stops the run (UnzipResult::Cancelled).
    int (*service)(const char *fileName, unsigned long nameLength) = nullptr;
};

// Lists (listOnly), tests (testOnly) or extracts the archive of `options`. With includeCount 0
// every entry takes part, otherwise the entries matching one of the include names; an entry
// matching an exclude name never does. Names may hold the wildcards "*" and "?".
int UnzipSingleEntry(int includeCount, const char *const *includeNames, int excludeCount,
                     const char *const *excludeNames, UnzipOptions &options,
                     const UnzipCallbacks &callbacks);

// The version record.
struct UnzipVersionNumber
{
    quint8 major = 0;
    quint8 minor = 0;
    quint8 patchLevel = 0;
    quint8 notUsed = 0;
};

struct UnzipVersion
{
    quint32 structLength = 0;       // the caller sets sizeof(UnzipVersion), 64
    quint32 flag = 0;               // bit 0: a beta version
    char betaLevel[10] = {};        // NUL-terminated
    char date[20] = {};             // NUL-terminated release date of the engine
    char compressionLibVersion[10] = {};
    UnzipVersionNumber engine;      // libzip
    UnzipVersionNumber reserved1;
    UnzipVersionNumber reserved2;
    UnzipVersionNumber interfaceVersion; // this library's own interface
};
static_assert(sizeof(UnzipVersion) == 64);

// Fills a version record whose structLength is at least 64; leaves a shorter one alone.
void UnzipVersion2(UnzipVersion &version);
