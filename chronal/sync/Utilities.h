#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;

// Text, number and list helpers shared by the clock utility's modules. They keep no state.

// List views are QTreeWidgets in report form: column 0 is the row's own text (often empty), the
// header item carries each column's Tag text under this role.
constexpr int ListColumnTagRole = Qt::UserRole + 100;
// Tree views are QTreeWidgets whose nodes keep their Key and Tag texts under these roles.
constexpr int TreeNodeKeyRole = Qt::UserRole + 101;
constexpr int TreeNodeTagRole = Qt::UserRole + 102;

// The part of text before its first NUL character; text itself when it has none.
QString TrimAtNul(const QString &text);

// Copies count bytes from source to destination only when both are given, count is above 0 and
// neither buffer is smaller than count; otherwise nothing happens.
void SafeCopyMemory(void *destination, qsizetype destinationSize, const void *source,
                    qsizetype sourceSize, qsizetype count);

// The NUL-terminated text at the start of buffer: mode 1 reads Windows-1252 bytes, any other mode
// UTF-16LE pairs. Reading stops at the terminating zero or at the end of the buffer.
QString StringFromPointer(const QByteArray &buffer, int mode);

// Whether the shared library exports the procedure (a library that does not load: false).
bool ProcedureExists(const QString &library, const QString &procedure);

// count bytes taken from the start of source (count zero bytes when source is shorter).
QByteArray BytesFromPointer(const void *source, qsizetype sourceSize, qsizetype count);
// Copies every byte of bytes to destination when it has room for them all.
void BytesToPointer(void *destination, qsizetype destinationSize, const QByteArray &bytes);

// 32-bit values read as unsigned: -1 gives 4294967295; low + 4294967296 * high.
qint64 UnsignedToDecimal(qint32 value);
quint64 Unsigned64ToDecimal(qint32 low, qint32 high);

// Floored division: the quotient rounded towards minus infinity, the remainder taking the sign
// of b (-7 and 3 give -3 and 2). A zero b raises VbError 11 ("Division by zero").
qint64 DecimalIntDiv(qint64 a, qint64 b);
qint64 DecimalMod(qint64 a, qint64 b);
double DecimalIntDiv(double a, double b);
double DecimalMod(double a, double b);

// A duration in milliseconds (a number, or a text holding one) as text: style 0 long
// ("1 day, 2 hours, 3 mins, 4.000 secs"), style 3 short with letters ("1d 2h 3m 4s"), any other
// style short with words ("1 day 2 hrs 3 mins 4 secs"). Empty for a value that is not a number.
QString FormatDuration(const QVariant &milliseconds, int style);

// Scrolls item and its neighbours into view.
void EnsureListItemVisible(QTreeWidget *list, QTreeWidgetItem *item);

// Hides the columns whose Tag holds "HIDDEN", "HIDE" or "SORT" and sizes every shown column to
// its header and widest entry (a first column of empty check-box rows gets the width of the box).
void AutoSizeListColumns(QTreeWidget *list);
