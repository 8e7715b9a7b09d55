#include "quillmark/rules/ClsBusLogic.h"

#include "quillmark/core/clsFile.h"

#include "platform/files/FileError.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/interaction/MsgBox.h"
#include "platform/richtext/RtfDocument.h"
#include "platform/office/DocumentOpener.h"
#include "platform/office/Workbook.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Vb.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString InProgramFolder(const QString &name)
{
    return ProgramFolder() + QLatin1Char('/') + name;
}

// An export that was not written leaves the previous one as it was; the user is told why.
void TellNotWritten(const QString &what, const QString &path, const FileError &failure)
{
    MsgBox(failure.message(what + QLatin1Char(' ') + QDir::toNativeSeparators(path)), vbExclamation);
}

// Opens an export; when no program takes it the user is told where the file is.
void OpenExport(const QString &path, bool opened)
{
    if (!opened)
        MsgBox(QStringLiteral("No program could open the file. It is saved as %1.").arg(QDir::toNativeSeparators(path)),
               vbInformation);
}

// Whether a number typed as the piece would lose what it holds: digits with leading zeros (a
// phone number, a postcode) or a run of more digits than a spreadsheet number keeps (15).
bool LosesDigitsAsNumber(const QString &piece)
{
    const bool allDigits = std::all_of(piece.cbegin(), piece.cend(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    if (allDigits && piece.size() > 1 && piece.startsWith(QLatin1Char('0')))
        return true;
    qsizetype run = 0;
    for (const QChar c : piece) {
        run = c.isDigit() && c.unicode() < 128 ? run + 1 : 0;
        if (run > 15)
            return true;
    }
    return false;
}

// Whether a number VB reads in the piece is one only VB reads so: hexadecimal and octal ("&H10",
// "&O17") and a D exponent ("1D2"), which a spreadsheet keeps as typed text; and, kept as text
// the same way, a "+" followed by digits alone (an international phone number, "+41791234567").
bool IsVbOnlyNumber(const QString &piece)
{
    static const QRegularExpression vbOnly(QStringLiteral("^&[HhOo]|[0-9.,][Dd][+-]?[0-9]|^\\+[0-9]+$"));
    return vbOnly.match(piece.trimmed()).hasMatch();
}

// A piece of a list line as the spreadsheet reads a typed entry: numbers and dates typed, the
// rest (formulas included) as text. Digits that a number would lose stay text, and so do the
// forms only VB reads as numbers.
SheetCell CellOf(const QString &piece)
{
    if (piece.isEmpty())
        return {};
    if (LosesDigitsAsNumber(piece) || (IsNumeric(piece) && IsVbOnlyNumber(piece)))
        return SheetCell::ofText(piece);
    if (IsNumeric(piece))
        return SheetCell::ofNumber(CDbl(piece));
    if (IsDate(piece)) {
        const VbDate date = CDate(piece);
        const double serial = date.serial();
        const bool hasDay = std::floor(serial) != 0;
        const bool hasTime = serial != std::floor(serial) || piece.contains(QLatin1Char(':'));
        const SheetCell::Kind kind = hasDay && hasTime ? SheetCell::DateTime
                                   : hasTime           ? SheetCell::Time
                                                       : SheetCell::Date;
        return SheetCell::ofDate(kind, serial);
    }
    return SheetCell::ofText(piece);
}

// The cells of a list line: the pieces between TABs, a final TAB opening no empty cell.
QStringList CellsOf(const QString &line)
{
    QStringList cells = line.split(QLatin1Char('\t'));
    if (line.endsWith(QLatin1Char('\t')))
        cells.removeLast();
    return cells;
}

QString HtmlEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

void ClsBusLogic::ExportToExcel(const QString &txt)
{
    QList<QList<SheetCell>> rows;
    for (const QString &line : txt.split(kCrLf)) {
        QList<SheetCell> row;
        if (!line.isEmpty())
            for (const QString &piece : line.split(QLatin1Char('\t')))
                row.append(CellOf(piece));
        rows.append(row);
    }
    const QString path = InProgramFolder(QStringLiteral("export.xlsx"));
    FileError failure;
    if (!Workbook::Write(path, rows, &failure)) {
        TellNotWritten(QStringLiteral("The spreadsheet"), path, failure);
        return;
    }
    OpenExport(path, DocumentOpener::OpenDocument(path));
    qsizetype cut = 0;
    for (const QList<SheetCell> &row : rows)
        cut += std::count_if(row.cbegin(), row.cend(), [](const SheetCell &cell) {
            return cell.kind == SheetCell::Text && cell.text.size() > Workbook::MaxCellText;
        });
    if (cut > 0)
        MsgBox(QStringLiteral("%1 cells were longer than a spreadsheet cell holds and were cut to 32,767 characters.")
                   .arg(cut),
               vbInformation);
}

void ClsBusLogic::ExportToHTML(const QString &txt)
{
    QString page = TxtToHtmlTable(txt);
    const QString path = InProgramFolder(QStringLiteral("export.html"));
    // The new page takes the old one's place only when it is whole.
    FileError failure;
    clsFile().WriteTextFile(page, path, false, &failure);
    if (page == QLatin1String("-1")) {
        TellNotWritten(QStringLiteral("The list"), path, failure);
        return;
    }
    OpenExport(path, DocumentOpener::OpenDocument(path));
}

QString ClsBusLogic::TxtToHtmlTable(const QString &txt)
{
    QString table = QStringLiteral("<table>");
    const QStringList lines = txt.split(kCrLf);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty())
            continue;
        table += QStringLiteral("<tr>");
        for (const QString &cell : CellsOf(line)) {
            if (i == 0)
                table += QStringLiteral("<th>") + HtmlEscaped(cell) + QStringLiteral("</th>");
            else
                table += QStringLiteral("<td align=middle>") + HtmlEscaped(cell) + QStringLiteral("</td>");
        }
        table += QStringLiteral("</tr>");
    }
    table += QStringLiteral("</table>");
    return TextToHTMLFormat(table, QStringLiteral("Quillmark"));
}

