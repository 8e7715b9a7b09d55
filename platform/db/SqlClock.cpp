#include "platform/db/SqlClock.h"

#include "platform/vb/Clock.h"

#include <sqlite3.h>

namespace {

// SQLite counts time in milliseconds since the start of the Julian day count (noon, 24 November
// 4714 BC); the Unix epoch is this many milliseconds after it.
constexpr sqlite3_int64 cUnixEpochJulianMs = 210866760000000LL;

sqlite3_vfs *g_base = nullptr;

sqlite3_int64 programClockJulianMs()
{
    return Clock::current().now().toMSecsSinceEpoch() + cUnixEpochJulianMs;
}

int programClockTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    *now = programClockJulianMs();
    return SQLITE_OK;
}

int programClockTime(sqlite3_vfs *, double *now)
{
    *now = double(programClockJulianMs()) / 86400000.0;
    return SQLITE_OK;
}

// Everything else is the base layer's: a file opened here is the base layer's file.
int baseOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    return g_base->xOpen(g_base, name, file, flags, outFlags);
}
int baseDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return g_base->xDelete(g_base, name, syncDir);
}
int baseAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return g_base->xAccess(g_base, name, flags, result);
}
int baseFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return g_base->xFullPathname(g_base, name, size, out);
}
void *baseDlOpen(sqlite3_vfs *, const char *name)
{
    return g_base->xDlOpen(g_base, name);
}
void baseDlError(sqlite3_vfs *, int size, char *message)
{
    g_base->xDlError(g_base, size, message);
}
void (*baseDlSym(sqlite3_vfs *, void *library, const char *symbol))(void)
{
    return g_base->xDlSym(g_base, library, symbol);
}
void baseDlClose(sqlite3_vfs *, void *library)
{
    g_base->xDlClose(g_base, library);
}
int baseRandomness(sqlite3_vfs *, int size, char *out)
{
    return g_base->xRandomness(g_base, size, out);
}
int baseSleep(sqlite3_vfs *, int microseconds)
{
    return g_base->xSleep(g_base, microseconds);
}
int baseLastError(sqlite3_vfs *, int size, char *out)
{
    return g_base->xGetLastError ? g_base->xGetLastError(g_base, size, out) : 0;
}

sqlite3_vfs makeLayer()
{
    g_base = sqlite3_vfs_find(nullptr);
    sqlite3_vfs v{};
    v.iVersion = 2;
    v.szOsFile = g_base->szOsFile;
    v.mxPathname = g_base->mxPathname;
    v.zName = "quillmark-clock";
    v.xOpen = baseOpen;
    v.xDelete = baseDelete;
    v.xAccess = baseAccess;
    v.xFullPathname = baseFullPathname;
    v.xDlOpen = baseDlOpen;
    v.xDlError = baseDlError;
    v.xDlSym = baseDlSym;
    v.xDlClose = baseDlClose;
    v.xRandomness = baseRandomness;
    v.xSleep = baseSleep;
    v.xCurrentTime = programClockTime;
    v.xGetLastError = baseLastError;
    v.xCurrentTimeInt64 = programClockTimeInt64;
    return v;
}

} // namespace

const char *sqlclock::FileLayerName()
{
    static sqlite3_vfs layer = makeLayer();
    static const bool registered = sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
    return registered ? layer.zName : nullptr;
}
