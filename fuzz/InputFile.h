#pragma once

// The fuzz input as a file, for readers that take a path: written afresh for every input under
// one temporary folder the process keeps.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

inline QString WriteInputFile(const uint8_t *data, size_t size, const QString &name)
{
    static QTemporaryDir *folder = new QTemporaryDir; // kept to the end, as libFuzzer never returns
    const QString path = folder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        abort();
    return path;
}
