#include "platform/office/WorkbookReader.h"
#include "platform/office/XlsxReader.h"

#include "support/BiffWorkbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The cells as kind:value texts, a row per line.
QStringList Describe(const QList<QList<SheetCell>> &rows)
{
    QStringList lines;
    for (const QList<SheetCell> &row : rows) {
        QStringList cells;
        for (const SheetCell &c : row) {
            static const char *kinds[] = {"", "text", "number", "date", "time", "datetime"};
            cells << (c.kind == SheetCell::Empty
                          ? QString()
                          : QString::fromLatin1(kinds[c.kind]) + ':'
                                + (c.kind == SheetCell::Text ? c.text : QString::number(c.number, 'g', 10)));
        }
        lines << cells.join('|');
    }
    return lines;
}

struct Part
{
    const char *name;
    QByteArray content;
};

// A ZIP package of the parts as given.
bool WritePackage(const QString &path, const QList<Part> &parts)
{
    int err = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!archive)
        return false;
    for (const Part &part : parts) {
        zip_source_t *source = zip_source_buffer(archive, part.content.constData(), zip_uint64_t(part.content.size()), 0);
        if (zip_file_add(archive, part.name, source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

std::optional<QList<QList<SheetCell>>> Read(const QString &path, QString *error = nullptr)
{
    QString why;
    auto rows = WorkbookReader::ReadActiveSheet(path, &why);
    if (error)
        *error = why;
    else
        EXPECT_TRUE(rows) << why.toStdString();
    return rows;
}

// The content.xml of an OpenDocument spreadsheet holding the tables given.
QByteArray OdsContent(const QByteArray &tables)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0" office:version="1.3">
<office:body><office:spreadsheet>)"
           + tables + "</office:spreadsheet></office:body></office:document-content>";
}

// A workbook saved as openpyxl saves one: every relationship target absolute, texts typed in
// cells as inline strings, a formula's result beside it; the days counting from date1904.
QList<Part> OpenPyxlStyleWorkbook(const QByteArray &date1904)
{
    const QByteArray workbookPr = date1904.isNull() ? QByteArray() : "<workbookPr date1904=\"" + date1904 + "\"/>";
    return {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
</Types>)"},
        {"_rels/.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/xl/workbook.xml"/>
</Relationships>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
             + workbookPr + R"(<bookViews><workbookView activeTab="1"/></bookViews>
<sheets><sheet name="Other" sheetId="1" r:id="rId1"/><sheet name="Data" sheetId="2" r:id="rId2"/></sheets>
</workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="/xl/sharedStrings.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="/xl/styles.xml"/>
</Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>not this sheet</t></is></c></row></sheetData></worksheet>)"},
        {"xl/worksheets/sheet2.xml",
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>inline text</t></is></c><c r="C1" t="inlineStr"><is><r><t xml:space="preserve">rich </t></r><r><rPr><b/></rPr><t>runs</t></r><rPh sb="0" eb="1"><t>guide</t></rPh></is></c><c r="D1" t="str"><f>A1&amp;"!"</f><v>Name!</v></c></row>
<row r="2"><c r="A2" s="1"><v>37321</v></c><c r="B2" t="b"><v>1</v></c><c r="C2" t="e"><f>1/0</f><v>#DIV/0!</v></c><c r="D2"><f>1+2</f><v>3</v></c><c r="E2" t="s"><v>1</v></c></row>
</sheetData></worksheet>)"},
        {"xl/sharedStrings.xml",
         R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2"><si><t>Name</t></si><si><t xml:space="preserve"> two_x000D_
lines </t></si></sst>)"},
        {"xl/styles.xml",
         R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/></numFmts>
<cellStyleXfs count="2"><xf numFmtId="0"/><xf numFmtId="0"/></cellStyleXfs>
<cellXfs count="2"><xf numFmtId="0" xfId="0"/><xf numFmtId="164" xfId="0" applyNumberFormat="1"/></cellXfs>
</styleSheet>)"},
    };
}

