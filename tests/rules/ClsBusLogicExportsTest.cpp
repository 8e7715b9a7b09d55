#include "RulesTest.h"
#include "support/DiskTrouble.h"

#include "quillmark/rules/ClsBusLogic.h"

#include "platform/interaction/MsgBox.h"
#include "platform/office/WorkbookReader.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/richtext/RtfDocument.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"

#include <QDir>
#include <QProcess>

#include <cstring>
#include <functional>
#include <iostream>
#include <optional>

#include <gtest/gtest.h>

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString kFrame = QStringLiteral(
    "<html><head><title>Quillmark</title><meta http-equiv='Content-Type' content='text/html; charset=utf-8'>"
    "<style type='text/css'><!--  table, tr, td, p {font-family: Verdana, Arial, Helvetica, sans-serif;"
    "font-size: 11px;line-height: 1.4em;}--></style></head><body>%1</body></html>");

// Records what the exports ask the desktop to open, answering with `opens`.
class ExportsTest : public RulesTest
{
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        m_previous = SetShellLauncher([this](const ShellLaunch &l) {
            launches.append(l);
            return opens;
        });
    }
    void TearDown() override
    {
        SetShellLauncher(m_previous);
        RulesTest::TearDown();
    }

    // A member of a zip file in the program folder, through the unzip tool.
    QString unzipped(const QString &file, const QString &member)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), inProgramFolder(file), member});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }

    QList<ShellLaunch> launches;
    bool opens = true;

private:
    ShellLauncher m_previous;
};

TEST_F(ExportsTest, WebPageOfAListEscapesEveryCell)
{
    const QString list = QStringLiteral("A\tB\t\r\n<b>\tR&D \"x\"\t\r\n");
    EXPECT_EQ(ClsBusLogic().TxtToHtmlTable(list),
              kFrame.arg(QStringLiteral("<table><tr><th>A</th><th>B</th></tr>"
                                        "<tr><td align=middle>&lt;b&gt;</td><td align=middle>R&amp;D &quot;x&quot;</td></tr>"
                                        "</table>")));
}

TEST_F(ExportsTest, WebPageRowsForOddLists)
{
    const struct
    {
        const char *list;
        const char *table;
    } cases[] = {
        {"", "<table></table>"},
        {"\r\nx\ty\t\r\n", "<table><tr><td align=middle>x</td><td align=middle>y</td></tr></table>"},
        {"H\r\n1\tSent\r\n", "<table><tr><th>H</th></tr><tr><td align=middle>1</td><td align=middle>Sent</td></tr></table>"},
        {"H\t\t\r\n", "<table><tr><th>H</th><th></th></tr></table>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClsBusLogic().TxtToHtmlTable(QString::fromLatin1(c.list)), kFrame.arg(QString::fromLatin1(c.table)))
            << c.list;
    EXPECT_EQ(ClsBusLogic().TextToHTMLFormat(QStringLiteral("a\r\nb"), QStringLiteral("T")),
              QString(kFrame).replace(QStringLiteral("Quillmark"), QStringLiteral("T")).arg(QStringLiteral("a<br>b")));
}

TEST_F(ExportsTest, WebPageExportWritesAndOpensExportHtml)
{
    writeProgramFile(QStringLiteral("export.html"), "old");
    ClsBusLogic().ExportToHTML(QStringLiteral("A\t\r\n\u00e9\t\r\n"));
    EXPECT_EQ(QString::fromUtf8(readProgramFile(QStringLiteral("export.html"))),
              kFrame.arg(QStringLiteral("<table><tr><th>A</th></tr><tr><td align=middle>\u00e9</td></tr></table>"))
                  + QStringLiteral("\r\n"));
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].kind, ShellLaunch::Document);
    EXPECT_EQ(launches[0].target, inProgramFolder(QStringLiteral("export.html")));
}

