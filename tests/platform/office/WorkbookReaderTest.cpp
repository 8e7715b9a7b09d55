#include "platform/office/WorkbookReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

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
                                + (c.kind == SheetCell::Text ? c.text : QString::number(c.number)));
        }
        lines << cells.join('|');
    }
    return lines;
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