// One BIFF record: its type, its length and its body, written out as hex bytes.
QByteArray Record(quint16 type, const char *hexBody)
{
    const QByteArray body = QByteArray::fromHex(hexBody);
    QByteArray r(4, '\0');
    qToLittleEndian(type, r.data());
    qToLittleEndian(quint16(body.size()), r.data() + 2);
    return r + body;
}

// A number cell in a number format: a built-in one (no code) or one the file defines.
struct FormattedCell
{
    int format;
    const char *code;
    double value;
};

// An .xlsx package of one sheet whose row 1 holds the cells, counting days from 1904 or 1900.
QList<Part> XlsxOfCells(bool date1904, const QList<FormattedCell> &cells)
{
    QByteArray numFmts, cellXfs = "<xf numFmtId=\"0\"/>", row;
    for (int i = 0; i < cells.size(); ++i) {
        const FormattedCell &c = cells.at(i);
        if (c.code)
            numFmts += "<numFmt numFmtId=\"" + QByteArray::number(c.format) + "\" formatCode=\""
                       + QString::fromUtf8(c.code).toHtmlEscaped().toUtf8() + "\"/>";
        cellXfs += "<xf numFmtId=\"" + QByteArray::number(c.format) + "\" applyNumberFormat=\"1\"/>";
        row += "<c r=\"" + Workbook::ColumnName(i + 1).toLatin1() + "1\" s=\"" + QByteArray::number(i + 1) + "\"><v>"
               + QByteArray::number(c.value, 'g', 17) + "</v></c>";
    }
    return {
        {"[Content_Types].xml",
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)"},
        {"_rels/.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr date1904=")"
             + QByteArray(date1904 ? "1" : "0")
             + R"("/><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1">)" + row
             + "</row></sheetData></worksheet>"},
        {"xl/styles.xml", R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts>)"
                              + numFmts + "</numFmts><cellXfs>" + cellXfs + "</cellXfs></styleSheet>"},
    };
}

QByteArray Hex(quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 2).toHex();
}

QByteArray Hex(double value)
{
    char bytes[8];
    std::memcpy(bytes, &value, 8);
    return QByteArray(bytes, 8).toHex();
}

// The BIFF8 stream of a workbook whose one sheet holds the records given, after the globals given.
QByteArray BiffStream(const QByteArray &globalRecords, const QByteArray &sheetRecords)
{
    const QByteArray bof = "0006 0500 bb0d cc07 00000000 06000000", sheetBof = "0006 1000 bb0d cc07 00000000 06000000";
    QByteArray globals = Record(0x0809, bof) + globalRecords;
    const qsizetype sheetEntry = globals.size() + 4;
    globals += Record(0x0085, "00000000 0000 01 00 53") + Record(0x000A, ""); // "S"
    QByteArray stream = globals + Record(0x0809, sheetBof) + sheetRecords + Record(0x000A, "");
    qToLittleEndian(quint32(globals.size()), stream.data() + sheetEntry);
    return stream;
}

// The cells of an .xls file whose workbook stream is `stream`.
std::optional<QList<QList<SheetCell>>> ReadBiffStream(const QByteArray &stream)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xls");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(biffCompoundDocument(stream)) < 0) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return std::nullopt;
    }
    file.close();
    return Read(path);
}

// The workbook stream of one sheet whose row 1 holds the cells, counting days from 1904 or 1900.
QByteArray XlsStreamOfCells(bool date1904, const QList<FormattedCell> &cells)
{
    QByteArray globals = Record(0x0022, date1904 ? "0100" : "0000"), sheet;
    auto xf = [](quint16 format) {
        return Record(0x00E0, "0000" + Hex(format) + "0100 2000 0000 0000 0000 0000 0000 c020");
    };
    globals += xf(0);
    for (int i = 0; i < cells.size(); ++i) {
        const FormattedCell &c = cells.at(i);
        if (c.code) {
            const QByteArray code(c.code);
            globals += Record(0x041E, Hex(quint16(c.format)) + Hex(quint16(code.size())) + "00" + code.toHex());
        }
        globals += xf(quint16(c.format));
        sheet += Record(0x0203, "0000" + Hex(quint16(i)) + Hex(quint16(i + 1)) + Hex(c.value));
    }
    return BiffStream(globals, sheet);
}

