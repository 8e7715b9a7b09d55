#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The grid the records of an import file go into: the import wizard hands its flex grid over
// through this, so the reading of files stays apart from the windows.
class ImportGrid
{
public:
    virtual ~ImportGrid() = default;
    virtual int Rows() const = 0;
    // 0 empties the grid (fixed rows included); 1 keeps row 0 and drops every other row.
    virtual void setRows(int rows) = 0;
    virtual void setCols(int cols) = 0;
    virtual void setFixedRows(int fixedRows) = 0;
    virtual void setFixedCols(int fixedCols) = 0;
    // Adds a row at the end; cells beyond the column count are not shown, missing ones stay empty.
    virtual void AddItem(const QStringList &cells) = 0;
};

// Reads a file of customers, goods and services or resources to import: finds its separator,
// keeps its header line and puts its records into the import grid. A workbook is first turned
// into the TAB-separated file tempImport.txt in the program folder, which is then read as any
// other text file.
//
// Text files: lines end with CR LF (a lone LF or CR ends a line too); empty lines are ignored;
// the first non-empty line holds the column titles. Fields are separated by one of ",", TAB,
// ";", ":", "|" and "-" (in that order of preference), and a field may be enclosed in double
// quotes: a separator or a line break inside the quotes belongs to the value, and a doubled quote
// stands for one. Quotes inside a field that does not begin with one, and every apostrophe, are
// part of the value ("O'Brien" stays as written).
class clsImport
{
public:
    // The detected separator.
    QString Seperator;
    // The header line as read.
    QString ImportTableMap;

    // Reads FilePath into Grid. With LeaveHeader the grid keeps its row 0 (the wizard's header
    // row with the user's mapping) and gets the records below it; without, the grid is emptied and
    // its row 0 gets the file's header line. The grid is as wide as the widest line (empty fields
    // at a line's end do not count); row 0 is its fixed row, no column is fixed. Raises VbError
    // when the file cannot be read or has fewer than three non-empty lines.
    void Start(ImportGrid &Grid, const QString &FilePath, bool LeaveHeader);

    // The index (0 to 5) of the separator among TheSeps, from one count text per candidate: for
    // every non-empty line a comma and the number of the candidate's separators in it. A candidate
    // qualifies when its second and third lines hold as many separators as each other and the
    // first line more than one; the largest first-line count wins, the earlier candidate on equal
    // counts; 0 (the comma) when none qualifies. VbError 9 with fewer than three lines.
    int Examine(const QStringList &ParamArr) const;

    // Puts the records into the grid (see Start), skipping those whose fields are all blank; the
    // grid gets at least MinCols columns.
    void ShowGrid(ImportGrid &Grid, const QList<QStringList> &ParamArr, int MinCols = 1) const;

    // Converts the workbook at strfilePath (.xls, .xlsx or .ods) into tempImport.txt: one line per
    // row of its used range from row 1 down, the row's cell values from column A onward joined by
    // TAB and trimmed of spaces at both ends; empty lines are left out. On return strfilePath holds
    // the path of tempImport.txt, or is empty when the conversion failed (after a message: a
    // workbook that cannot be read, or holds no cell, gives "Sorry an error occured during
    // Import." and the reader's reason on a second line). A cell holding a TAB, a line break or a
    // leading double quote is written enclosed in quotes.
    void XLSToText(QString &strfilePath);

    // The header line's fields (the column titles as the grid shows them).
    QStringList TheMap() const { return m_map; }
    // The separator candidates in their order.
    static QStringList TheSeps();

private:
    QStringList m_map;
};
