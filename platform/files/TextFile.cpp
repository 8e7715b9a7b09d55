#include "platform/files/TextFile.h"

#include "platform/files/FileNames.h"
#include "platform/files/FileWrite.h"
#include "platform/files/Windows1252.h"

#include <QFile>
#include <QFileInfo>

namespace {

void report(FileError *error, int number, const QString &description)
{
    if (error) {
        error->number = number;
        error->description = description;
    }
}

// The VB run-time error that matches a failed open of `path` for reading.
void reportOpenFailure(FileError *error, const QString &path, QFileDevice::FileError qtError)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        report(error, 76, QStringLiteral("Path not found"));
    else if (info.isDir())
        report(error, 75, QStringLiteral("Path/File access error"));
    else if (!info.exists())
        report(error, 53, QStringLiteral("File not found"));
    else if (qtError == QFileDevice::PermissionsError || !info.isReadable())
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
        reportOpenFailure(error, resolved, file.error());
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
    return ReplaceFile(ResolvePath(path), bytes, error);
}

bool WriteTextFile(const QString &path, const QString &text, bool append, FileError *error)
{
    const QByteArray bytes = text.toUtf8();
    if (!append)
        return WriteBinaryFile(path, bytes, error);
    return AppendToFile(ResolvePath(path), bytes, error);
}
