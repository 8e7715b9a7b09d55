#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>

struct zip;

// The parts of a ZIP package held in memory (the .xlsx and .ods workbooks), found by name
// without regard to case, as the packaging rules compare part names. A part is read as a device
// that inflates it piece by piece, so a large sheet is never held whole.
class ZipPackage
{
public:
    explicit ZipPackage(const QByteArray &bytes);
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    bool isOpen() const { return m_archive != nullptr; }
    bool contains(const QString &name) const;
    // The names of all parts, in the order the package holds them.
    QStringList names() const;
    // The part, open for reading; null when it is missing or cannot be inflated.
    std::unique_ptr<QIODevice> open(const QString &name) const;
    // The whole of a small part (at most `limit` bytes); empty when it is missing or larger.
    QByteArray read(const QString &name, qint64 limit = 1 << 20) const;

private:
    QByteArray m_bytes;
    struct zip *m_archive = nullptr;
};
