#pragma once

#include <QString>
#include <QStringList>

class FlexGrid;
class HierGrid;

// The column widths of the program's grids, kept from one run to the next in GridCols.txt in the
// program folder: one line "<grid name>,<width in twips>" per column, the lines of one grid
// together in column order, grid names compared without regard to case. Every call reads the file
// anew and every save rewrites it whole. A read error of an existing file is raised (VbError).

// The whole content of GridCols.txt; the file is created (holding one empty line) when missing.
QString ReadGridColsFile();

// Applies the widths stored for gridName; with none or only one stored, 51 columns of 960 twips.
void LoadGridColWidths(FlexGrid &grid, const QString &gridName);
void LoadGridColWidths(HierGrid &grid, const QString &gridName);

// Sets column i from entry i of widths; an entry missing, not a number or refused by the grid
// leaves that column as it is.
void ApplyGridColWidths(FlexGrid &grid, const QStringList &widths);
void ApplyGridColWidths(HierGrid &grid, const QStringList &widths);

// Replaces the stored widths of gridName by the grid's current ones, placed at the end of the file.
void SaveGridColWidths(FlexGrid &grid, const QString &gridName);
void SaveGridColWidths(HierGrid &grid, const QString &gridName);