TEST_F(ExportsTest, SpreadsheetExportWritesTheCellsAsTypedAndFormulasAsText)
{
    QString line;
    for (int i = 1; i <= 30; ++i)
        line += QStringLiteral("c%1\t").arg(i);
    const QString list = QStringLiteral("Name\tTotal\t\r\n=1+2\t12.5\t\r\n@x\t-7\t\r\n\r\n") + line + QStringLiteral("\r\n");
    ClsBusLogic().ExportToExcel(list);

    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].target, inProgramFolder(QStringLiteral("export.xlsx")));
    const QString strings = unzipped(QStringLiteral("export.xlsx"), QStringLiteral("xl/sharedStrings.xml"));
    for (const char *text : {"Name", "Total", "=1+2", "@x", "c1", "c30"})
        EXPECT_TRUE(strings.contains(QStringLiteral("<t>%1</t>").arg(QString::fromLatin1(text)))) << text;
    const QString sheet = unzipped(QStringLiteral("export.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_FALSE(sheet.contains(QStringLiteral("<f>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"B2\"><v>12.5</v></c>"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"B3\"><v>-7</v></c>")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("<row r=\"4\"")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("r=\"AD5\"")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"AE5\"")));
}

TEST_F(ExportsTest, SpreadsheetExportTypesWhatASpreadsheetReadsAsANumberOrDate)
{
    // What the spreadsheet itself reads as a number or date when typed becomes one; digits a
    // number would lose, the forms only VB reads as numbers, and a "+" followed by digits (an
    // international phone number) stay as typed.
    const struct
    {
        const char *piece;
        SheetCell::Kind kind;
        double number;
    } cases[] = {
        {"0400111222", SheetCell::Text, 0},
        {"00123", SheetCell::Text, 0},
        {"4111111111111111", SheetCell::Text, 0},
        {"+41791234567", SheetCell::Text, 0},
        {"+0400111222", SheetCell::Text, 0},
        {"+1", SheetCell::Text, 0},
        {"&H10", SheetCell::Text, 0},
        {"&o17", SheetCell::Text, 0},
        {"1D2", SheetCell::Text, 0},
        {"2.5d-1", SheetCell::Text, 0},
        {"1E3", SheetCell::Number, 1000},
        {"-12", SheetCell::Number, -12},
        {"+1.5", SheetCell::Number, 1.5},
        {"$5", SheetCell::Number, 5},
        {"1,234.50", SheetCell::Number, 1234.5},
        {"0", SheetCell::Number, 0},
        {"3/7/2006", SheetCell::Date, 38783},
    };
    QString header, line;
    for (const auto &c : cases) {
        header += QStringLiteral("Column\t");
        line += QString::fromLatin1(c.piece) + QLatin1Char('\t');
    }
    ClsBusLogic().ExportToExcel(header + QStringLiteral("\r\n") + line + QStringLiteral("\r\n"));

    const auto rows = WorkbookReader::ReadActiveSheet(inProgramFolder(QStringLiteral("export.xlsx")));
    ASSERT_TRUE(rows && rows->size() == 2);
    const QList<SheetCell> &row = rows->at(1);
    ASSERT_GE(row.size(), qsizetype(std::size(cases)));
    for (size_t k = 0; k < std::size(cases); ++k) {
        const SheetCell &cell = row.at(qsizetype(k));
        EXPECT_EQ(cell.kind, cases[k].kind) << cases[k].piece;
        if (cases[k].kind == SheetCell::Text)
            EXPECT_EQ(cell.text, QString::fromLatin1(cases[k].piece));
        else
            EXPECT_EQ(cell.number, cases[k].number) << cases[k].piece;
    }
}

TEST_F(ExportsTest, SpreadsheetExportCutsAnOverLongCellOpensTheFileAndSaysSo)
{
    MsgBoxScript script;
    script.expect("1 cells were longer than a spreadsheet cell holds and were cut to 32,767 characters.", vbOK);
    ClsBusLogic().ExportToExcel(QStringLiteral("Note\t\r\n") + QString(40000, QLatin1Char('n')) + QStringLiteral("\t\r\n"));

    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].target, inProgramFolder(QStringLiteral("export.xlsx")));
    const QString strings = unzipped(QStringLiteral("export.xlsx"), QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("<t>") + QString(32767, QLatin1Char('n')) + QStringLiteral("</t>")));
}

