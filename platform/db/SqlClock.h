#pragma once

// The file layer the program's databases are opened with: SQLite's own for every file operation,
// but its clock (what 'now' means in date('now'), datetime('now') and the like) is the program
// clock, so a saved query that compares with today follows the clock a test fixes.
namespace sqlclock {

// The name to open a database with (sqlite3_open_v2's last argument); the layer is registered on
// the first call.
const char *FileLayerName();

} // namespace sqlclock
