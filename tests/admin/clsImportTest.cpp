#include "support/DiskTrouble.h"
#include "support/ProgramFolderTest.h"

#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "platform/office/Workbook.h"
#include "platform/office/WorkbookReader.h"
#include "platform/vb/VbError.h"
#include "quillmark/admin/clsImport.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace {

// The rows an import puts into its grid, as a flex grid would hold them.
class RecordingGrid : public ImportGrid
{
public:
    QList<QStringList> rows;
    int cols = 0;
    int fixedRows = 1;
    int fixedCols = 1;

    int Rows() const override { return int(rows.size()); }
    void setRows(int n) override
    {
        while (rows.size() > n)
            rows.removeLast();
        if (n == 0)
            fixedRows = 0;
    }
    void setCols(int n) override { cols = n; }
    void setFixedRows(int n) override { fixedRows = n; }
    void setFixedCols(int n) override { fixedCols = n; }
    void AddItem(const QStringList &cells) override
    {
        QStringList row = cells.mid(0, cols);
        while (row.size() < cols)
            row << QString();
        rows << row;
    }
};

class clsImportTest : public ProgramFolderTest
{
protected:
    // Reads text (written as given) as a fresh file would be read.
    RecordingGrid read(const QByteArray &text, bool leaveHeader = false)
    {
        writeProgramFile("list.txt", text);
        RecordingGrid grid;
        import.Start(grid, inProgramFolder("list.txt"), leaveHeader);
        return grid;
    }
    clsImport import;
};

} // namespace

