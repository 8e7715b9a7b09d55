#include "quillmark/core/windows/GridColumnWidths.h"

#include "platform/files/FileNames.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/HierGrid.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/clsFile.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString GridColsPath()
{
    return ProgramFile(QStringLiteral("GridCols.txt"));
}

// Whether a line of the file holds a width of gridName: the text before its first comma is the
// name, without regard to case (a line without comma is all name).
bool BelongsTo(const QString &line, const QString &gridName)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    const QString name = comma < 0 ? line : line.left(comma);
    return name.compare(gridName, Qt::CaseInsensitive) == 0;
}

QStringList StoredWidths(const QString &gridName)
{
    QStringList widths;
    const QStringList lines = ReadGridColsFile().split(kCrLf);
    for (const QString &line : lines) {
        if (line.isEmpty() || !BelongsTo(line, gridName))
            continue;
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        widths.append(comma < 0 ? line : line.mid(comma + 1));
    }
    if (widths.size() <= 1)
        widths = QStringList(51, QStringLiteral("960"));
    return widths;
}

template <class Grid>
void Apply(Grid &grid, const QStringList &widths)
{
    for (int i = 0; i < grid.Cols(); ++i) {
        if (i >= widths.size())
            continue;
        try {
            grid.setColWidth(i, CLng(widths.at(i)));
        } catch (const VbError &) {
            // not a number: the column keeps its width
        }
    }
}

template <class Grid>
void Save(Grid &grid, const QString &gridName)
{
    QStringList kept;
    const QStringList lines = ReadGridColsFile().split(kCrLf);
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        kept.append(BelongsTo(line, gridName) ? QString() : line);
    }
    for (int i = 0; i < grid.Cols(); ++i)
        kept.append(gridName + QLatin1Char(',') + QString::number(grid.ColWidth(i)));
    QString text = kept.join(kCrLf);
    clsFile().WriteTextFile(text, GridColsPath(), false); // a failed write is silent
}

} // namespace

QString ReadGridColsFile()
{
    const QString path = GridColsPath();
    if (FileExists(path))
        return clsFile().ReadTextFileContents(path);
    QString empty;
    clsFile().WriteTextFile(empty, path, false);
    return QString();
}

void LoadGridColWidths(FlexGrid &grid, const QString &gridName) { Apply(grid, StoredWidths(gridName)); }
void LoadGridColWidths(HierGrid &grid, const QString &gridName) { Apply(grid, StoredWidths(gridName)); }
void ApplyGridColWidths(FlexGrid &grid, const QStringList &widths) { Apply(grid, widths); }
void ApplyGridColWidths(HierGrid &grid, const QStringList &widths) { Apply(grid, widths); }
void SaveGridColWidths(FlexGrid &grid, const QString &gridName) { Save(grid, gridName); }
void SaveGridColWidths(HierGrid &grid, const QString &gridName) { Save(grid, gridName); }
