#include "platform/office/BiffReader.h"

#include "platform/office/CompoundFile.h"
#include "platform/office/SheetGrid.h"

#include <QHash>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Rows = QList<QList<SheetCell>>;

namespace Type {
constexpr quint16 Formula = 0x0006;
constexpr quint16 Eof = 0x000A;
constexpr quint16 DateMode = 0x0022;
constexpr quint16 FilePass = 0x002F;
constexpr quint16 Continue = 0x003C;
constexpr quint16 Window1 = 0x003D;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 MulRk = 0x00BD;
constexpr quint16 RString = 0x00D6;
constexpr quint16 Xf = 0x00E0;
constexpr quint16 Sst = 0x00FC;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 Number = 0x0203;
constexpr quint16 Label = 0x0204;
constexpr quint16 BoolErr = 0x0205;
constexpr quint16 String = 0x0207;
constexpr quint16 Rk = 0x027E;
constexpr quint16 Format = 0x041E;
constexpr quint16 Bof = 0x0809;
} // namespace Type

constexpr quint16 kBiff8 = 0x0600;
constexpr quint16 kWorksheetKind = 0x0010;

// One record with the CONTINUE records that follow it joined on; boundaries are the offsets in
// body where each of them began.
struct Record
{
    quint16 type = 0;
    QByteArray body;
    std::vector<qsizetype> boundaries;
};

// The records of a stream from an offset on. A record whose length runs past the stream's end
// ends the reading.
class RecordStream
{
public:
    RecordStream(const QByteArray &stream, qsizetype from) : m_stream(stream), m_pos(from) {}

    bool next(Record &record)
    {
        quint16 type = 0;
        QByteArray body;
        if (!take(type, body))
            return false;
        record.type = type;
        record.body = body;
        record.boundaries.clear();
        quint16 nextType = 0;
        while (peek(nextType) && nextType == Type::Continue) {
            take(nextType, body);
            record.boundaries.push_back(record.body.size());
            record.body += body;
        }
        return true;
    }

private:
    bool peek(quint16 &type) const
    {
        if (m_pos + 4 > m_stream.size())
            return false;
        type = qFromLittleEndian<quint16>(m_stream.constData() + m_pos);
        return true;
    }
    bool take(quint16 &type, QByteArray &body)
    {
        if (m_pos < 0 || m_pos + 4 > m_stream.size())
            return false;
        type = qFromLittleEndian<quint16>(m_stream.constData() + m_pos);
        const quint16 length = qFromLittleEndian<quint16>(m_stream.constData() + m_pos + 2);
        if (m_pos + 4 + length > m_stream.size())
            return false;
        body = m_stream.mid(m_pos + 4, length);
        m_pos += 4 + length;
        return true;
    }

    const QByteArray &m_stream;
    qsizetype m_pos;
};

// Reads the fields of one record in order. A read past the record's end reads 0 and clears ok.
class Fields
{
public:
    explicit Fields(const Record &record) : m_record(record), m_size(record.body.size()) {}

    bool ok() const { return m_ok; }
    qsizetype remaining() const { return m_size - m_pos; }

