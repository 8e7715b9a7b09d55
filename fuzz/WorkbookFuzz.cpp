// Feeds arbitrary bytes, as a spreadsheet file, to the workbook reader (.xls, .xlsx and .ods, told
// by the content). Besides crashes it stops on rows of unequal length and on a reading that names
// no reason for its failure.

#include "platform/office/WorkbookReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir *folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("book"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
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
