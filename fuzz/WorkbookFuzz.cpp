// Feeds arbitrary bytes, as a spreadsheet file, to the workbook reader (.xls, .xlsx and .ods, told
// by the content). Besides crashes it stops on rows of unequal length and on a reading that names
// no reason for its failure.

#include "fuzz/InputFile.h"
#include "platform/office/WorkbookReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = WriteInputFile(data, size, QStringLiteral("book"));
    QString error;
    const auto rows = WorkbookReader::ReadActiveSheet(path, &error);
    if (!rows) {
        if (error.isEmpty())
            abort();
        return 0;
    }
    for (const QList<SheetCell> &row : *rows)
        if (row.size() != rows->first().size()) {
            fprintf(stderr, "a row of %d cells after one of %d\n", int(row.size()), int(rows->first().size()));
            abort();
        }
    return 0;
}