    quint8 u8() { return need(1) ? quint8(m_record.body.at(m_pos++)) : 0; }
    quint16 u16() { return read<quint16>(); }
    quint32 u32() { return read<quint32>(); }
    double f64()
    {
        const quint64 bits = read<quint64>();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    void skip(qint64 n)
    {
        if (n < 0 || n > remaining()) {
            m_ok = false;
            m_pos = m_size;
        } else {
            m_pos += qsizetype(n);
        }
    }

    // A string of the records: its length (one byte or two), a flags byte (bit 0 the
    // characters are two bytes each, bit 2 phonetic data follows, bit 3 formatting runs follow),
    // the counts of those, the characters, then the runs and the phonetic data, which are skipped.
    QString string(bool shortLength = false)
    {
        const int count = shortLength ? u8() : u16();
        const quint8 flags = u8();
        const int runs = (flags & 0x08) ? u16() : 0;
        const quint32 phonetic = (flags & 0x04) ? u32() : 0;
        const QString text = characters(count, flags & 0x01);
        skip(4 * qint64(runs));
        skip(phonetic);
        return m_ok ? text : QString();
    }

private:
    template <typename T> T read()
    {
        if (!need(sizeof(T)))
            return 0;
        const T value = qFromLittleEndian<T>(m_record.body.constData() + m_pos);
        m_pos += qsizetype(sizeof(T));
        return value;
    }
    bool need(qsizetype n)
    {
        if (m_ok && n <= remaining())
            return true;
        m_ok = false;
        m_pos = m_size;
        return false;
    }
    bool atBoundary() const
    {
        for (const qsizetype b : m_record.boundaries)
            if (b == m_pos)
                return true;
        return false;
    }
    qsizetype nextBoundary() const
    {
        for (const qsizetype b : m_record.boundaries)
            if (b > m_pos)
                return b;
        return m_size;
    }

    // Characters that may run on into a CONTINUE record, which then begins with a flags byte of
    // its own (its bit 0 the width of the characters from there on).
    QString characters(int count, bool wide)
    {
        QString text;
        text.reserve(std::min<qsizetype>(count, remaining()));
        while (count > 0 && m_ok) {
            if (atBoundary())
                wide = u8() & 0x01;
            const int width = wide ? 2 : 1;
            const qsizetype n = std::min<qsizetype>(count, (nextBoundary() - m_pos) / width);
            if (n <= 0) {
                m_ok = false;
                break;
            }
            const char *p = m_record.body.constData() + m_pos;
            if (wide)
                for (qsizetype i = 0; i < n; ++i)
                    text += QChar(qFromLittleEndian<quint16>(p + 2 * i));
            else
                text += QString::fromLatin1(p, n);
            m_pos += n * width;
            count -= int(n);
        }
        return text;
    }

    const Record &m_record;
    const qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

// The number of an RK value: bit 1 a 30-bit integer, else the upper 30 bits of a double; bit 0
// the value is a hundredth of that.
double rkNumber(quint32 rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#N/A");
    }
}

struct SheetEntry
{
    quint32 offset = 0;
    quint8 kind = 0; // 0 a worksheet; macro, chart and module sheets hold no cells to read
    QString name;
};

// What the workbook's globals give the sheets.
struct Globals
{
    bool from1904 = false;
    bool encrypted = false;
    int activeTab = 0;
    QHash<int, QString> formatCodes;
    std::vector<quint16> xfFormats;
    QList<SheetEntry> sheets;
    std::vector<QString> strings;
};

void readSharedStrings(const Record &record, Globals &globals)
{
    Fields f(record);
    f.u32(); // the number of references
    const quint32 unique = f.u32();
    while (f.ok() && f.remaining() > 0 && globals.strings.size() < unique) {
        QString s = f.string();
        if (f.ok())
            globals.strings.push_back(std::move(s));
    }
}

Globals readGlobals(const QByteArray &stream)
{
    Globals g;
    RecordStream records(stream, 0);
    Record r;
    bool window = false;
    while (records.next(r) && r.type != Type::Eof) {
        Fields f(r);
        switch (r.type) {
        case Type::FilePass: g.encrypted = true; break;
        case Type::DateMode: g.from1904 = f.u16() == 1; break;
        case Type::Window1:
            if (!window) {
                f.skip(10);
                g.activeTab = f.u16();
                window = f.ok();
            }
            break;
        case Type::Format: {
            const int id = f.u16();
            const QString code = f.string();
            if (f.ok())
                g.formatCodes.insert(id, code);
            break;
        }
        case Type::Xf:
            f.u16(); // font
            g.xfFormats.push_back(f.u16());
            break;
        case Type::BoundSheet: {
            SheetEntry sheet;
            sheet.offset = f.u32();
            f.u8(); // hidden or shown
            sheet.kind = f.u8();
            sheet.name = f.string(true);
            if (f.ok())
                g.sheets.append(sheet);
            break;
        }
        case Type::Sst: readSharedStrings(r, g); break;
        default: break;
        }
    }
    return g;
}

class SheetReader
{
public:
    explicit SheetReader(const Globals &globals) : m_globals(globals) {}

    // False when the sheet spans more cells than can be read.
    bool read(const QByteArray &stream, qsizetype offset)
    {
        RecordStream records(stream, offset);
        Record r;
        int depth = 0;
        while (records.next(r)) {
            if (r.type == Type::Bof) {
                ++depth;
                continue;
            }
            if (r.type == Type::Eof && --depth <= 0)
                break;
            // Charts and other objects inside the sheet bring records of their own.
            if (depth == 1 && !cell(r))
                return false;
        }
        return true;
    }

