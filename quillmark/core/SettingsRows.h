#pragma once

#include <QList>
#include <QVariant>

#include <optional>

class Connection;

// The rows of tblSettings: one program-wide option per row, each known by its position in ID
// order (row 1 has the lowest ID). The start of work and the settings window go by position; the
// reminder reads the skin row by its ID 16 and the export window row 16 by its ID 17. Values are
// the Settings texts as stored, a null value for a row without one.
class SettingsRows
{
public:
    struct Row
    {
        qint64 ID = 0;
        QVariant Settings;
    };
    using Rows = QList<Row>;

    // Every row in ID order ("SELECT * FROM tblSettings order by id"); nullopt when the table
    // cannot be read (the connection's LastError says why).
    static std::optional<Rows> All(Connection &cn);
    // The value of row `position` (from 1) of rows read by All; a null value past the last row.
    static QVariant ValueAt(const Rows &rows, int position);
    // The value of the row with this ID; nullopt when there is no such row or it cannot be read.
    static std::optional<QVariant> ValueOf(Connection &cn, qint64 id);
    // Stores a value in the row with this ID; false when no row has the ID or the write fails.
    static bool Store(Connection &cn, qint64 id, const QVariant &value);

    // The rows the settings window walks: those with an ID below 5 or above 7, in ID order, so
    // rows 1 to 3 followed by rows 7 on (rows 4 to 6 are left out); nullopt when the table cannot
    // be read.
    static std::optional<Rows> General(Connection &cn);
    // Stores every row's value by its ID in one transaction: all of them or, when one write fails
    // or names no row, none (the connection's LastError says why).
    static bool StoreAll(Connection &cn, const Rows &rows);
};
