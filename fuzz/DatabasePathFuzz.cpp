// Feeds arbitrary text to the reader of DBPath.txt. Besides crashes it stops when a path the
// program writes (the path followed by CR LF) does not read back as that path.

#include "quillmark/core/DatabasePathFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    DatabasePathFile::PathIn(text);
    // A path with a CR LF pair of its own is not one line: the file cannot hold it.
    if (text.contains(QStringLiteral("\r\n")))
        return 0;
    const QString read = DatabasePathFile::PathIn(text + QStringLiteral("\r\n"));
    if (read != text) {
        fprintf(stderr, "written: %s\nread back: %s\n", text.toUtf8().constData(), read.toUtf8().constData());
        abort();
    }
    return 0;
}
