#pragma once

#include "platform/db/Connection.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/Arrays.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// An error the wrapper raises: a number, a description and the source that names the member.
class clsADOError : public VbError
{
public:
    clsADOError(int number, const QString &description, const QString &source);
    QString source() const { return m_source; }

private:
    QString m_source;
};

// A self-contained wrapper around one database connection: it keeps the file path and the
// database password, builds the connection string, opens and closes the connection (also with
// retries), tests whether the file can be had exclusively, runs statements, lists the tables, and
// offers a few helpers over one column of a record set.
//
// The file format has no database password: FilePwd is carried in the connection string as the
// format has it, and the engine does not check it.
class clsADO
{
public:
    // The number of the wrapper's own errors (&H80040000) and the engine's generic failure.
    static constexpr int ErrOwn = -2147221504;
    static constexpr int ErrGenericFailure = -2147467259;

    clsADO();
    ~clsADO();
    clsADO(const clsADO &) = delete;
    clsADO &operator=(const clsADO &) = delete;

    // Whether the file can be opened for this connection alone, on a separate connection. With
    // the generic failure (the file is in use) strError stays as it was; with any other failure it
    // becomes the description, " (", the number and ")". Never raises.
    bool dbExclusive(QString &strError);
    // Runs a statement on the owned connection; raises clsADOError on a failure.
    bool dbExecute(const QString &strQuery);
    QString FilePath() const { return m_filePath; }
    void FilePath(const QString &vData) { m_filePath = vData; }
    QString FilePwd() const { return m_filePwd; }
    void FilePwd(const QString &vData) { m_filePwd = vData; }
    // Closes the owned connection and puts a new, closed one in its place.
    void dbClose();
    // The owned connection itself.
    ::Connection &Connection() { return *m_connection; }
    QString ConnectionString() const;
    // The names of the file's tables in the engine's order, without views, the engine's own
    // tables, names with a blank and the names in colIgnore (same letter case). Opens the
    // connection for the listing when it is closed, and closes it again afterwards.
    QStringList TableList(const QStringList *colIgnore = nullptr);
    bool dbOpen();
    // Up to 50 attempts one second apart; False after the last with the message "Another user
    // appears to be editing the same data, please try this operation again.".
    bool ConnectDB(const QString &strConn);
    bool dbStatus();
    // Not implemented: always raise "Procedure not defined.".
    bool QueryExists(const QString &strTable, bool IncludeMakeTable);
    bool ObjectExists(const QString &strObject, bool IncludeMakeTable);

    void ColIntoUniqueArray(VbArray &arr, Recordset &rs, const QString &ColName);
    void CountDuplicateItemsInCol(const VbArray &arr, VbArray &ItemCount, Recordset &rs, const QString &ColName);
    int FindColPosByColName(const QString &ColName, Recordset &rs);
    double SumColIntoTotal(Recordset &rs, const QString &ColName);

    // Test seam: how the wait between two ConnectDB attempts passes (unset: the real wait).
    static void setRetryWaitForTests(std::function<void()> wait);

private:
    std::unique_ptr<::Connection> m_connection;
    QString m_filePath;
    QString m_filePwd;
};
