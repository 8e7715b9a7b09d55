#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

#include <functional>

// Database access of the main program. Stateless: callers create an object where they need one.
// ConnectDB opens a connection, retrying and asking the user before it gives up; every operation
// on the program's own database reaches it through OpenProgramDb (ProgramDb.h). The other members
// bring an older database file up to date, check its version, compact it and list its tables.
class clsADOfuncts
{
public:
    // Closes `ado` when it is open, then opens it on `strConn`. True when the open succeeded;
    // a failure is never raised and shows nothing.
    bool EstablishConnection(const QString &strConn, Connection &ado);

    // Opens `ado` on `strConn`, retrying every 1.1 seconds and asking the user after every 12th
    // failed attempt whether to go on. True when `ado` is open; False when the user gave up, and
    // `ado` is then not open. Runs the event loop while it waits, with the busy pointer showing.
    // A file that is not a database or is damaged is not retried: the user is told at once, and
    // the result is False.
    bool ConnectDB(QString strConn, Connection &ado);
    // Closes every connection the program holds between operations, before its database file is
    // replaced (a restore). Each operation closes its own connection when it ends, so what is
    // left to close is whatever the connections keep for their next open.
    static void CloseConnections();

    // --- schema upgrade, version check, compaction and table list ---

    // Walks `rs2` to its end. Nothing calls it, and it copies no values: record sets here are
    // read-only, so it starts no rows in `rs1`.
    void CollateTables(Recordset &rs1, Recordset &rs2);

    // The five upgrade steps. Each looks for its marker column and, when it is missing, adds what
    // that version of the schema added. An error a step does not handle itself is raised to the
    // caller as VbError. Step 1 (marker: a fourth column of tblCancellations) skips its failing
    // statements one by one; steps 2 to 5 stop at the first failing statement.
    void CheckColsExist(const QString &mDbPathName);   // the cancellation, attachment and notes columns
    void CheckColsExists2(const QString &mDbPathName); // tblAppSales.PriceSpecified
    void CheckColsExists3(const QString &mDbPathName); // the SMS tables, tblLetters.IsDeleted, the templates
    void CheckColsExists4(const QString &mDbPathName); // tblSMSBatchs.DeliveryReports
    void CheckColsExists5(const QString &mDbPathName); // tblCustomerCustomInfo
    // Adds the covering indexes of the schedule's and the conflict checks' queries that the file
    // lacks (a file made before them); the data stay as they are.
    void CheckIndexesExist(const QString &mDbPathName);
    // True when the file's tblSMSBatchs has the column RealDateTime. Never raises: a file that
    // cannot be opened or read counts as False.
    bool CheckDBVersonIs218(const QString &mDbPathName);

    // Compacts the database file `mDbPath` into the next free BackUp/dbDupN.resources of the
    // program folder, checks the copy, puts it in place of `mDbPath` and removes it. Copies that
    // compactions of earlier runs left in BackUp (the program stopped in the middle, or a failure)
    // are removed first. On a failure it shows the compaction message and ends the program,
    // leaving its copy for the next compaction to remove. The caller has closed its own
    // connections.
    void CompactDB(const QString &mDbPath);
    // The names of the file's tables (and saved queries) that begin with "tbl" in any case, in the
    // engine's order. Errors (missing file, not a database) are raised as VbError.
    QStringList ReturnDBTableName(const QString &mDbPath);


    // Test seams: what an open attempt does and how the retry wait passes. Unset, the attempt is
    // EstablishConnection and the wait is the real 1.1-second wait on a monotonic clock.
    using OpenAttempt = std::function<bool(const QString &strConn, Connection &ado)>;
    using RetryWait = std::function<void()>;
    static void setOpenAttemptForTests(OpenAttempt attempt);
    static void setRetryWaitForTests(RetryWait wait);

    // The wait between two attempts: until more than 1.1 seconds (rounded to hundredths) have
    // passed on a monotonic clock, processing pending events all the while.
    static void RetryWaitOnce();
};