    Rows usedRange() const { return m_grid.usedRange(); }

private:
    bool cell(const Record &r)
    {
        Fields f(r);
        switch (r.type) {
        case Type::LabelSst: {
            const int row = f.u16(), col = f.u16();
            f.u16();
            const quint32 index = f.u32();
            if (f.ok() && index < m_globals.strings.size())
                return put(row, col, SheetCell::ofText(m_globals.strings[index]));
            return true;
        }
        case Type::Label:
        case Type::RString: {
            const int row = f.u16(), col = f.u16();
            f.u16();
            const QString text = f.string();
            return !f.ok() || put(row, col, SheetCell::ofText(text));
        }
        case Type::Number: {
            const int row = f.u16(), col = f.u16(), xf = f.u16();
            const double value = f.f64();
            return !f.ok() || putNumber(row, col, xf, value);
        }
        case Type::Rk: {
            const int row = f.u16(), col = f.u16(), xf = f.u16();
            const quint32 rk = f.u32();
            return !f.ok() || putNumber(row, col, xf, rkNumber(rk));
        }
        case Type::MulRk: {
            const int row = f.u16(), first = f.u16();
            const qsizetype count = (f.remaining() - 2) / 6;
            for (qsizetype i = 0; i < count && f.ok(); ++i) {
                const int xf = f.u16();
                const quint32 rk = f.u32();
                if (f.ok() && !putNumber(row, first + int(i), xf, rkNumber(rk)))
                    return false;
            }
            return true;
        }
        case Type::BoolErr: {
            const int row = f.u16(), col = f.u16();
            f.u16();
            const quint8 value = f.u8(), isError = f.u8();
            if (!f.ok())
                return true;
            return put(row, col, isError ? SheetCell::ofText(errorText(value))
                                         : SheetCell::ofText(value ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
        }
        case Type::Formula: return formula(f);
        case Type::String: {
            const QString text = f.string();
            if (!m_pendingString)
                return true;
            m_pendingString = false;
            return !f.ok() || put(m_pendingRow, m_pendingCol, SheetCell::ofText(text));
        }
        default: return true;
        }
    }

    // The stored result of a formula: a number, or, where its last two bytes are 0xFFFF, the
    // kind in its first byte: 0 a text in the STRING record that follows, 1 a Boolean, 2 an
    // error, 3 an empty text.
    bool formula(Fields &f)
    {
        const int row = f.u16(), col = f.u16(), xf = f.u16();
        quint8 result[8];
        for (quint8 &b : result)
            b = f.u8();
        m_pendingString = false;
        if (!f.ok())
            return true;
        if (result[6] != 0xFF || result[7] != 0xFF) {
            const quint64 bits = qFromLittleEndian<quint64>(result);
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            return putNumber(row, col, xf, value);
        }
        switch (result[0]) {
        case 0:
            m_pendingString = true;
            m_pendingRow = row;
            m_pendingCol = col;
            return true;
        case 1: return put(row, col, SheetCell::ofText(result[2] ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
        case 2: return put(row, col, SheetCell::ofText(errorText(result[2])));
        default: return true;
        }
    }

    bool put(int row, int col, const SheetCell &cell) { return m_grid.put(row, col, cell); }

    // A number, or a date or time where its cell's format shows one.
    bool putNumber(int row, int col, int xf, double value)
    {
        if (!std::isfinite(value))
            return true;
        const int format = xf >= 0 && size_t(xf) < m_globals.xfFormats.size() ? m_globals.xfFormats[size_t(xf)] : 0;
        return put(row, col, NumberCell(value, format, m_globals.formatCodes.value(format), m_globals.from1904));
    }

    const Globals &m_globals;
    SheetGrid m_grid;
    bool m_pendingString = false;
    int m_pendingRow = 0;
    int m_pendingCol = 0;
};

} // namespace

std::optional<Rows> BiffReader::ActiveSheet(const QByteArray &file, QString *error)
{
    auto fail = [error](const QString &why) -> std::optional<Rows> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QString why;
    std::optional<QByteArray> stream = CompoundFile::TopStream(file, QStringLiteral("Workbook"), &why);
    if (!stream) {
        // Excel 5 and 95 named the stream "Book"; their records are not read here.
        if (CompoundFile::TopStream(file, QStringLiteral("Book"), nullptr))
            return fail(QStringLiteral("is saved in the format of Excel 95 or older; save it again as a newer workbook"));
        return fail(QStringLiteral("cannot be read: %1").arg(why));
    }

    RecordStream first(*stream, 0);
    Record bof;
    if (!first.next(bof) || bof.type != Type::Bof)
        return fail(QStringLiteral("cannot be read: the file is damaged"));
    Fields version(bof);
    if (version.u16() != kBiff8)
        return fail(QStringLiteral("is saved in the format of Excel 95 or older; save it again as a newer workbook"));

    const Globals globals = readGlobals(*stream);
    if (globals.encrypted)
        return fail(QStringLiteral("is protected by a password"));
    const SheetEntry *sheet = nullptr;
    if (globals.activeTab >= 0 && globals.activeTab < globals.sheets.size()
        && globals.sheets.at(globals.activeTab).kind == 0)
        sheet = &globals.sheets.at(globals.activeTab);
    for (qsizetype i = 0; !sheet && i < globals.sheets.size(); ++i)
        if (globals.sheets.at(i).kind == 0)
            sheet = &globals.sheets.at(i);
    if (!sheet)
        return fail(QStringLiteral("has no readable sheet"));

    RecordStream atSheet(*stream, qsizetype(sheet->offset));
    Record sheetBof;
    if (!atSheet.next(sheetBof) || sheetBof.type != Type::Bof)
        return fail(QStringLiteral("has no readable sheet"));
    Fields sheetVersion(sheetBof);
    const quint16 sheetBiff = sheetVersion.u16();
    if (sheetBiff != kBiff8 || sheetVersion.u16() != kWorksheetKind)
        return fail(QStringLiteral("has no readable sheet"));

    SheetReader reader(globals);
    if (!reader.read(*stream, qsizetype(sheet->offset)))
        return fail(QStringLiteral("has more cells than can be read"));
    return reader.usedRange();
}
