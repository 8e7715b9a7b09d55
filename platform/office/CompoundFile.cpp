#include "platform/office/CompoundFile.h"

#include <QList>
#include <QSet>
#include <QtEndian>

#include <vector>

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr qsizetype kHeaderSize = 512;
constexpr qsizetype kDirectoryEntrySize = 128;
constexpr int kHeaderTableEntries = 109; // allocation-table sectors named in the header itself

const QByteArray kSignature = QByteArray::fromHex("D0CF11E0A1B11AE1");

// Little-endian numbers at an offset of the file, 0 beyond its end (callers check the range).
quint16 u16At(const QByteArray &b, qsizetype at)
{
    return at >= 0 && at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0;
}
quint32 u32At(const QByteArray &b, qsizetype at)
{
    return at >= 0 && at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0;
}

class Reader
{
public:
    explicit Reader(const QByteArray &file) : m_file(file) {}

    std::optional<QByteArray> topStream(const QString &name, QString *error)
    {
        if (!readHeader() || !readAllocationTable() || !readDirectory())
            return fail(error);
        const std::optional<quint32> entry = findTopEntry(name);
        if (!entry) {
            if (error)
                *error = m_damaged ? QStringLiteral("the file is damaged")
                                   : QStringLiteral("it holds no stream \"%1\"").arg(name);
            return std::nullopt;
        }
        std::optional<QByteArray> stream = streamOf(*entry);
        if (!stream)
            return fail(error);
        return stream;
    }

private:
    std::optional<QByteArray> fail(QString *error)
    {
        if (error)
            *error = QStringLiteral("the file is damaged");
        return std::nullopt;
    }

    // Sector 0 follows the header, which takes a whole sector.
    qsizetype sectorOffset(quint32 sector) const { return (qsizetype(sector) + 1) * m_sectorSize; }
    bool sectorInFile(quint32 sector) const { return sector < m_sectorCount; }

    bool readHeader()
    {
        if (m_file.size() < kHeaderSize || !m_file.startsWith(kSignature))
            return false;
        const quint16 shift = u16At(m_file, 0x1E);
        const quint16 miniShift = u16At(m_file, 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6 || u16At(m_file, 0x1C) != 0xFFFE)
            return false;
        m_sectorSize = qsizetype(1) << shift;
        m_miniSectorSize = qsizetype(1) << miniShift;
        m_version4 = shift == 12;
        // A last sector the file cuts short counts; its missing bytes read as 0.
        m_sectorCount = m_file.size() > m_sectorSize
                            ? quint32((m_file.size() - m_sectorSize + m_sectorSize - 1) / m_sectorSize)
                            : 0;
        m_firstDirectorySector = u32At(m_file, 0x30);
        m_miniCutoff = u32At(m_file, 0x38);
        m_firstMiniTableSector = u32At(m_file, 0x3C);
        return true;
    }

    // The sector numbers of the allocation table: those the header names, then those of the
    // chain of extra table sectors, each of which ends with the number of the next.
    bool readAllocationTable()
    {
        const quint32 tableSectors = u32At(m_file, 0x2C);
        if (tableSectors > m_sectorCount)
            return false;
        std::vector<quint32> sectors;
        for (int i = 0; i < kHeaderTableEntries && sectors.size() < tableSectors; ++i)
            sectors.push_back(u32At(m_file, 0x4C + 4 * i));
        quint32 extra = u32At(m_file, 0x44);
        const qsizetype perSector = m_sectorSize / 4 - 1;
        QSet<quint32> visited;
        while (sectors.size() < tableSectors) {
            if (!sectorInFile(extra) || visited.contains(extra))
                return false;
            visited.insert(extra);
            const qsizetype at = sectorOffset(extra);
            for (qsizetype i = 0; i < perSector && sectors.size() < tableSectors; ++i)
                sectors.push_back(u32At(m_file, at + 4 * i));
            extra = u32At(m_file, at + 4 * perSector);
        }
        m_table.reserve(sectors.size() * size_t(m_sectorSize / 4));
        for (const quint32 sector : sectors) {
            if (!sectorInFile(sector))
                return false;
            const qsizetype at = sectorOffset(sector);
            for (qsizetype i = 0; i < m_sectorSize / 4; ++i)
                m_table.push_back(u32At(m_file, at + 4 * i));
        }
        return true;
    }

    // The sectors of the chain that begins at `first` in `table`, each at most once and each in
    // the file (`limit` sectors); nullopt when the chain leaves them or runs in a circle.
    static std::optional<std::vector<quint32>> chain(const std::vector<quint32> &table, quint32 first, quint32 limit)
    {
        std::vector<quint32> sectors;
        quint32 sector = first;
        while (sector != kEndOfChain) {
            if (sector >= limit || sector >= table.size() || sectors.size() >= table.size())
                return std::nullopt;
            sectors.push_back(sector);
            sector = table[sector];
        }
        return sectors;
    }

