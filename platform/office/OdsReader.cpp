#include "platform/office/OdsReader.h"

#include "platform/office/SheetGrid.h"
#include "platform/office/ZipPackage.h"

#include <QXmlStreamReader>

#include <cmath>
#include <memory>

namespace {

using Rows = QList<QList<SheetCell>>;

const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kConfig = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:config:1.0");
const QString kCalcExt = QStringLiteral("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");

bool is(const QXmlStreamReader &xml, const QString &ns, const char *name)
{
    return xml.namespaceUri() == ns && xml.name() == QLatin1String(name);
}

// A repetition count of a row or cell: 1 when missing or not a count, and never beyond what a
// sheet holds.
int repeatCount(const QXmlStreamReader &xml, const char *attribute, int limit)
{
    bool ok = false;
    const qint64 n = xml.attributes().value(kTable, QLatin1String(attribute)).toLongLong(&ok);
    return ok && n > 1 ? int(std::min<qint64>(n, limit)) : 1;
}

// An ISO 8601 duration ("PT12H30M00S", "-P1DT2H") as days.
std::optional<double> durationDays(QStringView text)
{
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (negative)
        ++i;
    if (i >= text.size() || text[i] != QLatin1Char('P'))
        return std::nullopt;
    ++i;
    bool inTime = false;
    double days = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('T')) {
            inTime = true;
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && (text[i].isDigit() || text[i] == QLatin1Char('.') || text[i] == QLatin1Char(',')))
            ++i;
        if (i == start || i >= text.size())
            return std::nullopt;
        bool ok = false;
        const double n = text.sliced(start, i - start).toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        const char16_t unit = text[i++].unicode();
        if (!inTime && unit == 'D')
            days += n;
        else if (!inTime && unit == 'W')
            days += 7 * n;
        else if (inTime && unit == 'H')
            days += n / 24;
        else if (inTime && unit == 'M')
            days += n / 1440;
        else if (inTime && unit == 'S')
            days += n / 86400;
        else
            return std::nullopt; // years and months have no fixed length
    }
    return negative ? -days : days;
}