// The first row of both workbooks of the cells, which must read alike.
std::string FirstRowOfBoth(bool date1904, const QList<FormattedCell> &cells)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("book.xlsx");
    EXPECT_TRUE(WritePackage(xlsx, XlsxOfCells(date1904, cells)));
    const auto fromXlsx = Read(xlsx), fromXls = ReadBiffStream(XlsStreamOfCells(date1904, cells));
    if (!fromXlsx || !fromXls)
        return {};
    const QString row = Describe(*fromXlsx).value(0);
    EXPECT_EQ(Describe(*fromXls).value(0), row) << "the .xls reads otherwise than the .xlsx";
    return row.toStdString();
}

TEST(WorkbookReaderTest, ReadsTheActiveSheetsValuesNeverFormulas)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("book.xlsx"));
    lxw_workbook *book = workbook_new(path.constData());
    lxw_worksheet *first = workbook_add_worksheet(book, "First");
    worksheet_write_string(first, 0, 0, "not this sheet", nullptr);
    lxw_worksheet *data = workbook_add_worksheet(book, "Data");
    lxw_format *dayFirst = workbook_add_format(book);
    format_set_num_format(dayFirst, "dd/mm/yyyy");
    lxw_format *clock = workbook_add_format(book);
    format_set_num_format(clock, "hh:mm");
    lxw_format *money = workbook_add_format(book);
    format_set_num_format(money, "\"day\" #,##0.00");
    worksheet_write_string(data, 0, 0, "Name", nullptr);
    worksheet_write_formula_num(data, 0, 1, "=1+2", nullptr, 3);
    worksheet_write_formula_str(data, 0, 2, "=\"a\"&\"b\"", nullptr, "ab");
    worksheet_write_boolean(data, 0, 3, 1, nullptr);
    worksheet_write_number(data, 0, 4, 38783, dayFirst);
    worksheet_write_number(data, 0, 5, 0.5, clock);
    worksheet_write_number(data, 2, 0, 12.5, money);
    worksheet_activate(data);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    QString error;
    const auto rows = WorkbookReader::ReadActiveSheet(dir.filePath("book.xlsx"), &error);
    ASSERT_TRUE(rows) << error.toStdString();
    EXPECT_EQ(Describe(*rows),
              (QStringList{"text:Name|number:3|text:ab|text:TRUE|date:38783|time:0.5", "|||||", "number:12.5|||||"}));
}

