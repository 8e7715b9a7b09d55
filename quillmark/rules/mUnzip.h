#pragma once

#include "platform/zip/UnzipLibrary.h"

#include <QString>
#include <QStringList>

class cUnzip;

// The bridge between cUnzip objects and the unzip library: one run at a time, whose object the
// library's callbacks reach through the module's current object.
namespace mUnzip {

// Each name list has this many slots; the slot after the last name stays empty, so a list holds
// at most MaxNames names.
constexpr int NameSlots = 1024;
constexpr int MaxNames = NameSlots - 1;

// Runs the library for `object` with the given options (handed over and copied back) and name
// lists; returns the library's result code. A list longer than MaxNames raises VbError 9 and
// clears the current object.
int RunUnzip(cUnzip &object, UnzipOptions &options, int includeCount, const QStringList &includeNames,
             int excludeCount, const QStringList &excludeNames);

// The object whose run is in progress (null between runs after a failure).
cUnzip *CurrentObject();
// Makes `object` current and clears the password-refused flag, as a run's start does.
void BeginRun(cUnzip *object);

// The callbacks the library calls during a run.
int UnzipPrintCallback(const char *buffer, unsigned long length);
int UnzipReplaceCallback(const char *fileName);
int UnzipPasswordCallback(char *buffer, int size, const char *prompt, const char *entryName);
void UnzipListCallback(unsigned long uncompressedSize, unsigned long compressedSize,
                       unsigned compressionFactor, unsigned month, unsigned day, unsigned year,
                       unsigned hour, unsigned minute, char flag, const char *fileName,
                       const char *method, unsigned long crc, char encryption);
int UnzipServiceCallback(const char *fileName, unsigned long number);

// The callback record the runs hand to the library.
UnzipCallbacks Callbacks();

// The way in to cUnzip's internal operations for the callbacks.
struct Access;

} // namespace mUnzip
