#include "quillmark/core/clsADO.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Conversion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <sqlite3.h>

#include <cmath>

namespace {

std::function<void()> &retryWaitOverride()
{
    static std::function<void()> wait;
    return wait;
}

// Waits until more than one second has passed on a monotonic clock, handling pending events.
void retryWait()
{
    if (retryWaitOverride()) {
        retryWaitOverride()();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (std::round(clock.elapsed() / 10.0) / 100.0 <= 1.0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// The number of a failed open or statement: a file held by someone else is the engine's
// generic failure, anything else keeps the engine's own code.
int errorNumber(const Connection &cn)
{
    const int primary = cn.LastErrorCode() & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || cn.LastErrorCode() == 0)
        return clsADO::ErrGenericFailure;
    return cn.LastErrorCode();
}

} // namespace

clsADOError::clsADOError(int number, const QString &description, const QString &source)
    : VbError(number, description)
    , m_source(source)
{
}

clsADO::clsADO()
    : m_connection(std::make_unique<::Connection>())
{
}

clsADO::~clsADO()
{
    try {
        dbClose();
    } catch (const clsADOError &) {
    }
}

void clsADO::setRetryWaitForTests(std::function<void()> wait)
{
    retryWaitOverride() = std::move(wait);
}

bool clsADO::dbExclusive(QString &strError)
{
    ::Connection probe;
    bool ok = probe.Open(ConnectionString() + QStringLiteral(";Mode=Share Deny Read|Share Deny Write"));
    // The file is had alone when no other connection holds a lock on it.
    if (ok) {
        sqlite3_busy_timeout(probe.handle(), 0);
        ok = probe.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
        if (ok)
            probe.Execute(QStringLiteral("ROLLBACK"));
    }
    if (!ok) {
        const int number = errorNumber(probe);
        if (number != ErrGenericFailure)
            strError = probe.LastError() + QStringLiteral(" (") + QString::number(number) + QStringLiteral(")");
    }
    probe.Close();
    return ok;
}

bool clsADO::dbExecute(const QString &strQuery)
{
    if (!m_connection->Execute(strQuery)) {
        throw clsADOError(errorNumber(*m_connection), m_connection->LastError(),
                          QStringLiteral("cADO.dbExecute function... This is the Query to tell Quillmark Support: ")
                              + strQuery);
    }
    return true;
}

void clsADO::dbClose()
{
    if (m_connection->State() != adStateClosed)
        m_connection->Close();
    m_connection = std::make_unique<::Connection>();
}

QString clsADO::ConnectionString() const
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0") + QStringLiteral(";Data Source=") + m_filePath
           + QStringLiteral(";Jet OLEDB:Database Password=") + m_filePwd + QStringLiteral(";Persist Security Info=False");
}

QStringList clsADO::TableList(const QStringList *colIgnore)
{
    bool openedHere = false;
    if (!dbStatus()) {
        bool opened = false;
        try {
            opened = dbOpen();
        } catch (const clsADOError &) {
            opened = false;
        }
        if (!opened)
            throw clsADOError(ErrOwn, QStringLiteral("Failed opening database."), QStringLiteral("clsADO.TableList"));
        openedHere = true;
    }
    QStringList names;
    auto rs = m_connection->OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name COLLATE NOCASE"));
    if (!rs) {
        const int number = errorNumber(*m_connection);
        const QString description = m_connection->LastError();
        if (openedHere)
            dbClose();
        throw clsADOError(number, description, QStringLiteral("cADO.GetTableList"));
    }
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString name = rs->text(0);
        if (name.startsWith(QLatin1String("MSys")) || name.startsWith(QLatin1String("sqlite_"))
            || name.contains(QLatin1Char(' ')))
            continue;
        if (colIgnore && colIgnore->contains(name, Qt::CaseSensitive))
            continue;
        names << name;
    }
    if (openedHere)
        dbClose();
    return names;
}

bool clsADO::dbOpen()
{
    if (dbStatus())
        m_connection->Close();
    if (!m_connection->Open(ConnectionString())) {
        throw clsADOError(errorNumber(*m_connection), m_connection->LastError(),
                          QStringLiteral("cADO.dbOpen.. Problem connecting to database, check the File > Network "
                                         "database path, otherwise another user is trying to edit the same data the "
                                         "same time."));
    }
    return m_connection->State() == adStateOpen;
}

bool clsADO::ConnectDB(const QString &strConn)
{
    for (int attempt = 1; attempt <= 50; ++attempt) {
        if (dbStatus())
            m_connection->Close();
        if (m_connection->Open(strConn) && m_connection->State() == adStateOpen)
            return true;
        retryWait();
    }
    MsgBox(QStringLiteral("Another user appears to be editing the same data, please try this operation again."),
           vbExclamation);
    return false;
}

bool clsADO::dbStatus()
{
    return m_connection && m_connection->State() != adStateClosed;
}

bool clsADO::QueryExists(const QString &strTable, bool IncludeMakeTable)
{
    Q_UNUSED(strTable);
    Q_UNUSED(IncludeMakeTable);
    throw clsADOError(ErrOwn, QStringLiteral("Procedure not defined."), QStringLiteral("clsADO.QueryExists"));
}

bool clsADO::ObjectExists(const QString &strObject, bool IncludeMakeTable)
{
    Q_UNUSED(strObject);
    Q_UNUSED(IncludeMakeTable);
    throw clsADOError(ErrOwn, QStringLiteral("Procedure not defined."), QStringLiteral("clsADO.ObjectExists"));
}

void clsADO::ColIntoUniqueArray(VbArray &arr, Recordset &rs, const QString &ColName)
{
    rs.MoveFirst();
    const int count = rs.RecordCount();
    arr = VbArray(0, count - 1);
    for (int i = 0; i < count && !rs.Eof(); ++i) {
        arr(i) = rs.value(ColName);
        rs.MoveNext();
    }
    Arrays arrays;
    try {
        int numEls = arr.UBound();
        arrays.FilterDuplicates(arr, numEls);
    } catch (const VbError &) {
    }
    try {
        arrays.TrashNumericArrayLeftOvers(arr);
    } catch (const VbError &) {
    }
    rs.MoveFirst();
}

void clsADO::CountDuplicateItemsInCol(const VbArray &arr, VbArray &ItemCount, Recordset &rs, const QString &ColName)
{
    try {
        ItemCount = VbArray(0, arr.UBound());
        for (int i = arr.LBound(); i <= arr.UBound(); ++i) {
            const QVariant item = arr(i);
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                const QVariant v = rs.value(ColName);
                if (!v.isNull() && !item.isNull() && v.toString() == item.toString())
                    ItemCount(i) = ItemCount(i).isValid() && !ItemCount(i).isNull() ? ItemCount(i).toInt() + 1 : 1;
            }
        }
    } catch (const VbError &) {
    }
    rs.MoveFirst();
}

int clsADO::FindColPosByColName(const QString &ColName, Recordset &rs)
{
    for (int i = 0; i < rs.FieldCount(); ++i) {
        if (rs.FieldName(i) == ColName)
            return i;
    }
    rs.MoveFirst();
    return 0;
}

double clsADO::SumColIntoTotal(Recordset &rs, const QString &ColName)
{
    double total = 0;
    rs.MoveFirst();
    while (!rs.Bof() && !rs.Eof()) {
        const QVariant v = rs.value(ColName);
        if (!v.isNull() && IsNumeric(v))
            total += CDbl(v);
        rs.MoveNext();
    }
    rs.MoveFirst();
    return total;
}