TEST(WorkbookReaderTest, ReadsOpenDocumentSpreadsheets)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("book.ods");
    int err = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(archive);
    static const char mimetype[] = "application/vnd.oasis.opendocument.spreadsheet";
    static const char content[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        "<office:body><office:spreadsheet><table:table table:name=\"S\"><table:table-row>"
        "<table:table-cell office:value-type=\"string\"><text:p>O'Brien</text:p></table:table-cell>"
        "<table:table-cell table:formula=\"of:=1+2\" office:value-type=\"float\" office:value=\"3\"><text:p>3</text:p>"
        "</table:table-cell>"
        "<table:table-cell office:value-type=\"date\" office:date-value=\"2006-03-07\"><text:p>07/03/06</text:p>"
        "</table:table-cell></table:table-row></table:table></office:spreadsheet></office:body>"
        "</office:document-content>";
    zip_source_t *m = zip_source_buffer(archive, mimetype, sizeof mimetype - 1, 0);
    ASSERT_GE(zip_file_add(archive, "mimetype", m, 0), 0);
    zip_source_t *c = zip_source_buffer(archive, content, sizeof content - 1, 0);
    ASSERT_GE(zip_file_add(archive, "content.xml", c, 0), 0);
    ASSERT_EQ(zip_close(archive), 0);

    QString error;
    const auto rows = WorkbookReader::ReadActiveSheet(path, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    EXPECT_EQ(Describe(*rows), (QStringList{"text:O'Brien|number:3|date:38783"}));
}

TEST(WorkbookReaderTest, PackageTargetsResolveAsThePackagingRulesSay)
{
    const struct
    {
        const char *source, *target, *part;
    } cases[] = {
        {"", "xl/workbook.xml", "xl/workbook.xml"},
        {"", "/xl/workbook.xml", "xl/workbook.xml"},
        {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "/xl/worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "./worksheets/../worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "../xl/worksheets/sheet%201.xml", "xl/worksheets/sheet 1.xml"},
        {"xl/workbook.xml", "worksheets\\sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "../../../sheet1.xml", "sheet1.xml"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(XlsxReader::ResolveTarget(c.source, c.target), QString::fromUtf8(c.part)) << c.source << " " << c.target;
}

TEST(WorkbookReaderTest, WorkbooksOfOtherWritersGiveEveryCell)
{
    // The date cell A2 holds 37321, which is 7 March 2006 counted from 1904 (38783 from 1900).
    const struct
    {
        QByteArray date1904;
        const char *date;
    } cases[] = {{QByteArray(), "date:37321"}, {"false", "date:37321"}, {"0", "date:37321"},
                 {"true", "date:38783"},       {"1", "date:38783"}};
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString path = dir.filePath("book.xlsx");
        ASSERT_TRUE(WritePackage(path, OpenPyxlStyleWorkbook(c.date1904)));
        const auto rows = Read(path);
        ASSERT_TRUE(rows);
        EXPECT_EQ(Describe(*rows), (QStringList{"text:Name|text:inline text|text:rich runs|text:Name!|",
                                                QString::fromLatin1(c.date) + "|text:TRUE|text:#DIV/0!|number:3|text: two\r\nlines "}))
            << "date1904=" << c.date1904.constData();
    }
}

TEST(WorkbookReaderTest, AWorkbookWhoseSheetIsMissingSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    QList<Part> parts = OpenPyxlStyleWorkbook({});
    parts.removeIf([](const Part &p) { return QByteArray(p.name).startsWith("xl/worksheets/"); });
    ASSERT_TRUE(WritePackage(path, parts));
    QString error;
    EXPECT_FALSE(Read(path, &error));
    EXPECT_EQ(error, "The workbook book.xlsx has no readable sheet.");
}

TEST(WorkbookReaderTest, OpenDocumentCellsKeepTheirSpacesTabsAndParagraphs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("book.ods");
    const QByteArray content = OdsContent(R"(
<table:table table:name="First"><table:table-row><table:table-cell office:value-type="string"><text:p>not this sheet</text:p></table:table-cell></table:table-row></table:table>
<table:table table:name="Data">
 <table:table-column table:number-columns-repeated="3"/>
 <table:table-row>
  <table:table-cell office:value-type="string" calcext:value-type="string"><text:p>Name<text:tab/>Tab</text:p></table:table-cell>
  <table:table-cell office:value-type="string"><text:p>a<text:s text:c="3"/>b <text:s/>c</text:p></table:table-cell>
  <table:table-cell office:value-type="string"><text:p>First line</text:p><text:p>second <text:span text:style-name="T1">line</text:span><text:line-break/>third</text:p></table:table-cell>
 </table:table-row>
 <table:table-row table:number-rows-repeated="2">
  <table:table-cell table:number-columns-repeated="2"/>
  <table:table-cell table:formula="of:=1+2" office:value-type="float" office:value="3" calcext:value-type="float"><text:p>3</text:p></table:table-cell>
 </table:table-row>
 <table:table-row>
  <table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>TRUE</text:p></table:table-cell>
  <table:table-cell office:value-type="time" office:time-value="PT12H30M00S"><text:p>12:30</text:p></table:table-cell>
  <table:table-cell office:value-type="date" office:date-value="2006-03-07T18:00:00"><text:p>07/03/06 18:00</text:p></table:table-cell>
  <table:table-cell office:value-type="string" calcext:value-type="error" table:formula="of:=1/0"><text:p>#DIV/0!</text:p></table:table-cell>
 </table:table-row>
 <table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
</table:table>)");
    const QByteArray settings = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-settings xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0">
<office:settings><config:config-item-set config:name="ooo:view-settings"><config:config-item-map-indexed config:name="Views">
<config:config-item-map-entry><config:config-item config:name="ActiveTable" config:type="string">Data</config:config-item></config:config-item-map-entry>
</config:config-item-map-indexed></config:config-item-set></office:settings></office:document-settings>)";
    ASSERT_TRUE(WritePackage(path, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                    {"content.xml", content},
                                    {"settings.xml", settings}}));
    const auto rows = Read(path);
    ASSERT_TRUE(rows);
    EXPECT_EQ(Describe(*rows), (QStringList{"text:Name\tTab|text:a   b  c|text:First line\nsecond line\nthird|",
                                            "||number:3|", "||number:3|",
                                            "text:TRUE|time:0.5208333333|datetime:38783.75|text:#DIV/0!"}));
}