QString ClsBusLogic::TextToHTMLFormat(const QString &body, const QString &Title)
{
    QString text = body;
    text.replace(kCrLf, QStringLiteral("<br>"));
    return QStringLiteral("<html><head><title>") + HtmlEscaped(Title)
         + QStringLiteral("</title><meta http-equiv='Content-Type' content='text/html; charset=utf-8'>")
         + QStringLiteral("<style type='text/css'>")
         + QStringLiteral("<!--  table, tr, td, p {font-family: Verdana, Arial, Helvetica, sans-serif;"
                          "font-size: 11px;line-height: 1.4em;}")
         + QStringLiteral("--></style></head><body>") + text + QStringLiteral("</body></html>");
}

void ClsBusLogic::ExportToWord(const QString &txt)
{
    if (txt.isEmpty())
        return;
    const QString path = InProgramFolder(QStringLiteral("Word.doc"));
    DoEvents();
    FileError failure;
    if (!WriteBinaryFile(path, RtfDocument::FromPlainText(txt).toLatin1(), &failure)) {
        TellNotWritten(QStringLiteral("The list"), path, failure);
        return;
    }
    OpenExport(path, DocumentOpener::OpenDocument(path));
}

void ClsBusLogic::ExportRTFToWord(const QString &rtf)
{
    if (rtf.isEmpty())
        return;
    const QString path = InProgramFolder(QStringLiteral("Word.rtf"));
    DoEvents();
    QString text = rtf;
    FileError failure;
    clsFile().WriteTextFile(text, path, false, &failure);
    if (text == QLatin1String("-1")) {
        MsgBox(QStringLiteral("Please close the mail merge document.") + kCrLf + kCrLf
                   + failure.message(QStringLiteral("The document ") + QDir::toNativeSeparators(path)),
               vbInformation);
        return;
    }
    OpenExport(path, DocumentOpener::OpenDocument(path));
}

void ClsBusLogic::ExportToText(const QString &txt)
{
    QString text = txt;
    const QString path = InProgramFolder(QStringLiteral("export.txt"));
    FileError failure;
    clsFile().WriteTextFile(text, path, false, &failure);
    if (text == QLatin1String("-1")) {
        TellNotWritten(QStringLiteral("The list"), path, failure);
        return;
    }
    const QString editor = GetSetting(QStringLiteral("Tovani"), QStringLiteral("Export"), QStringLiteral("TextEditor"),
                                      QStringLiteral("xdg-open"));
    OpenExport(path, DocumentOpener::OpenInTextEditor(path, editor));
}

QString ClsBusLogic::BadFolderCharacters(const QString &text)
{
    QString result = text;
    for (const QChar c : QStringLiteral("/\\:?*\"<>|"))
        result.remove(c);
    return result;
}
