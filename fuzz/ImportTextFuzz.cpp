// Feeds arbitrary bytes, as an import file, to the import's reader: the separator it finds, the
// header line and the records it puts into the import grid. Besides crashes it stops on a failure
// other than the reader's own refusal (VbError), on a separator not among the candidates, and on
// a grid that is narrower than a record it was given or holds an all-blank one.

#include "fuzz/InputFile.h"
#include "platform/vb/VbError.h"
#include "quillmark/admin/clsImport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

class CheckingGrid : public ImportGrid
{
public:
    int rows = 0;
    int cols = 0;
    int Rows() const override { return rows; }
    void setRows(int n) override { rows = n; }
    void setCols(int n) override { cols = n; }
    void setFixedRows(int) override {}
    void setFixedCols(int) override {}
    void AddItem(const QStringList &cells) override
    {
        qsizetype used = cells.size();
        while (used > 0 && cells.at(used - 1).isEmpty())
            --used;
        bool blank = true;
        for (const QString &c : cells)
            blank = blank && c.trimmed().isEmpty();
        if (used > cols || blank) {
            fprintf(stderr, "a record of %d fields in a grid of %d columns%s\n", int(used), cols,
                    blank ? ", all blank" : "");
            abort();
        }
        ++rows;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = WriteInputFile(data, size, QStringLiteral("import.txt"));
    for (const bool leaveHeader : {false, true}) {
        clsImport import;
        CheckingGrid grid;
        try {
            import.Start(grid, path, leaveHeader);
        } catch (const VbError &) {
            continue; // fewer than three lines
        }
        if (!clsImport::TheSeps().contains(import.Seperator) || import.ImportTableMap.isEmpty()) {
            fprintf(stderr, "separator [%s], header [%s]\n", import.Seperator.toUtf8().constData(),
                    import.ImportTableMap.toUtf8().constData());
            abort();
        }
    }
    return 0;
}
