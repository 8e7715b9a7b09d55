#include "quillmark/admin/DatabaseCleaning.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "quillmark/admin/DatabaseBackUp.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QDir>
#include <QFile>

namespace DatabaseCleaning {

namespace {

// The columns that refer to one kind of record.
struct Kind
{
    const char *table;       // the records themselves
    const char *salesColumn; // in tblAppSales
    const char *linkTable;   // the appointment link table, or nullptr
    const char *linkColumn;
    const char *cancelColumn; // in tblCancellations, or nullptr
};
const Kind Customers{"tblCustomers", "CustomerID", "tblAppCustomers", "CustomerID", "CustID"};
const Kind Resources{"tblEmployees", "ResourceID", "tblAppResources", "ResourceID", "ResourceID"};
const Kind Goods{"tblGS", "ServiceID", nullptr, nullptr, nullptr};

class Cleaner
{
public:
    Cleaner(Connection &cn, const std::function<void(int)> &progress) : m_cn(cn), m_progress(progress) {}

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }

    void Run(const QString &sql, int step = 0, const QVariantList &params = {})
    {
        if (!m_ok)
            return;
        if (!m_cn.Execute(sql, params)) {
            m_ok = false;
            m_error = m_cn.LastError();
            return;
        }
        if (step && m_progress)
            m_progress(step);
    }
    // Every reference of the kind pointed at record 1 (after the records were deleted).
    void ReassignAll(const Kind &k)
    {
        Run(QStringLiteral("UPDATE tblAppSales SET %1 = 1").arg(QLatin1String(k.salesColumn)));
        if (!k.linkTable)
            return;
        Run(QStringLiteral("UPDATE %1 SET %2 = 1").arg(QLatin1String(k.linkTable), QLatin1String(k.linkColumn)));
        Run(QStringLiteral("UPDATE tblCancellations SET %1 = 1").arg(QLatin1String(k.cancelColumn)));
    }
    // The references to inactive records pointed at record 1 (before they are deleted).
    void ReassignInactive(const Kind &k)
    {
        const QString inactive = QStringLiteral("(SELECT ID FROM %1 WHERE Active = 0)").arg(QLatin1String(k.table));
        Run(QStringLiteral("UPDATE tblAppSales SET %1 = 1 WHERE %1 IN %2").arg(QLatin1String(k.salesColumn), inactive));
        if (!k.linkTable)
            return;
        Run(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %2 IN %3")
                .arg(QLatin1String(k.linkTable), QLatin1String(k.linkColumn), inactive));
        Run(QStringLiteral("UPDATE tblCancellations SET %1 = 1 WHERE %1 IN %2")
                .arg(QLatin1String(k.cancelColumn), inactive));
    }
    void DeleteInactive(const Kind &k, int step)
    {
        Run(QStringLiteral("DELETE FROM %1 WHERE Active = 0 AND ID > 1").arg(QLatin1String(k.table)), step);
    }

private:
    Connection &m_cn;
    const std::function<void(int)> &m_progress;
    bool m_ok = true;
    QString m_error;
};

} // namespace

QString BeforeCleanName(const QDate &day)
{
    const QString stem = QStringLiteral("Before Clean on ") + ClsBusLogic().FullDateName(VbDate::fromDate(day), false)
                         + QStringLiteral(" v");
    const QDir folder(DatabaseBackUp::Folder());
    for (int n = 1;; ++n) {
        const QString name = stem + QString::number(n) + QStringLiteral(".resources");
        if (!QFile::exists(folder.filePath(name)))
            return name;
    }
}

Result Clean(Connection &cn, const Choices &c, const std::function<void(int)> &progress)
{
    Result result;
    Transaction transaction(cn);
    Cleaner clean(cn, progress);
    if (c.removeData) {
        clean.Run(QStringLiteral("DELETE FROM tblSales"));
        // The week view's appointment query joins every row of tblSales and needs one.
        clean.Run(QStringLiteral("INSERT INTO tblSales (SharedAppID) VALUES (-1)"), 2);
        int step = 3;
        for (const char *table : {"tblAppSales", "tblAppTimes", "tblAppCustomers", "tblAppResources", "tblAppType",
                                  "tblAppTasks", "tblAttachments", "tblCancellations"})
            clean.Run(QStringLiteral("DELETE FROM ") + QLatin1String(table), step++);
    }
    if (c.removeCustomers) {
        clean.Run(QStringLiteral("DELETE FROM tblCustomers WHERE ID > 1"), 11);
        if (!c.removeData) {
            clean.ReassignAll(Customers);
            ++result.reassignedKinds;
        }
    } else if (c.removeInactiveCustomers) {
        clean.ReassignInactive(Customers);
        clean.DeleteInactive(Customers, 12);
    }
    if (c.removeSMSs) {
        for (const char *table : {"tblSMSBatchs", "tblSMSReplies", "tblSMSDeliveries"})
            clean.Run(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
    if (c.removeResources) {
        clean.Run(QStringLiteral("DELETE FROM tblEmployees WHERE ID > 1"), 13);
        // The time table goes by resource: the sample resource keeps its rows.
        clean.Run(QStringLiteral("DELETE FROM tblTimeTable WHERE ResourceID > 1"), 14);
        if (!c.removeData) {
            clean.ReassignAll(Resources);
            ++result.reassignedKinds;
        }
    } else if (c.removeInactiveResources) {
        clean.ReassignInactive(Resources);
        clean.Run(QStringLiteral("DELETE FROM tblTimeTable WHERE ResourceID > 1 AND ResourceID IN "
                                 "(SELECT ID FROM tblEmployees WHERE Active = 0)"));
        clean.DeleteInactive(Resources, 13);
    }
    if (c.removeGS) {
        clean.Run(QStringLiteral("DELETE FROM tblGS WHERE ID > 1"), 15);
        if (!c.removeData)
            clean.ReassignAll(Goods);
    } else if (c.removeInactiveGS) {
        clean.ReassignInactive(Goods);
        clean.DeleteInactive(Goods, 15);
    }
    if (c.removeMedia) {
        clean.Run(QStringLiteral("DELETE FROM tblSounds"));
        clean.Run(QStringLiteral("INSERT INTO tblSounds (Sound) VALUES ('')"), 16);
    }
    if (c.removeDailyNotes)
        clean.Run(QStringLiteral("DELETE FROM tblDailyNotes"), 17);
    if (!clean.ok() || !transaction.Commit()) {
        result.error = clean.ok() ? cn.LastError() : clean.error();
        result.reassignedKinds = 0;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace DatabaseCleaning
