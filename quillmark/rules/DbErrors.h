#pragma once

#include <QString>

class Connection;

// Failures of the database engine raised to the caller as VbError, with the engine's generic
// error number and its description.
namespace DbErrors {

constexpr int GenericFailure = -2147467259; // &H80004005

// Raises the connection's last failure ("Unspecified error" when it kept no text).
[[noreturn]] void Raise(const Connection &connection);
[[noreturn]] void Raise(const QString &description);

// The message for a write that failed because the database file may not be written or its disk
// is full, naming the file; empty for any other failure (another user's lock, a constraint).
QString WriteFailureMessage(const Connection &connection);

// What a write that the file system refused (a full disk, a file or folder that may not be
// written, an I/O error) says of it, to follow the message the user sees: "The database <file>
// could not be saved: <reason>."; empty for any other failure (another user's lock, a
// constraint). Asked before the connection is closed, it gives the system's own reason.
QString FileFailureText(const Connection &connection);

} // namespace DbErrors