TEST(WorkbookReaderTest, BinaryWorkbooksGiveFormulaResultsAndEveryKindOfCell)
{
    // Two sheets; the window opens the second. Dates count from 1904; style 1 shows dates.
    const QByteArray bof = "0006 0500 bb0d cc07 00000000 06000000", sheetBof = "0006 1000 bb0d cc07 00000000 06000000";
    QByteArray globals = Record(0x0809, bof) + Record(0x003D, "0000 0000 0040 0020 3800 0100 0000 0100 5802")
                         + Record(0x0022, "0100")
                         + Record(0x041E, "a400 0a00 00 64642f6d6d2f79797979") // 164 "dd/mm/yyyy"
                         + Record(0x00E0, "0000 0000 0100 2000 0000 0000 0000 0000 0000 c020")
                         + Record(0x00E0, "0000 a400 0100 2000 0000 0000 0000 0000 0000 c020");
    const qsizetype firstSheetEntry = globals.size() + 4;
    globals += Record(0x0085, "00000000 0000 05 00 4669727374"); // "First", its offset set below
    const qsizetype dataSheetEntry = globals.size() + 4;
    globals += Record(0x0085, "00000000 0000 04 00 44617461"); // "Data"
    // Shared strings "Name", "not this" and "Café", whose characters go on in a CONTINUE
    // record as two-byte characters.
    globals += Record(0x00FC, "03000000 03000000 0400 00 4e616d65 0800 00 6e6f742074686973 0400 00 4361")
               + Record(0x003C, "01 6600 e900") + Record(0x000A, "");

    const QByteArray first = Record(0x0809, sheetBof) + Record(0x00FD, "0000 0000 0000 01000000") + Record(0x000A, "");
    const QByteArray data =
        Record(0x0809, sheetBof)
        + Record(0x00FD, "0000 0000 0000 00000000") // A1 "Name"
        // B1 =1+2, its stored result 3
        + Record(0x0006, "0000 0100 0000 0000000000000840 0000 00000000 0700 1e0100 1e0200 03")
        // C1 ="ab", a text result: the STRING record that follows holds it
        + Record(0x0006, "0000 0200 0000 000000000000ffff 0000 00000000 0500 1702006162")
        + Record(0x0207, "0200 00 6162")
        // D1 =TRUE and E1 =1/0
        + Record(0x0006, "0000 0300 0000 010001000000ffff 0000 00000000 0200 1d01")
        + Record(0x0006, "0000 0400 0000 020007000000ffff 0000 00000000 0700 1e0100 1e0000 06")
        // F1 a text result "abcd" whose STRING goes on in a CONTINUE record
        + Record(0x0006, "0000 0500 0000 000000000000ffff 0000 00000000 0500 1702006162")
        + Record(0x0207, "0400 00 6162") + Record(0x003C, "01 6300 6400")
        + Record(0x0203, "0100 0000 0100 000000002039e240")         // A2 37321 as a date
        + Record(0x027E, "0100 0100 0000 aa000000")                  // B2 RK integer 42
        + Record(0x00BD, "0100 0200 0000 00002940 0000 f7010000 0300") // C2 12.5, D2 125 / 100
        + Record(0x0205, "0100 0400 0000 00 00")                     // E2 FALSE
        + Record(0x00FD, "0100 0500 0000 02000000")                  // F2 "Café"
        + Record(0x0204, "0100 0600 0000 0300 00 4c626c")            // G2 "Lbl"
        + Record(0x000A, "");
    QByteArray stream = globals + first + data;
    qToLittleEndian(quint32(globals.size()), stream.data() + firstSheetEntry);
    qToLittleEndian(quint32(globals.size() + first.size()), stream.data() + dataSheetEntry);

    const auto rows = ReadBiffStream(stream);
    ASSERT_TRUE(rows);
    EXPECT_EQ(Describe(*rows),
              (QStringList{"text:Name|number:3|text:ab|text:TRUE|text:#DIV/0!|text:abcd|",
                           "date:38783|number:42|number:12.5|number:1.25|text:FALSE|text:Caf\u00e9|text:Lbl"}));
}

