#include "platform/office/XlsxReader.h"

#include "platform/office/SheetGrid.h"
#include "platform/office/ZipPackage.h"

#include <QHash>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Rows = QList<QList<SheetCell>>;

struct Relationship
{
    QString type;   // the last segment of the type's URI: "worksheet", "sharedStrings", ...
    QString target; // the part it names
};

// The relationships of a part, by their Id; external targets are left out.
QHash<QString, Relationship> readRelationships(const ZipPackage &package, const QString &source)
{
    const qsizetype slash = source.lastIndexOf(QLatin1Char('/'));
    const QString relsPart = source.isEmpty() ? QStringLiteral("_rels/.rels")
                                              : source.left(slash + 1) + QStringLiteral("_rels/")
                                                    + source.mid(slash + 1) + QStringLiteral(".rels");
    QHash<QString, Relationship> relationships;
    QXmlStreamReader xml(package.read(relsPart));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (a.value(QLatin1String("TargetMode")).compare(QLatin1String("External"), Qt::CaseInsensitive) == 0)
            continue;
        const QString type = a.value(QLatin1String("Type")).toString();
        relationships.insert(a.value(QLatin1String("Id")).toString(),
                             {type.mid(type.lastIndexOf(QLatin1Char('/')) + 1),
                              XlsxReader::ResolveTarget(source, a.value(QLatin1String("Target")).toString())});
    }
    return relationships;
}

std::optional<Relationship> firstOfType(const QHash<QString, Relationship> &relationships, const QString &type)
{
    for (const Relationship &r : relationships)
        if (r.type == type)
            return r;
    return std::nullopt;
}

// A text of the format, where "_xHHHH_" stands for the character HHHH (a CR written as
// "_x000D_", an underscore that would look like one as "_x005F_").
QString unescaped(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('_') && i + 6 < text.size() && text.at(i + 1) == QLatin1Char('x')
            && text.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 6;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

bool isTrue(QStringView value)
{
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The text of a string item (<si> or <is>): its <t> elements, plain or in formatting runs
// (<r>), without the phonetic guides (<rPh>). The reader stands on the item's start.
QString stringItem(QXmlStreamReader &xml)
{
    QString text;
    int phonetic = 0;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("rPh")) {
                ++phonetic;
            } else if (xml.name() == QLatin1String("t")) {
                const QString t = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
                if (phonetic == 0)
                    text += t;
            }
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
        }
    }
    return unescaped(text);
}

class Reader
{
public:
    explicit Reader(const ZipPackage &package) : m_package(package) {}

    std::optional<Rows> read(QString *error)
    {
        const auto root = readRelationships(m_package, QString());
        const std::optional<Relationship> document = firstOfType(root, QStringLiteral("officeDocument"));
        const QString workbook = document ? document->target : QStringLiteral("xl/workbook.xml");
        if (!m_package.contains(workbook))
            return fail(error, QStringLiteral("has no readable sheet"));
        const auto parts = readRelationships(m_package, workbook);

        QString sheet;
        if (!readWorkbook(workbook, parts, &sheet, error))
            return std::nullopt;
        if (sheet.isEmpty() || !m_package.contains(sheet))
            return fail(error, QStringLiteral("has no readable sheet"));
        if (const auto strings = firstOfType(parts, QStringLiteral("sharedStrings"));
            strings && !readSharedStrings(strings->target, error))
            return std::nullopt;
        if (const auto styles = firstOfType(parts, QStringLiteral("styles")); styles && !readStyles(styles->target, error))
            return std::nullopt;
        return readSheet(sheet, error);
    }

private:
    static std::optional<Rows> fail(QString *error, const QString &why)
    {
        if (error)
            *error = why;
        return std::nullopt;
    }
    static bool damaged(QString *error, const QString &part, const QXmlStreamReader &xml)
    {
        if (error)
            *error = QStringLiteral("cannot be read: %1, line %2: %3").arg(part).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }

