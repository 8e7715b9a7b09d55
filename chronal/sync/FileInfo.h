#pragma once

#include <QDateTime>
#include <QString>

// One time stamp of a file.
struct FileTimeInfo
{
    bool ConversionFailed = false;
    QDateTime Time; // UTC, whole seconds
    quint64 Raw = 0; // 100-nanosecond intervals since 1 January 1601 (UTC)
};

// One file or folder found by FindFileInfo.
struct FileInfo
{
    bool Error = false;     // the search failed with an error other than "no more files"
    qint32 ErrorCode = 0;
    bool Found = false;
    QString Path;           // the path searched for
    qint32 FindHandle = -1; // -1 nothing found, 0 an ftp address
    qint32 PathKind = 0;    // 1 local, 2 network ("\\server..."), 3 "ftp://" address
    QString FullPath;       // Folder & Name
    QString Folder;         // with its trailing separator
    QString Name;
    QString ShortName;      // the same as Name: this file system keeps no 8.3 names
    QString Extension;      // after the last "." of Name, without the dot
    qint32 Attributes = 0;
    bool IsFolder = false;
    bool IsFile = false;
    FileTimeInfo Created;
    FileTimeInfo LastAccessed;
    FileTimeInfo LastWritten;
    quint64 Size = 0;
    quint64 CompressedSize = 0;
};
