// Feeds arbitrary lines of the time-server list to the server record's reader. Besides crashes it
// stops on a failure other than the reader's own errors, and on a record that, written out again,
// does not read back the same.

#include "chronal/sync/TimeServer.h"
#include "chronal/sync/ZoneRule.h"
#include "platform/vb/VbError.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    TimeServer server;
    try {
        server.setSerialize(0, line);
    } catch (const VbError &) {
        return 0; // an empty line, an unknown layout, a missing or unreadable field
    }
    const QString written = server.Serialize(0);
    TimeServer again;
    try {
        again.setSerialize(0, written);
    } catch (const VbError &e) {
        fprintf(stderr, "the written record does not read back (%d): %s\n", e.number(), written.toUtf8().constData());
        abort();
    }
    if (again.Serialize(0) != written) {
        fprintf(stderr, "written: %s\nagain:   %s\n", written.toUtf8().constData(),
                again.Serialize(0).toUtf8().constData());
        abort();
    }
    return 0;
}
