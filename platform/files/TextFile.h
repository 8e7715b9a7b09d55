#pragma once

#include "platform/files/FileError.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The whole file as text: UTF-16 when it begins with a UTF-16 byte-order mark (either byte
// order), else UTF-8 (a leading byte-order mark dropped), or Windows-1252 when the bytes are not
// valid UTF-8 (DecodeText). Line ends are kept as they are. nullopt when the file cannot be read; the
// reason goes to `error` when given. The name is resolved without regard to case.
std::optional<QString> ReadTextFile(const QString &path, FileError *error = nullptr);

// The whole file's bytes; nullopt when it cannot be read.
std::optional<QByteArray> ReadBinaryFile(const QString &path, FileError *error = nullptr);

// Writes `text` exactly as given (no line end added) as UTF-8. Replacing writes go through
// ReplaceFile, so the old content stays whole when the write fails; `append` adds to the end of
// the file, creating it when missing, and cuts a failed addition off again. The folder must exist.
// Returns whether the write succeeded; the reason goes to `error` when given.
bool WriteTextFile(const QString &path, const QString &text, bool append = false,
                   FileError *error = nullptr);

// Writes bytes as given through ReplaceFile (the name resolved without regard to case).
bool WriteBinaryFile(const QString &path, const QByteArray &bytes, FileError *error = nullptr);