TEST(WorkbookReaderTest, TimesOfDayKeepTheirDayInWorkbooksCountingFrom1904)
{
    // 9:30, 7 March 2006 (37321 counted from 1904, 38783 from 1900) and 18:00 that day, in the
    // spreadsheet's built-in forms and in forms of the writers' own; then the first day of 1904.
    const double nineThirty = 9.5 / 24;
    const QList<FormattedCell> cells = {
        {20, nullptr, nineThirty}, {164, "[$-409]h:mm AM/PM", nineThirty},
        {14, nullptr, 37321},      {165, "dd/mm/yyyy", 37321},
        {22, nullptr, 37321.75},   {166, "yyyy-mm-dd hh:mm", 37321.75},
        {14, nullptr, 0},
    };
    EXPECT_EQ(
        FirstRowOfBoth(true, cells),
        "time:0.3958333333|time:0.3958333333|date:38783|date:38783|datetime:38783.75|datetime:38783.75|date:1462");
    EXPECT_EQ(FirstRowOfBoth(false, cells),
              "time:0.3958333333|time:0.3958333333|date:37321|date:37321|datetime:37321.75|datetime:37321.75|date:0");
}

TEST(WorkbookReaderTest, DaysBeforeMarch1900ReadAsTheSpreadsheetShowsThem)
{
    // The spreadsheet's day 1 is 1 January 1900 (our day 2) and its day 60 a 29 February 1900
    // that never was; from day 61, 1 March 1900, the counts agree.
    const QList<FormattedCell> cells = {{14, nullptr, 1},     {14, nullptr, 59},   {14, nullptr, 60},
                                        {14, nullptr, 61},    {22, nullptr, 59.5}, {22, nullptr, 60.5},
                                        {20, nullptr, 60.25}, {14, nullptr, 0.5}};
    EXPECT_EQ(FirstRowOfBoth(false, cells), "date:2|date:60|text:2/29/1900|date:61|datetime:60.5|"
                                            "text:2/29/1900 12:00:00 PM|time:60.25|date:0.5");
}

TEST(WorkbookReaderTest, FormatsAWorkbookNumbersFromFiftyShowWhatTheirCodesSay)
{
    // Saved by gnumeric, which numbers its own formats from 50: 1234.5678 and its double and
    // triple under "0.000", "0.0%", '#,##0.00 "€"' and "00000", and 6:00 under "hh:mm".
    const auto rows = Read(QStringLiteral(QM_SOURCE_DIR "/tests/platform/office/data/workbook-custom-formats.xls"));
    ASSERT_TRUE(rows);
    const QStringList lines = Describe(*rows);
    ASSERT_EQ(lines.size(), 4);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(lines.at(r), QStringLiteral("number:%1|number:%1|number:%1|number:%1|time:0.25")
                                   .arg(QString::number(1234.5678 * r, 'g', 10)));
}

