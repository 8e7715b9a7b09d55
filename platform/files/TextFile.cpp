#include "platform/files/TextFile.h"

#include "platform/files/FileNames.h"
#include "platform/files/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

void report(FileError *error, int number, const QString &description)
{
    if (error) {
        error->number = number;
        error->description = description;
    }
}

// The VB run-time error that matches a failed open of `path`.
void reportOpenFailure(FileError *error, const QString &path, QFileDevice::FileError qtError, bool forWriting)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        report(error, 76, QStringLiteral("Path not found"));
    else if (info.isDir())
        report(error, 75, QStringLiteral("Path/File access error"));
    else if (!forWriting && !info.exists())
        report(error, 53, QStringLiteral("File not found"));
    else if (qtError == QFileDevice::PermissionsError || (info.exists() && forWriting && !info.isWritable())
             || (info.exists() && !forWriting && !info.isReadable()))
        report(error, 70, QStringLiteral("Permission denied"));
    else
        report(error, 75, QStringLiteral("Path/File access error"));
}

} // namespace

std::optional<QByteArray> ReadBinaryFile(const QString &path, FileError *error)
{
    const QString resolved = ResolvePath(path);
    QFile file(resolved);
    if (QFileInfo(resolved).isDir() || !file.open(QIODevice::ReadOnly)) {
        reportOpenFailure(error, resolved, file.error(), false);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        report(error, 57, QStringLiteral("Device I/O error"));
        return std::nullopt;
    }
    return bytes;
}

std::optional<QString> ReadTextFile(const QString &path, FileError *error)
{
    const auto bytes = ReadBinaryFile(path, error);
    if (!bytes)
        return std::nullopt;
    return DecodeText(*bytes);
}

bool WriteBinaryFile(const QString &path, const QByteArray &bytes, FileError *error)
{
    const QString resolved = ResolvePath(path);
    QSaveFile file(resolved);
    if (QFileInfo(resolved).isDir() || !file.open(QIODevice::WriteOnly)) {
        reportOpenFailure(error, resolved, file.error(), true);
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        report(error, 57, QStringLiteral("Device I/O error"));
        return false;
    }
    return true;
}

bool WriteTextFile(const QString &path, const QString &text, bool append, FileError *error)
{
    const QByteArray bytes = text.toUtf8();
    if (!append)
        return WriteBinaryFile(path, bytes, error);
    const QString resolved = ResolvePath(path);
    QFile file(resolved);
    if (QFileInfo(resolved).isDir() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        reportOpenFailure(error, resolved, file.error(), true);
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        report(error, 57, QStringLiteral("Device I/O error"));
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        report(error, 57, QStringLiteral("Device I/O error"));
        return false;
    }
    return true;
}