TEST_F(ExportsTest, WordExportWritesTheListAsRichTextParagraphs)
{
    const QString list = QStringLiteral("A\tB\t\r\n{1}\t\\x\t\r\n");
    ClsBusLogic().ExportToWord(list);
    const QString rtf = QString::fromLatin1(readProgramFile(QStringLiteral("Word.doc")));
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_EQ(RtfDocument::PlainText(rtf), list);
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].target, inProgramFolder(QStringLiteral("Word.doc")));

    launches.clear();
    ClsBusLogic().ExportToWord(QString());
    EXPECT_TRUE(launches.isEmpty());
}

TEST_F(ExportsTest, RichTextLetterGoesToWordRtfOrAsksToCloseIt)
{
    ClsBusLogic().ExportRTFToWord(QStringLiteral("{\\rtf1 Dear}"));
    EXPECT_EQ(readProgramFile(QStringLiteral("Word.rtf")), QByteArray("{\\rtf1 Dear}\r\n"));
    ASSERT_EQ(launches.size(), 1);

    launches.clear();
    QFile::remove(inProgramFolder(QStringLiteral("Word.rtf")));
    ASSERT_TRUE(QDir(programFolder()).mkdir(QStringLiteral("Word.rtf"))); // cannot be replaced
    MsgBoxScript script;
    script.expect(QStringLiteral("Please close the mail merge document."), vbOK);
    ClsBusLogic().ExportRTFToWord(QStringLiteral("{\\rtf1 Dear}"));
    EXPECT_TRUE(launches.isEmpty());
}

TEST_F(ExportsTest, TextExportOpensTheConfiguredEditor)
{
    ClsBusLogic().ExportToText(QString());
    EXPECT_EQ(readProgramFile(QStringLiteral("export.txt")), QByteArray("\r\n"));
    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0].kind, ShellLaunch::Program);
    EXPECT_EQ(launches[0].target, QStringLiteral("xdg-open"));
    EXPECT_EQ(launches[0].arguments, QStringList{inProgramFolder(QStringLiteral("export.txt"))});

    SaveSetting(QStringLiteral("Tovani"), QStringLiteral("Export"), QStringLiteral("TextEditor"), QStringLiteral("mousepad"));
    ClsBusLogic().ExportToText(QStringLiteral("a\tb\t\r\n"));
    EXPECT_EQ(readProgramFile(QStringLiteral("export.txt")), QByteArray("a\tb\t\r\n\r\n"));
    EXPECT_EQ(launches.last().target, QStringLiteral("mousepad"));
}

TEST_F(ExportsTest, WhenNothingOpensTheFileTheUserIsToldWhereItIs)
{
    opens = false;
    MsgBoxScript script;
    script.expect(QDir::toNativeSeparators(inProgramFolder(QStringLiteral("export.txt"))), vbOK)
        .expect(QDir::toNativeSeparators(inProgramFolder(QStringLiteral("Word.doc"))), vbOK);
    ClsBusLogic().ExportToText(QStringLiteral("a\t\r\n"));
    ClsBusLogic().ExportToWord(QStringLiteral("a\t\r\n"));
    EXPECT_FALSE(readProgramFile(QStringLiteral("export.txt")).isEmpty());
    EXPECT_FALSE(readProgramFile(QStringLiteral("Word.doc")).isEmpty());
}

