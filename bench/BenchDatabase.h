#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The database of a real shop for the benchmarks, at the size a shop reaches after a few weeks,
// a year or ten years: 20 active resources (IDs 1 to 20), 50,000 customers (IDs 2 to 50,001),
// ten goods and services (IDs 2 to 11) and 274 appointments a day, every resource booked back to
// back from about eight to six (13 or 14 bookings each, starting on the quarter hour, 30 or 45
// minutes long), each appointment with one customer, one sale line of its resource and one
// payment (every 17th unpaid), every fourth with a note. Days run backwards from the last one, so
// the earliest day may be partly booked; the last one is 13 days after BenchToday() (two weeks
// booked ahead), so every size holds the same bookings from BenchToday() on, and at least the 31
// days up to the last one. One appointment in 2,740 has a double: a
// second appointment (SharedAppIDs above the size) of the same resource, day and times for another
// customer. Like the files of the program's users, the database holds no statistics (no ANALYZE).
//
// SharedAppIDs from BenchShop::FreeID on, customers from 100,000 on, and resources and goods from
// 100 on are free for a benchmark's own rows; days after BenchLastDay() hold no bookings.
namespace BenchShop {
inline constexpr int Resources = 20;
inline constexpr int AppointmentsPerDay = 274;
inline constexpr int Customers = 50000;
inline constexpr qint64 FreeID = 5000000;
} // namespace BenchShop

// The day the benchmarks take as today: 1 June 2026, a Monday.
QDate BenchToday();
// The last booked day: BenchToday() + 13 days.
QDate BenchLastDay();
// The first booked day of a fixture of `appointments` appointments.
QDate BenchFirstDay(qint64 appointments);
// The n-th booked day of the shop of BenchSize(), counted round from the first one.
QDate BenchDay(qint64 n);

// The size asked for: the number of appointments given as "--size=N" on the command line (taken
// out of argv by TakeBenchSizeArgument before Google Benchmark sees it), else in QM_BENCH_SIZE,
// else 1,000,000. N is digits with an optional k or M ("10k", "100k", "1M", "250000").
qint64 BenchSize();
void TakeBenchSizeArgument(int &argc, char **argv);

// Makes the shop at `path` (replacing a file there) with `appointments` appointments, then runs
// `extraFill` in one transaction, so each benchmark adds what it measures. The shop itself is
// built once per size and schema and kept in the build folder (bench-data/, one file per size:
// the shop of an older schema is removed), then copied. Ends the process with a message when the
// file cannot be made.
QString MakeBenchDatabase(const QString &path, const QStringList &extraFill = {}, qint64 appointments = BenchSize());

// Makes `folder` the program folder, with the settings store in it, for the windows and data
// units a benchmark runs.
void UseBenchProgramFolder(const QString &folder);
