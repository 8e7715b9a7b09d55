#include "platform/office/SheetGrid.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

// What a number format shows: Date, Time, DateTime, or Number for a plain number. A format the
// file defines (its code) shows a date when it holds y or d (or m without h and s) outside quotes
// and brackets, a time when it holds h or s. Only an id the file gives no code for is one of the
// spreadsheet's built-in forms: 14 to 22, 27 to 36, 45 to 47 and 50 to 58 are its date and time
// forms (writers that number their own formats from 50 give them a code).
SheetCell::Kind KindOfNumberFormat(int id, const QString &code)
{
    if (code.isEmpty()) {
        if (id >= 14 && id <= 17)
            return SheetCell::Date;
        if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
            return SheetCell::Time;
        if (id == 22)
            return SheetCell::DateTime;
        if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58))
            return SheetCell::Date;
        return SheetCell::Number;
    }
    bool date = false, time = false, month = false;
    bool quoted = false, bracket = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i).toLower();
        if (quoted) {
            quoted = ch != QLatin1Char('"');
        } else if (bracket) {
            bracket = ch != QLatin1Char(']');
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char('[')) {
            bracket = true;
        } else if (ch == QLatin1Char('\\')) {
            ++i;
        } else if (ch == QLatin1Char('y') || ch == QLatin1Char('d')) {
            date = true;
        } else if (ch == QLatin1Char('h') || ch == QLatin1Char('s')) {
            time = true;
        } else if (ch == QLatin1Char('m')) {
            month = true;
        }
    }
    if (month && !time)
        date = true;
    if (date && time)
        return SheetCell::DateTime;
    if (date)
        return SheetCell::Date;
    return time ? SheetCell::Time : SheetCell::Number;
}

} // namespace

bool SheetGrid::put(int row, int col, const SheetCell &cell)
{
    if (row < 0 || col < 0 || row >= MaxRows || col >= MaxColumns)
        return true;
    if (cell.kind == SheetCell::Empty) {
        m_cells.remove(key(row, col));
        return true;
    }
    const int lastRow = std::max(m_lastRow, row);
    const int lastCol = std::max(m_lastCol, col);
    if ((qint64(lastRow) + 1) * (qint64(lastCol) + 1) > MaxUsedCells)
        return false;
    m_cells.insert(key(row, col), cell);
    m_lastRow = lastRow;
    m_lastCol = lastCol;
    return true;
}

SheetCell *SheetGrid::at(int row, int col)
{
    auto it = m_cells.find(key(row, col));
    return it == m_cells.end() ? nullptr : &it.value();
}

QList<QList<SheetCell>> SheetGrid::usedRange() const
{
    QList<QList<SheetCell>> rows(m_lastRow + 1, QList<SheetCell>(m_lastCol + 1));
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        rows[int(it.key() >> 20)][int(it.key() & 0xFFFFF)] = it.value();
    return rows;
}

double DaySerial(const QDate &date, const QTime &time)
{
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    return double(date.toJulianDay() - epoch) + (time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0);
}

std::optional<SheetCell> IsoDateCell(const QString &iso)
{
    QDateTime when = QDateTime::fromString(iso.trimmed(), Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime(QDate::fromString(iso.trimmed(), Qt::ISODate), QTime(0, 0));
    if (!when.isValid())
        return std::nullopt;
    const bool hasTime = when.time().msecsSinceStartOfDay() != 0;
    return SheetCell::ofDate(hasTime ? SheetCell::DateTime : SheetCell::Date, DaySerial(when.date(), when.time()));
}

SheetCell NumberCell(double value, int formatId, const QString &formatCode, bool from1904)
{
    const SheetCell::Kind kind = KindOfNumberFormat(formatId, formatCode);
    if (kind == SheetCell::Number)
        return SheetCell::ofNumber(value);
    double serial = value;
    if (from1904) {
        // Day 0 of the workbooks that count from 1904 is 1 January 1904, 1,462 days after day 0.
        // A time of day alone (below 1) holds no day to move.
        if (value >= 1 || kind == SheetCell::Date)
            serial += 1462;
    } else if (value >= 1 && value < 61) {
        // The spreadsheet counts 1900 as a leap year: its day 1 is 1 January 1900 and its day 60
        // the 29 February that never was; from day 61 (1 March 1900) on its days are ours.
        if (value < 60) {
            serial += 1;
        } else if (kind != SheetCell::Time) {
            QString text = QStringLiteral("2/29/1900");
            const QTime time = QTime::fromMSecsSinceStartOfDay(int(std::lround((value - 60) * 86400000.0)) % 86400000);
            if (kind == SheetCell::DateTime && time.msecsSinceStartOfDay() != 0)
                text += QLatin1Char(' ') + time.toString(QStringLiteral("h:mm:ss AP"));
            return SheetCell::ofText(text);
        }
    }
    if (IsDaySerial(serial))
        return SheetCell::ofDate(kind, serial);
    return SheetCell::ofNumber(value);
}

bool IsDaySerial(double serial)
{
    return serial >= -657434 && serial < 2958466;
}

