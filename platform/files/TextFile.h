#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Why a file operation failed, with the number and description the VB run time gives the same
// failure (53 "File not found", 76 "Path not found", 70 "Permission denied", 75 "Path/File access
// error"), so callers that pass errors on can report them as the program always did.
struct FileError
{
    int number = 0;
    QString description;
};

// The whole file as text: UTF-16 when it begins with a UTF-16 byte-order mark (either byte
// order), else UTF-8 (a leading byte-order mark dropped), or Windows-1252 when the bytes are not
// valid UTF-8 (DecodeText). Line ends are kept as they are. nullopt when the file cannot be read; the
// reason goes to `error` when given. The name is resolved without regard to case.
std::optional<QString> ReadTextFile(const QString &path, FileError *error = nullptr);

// The whole file's bytes; nullopt when it cannot be read.
std::optional<QByteArray> ReadBinaryFile(const QString &path, FileError *error = nullptr);

// Writes `text` exactly as given (no line end added) as UTF-8. Replacing writes go through
// QSaveFile, so the old content stays whole when the write fails; `append` adds to the end of the
// file, creating it when missing. The folder must exist. Returns whether the write succeeded.
bool WriteTextFile(const QString &path, const QString &text, bool append = false,
                   FileError *error = nullptr);

// Writes bytes as given, atomically through QSaveFile.
bool WriteBinaryFile(const QString &path, const QByteArray &bytes, FileError *error = nullptr);