    // The bytes of a chain of sectors of the file, cut to `size` (the whole chain when size is
    // negative); nullopt when the chain is damaged or shorter than size.
    std::optional<QByteArray> readChain(quint32 first, qint64 size)
    {
        const auto sectors = chain(m_table, first, m_sectorCount);
        if (!sectors || (size >= 0 && qint64(sectors->size()) * m_sectorSize < size))
            return std::nullopt;
        QByteArray bytes;
        bytes.reserve(size >= 0 ? qsizetype(size) : qsizetype(sectors->size()) * m_sectorSize);
        for (const quint32 sector : *sectors) {
            const qsizetype at = sectorOffset(sector);
            const qsizetype available = std::min(m_sectorSize, m_file.size() - at);
            bytes.append(m_file.constData() + at, available);
            bytes.append(QByteArray(m_sectorSize - available, '\0'));
            if (size >= 0 && bytes.size() >= size)
                break;
        }
        if (size >= 0)
            bytes.truncate(qsizetype(size));
        return bytes;
    }

    bool readDirectory()
    {
        const auto bytes = readChain(m_firstDirectorySector, -1);
        if (!bytes || bytes->size() < kDirectoryEntrySize)
            return false;
        m_directory = *bytes;
        m_entryCount = quint32(m_directory.size() / kDirectoryEntrySize);
        // Entry 0 is the root; it holds the mini stream.
        return entryType(0) == 5;
    }

    qsizetype entryOffset(quint32 entry) const { return qsizetype(entry) * kDirectoryEntrySize; }
    quint8 entryType(quint32 entry) const { return quint8(m_directory.at(entryOffset(entry) + 66)); }
    quint32 entryLink(quint32 entry, int which) const { return u32At(m_directory, entryOffset(entry) + 68 + 4 * which); }
    quint32 entryStart(quint32 entry) const { return u32At(m_directory, entryOffset(entry) + 116); }
    // Files of version 3 may leave garbage in the upper half of the size.
    qint64 entrySize(quint32 entry) const
    {
        const qint64 low = u32At(m_directory, entryOffset(entry) + 120);
        return m_version4 ? low | (qint64(u32At(m_directory, entryOffset(entry) + 124)) << 32) : low;
    }
    QString entryName(quint32 entry) const
    {
        const qsizetype at = entryOffset(entry);
        const int length = std::min<int>(u16At(m_directory, at + 64), 64);
        QString name;
        for (int i = 0; i + 1 < length; i += 2) {
            const char16_t c = u16At(m_directory, at + i);
            if (c == 0)
                break;
            name += QChar(c);
        }
        return name;
    }

    // The entries at the top of the document are a tree below the root's child, linked left
    // and right; each is visited once.
    std::optional<quint32> findTopEntry(const QString &name)
    {
        QList<quint32> todo{entryLink(0, 2)};
        QSet<quint32> visited;
        while (!todo.isEmpty()) {
            const quint32 entry = todo.takeLast();
            if (entry == kNoStream)
                continue;
            if (entry >= m_entryCount || visited.contains(entry)) {
                m_damaged = true;
                return std::nullopt;
            }
            visited.insert(entry);
            if (entryType(entry) == 2 && entryName(entry).compare(name, Qt::CaseInsensitive) == 0)
                return entry;
            todo << entryLink(entry, 0) << entryLink(entry, 1);
        }
        return std::nullopt;
    }

    std::optional<QByteArray> streamOf(quint32 entry)
    {
        const qint64 size = entrySize(entry);
        if (size < 0 || size > m_file.size())
            return std::nullopt;
        if (size >= qint64(m_miniCutoff))
            return readChain(entryStart(entry), size);

        // A small stream lives in the mini stream: sectors of 64 bytes inside the root's stream,
        // chained through the mini allocation table.
        const auto miniStream = readChain(entryStart(0), std::min<qint64>(entrySize(0), m_file.size()));
        const auto tableBytes = readChain(m_firstMiniTableSector, -1);
        if (!miniStream || !tableBytes)
            return std::nullopt;
        std::vector<quint32> miniTable(size_t(tableBytes->size() / 4));
        for (size_t i = 0; i < miniTable.size(); ++i)
            miniTable[i] = u32At(*tableBytes, qsizetype(4 * i));
        const quint32 miniSectors = quint32(miniStream->size() / m_miniSectorSize);
        const auto sectors = chain(miniTable, entryStart(entry), miniSectors);
        if (!sectors || qint64(sectors->size()) * m_miniSectorSize < size)
            return std::nullopt;
        QByteArray bytes;
        bytes.reserve(qsizetype(size));
        for (const quint32 sector : *sectors) {
            bytes.append(miniStream->constData() + qsizetype(sector) * m_miniSectorSize, m_miniSectorSize);
            if (bytes.size() >= size)
                break;
        }
        bytes.truncate(qsizetype(size));
        return bytes;
    }

    const QByteArray &m_file;
    qsizetype m_sectorSize = 512;
    qsizetype m_miniSectorSize = 64;
    bool m_version4 = false;
    quint32 m_sectorCount = 0;
    quint32 m_firstDirectorySector = kEndOfChain;
    quint32 m_miniCutoff = 4096;
    quint32 m_firstMiniTableSector = kEndOfChain;
    std::vector<quint32> m_table;
    QByteArray m_directory;
    quint32 m_entryCount = 0;
    bool m_damaged = false;
};

} // namespace

bool CompoundFile::HasSignature(const QByteArray &bytes)
{
    return bytes.startsWith(kSignature);
}

std::optional<QByteArray> CompoundFile::TopStream(const QByteArray &file, const QString &name, QString *error)
{
    return Reader(file).topStream(name, error);
}
