#pragma once

#include <QString>

// Why a file operation failed, with the number and description the VB run time gives the same
// failure (53 "File not found", 76 "Path not found", 70 "Permission denied", 61 "Disk full",
// 57 "Device I/O error", 75 "Path/File access error"), so callers that pass errors on can report
// them as the program always did, and the reason in the user's words for the message they see.
struct FileError
{
    int number = 0;
    QString description;
    // "the disk is full", "the folder /x is not writable", or the system's own text.
    QString reason;
    // The folder that refused a new file, when that was the failure.
    QString unwritableFolder;

    // What the user is told: "<what> cannot be written: the folder <folder> is not writable." when
    // the folder refused the file, otherwise "<what> could not be saved: <reason>.".
    QString message(const QString &what) const;

    // The failure a system call gave with `errnum` while writing `path`; `creating` tells that the
    // call made a new entry in the file's folder (a refusal then is the folder's).
    static FileError fromErrno(int errnum, const QString &path, bool creating);
};
