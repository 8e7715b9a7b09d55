#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The streams of a compound document (the container of the binary Office files, .xls among
// them): a small file system of fixed-size sectors chained through an allocation table, with a
// directory of named streams. Every sector number, chain and size the file gives is checked
// against the file itself, so a damaged or hostile file gives an error, never a read outside it
// or a chain that runs for ever.
class CompoundFile
{
public:
    // Whether the bytes begin with the signature of a compound document.
    static bool HasSignature(const QByteArray &bytes);

    // The whole stream named `name` (without regard to case) at the top of the document, read
    // from the bytes of the file. nullopt with the reason in error when the file is damaged or
    // has no such stream.
    static std::optional<QByteArray> TopStream(const QByteArray &file, const QString &name, QString *error);
};