TEST_F(clsImportTest, ExamineChoosesTheSeparator)
{
    struct Case
    {
        const char *what;
        QStringList counts; // comma, TAB, ";", ":", "|", "-"
        int chosen;
    } cases[] = {
        {"nothing qualifies: the comma", {",1,1,1", ",0,0,0", ",0,0,0", ",0,0,0", ",0,0,0", ",0,0,0"}, 0},
        {"header of one separator does not qualify", {",1,1,1", ",0,0,0", ",3,3,3", ",0,0,0", ",0,0,0", ",0,0,0"}, 2},
        {"unequal second and third lines", {",3,2,4", ",0,0,0", ",3,3,3", ",0,0,0", ",0,0,0", ",0,0,0"}, 2},
        {"a tie keeps the earlier", {",0,0,0", ",2,2,2", ",2,2,2", ",0,0,0", ",0,0,0", ",0,0,0"}, 1},
        {"the larger header count wins", {",2,2,2", ",0,0,0", ",0,0,0", ",0,0,0", ",5,5,5", ",0,0,0"}, 4},
        {"lines after the third play no part", {",0,0,0,9", ",0,0,0", ",0,0,0", ",0,0,0", ",0,0,0", ",2,1,1,7"}, 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(import.Examine(c.counts), c.chosen) << c.what;
    EXPECT_THROW(import.Examine({",2,2", ",0,0", ",0,0", ",0,0", ",0,0", ",0,0"}), VbError);
}

TEST_F(clsImportTest, ReadsTheHeaderAndRecordsOfADelimitedFile)
{
    struct Case
    {
        const char *what;
        QByteArray text;
        QString separator;
        QList<QStringList> rows;
    } cases[] = {
        {"semicolons beat commas that differ per line",
         "A,B;C,D;E,F;G\r\n1;2,3;4;5\r\n6;7;8;9,0,1\r\n",
         ";",
         {{"A,B", "C,D", "E,F", "G"}, {"1", "2,3", "4", "5"}, {"6", "7", "8", "9,0,1"}}},
        {"two columns fall back to the comma",
         "Name;Price\r\nCut;10\r\nDye;20\r\n",
         ",",
         {{"Name;Price"}, {"Cut;10"}, {"Dye;20"}}},
        {"leading empty lines, a lone LF, a record of separators",
         "\r\n\r\nA\tB\tC\n1\t2\t3\r\n\t\t\r\n4\t5\t6\r\n",
         "\t",
         {{"A", "B", "C"}, {"1", "2", "3"}, {"4", "5", "6"}}},
        {"quotes protect separators and line breaks; apostrophes and inner quotes stay",
         "First,Last,Note\r\n\"Smith, Jr\",O'Brien,\"say \"\"hi\"\"\"\r\nAnn,Lee,5'10\"\r\n\"Bo\",\"Two\r\nlines\",x\r\n",
         ",",
         {{"First", "Last", "Note"},
          {"Smith, Jr", "O'Brien", "say \"hi\""},
          {"Ann", "Lee", "5'10\""},
          {"Bo", "Two\r\nlines", "x"}}},
        {"the widest line sets the width, empty fields at the end do not",
         "A,B,C\r\n1,2,,\r\n3,4,5,6,,\r\n7,,,\r\n",
         ",",
         {{"A", "B", "C", ""}, {"1", "2", "", ""}, {"3", "4", "5", "6"}, {"7", "", "", ""}}},
    };
    for (const Case &c : cases) {
        const RecordingGrid grid = read(c.text);
        EXPECT_EQ(import.Seperator, c.separator) << c.what;
        EXPECT_EQ(grid.rows, c.rows) << c.what;
        EXPECT_EQ(grid.fixedRows, 1) << c.what;
        EXPECT_EQ(grid.fixedCols, 0) << c.what;
    }
}

TEST_F(clsImportTest, LeavingTheHeaderKeepsRowZeroAndTheTitles)
{
    // The records leave the last column empty; the header row keeps it.
    writeProgramFile("list.txt", "First Name,Surname,Phone\r\nAnn,Lee,\r\nBo,Ma,\r\n");
    RecordingGrid grid;
    grid.cols = 3;
    grid.rows = {{"FirstName", "LastName", "Phone"}, {"old", "row", ""}};
    import.Start(grid, inProgramFolder("list.txt"), true);
    EXPECT_EQ(grid.cols, 3);
    EXPECT_EQ(grid.rows,
              (QList<QStringList>{{"FirstName", "LastName", "Phone"}, {"Ann", "Lee", ""}, {"Bo", "Ma", ""}}));
    EXPECT_EQ(import.ImportTableMap, "First Name,Surname,Phone");
    EXPECT_EQ(import.TheMap(), (QStringList{"First Name", "Surname", "Phone"}));
}

TEST_F(clsImportTest, UnicodeTextOfEitherByteOrderIsReadAsUtf16)
{
    // A tab file as a spreadsheet saves "Unicode text": a byte-order mark, then two bytes a
    // character, here in the machine's own (little-endian) order and swapped to big-endian.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    const char16_t text[] = u"\uFEFFName\tCity\tCode\r\nSe\u00e1n\tZ\u00fcrich\t007\r\nAnn\tLee\t1\r\n";
    const QByteArray littleEndian(reinterpret_cast<const char *>(text), sizeof text - sizeof(char16_t));
    QByteArray bigEndian = littleEndian;
    for (qsizetype i = 0; i + 1 < bigEndian.size(); i += 2)
        std::swap(bigEndian[i], bigEndian[i + 1]);
    for (const QByteArray &bytes : {littleEndian, bigEndian}) {
        const RecordingGrid grid = read(bytes);
        EXPECT_EQ(import.Seperator, "\t");
        EXPECT_EQ(grid.rows, (QList<QStringList>{{"Name", "City", "Code"},
                                                 {QString::fromUtf8("Se\u00e1n"), QString::fromUtf8("Z\u00fcrich"), "007"},
                                                 {"Ann", "Lee", "1"}}));
    }
}

TEST_F(clsImportTest, TooFewLinesOrNoFileRaise)
{
    EXPECT_THROW(read("A,B,C\r\n\r\n1,2,3\r\n"), VbError);
    RecordingGrid grid;
    EXPECT_THROW(import.Start(grid, inProgramFolder("missing.txt"), false), VbError);
}

TEST_F(clsImportTest, WorkbookBecomesTabSeparatedTextOfCellValues)
{
    const QString book = inProgramFolder("list.xlsx");
    QList<QList<SheetCell>> rows = {
        {SheetCell::ofText("  Title"), SheetCell::ofText("FirstName"), SheetCell::ofText("LastName"),
         SheetCell::ofText("DOB")},
        {SheetCell::ofText("Mr"), SheetCell::ofText("Sean"), SheetCell::ofText("O'Brien"),
         SheetCell::ofDate(SheetCell::Date, 38783)},
        {},
        {SheetCell(), SheetCell::ofText("Tab\there"), SheetCell::ofNumber(12.5), SheetCell()},
    };
    // Columns beyond Z are read as any other.
    for (int c = 0; c < 30; ++c)
        rows[2] << (c == 29 ? SheetCell::ofText("AD") : SheetCell());
    ASSERT_TRUE(Workbook::Write(book, rows));

    QString reason;
    ASSERT_TRUE(WorkbookReader::ReadActiveSheet(book, &reason)) << reason.toStdString();
    QString path = book;
    import.XLSToText(path);
    EXPECT_EQ(path, inProgramFolder("tempImport.txt"));
    const QString tabs26(26, '\t');
    EXPECT_EQ(QString::fromUtf8(readProgramFile("tempImport.txt")),
              "Title\tFirstName\tLastName\tDOB" + tabs26 + "\r\n" + "Mr\tSean\tO'Brien\t3/7/2006" + tabs26 + "\r\n"
                  + QString(29, '\t') + "AD\r\n" + "\t\"Tab\there\"\t12.5" + QString(27, '\t') + "\r\n\r\n");

    // The text reads back with the cell values in their columns.
    RecordingGrid grid;
    import.Start(grid, path, false);
    ASSERT_EQ(grid.rows.size(), 4);
    EXPECT_EQ(grid.rows[1].mid(0, 4), (QStringList{"Mr", "Sean", "O'Brien", "3/7/2006"}));
    EXPECT_EQ(grid.rows[2].at(29), "AD");
    EXPECT_EQ(grid.rows[3].mid(0, 3), (QStringList{"", "Tab\there", "12.5"}));
}

TEST_F(clsImportTest, UnreadableWorkbookGivesTheMessageWithTheReasonAndNoPath)
{
    writeProgramFile("broken.xlsx", "PK\x03\x04 not really a workbook");
    ASSERT_TRUE(Workbook::Write(inProgramFolder("empty.xlsx"), {}));
    writeProgramFile("tempImport.txt", "old\r\n");
    const struct
    {
        const char *file, *reason;
    } cases[] = {
        {"broken.xlsx", "The file broken.xlsx is no workbook."},
        {"empty.xlsx", "The workbook empty.xlsx has no cells to import."},
    };
    for (const auto &c : cases) {
        MsgBoxScript script;
        script.expect("Sorry an error occured during Import.", vbOK);
        QString path = inProgramFolder(c.file);
        import.XLSToText(path);
        EXPECT_TRUE(path.isEmpty());
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().first().prompt, QString("Sorry an error occured during Import.\r\n") + c.reason);
    }
    EXPECT_EQ(readProgramFile("tempImport.txt"), "old\r\n");
}

// The text of the workbook cannot be written (here: a file-size limit): the message keeps its
// text and names the file and the reason; the earlier text stays and no path is handed on.
TEST_F(clsImportTest, AWorkbookWhoseTextCannotBeWrittenNamesTheFileAndTheReason)
{
    const QString book = inProgramFolder("list.xlsx");
    ASSERT_TRUE(Workbook::Write(book, {{SheetCell::ofText(QString(200, 'x'))}}));
    writeProgramFile("tempImport.txt", "old\r\n");
    MsgBoxScript script;
    script.expect("An error has occurred while exporting to Microsoft Excel.", vbOK);
    QString path = book;
    {
        const FileSizeLimit limit(64);
        import.XLSToText(path);
    }
    EXPECT_TRUE(path.isEmpty());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().prompt,
              "An error has occurred while exporting to Microsoft Excel.\r\n\r\nPlease make sure Microsoft Excel is "
              "installed.\r\n\r\nTip: This program is designed to work with Microsoft Excel 2000 & should work "
              "with older versions.\r\n\r\nThe file "
                  + inProgramFolder("tempImport.txt")
                  + " could not be saved: " + QString::fromLocal8Bit(std::strerror(EFBIG)) + ".");
    EXPECT_EQ(readProgramFile("tempImport.txt"), "old\r\n");
}
