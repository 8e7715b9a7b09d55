#include "quillmark/admin/clsImport.h"

#include "platform/files/FileError.h"
#include "platform/files/ProgramFolder.h"
#include "platform/interaction/MsgBox.h"
#include "platform/office/WorkbookReader.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/clsFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kSubscriptOutOfRange = 9;

// One line of an import file: its text as read and its fields.
struct Line
{
    QString text;
    QStringList fields;
};

// Splits the text into lines and the lines into fields at sep. A field that begins with a double
// quote runs to the matching quote (a doubled quote inside stands for one), so separators and
// line breaks inside it belong to the value; any other quote is an ordinary character.
QList<Line> splitLines(const QString &text, QChar sep)
{
    QList<Line> lines;
    Line line;
    QString field;
    bool quoted = false;
    bool atFieldStart = true;
    int lineStart = 0;
    auto endField = [&] {
        line.fields << field;
        field.clear();
        atFieldStart = true;
    };
    auto endLine = [&](int end) {
        endField();
        line.text = text.mid(lineStart, end - lineStart);
        lines << line;
        line = Line();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (quoted) {
            if (ch != QLatin1Char('"')) {
                field += ch;
            } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += ch;
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            endLine(i);
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            lineStart = i + 1;
        } else if (ch == sep) {
            endField();
        } else if (ch == QLatin1Char('"') && atFieldStart) {
            quoted = true;
            atFieldStart = false;
        } else {
            field += ch;
            atFieldStart = false;
        }
    }
    if (lineStart < text.size())
        endLine(int(text.size()));
    // Empty lines are no lines of the file.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const Line &l) { return l.text.isEmpty(); }),
                lines.end());
    return lines;
}

// The number of fields of a line that count for the grid's width: empty fields at its end do not.
int usedWidth(const QStringList &fields)
{
    int n = int(fields.size());
    while (n > 0 && fields.at(n - 1).isEmpty())
        --n;
    return n;
}

bool allBlank(const QStringList &fields)
{
    return std::all_of(fields.cbegin(), fields.cend(), [](const QString &f) { return f.trimmed().isEmpty(); });
}

// A cell value as the workbook shows it: texts as they stand, numbers in the general form, dates
// and times in the regional short forms.
QString cellText(const SheetCell &cell)
{
    switch (cell.kind) {
    case SheetCell::Empty: return QString();
    case SheetCell::Text: return cell.text;
    case SheetCell::Number: return CStr(cell.number);
    case SheetCell::Date:
    case SheetCell::Time:
    case SheetCell::DateTime: return CStr(CDate(cell.number));
    }
    return QString();
}

// A value written into tempImport.txt so that reading it back gives the same value.
QString fieldForText(const QString &value)
{
    if (!value.contains(QLatin1Char('\t')) && !value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n'))
        && !value.startsWith(QLatin1Char('"')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QStringList clsImport::TheSeps()
{
    return {QStringLiteral(","), QStringLiteral("\t"), QStringLiteral(";"),
            QStringLiteral(":"), QStringLiteral("|"),  QStringLiteral("-")};
}

void clsImport::Start(ImportGrid &Grid, const QString &FilePath, bool LeaveHeader)
{
    Grid.setRows(LeaveHeader ? 1 : 0);
    const QStringList seps = TheSeps();
    const QString text = clsFile().ReadTextFileContents(FilePath);

    // Each candidate reads the file its own way (its separators inside quotes do not count).
    QList<QList<Line>> readings;
    QStringList counts;
    for (const QString &sep : seps) {
        readings << splitLines(text, sep.at(0));
        QString count;
        for (const Line &line : readings.last())
            count += QLatin1Char(',') + QString::number(line.fields.size() - 1);
        counts << count;
    }
    const int chosen = Examine(counts);
    Seperator = seps.at(chosen);

    QList<Line> lines = readings.at(chosen);
    ImportTableMap = lines.first().text;
    m_map = lines.first().fields;
    // The header row kept in the grid stays as wide as the header line.
    const int headerWidth = usedWidth(m_map);
    if (LeaveHeader)
        lines.removeFirst();
    QList<QStringList> records;
    for (const Line &line : lines)
        records << line.fields;
    ShowGrid(Grid, records, headerWidth);
}

int clsImport::Examine(const QStringList &ParamArr) const
{
    int chosen = 0;
    int best = -1;
    for (int i = 0; i < ParamArr.size(); ++i) {
        const QStringList counts = ParamArr.at(i).split(QLatin1Char(','));
        if (counts.size() < 4)
            throw VbError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        const int first = counts.at(1).toInt();
        if (counts.at(2) != counts.at(3) || first <= 1)
            continue;
        if (first > best) {
            best = first;
            chosen = i;
        }
    }
    return chosen;
}

void clsImport::ShowGrid(ImportGrid &Grid, const QList<QStringList> &ParamArr, int MinCols) const
{
    int width = std::max(1, MinCols);
    for (const QStringList &fields : ParamArr)
        width = std::max(width, usedWidth(fields));
    Grid.setCols(width);
    Grid.setFixedCols(0);
    for (const QStringList &fields : ParamArr)
        if (!allBlank(fields))
            Grid.AddItem(fields);
    Grid.setFixedRows(1);
}

void clsImport::XLSToText(QString &strfilePath)
{
    const QString workbook = strfilePath;
    strfilePath.clear();
    QString reason;
    const auto rows = WorkbookReader::ReadActiveSheet(workbook, &reason);
    if (rows && rows->isEmpty())
        reason = QStringLiteral("The workbook %1 has no cells to import.").arg(QFileInfo(workbook).fileName());
    if (!rows || rows->isEmpty()) {
        MsgBox(QStringLiteral("Sorry an error occured during Import.\r\n") + reason, vbInformation);
        return;
    }
    QString output;
    for (const QList<SheetCell> &row : *rows) {
        QStringList cells;
        for (const SheetCell &cell : row)
            cells << fieldForText(cellText(cell));
        const QString line = Trim(cells.join(QLatin1Char('\t')));
        if (!line.isEmpty())
            output += line + QStringLiteral("\r\n");
    }
    const QString target = ProgramFolder() + QStringLiteral("/tempImport.txt");
    FileError failure;
    clsFile().WriteTextFile(output, target, false, &failure); // replaces an earlier one once written whole
    if (output == QLatin1String("-1")) {
        // The cause is the file: it is named after the text, with the reason.
        MsgBox(QStringLiteral("An error has occurred while exporting to Microsoft Excel.\r\n\r\n"
                              "Please make sure Microsoft Excel is installed.\r\n\r\n"
                              "Tip: This program is designed to work with Microsoft Excel 2000 & should work with "
                              "older versions.\r\n\r\n")
                   + failure.message(QStringLiteral("The file ") + QDir::toNativeSeparators(target)),
               vbExclamation);
        return;
    }
    strfilePath = target;
}