    std::unique_ptr<QIODevice> open(const QString &part) { return m_package.open(part); }

    // The workbook's origin of dates and the part of its active sheet (the sheet the workbook
    // opens with, else its first worksheet).
    bool readWorkbook(const QString &part, const QHash<QString, Relationship> &parts, QString *sheet, QString *error)
    {
        const std::unique_ptr<QIODevice> device = open(part);
        if (!device) {
            if (error)
                *error = QStringLiteral("has no readable sheet");
            return false;
        }
        QXmlStreamReader xml(device.get());
        int activeTab = -1;
        QList<std::optional<QString>> sheets; // the worksheets' parts, nothing for other sheets
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("workbookPr")) {
                m_from1904 = isTrue(a.value(QLatin1String("date1904")));
            } else if (xml.name() == QLatin1String("workbookView") && activeTab < 0) {
                activeTab = a.value(QLatin1String("activeTab")).toInt();
            } else if (xml.name() == QLatin1String("sheet")) {
                QString id;
                for (const QXmlStreamAttribute &attribute : a)
                    if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
                        id = attribute.value().toString();
                const auto it = parts.constFind(id);
                sheets.append(it != parts.cend() && it->type == QLatin1String("worksheet")
                                  ? std::optional<QString>(it->target)
                                  : std::nullopt);
            }
        }
        if (xml.hasError())
            return damaged(error, part, xml);
        if (activeTab >= 0 && activeTab < sheets.size() && sheets.at(activeTab))
            *sheet = *sheets.at(activeTab);
        for (qsizetype i = 0; sheet->isEmpty() && i < sheets.size(); ++i)
            if (sheets.at(i))
                *sheet = *sheets.at(i);
        return true;
    }

    bool readSharedStrings(const QString &part, QString *error)
    {
        const std::unique_ptr<QIODevice> device = open(part);
        if (!device)
            return true; // a workbook whose strings are all inline names a part it need not hold
        QXmlStreamReader xml(device.get());
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                m_strings.push_back(stringItem(xml));
        }
        return !xml.hasError() || damaged(error, part, xml);
    }

    // The number format of every cell style: the formats of the file's own by their id, and
    // the cell styles (<cellXfs>, not the named styles of <cellStyleXfs>) in order.
    bool readStyles(const QString &part, QString *error)
    {
        const std::unique_ptr<QIODevice> device = open(part);
        if (!device)
            return true;
        QXmlStreamReader xml(device.get());
        bool inCellStyles = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
                inCellStyles = false;
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("numFmt")) {
                m_formatCodes.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                     a.value(QLatin1String("formatCode")).toString());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellStyles = true;
            } else if (inCellStyles && xml.name() == QLatin1String("xf")) {
                m_styleFormats.push_back(a.value(QLatin1String("numFmtId")).toInt());
            }
        }
        return !xml.hasError() || damaged(error, part, xml);
    }

    // A cell reference ("B3", "$B$3") as row and column from 0; false when it is none.
    static bool cellAddress(QStringView ref, int *row, int *col)
    {
        qsizetype i = 0;
        qint64 c = 0, r = 0;
        if (i < ref.size() && ref[i] == QLatin1Char('$'))
            ++i;
        const qsizetype lettersStart = i;
        while (i < ref.size() && i - lettersStart < 3 && ref[i].isLetter() && ref[i].unicode() < 128)
            c = c * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
        if (i < ref.size() && ref[i] == QLatin1Char('$'))
            ++i;
        const qsizetype digitsStart = i;
        while (i < ref.size() && i - digitsStart < 8 && ref[i].isDigit() && ref[i].unicode() < 128)
            r = r * 10 + (ref[i++].unicode() - '0');
        if (c == 0 || r == 0 || i != ref.size())
            return false;
        *row = int(r - 1);
        *col = int(c - 1);
        return true;
    }

    SheetCell numberCell(double value, int style) const
    {
        const int format = style >= 0 && size_t(style) < m_styleFormats.size() ? m_styleFormats[size_t(style)] : 0;
        return NumberCell(value, format, m_formatCodes.value(format), m_from1904);
    }

    // The value of a cell from its type (t), style (s), value (<v>) and inline string (<is>).
    SheetCell cellOf(QStringView type, int style, const QString &value, const std::optional<QString> &inlineText) const
    {
        if (type == QLatin1String("inlineStr") && inlineText)
            return SheetCell::ofText(*inlineText);
        if (value.isNull())
            return {};
        if (type == QLatin1String("s")) {
            bool ok = false;
            const qulonglong index = value.trimmed().toULongLong(&ok);
            return ok && index < m_strings.size() ? SheetCell::ofText(m_strings[size_t(index)]) : SheetCell();
        }
        if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("inlineStr"))
            return SheetCell::ofText(unescaped(value));
        if (type == QLatin1String("b"))
            return SheetCell::ofText(isTrue(value.trimmed()) ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        if (type == QLatin1String("d"))
            return IsoDateCell(value).value_or(SheetCell::ofText(value));
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return {};
        return numberCell(number, style);
    }

    std::optional<Rows> readSheet(const QString &part, QString *error)
    {
        const std::unique_ptr<QIODevice> device = open(part);
        if (!device)
            return fail(error, QStringLiteral("has no readable sheet"));
        QXmlStreamReader xml(device.get());
        SheetGrid grid;
        int row = -1, col = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("row")) {
                bool ok = false;
                const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
                row = ok && r > 0 ? r - 1 : row + 1;
                col = -1;
                continue;
            }
            if (xml.name() != QLatin1String("c"))
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            int r = 0, c = 0;
            if (cellAddress(a.value(QLatin1String("r")), &r, &c)) {
                row = r;
                col = c;
            } else {
                row = std::max(row, 0);
                ++col;
            }
            const QString type = a.value(QLatin1String("t")).toString();
            bool styled = false;
            const int style = a.value(QLatin1String("s")).toInt(&styled);
            QString value;
            std::optional<QString> inlineText;
            int depth = 1;
            while (depth > 0 && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    if (xml.name() == QLatin1String("v")) {
                        value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                        if (value.isNull())
                            value = QLatin1String("");
                    } else if (xml.name() == QLatin1String("is")) {
                        inlineText = stringItem(xml);
                    } else {
                        xml.skipCurrentElement();
                    }
                } else if (xml.isEndElement()) {
                    --depth;
                }
            }
            if (!grid.put(row, col, cellOf(type, styled ? style : 0, value, inlineText)))
                return fail(error, QStringLiteral("has more cells than can be read"));
        }
        if (xml.hasError()) {
            damaged(error, part, xml);
            return std::nullopt;
        }
        return grid.usedRange();
    }

    const ZipPackage &m_package;
    bool m_from1904 = false;
    std::vector<QString> m_strings;
    QHash<int, QString> m_formatCodes;
    std::vector<int> m_styleFormats;
};

} // namespace

QString XlsxReader::ResolveTarget(const QString &source, const QString &target)
{
    QString reference = QUrl::fromPercentEncoding(target.toUtf8());
    reference.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QChar mark : {QLatin1Char('?'), QLatin1Char('#')})
        if (const qsizetype end = reference.indexOf(mark); end >= 0)
            reference.truncate(end);
    QStringList segments;
    if (!reference.startsWith(QLatin1Char('/'))) {
        segments = source.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!segments.isEmpty())
            segments.removeLast(); // the source part's own name
    }
    for (const QString &segment : reference.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String(".."))
            segments.isEmpty() ? void() : segments.removeLast();
        else if (segment != QLatin1String("."))
            segments.append(segment);
    }
    return segments.join(QLatin1Char('/'));
}

std::optional<Rows> XlsxReader::ActiveSheet(const ZipPackage &package, QString *error)
{
    return Reader(package).read(error);
}
