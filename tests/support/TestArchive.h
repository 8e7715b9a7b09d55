#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

// Writes a ZIP archive for a test: entries in the order given, each a file (bytes) or a folder
// (a name ending in "/"), stored or deflated, optionally encrypted with a password (AES-256),
// with the time of its last change.
class TestArchive
{
public:
    struct Entry
    {
        QString name;
        QByteArray data;
        bool deflate = true;
        QString password;          // empty: not encrypted
        QDateTime modified;        // invalid: 1 June 2024 12:00 local time
    };

    TestArchive &file(const QString &name, const QByteArray &data, bool deflate = true);
    TestArchive &folder(const QString &name);
    TestArchive &entry(const Entry &e);

    // Writes the archive to path (replacing a file of that name); false on a failure.
    bool write(const QString &path) const;

private:
    std::vector<Entry> m_entries;
};