// The text of a paragraph (<text:p>, <text:h>); the reader stands on its start and ends on its
// end. Runs of white space in the file are one blank, and none at the paragraph's start, as the
// format says; the spaces, tabs and line breaks the paragraph means are elements of their own.
// Spans, links and other inline elements give their text; notes and drawings give none.
QString paragraphText(QXmlStreamReader &xml)
{
    QString text;
    bool afterBlank = true; // the start of the paragraph takes no blank
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            for (const QChar c : xml.text()) {
                if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                    if (!afterBlank)
                        text += QLatin1Char(' ');
                    afterBlank = true;
                } else {
                    text += c;
                    afterBlank = false;
                }
            }
        } else if (xml.isStartElement()) {
            if (is(xml, kText, "s")) {
                bool ok = false;
                const int count = xml.attributes().value(kText, QLatin1String("c")).toInt(&ok);
                text += QString(ok && count > 0 ? std::min(count, 32767) : 1, QLatin1Char(' '));
                afterBlank = false;
                xml.skipCurrentElement();
            } else if (is(xml, kText, "tab")) {
                text += QLatin1Char('\t');
                afterBlank = false;
                xml.skipCurrentElement();
            } else if (is(xml, kText, "line-break")) {
                text += QLatin1Char('\n');
                afterBlank = true;
                xml.skipCurrentElement();
            } else if (is(xml, kText, "note") || is(xml, kOffice, "annotation") || xml.namespaceUri() != kText) {
                xml.skipCurrentElement();
            } else {
                ++depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

class Reader
{
public:
    explicit Reader(const ZipPackage &package) : m_package(package) {}

    std::optional<Rows> read(QString *error)
    {
        const QString active = activeTable();
        bool found = false;
        if (!readContent(active, &found, error))
            return std::nullopt;
        // A view that names a table the document lacks: the first table is read.
        if (!found && !active.isEmpty() && !readContent(QString(), &found, error))
            return std::nullopt;
        if (!found)
            return fail(error, QStringLiteral("has no readable sheet"));
        return m_grid.usedRange();
    }

private:
    static std::optional<Rows> fail(QString *error, const QString &why)
    {
        if (error)
            *error = why;
        return std::nullopt;
    }

    // The table the document's view shows (its settings' "ActiveTable"); empty when it names none.
    QString activeTable() const
    {
        const std::unique_ptr<QIODevice> device = m_package.open(QStringLiteral("settings.xml"));
        if (!device)
            return {};
        QXmlStreamReader xml(device.get());
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && is(xml, kConfig, "config-item")
                && xml.attributes().value(kConfig, QLatin1String("name")) == QLatin1String("ActiveTable"))
                return xml.readElementText();
        }
        return {};
    }

    // Reads the table named `name` (the first one when empty) of content.xml into the grid.
    bool readContent(const QString &name, bool *found, QString *error)
    {
        const std::unique_ptr<QIODevice> device = m_package.open(QStringLiteral("content.xml"));
        if (!device) {
            fail(error, QStringLiteral("has no readable sheet"));
            return false;
        }
        QXmlStreamReader xml(device.get());
        while (!xml.atEnd() && !*found) {
            xml.readNext();
            if (!xml.isStartElement() || !is(xml, kTable, "table"))
                continue;
            if (!name.isEmpty() && xml.attributes().value(kTable, QLatin1String("name")) != name) {
                xml.skipCurrentElement();
                continue;
            }
            *found = true;
            if (!readTable(xml)) {
                fail(error, QStringLiteral("has more cells than can be read"));
                return false;
            }
        }
        if (xml.hasError()) {
            fail(error, QStringLiteral("cannot be read: content.xml, line %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
            return false;
        }
        return true;
    }

    // The rows of a table, also those inside groups of rows and header rows; columns, shapes
    // and the like are passed over.
    bool readTable(QXmlStreamReader &xml)
    {
        int row = 0;
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement()) {
                --depth;
            } else if (xml.isStartElement()) {
                if (is(xml, kTable, "table-row")) {
                    const int repeat = repeatCount(xml, "number-rows-repeated", SheetGrid::MaxRows);
                    if (!readRow(xml, row, repeat))
                        return false;
                    row = std::min(row + repeat, SheetGrid::MaxRows);
                } else if (is(xml, kTable, "table-header-rows") || is(xml, kTable, "table-row-group")
                           || is(xml, kTable, "table-rows")) {
                    ++depth;
                } else {
                    xml.skipCurrentElement();
                }
            }
        }
        return true;
    }

    bool readRow(QXmlStreamReader &xml, int row, int repeat)
    {
        struct Run
        {
            int col;
            int count;
            SheetCell cell;
        };
        QList<Run> runs;
        int col = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement())
                break;
            if (!xml.isStartElement())
                continue;
            if (is(xml, kTable, "table-cell") || is(xml, kTable, "covered-table-cell")) {
                const int count = repeatCount(xml, "number-columns-repeated", SheetGrid::MaxColumns);
                const SheetCell cell = readCell(xml);
                if (cell.kind != SheetCell::Empty && col < SheetGrid::MaxColumns)
                    runs.append({col, std::min(count, SheetGrid::MaxColumns - col), cell});
                col = std::min(col + count, SheetGrid::MaxColumns);
            } else {
                xml.skipCurrentElement();
            }
        }
        for (int r = row; !runs.isEmpty() && r < row + repeat && r < SheetGrid::MaxRows; ++r)
            for (const Run &run : runs)
                for (int c = run.col; c < run.col + run.count; ++c)
                    if (!m_grid.put(r, c, run.cell))
                        return false;
        return true;
    }

    // A cell's value; the reader stands on its start and ends on its end.
    SheetCell readCell(QXmlStreamReader &xml)
    {
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView type = a.value(kOffice, QLatin1String("value-type"));
        QStringList paragraphs;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement())
                break;
            if (!xml.isStartElement())
                continue;
            if (is(xml, kText, "p") || is(xml, kText, "h"))
                paragraphs << paragraphText(xml);
            else
                xml.skipCurrentElement();
        }
        const QString text = paragraphs.join(QLatin1Char('\n'));

        if (type == QLatin1String("float") || type == QLatin1String("percentage") || type == QLatin1String("currency")) {
            bool ok = false;
            const double value = a.value(kOffice, QLatin1String("value")).toDouble(&ok);
            if (ok && std::isfinite(value))
                return SheetCell::ofNumber(value);
        } else if (type == QLatin1String("date")) {
            if (const auto date = IsoDateCell(a.value(kOffice, QLatin1String("date-value")).toString()))
                return *date;
        } else if (type == QLatin1String("time")) {
            if (const auto days = durationDays(a.value(kOffice, QLatin1String("time-value"))); days && IsDaySerial(*days))
                return SheetCell::ofDate(SheetCell::Time, *days);
        } else if (type == QLatin1String("boolean")) {
            const QStringView value = a.value(kOffice, QLatin1String("boolean-value"));
            return SheetCell::ofText(value == QLatin1String("true") ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        } else if (a.value(kCalcExt, QLatin1String("value-type")) == QLatin1String("error")) {
            // An error is written as a text cell whose string value may be empty; what the cell
            // shows is the error's text.
            if (!text.isEmpty())
                return SheetCell::ofText(text);
        } else if (type == QLatin1String("string") && a.hasAttribute(kOffice, QLatin1String("string-value"))) {
            return SheetCell::ofText(a.value(kOffice, QLatin1String("string-value")).toString());
        }
        // A text, or a value the attributes do not give: what the cell shows.
        if (paragraphs.isEmpty() || (type.isEmpty() && text.isEmpty()))
            return {};
        return SheetCell::ofText(text);
    }

    const ZipPackage &m_package;
    SheetGrid m_grid;
};

} // namespace

bool OdsReader::IsSpreadsheet(const ZipPackage &package)
{
    const QByteArray mimetype = package.read(QStringLiteral("mimetype"), 256);
    if (!mimetype.isEmpty())
        return mimetype.startsWith("application/vnd.oasis.opendocument.spreadsheet");
    return package.contains(QStringLiteral("content.xml")) && !package.contains(QStringLiteral("[Content_Types].xml"));
}

std::optional<Rows> OdsReader::ActiveSheet(const ZipPackage &package, QString *error)
{
    return Reader(package).read(error);
}
