#include "platform/office/DocumentOpener.h"
#include "platform/office/Workbook.h"

#include "platform/shell/Shell.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// One member of a zip file; empty when it is missing.
QString ZipMember(const QString &path, const char *member)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray bytes;
    if (zip_file_t *file = zip_fopen(archive, member, 0)) {
        char buffer[4096];
        zip_int64_t n;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, int(n));
        zip_fclose(file);
    }
    zip_close(archive);
    return QString::fromUtf8(bytes);
}

TEST(WorkbookTest, ColumnNamesRunAsTheSpreadsheetNamesThem)
{
    const std::pair<int, const char *> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {30, "AD"}, {31, "AE"},
                                                  {52, "AZ"}, {702, "ZZ"}, {703, "AAA"}};
    for (const auto &[n, name] : cases)
        EXPECT_EQ(Workbook::ColumnName(n), QString::fromLatin1(name)) << n;
}

TEST(WorkbookTest, TextsAreStringCellsAndNumbersAreTyped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    const QList<QList<SheetCell>> rows = {
        {SheetCell::ofText(QStringLiteral("Name")), SheetCell::ofText(QStringLiteral("Total"))},
        {},
        {SheetCell::ofText(QStringLiteral("=HYPERLINK(\"x\")")), SheetCell::ofNumber(12.5), SheetCell(),
         SheetCell::ofDate(SheetCell::Date, 38397), SheetCell::ofText(QStringLiteral("Caf\u00e9 & <b>"))}};
    ASSERT_TRUE(Workbook::Write(path, rows));

    const QString strings = ZipMember(path, "xl/sharedStrings.xml");
    for (const char *text : {"Name", "Total", "=HYPERLINK(\"x\")", "Caf\xc3\xa9 &amp; &lt;b&gt;"})
        EXPECT_TRUE(strings.contains(QStringLiteral("<t>") + QString::fromUtf8(text) + QStringLiteral("</t>")))
            << text << "\n" << strings.toStdString();
    const QString sheet = ZipMember(path, "xl/worksheets/sheet1.xml");
    EXPECT_FALSE(sheet.contains(QStringLiteral("<f>"))) << "no cell is a formula";
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"B3\"><v>12.5</v></c>"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("r=\"D3\""))) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"C3\""))) << "an empty cell writes nothing";
    EXPECT_FALSE(sheet.contains(QStringLiteral("<row r=\"2\""))) << "an empty line writes nothing";
}

TEST(WorkbookTest, OverLongTextsAreCutToWhatACellHolds)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct
    {
        QString text;
        QString written;
    } cases[] = {
        {QString(40000, QLatin1Char('x')), QString(32767, QLatin1Char('x'))},
        {QString(32767, QLatin1Char('y')), QString(32767, QLatin1Char('y'))},
        // The cut does not split a character of two halves.
        {QString(32766, QLatin1Char('z')) + emoji, QString(32766, QLatin1Char('z'))},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    QList<SheetCell> row;
    for (const auto &c : cases)
        row.append(SheetCell::ofText(c.text));
    FileError error;
    ASSERT_TRUE(Workbook::Write(path, {row}, &error)) << error.reason.toStdString();

    const QString strings = ZipMember(path, "xl/sharedStrings.xml");
    for (const auto &c : cases)
        EXPECT_TRUE(strings.contains(QStringLiteral("<t>") + c.written + QStringLiteral("</t>")))
            << c.text.size();
}

TEST(WorkbookTest, AFileThatCannotBeMadeIsReported)
{
    QTemporaryDir dir;
    FileError error;
    EXPECT_FALSE(Workbook::Write(dir.filePath(QStringLiteral("missing/export.xlsx")), {{SheetCell::ofNumber(1)}}, &error));
    EXPECT_EQ(error.reason,
              QStringLiteral("the folder %1 does not exist").arg(dir.filePath(QStringLiteral("missing"))));
}

TEST(WorkbookTest, DocumentsAndTextFilesOpenThroughTheShell)
{
    QList<ShellLaunch> launches;
    const ShellLauncher previous = SetShellLauncher([&](const ShellLaunch &l) {
        launches.append(l);
        return true;
    });
    EXPECT_TRUE(DocumentOpener::OpenDocument(QStringLiteral("/tmp/x/Word.doc")));
    EXPECT_TRUE(DocumentOpener::OpenInTextEditor(QStringLiteral("/tmp/x/export.txt"), QString()));
    EXPECT_TRUE(DocumentOpener::OpenInTextEditor(QStringLiteral("/tmp/x/export.txt"), QStringLiteral(" kate ")));
    SetShellLauncher(previous);

    ASSERT_EQ(launches.size(), 3);
    EXPECT_EQ(launches[0].kind, ShellLaunch::Document);
    EXPECT_EQ(launches[0].target, QStringLiteral("/tmp/x/Word.doc"));
    EXPECT_EQ(launches[1].kind, ShellLaunch::Program);
    EXPECT_EQ(launches[1].target, QStringLiteral("xdg-open"));
    EXPECT_EQ(launches[1].arguments, QStringList{QStringLiteral("/tmp/x/export.txt")});
    EXPECT_EQ(launches[2].target, QStringLiteral("kate"));
}

} // namespace
