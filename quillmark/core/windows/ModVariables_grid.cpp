// The shared routine of the program-wide module that fills a grid. Built with the windows, so the
// core data library never sees a widget.

#include "quillmark/core/ModVariables.h"

#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "quillmark/core/ProgramDb.h"

void FillGridFromSql(const QString &sql, const QVariantList &params, FlexGrid *grid, int lastField)
{
    if (!grid)
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto rs = cn->OpenRecordset(sql, params);
    if (!rs) {
        cn->Close();
        return;
    }

    grid->setRows(2);
    grid->setCols(lastField + 2);
    grid->setFixedCols(0);
    grid->setFixedRows(1);
    grid->setRows(1);
    grid->setAllowUserResizing(flexResizeColumns);
    grid->setRow(0);
    grid->setCol(0);

    for (int c = 0; c < grid->Cols() && c < rs->FieldCount(); ++c)
        grid->setTextMatrix(0, c, rs->FieldName(c));
    grid->setCols(lastField + 1);

    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QString row;
        for (int f = 0; f <= lastField; ++f) {
            if (f < rs->FieldCount())
                row += DisplayText(rs->value(f));
            row += QLatin1Char('\t');
        }
        grid->AddItem(row);
    }
    cn->Close();
}