TEST(WorkbookReaderTest, OpenDocumentErrorCellsGiveTheirErrorText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("book.ods");
    const QByteArray content = OdsContent(R"ods(<table:table table:name="S"><table:table-row>
 <table:table-cell table:formula="of:=1/0" office:value-type="string" office:string-value="" calcext:value-type="error"><text:p>#DIV/0!</text:p></table:table-cell>
 <table:table-cell table:formula="of:=NA()" office:value-type="string" office:string-value="" calcext:value-type="error"><text:p>#N/A</text:p></table:table-cell>
 <table:table-cell table:formula="of:=&quot;&quot;" office:value-type="string" office:string-value="" calcext:value-type="string"><text:p/></table:table-cell>
 <table:table-cell office:value-type="string" office:string-value="as stored" calcext:value-type="string"><text:p>as shown</text:p></table:table-cell>
</table:table-row></table:table>)ods");
    ASSERT_TRUE(
        WritePackage(path, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}}));
    const auto rows = Read(path);
    ASSERT_TRUE(rows);
    EXPECT_EQ(Describe(*rows), (QStringList{"text:#DIV/0!|text:#N/A|text:|text:as stored"}));
}

TEST(WorkbookReaderTest, BinaryBooleansErrorsAndNegativeRkNumbers)
{
    const QByteArray sheet = Record(0x0205, "0000 0000 0000 01 00")                          // A1 TRUE
                             + Record(0x0205, "0000 0100 0000 00 00")                        // B1 FALSE
                             + Record(0x0205, "0000 0200 0000 07 01")                        // C1 #DIV/0!
                             + Record(0x0205, "0000 0300 0000 2a 01")                        // D1 #N/A
                             + Record(0x027E, "0000 0400 0000 5affffff")                     // E1 RK integer -42
                             + Record(0x027E, "0000 0500 0000 0ffeffff")                     // F1 RK integer -125 / 100
                             + Record(0x027E, "0000 0600 0000 000029c0")                     // G1 RK double -12.5
                             + Record(0x00BD, "0000 0700 0000 5affffff 0000 000029c0 0800"); // H1, I1
    const auto rows = ReadBiffStream(BiffStream({}, sheet));
    ASSERT_TRUE(rows);
    EXPECT_EQ(Describe(*rows), (QStringList{"text:TRUE|text:FALSE|text:#DIV/0!|text:#N/A|number:-42|number:-1.25|"
                                            "number:-12.5|number:-42|number:-12.5"}));
}

TEST(WorkbookReaderTest, AWorkbookStreamOfTheMiniStreamsCutOffSizeReads)
{
    // 4,096 bytes is the smallest stream kept in the file's own sectors, not the mini stream.
    const QByteArray sheet = Record(0x0203, "0000 0000 0000" + Hex(7.5));
    const QByteArray bare = BiffStream({}, sheet);
    const qsizetype filler = 4096 - bare.size() - 4;
    ASSERT_GT(filler, 0);
    const QByteArray stream = BiffStream(Record(0x00EB, QByteArray(filler, '\0').toHex()), sheet);
    ASSERT_EQ(stream.size(), 4096);
    const auto rows = ReadBiffStream(stream);
    ASSERT_TRUE(rows);
    EXPECT_EQ(Describe(*rows), (QStringList{"number:7.5"}));
}

TEST(WorkbookReaderTest, ADamagedBinaryWorkbookIsAnErrorNotACrash)
{
    // A fuzzed file that once made the reader write in front of a buffer on the stack.
    QString error;
    EXPECT_FALSE(Read(QStringLiteral(QM_SOURCE_DIR "/tests/platform/office/data/xls-reader-underflow.xls"), &error));
    EXPECT_EQ(error, "The workbook xls-reader-underflow.xls cannot be read: the file is damaged.");
}

TEST(WorkbookReaderTest, FilesThatAreNoWorkbooksAreRefused)
{
    QTemporaryDir dir;
    QFile text(dir.filePath("list.xls"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("FirstName,LastName\r\n");
    text.close();
    QString error;
    EXPECT_FALSE(WorkbookReader::ReadActiveSheet(dir.filePath("list.xls"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(WorkbookReader::ReadActiveSheet(dir.filePath("missing.xlsx"), &error));
}

} // namespace