TEST_F(ExportsTest, AnExportThatCannotBeWrittenKeepsThePreviousOneAndSaysWhy)
{
    // Lists far longer than the disk takes. The spreadsheet's long list is made of one repeated
    // line, so its file is small but the parts the writer builds it from are not.
    const QString longList = QStringLiteral("Note\t\r\n") + QString(20000, QLatin1Char('n')) + QStringLiteral("\t\r\n");
    QString repeated = QStringLiteral("Name\tAmount\t\r\n");
    for (int i = 0; i < 4000; ++i)
        repeated += QStringLiteral("Ann Example\t12.5\t\r\n");
    const struct
    {
        const char *file;
        const char *what;
        std::function<void(const QString &)> export_;
        QString list;
        rlim_t limit;
    } cases[] = {
        {"export.txt", "The list", [](const QString &t) { ClsBusLogic().ExportToText(t); }, longList, 1024},
        {"export.html", "The list", [](const QString &t) { ClsBusLogic().ExportToHTML(t); }, longList, 1024},
        {"Word.doc", "The list", [](const QString &t) { ClsBusLogic().ExportToWord(t); }, longList, 1024},
        {"Word.rtf", "Please close the mail merge document.\r\n\r\nThe document",
         [](const QString &t) { ClsBusLogic().ExportRTFToWord(t); }, longList, 1024},
        // The file itself does not fit, or only the parts it is built from do not.
        {"export.xlsx", "The spreadsheet", [](const QString &t) { ClsBusLogic().ExportToExcel(t); }, repeated, 1024},
        {"export.xlsx", "The spreadsheet", [](const QString &t) { ClsBusLogic().ExportToExcel(t); }, repeated,
         64 * 1024},
    };
    const QString home = programFolder();
    for (const bool smallDisk : {false, true}) {
        std::optional<SmallDisk> disk;
        if (smallDisk) {
            disk.emplace(home, 1024 * 1024);
            if (!disk->isValid()) {
                std::cout << "[  SKIPPED ] the full disk: " << disk->why().toStdString() << std::endl;
                continue;
            }
            qputenv("QUILLMARK_PROGRAM_FOLDER", disk->path().toUtf8());
        }
        const QString folder = smallDisk ? disk->path() : home;
        for (const auto &c : cases) {
            const QString path = folder + QLatin1Char('/') + QString::fromLatin1(c.file);
            SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                             .arg(smallDisk ? "full disk" : "file-size limit", c.file)
                             .arg(c.limit)
                             .toStdString());
            const QByteArray old = "the previous export of " + QByteArray(c.file);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
            file.close();
            launches.clear();
            MsgBoxScript script;
            const QString reason =
                smallDisk ? QStringLiteral("the disk is full") : QString::fromLocal8Bit(std::strerror(EFBIG));
            script.expect(QString::fromLatin1(c.what) + QLatin1Char(' ') + path
                              + QStringLiteral(" could not be saved: ") + reason + QLatin1Char('.'),
                          vbOK);
            {
                std::optional<FileSizeLimit> limit;
                if (smallDisk)
                    ASSERT_TRUE(disk->fill());
                else
                    limit.emplace(c.limit);
                c.export_(c.list);
            }
            EXPECT_TRUE(launches.isEmpty()) << "nothing is opened";
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), old) << "the previous export is kept whole";
            file.close();
            if (smallDisk)
                QFile::remove(disk->path() + QStringLiteral("/.filler"));
            EXPECT_EQ(QDir(folder).entryList({"*.part-*", "tmp*"}, QDir::Files | QDir::Hidden), QStringList());
        }
        qputenv("QUILLMARK_PROGRAM_FOLDER", home.toUtf8());
    }
}

TEST_F(ExportsTest, BadFolderCharactersAreRemoved)
{
    EXPECT_EQ(ClsBusLogic().BadFolderCharacters(QStringLiteral("a/b\\c:d?e*f\"g<h>i|j")), QStringLiteral("abcdefghij"));
    EXPECT_EQ(ClsBusLogic().BadFolderCharacters(QStringLiteral("/\\:?*\"<>|")), QString());
    EXPECT_EQ(ClsBusLogic().BadFolderCharacters(QStringLiteral(" My Shop ")), QStringLiteral(" My Shop "));
}

} // namespace
