#include "support/BiffWorkbook.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace {

void put16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void put32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

void record(QByteArray &stream, quint16 type, const QByteArray &body)
{
    put16(stream, type);
    put16(stream, quint16(body.size()));
    stream += body;
}

QByteArray bof(quint16 kind)
{
    QByteArray b;
    put16(b, 0x0600); // BIFF8
    put16(b, kind);   // 0x0005 workbook globals, 0x0010 worksheet
    put16(b, 0x0DBB);
    put16(b, 0x07CC);
    put32(b, 0);
    put32(b, 0x06);
    return b;
}

// A cell style: font 0, number format format, parent style XF 0 (or a style XF itself).
QByteArray xf(quint16 format, bool style)
{
    QByteArray b;
    put16(b, 0);
    put16(b, format);
    put16(b, style ? 0xFFF5 : 0x0001);
    b.append(char(0x20));
    b.append(char(0));
    b.append(char(0));
    b.append(char(style ? 0 : 0xF8));
    put32(b, 0);
    put32(b, 0);
    put16(b, 0x20C0);
    return b;
}

} // namespace

QByteArray biffCompoundDocument(QByteArray stream)
{
    const quint32 endOfChain = 0xFFFFFFFE, free = 0xFFFFFFFF, noStream = 0xFFFFFFFF;
    const quint32 size = quint32(stream.size());
    // A stream below 4096 bytes lives in the mini stream: 64-byte sectors inside the root's
    // stream, chained by the mini allocation table in sector 2.
    const bool mini = size < 0x1000;
    QByteArray miniTable;
    quint32 rootLength = 0;
    if (mini) {
        stream.append(QByteArray((64 - stream.size() % 64) % 64, '\0'));
        const quint32 miniSectors = quint32(stream.size() / 64);
        rootLength = quint32(stream.size());
        for (quint32 s = 0; s < miniSectors; ++s)
            put32(miniTable, s + 1 < miniSectors ? s + 1 : endOfChain);
        while (miniTable.size() < 512)
            put32(miniTable, free);
    }
    stream.append(QByteArray((512 - stream.size() % 512) % 512, '\0'));
    const quint32 sectors = quint32(stream.size() / 512);
    const quint32 firstDataSector = mini ? 3 : 2;

    QByteArray header;
    header += QByteArray::fromHex("D0CF11E0A1B11AE1");
    header += QByteArray(16, '\0');
    put16(header, 0x003E);
    put16(header, 0x0003);
    put16(header, 0xFFFE);
    put16(header, 0x0009);
    put16(header, 0x0006);
    header += QByteArray(6, '\0');
    put32(header, 0); // directory sectors (none counted in version 3)
    put32(header, 1); // allocation-table sectors
    put32(header, 1); // first directory sector
    put32(header, 0);
    put32(header, 0x1000); // streams below 4096 bytes live in the mini stream
    put32(header, mini ? 2 : endOfChain); // the mini allocation table
    put32(header, mini ? 1 : 0);
    put32(header, endOfChain); // no further table list
    put32(header, 0);
    put32(header, 0); // the allocation table is sector 0
    for (int i = 1; i < 109; ++i)
        put32(header, free);

    QByteArray fat;
    put32(fat, 0xFFFFFFFD); // the table's own sector
    put32(fat, endOfChain); // the directory
    if (mini)
        put32(fat, endOfChain); // the mini allocation table
    for (quint32 s = 0; s < sectors; ++s)
        put32(fat, s + 1 < sectors ? firstDataSector + s + 1 : endOfChain);
    while (fat.size() < 512)
        put32(fat, free);

    auto entry = [&](const QString &name, quint8 type, quint32 child, quint32 start, quint32 length) {
        QByteArray e;
        for (QChar ch : name)
            put16(e, ch.unicode());
        e.append(QByteArray(64 - e.size(), '\0'));
        put16(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
        e.append(char(type));
        e.append(char(1)); // black
        put32(e, noStream);
        put32(e, noStream);
        put32(e, child);
        e.append(QByteArray(16 + 4 + 16, '\0'));
        put32(e, start);
        put32(e, length);
        put32(e, 0);
        return e;
    };
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, mini ? firstDataSector : endOfChain, rootLength)
                           + entry(QStringLiteral("Workbook"), 2, noStream, mini ? 0 : firstDataSector, size)
                           + entry(QString(), 0, noStream, 0, 0) + entry(QString(), 0, noStream, 0, 0);
    return header + fat + directory + miniTable + stream;
}


bool writeBiffWorkbook(const QString &path, const QList<QList<SheetCell>> &rows)
{
    QStringList strings;
    int width = 0;
    for (const QList<SheetCell> &row : rows) {
        width = std::max(width, int(row.size()));
        for (const SheetCell &cell : row)
            if (cell.kind == SheetCell::Text && !strings.contains(cell.text))
                strings << cell.text;
    }

    QByteArray globals;
    record(globals, 0x0809, bof(0x0005));
    QByteArray codepage;
    put16(codepage, 1200);
    record(globals, 0x0042, codepage);
    record(globals, 0x0022, QByteArray(2, '\0')); // dates count from 1900
    for (int i = 0; i < 15; ++i)
        record(globals, 0x00E0, xf(0, true));
    record(globals, 0x00E0, xf(0, false));  // XF 15: general
    record(globals, 0x00E0, xf(14, false)); // XF 16: short date
    const int sheetEntry = int(globals.size());
    QByteArray sheetName;
    put32(sheetName, 0); // offset of the sheet, set below
    put16(sheetName, 0);
    sheetName.append(char(6));
    sheetName.append(char(0));
    sheetName.append("Sheet1");
    record(globals, 0x0085, sheetName);
    QByteArray sst;
    put32(sst, quint32(strings.size()));
    put32(sst, quint32(strings.size()));
    for (const QString &s : strings) {
        put16(sst, quint16(s.size()));
        sst.append(char(1)); // UTF-16
        for (QChar ch : s)
            put16(sst, ch.unicode());
    }
    record(globals, 0x00FC, sst);
    // Filler the reader passes over, so the stream is too long for the mini stream.
    while (globals.size() < 4096)
        record(globals, 0x00EB, QByteArray(1024, '\0'));
    record(globals, 0x000A, {});

    QByteArray sheet;
    record(sheet, 0x0809, bof(0x0010));
    QByteArray dims;
    put32(dims, 0);
    put32(dims, quint32(rows.size()));
    put16(dims, 0);
    put16(dims, quint16(width));
    put16(dims, 0);
    record(sheet, 0x0200, dims);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const SheetCell &cell = rows.at(r).at(c);
            QByteArray body;
            put16(body, quint16(r));
            put16(body, quint16(c));
            if (cell.kind == SheetCell::Text) {
                put16(body, 15);
                put32(body, quint32(strings.indexOf(cell.text)));
                record(sheet, 0x00FD, body);
            } else if (cell.kind != SheetCell::Empty) {
                put16(body, cell.kind == SheetCell::Number ? 15 : 16);
                char number[8];
                std::memcpy(number, &cell.number, 8);
                body.append(number, 8);
                record(sheet, 0x0203, body);
            }
        }
    }
    record(sheet, 0x000A, {});

    const quint32 offset = quint32(globals.size());
    qToLittleEndian(offset, globals.data() + sheetEntry + 4);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = biffCompoundDocument(globals + sheet);
    return file.write(bytes) == bytes.size();
}
