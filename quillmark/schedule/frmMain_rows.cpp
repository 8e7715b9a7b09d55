// The time row of an appointment or sale, and taking a whole appointment away.

#include "quillmark/schedule/frmMain.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/rules/DbErrors.h"

#include <QTime>

namespace {

const char *const kDateStampRefresh = "UPDATE tblAppTimes SET [DateStamp] = [RealDate] WHERE [RealDate] IS NOT NULL";

QTime timeOf(const QString &text) { return TimeValue(text).time(); }
QDate dateOf(const QString &text) { return CDate(text).date(); }

} // namespace

bool frmMain::AddAppointment(int EmployeeID, int ShareAppID, int TaskID, const QString &Task,
                             const QString &StartTime, const QString &Duration, const QString &Thedate,
                             const QString &ReminderTime, int mCol, int ReminderSound, bool bolVoice, int mType)
{
    Q_UNUSED(EmployeeID)
    Q_UNUSED(TaskID)
    Q_UNUSED(Task)
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn) || cn.ConnectionString().isEmpty())
        return false;

    bool inserted = false;
    QString reason;
    try {
        QString sql;
        QVariantList params;
        if (mType <= 1 && !ReminderTime.isEmpty()) {
            sql = QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, [TimeStamp], Duration, RealDate, ReminderTime, "
                                 "ReminderColor, ReminderSound, ReminderVoice, [Type]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
            params = {ShareAppID, timeOf(StartTime), timeOf(Duration), dateOf(Thedate), timeOf(ReminderTime),
                      mCol, ReminderSound, bolVoice ? 1 : 0, mType};
        } else if (mType <= 1) {
            sql = QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, [TimeStamp], Duration, RealDate, [Type]) "
                                 "VALUES (?, ?, ?, ?, ?)");
            params = {ShareAppID, timeOf(StartTime), timeOf(Duration), dateOf(Thedate), mType};
        } else {
            sql = QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, Duration, RealDate, [Type]) VALUES (?, ?, ?, ?)");
            params = {ShareAppID, timeOf(Duration), dateOf(Thedate), mType};
        }
        inserted = cn.Execute(sql, params);
        if (!inserted)
            reason = DbErrors::WriteFailureMessage(cn);
    } catch (const std::exception &) {
        inserted = false;
    }
    if (!inserted) {
        cn.Close();
        // A file that may not be written or a full disk is said as such: trying again cannot help.
        if (!reason.isEmpty())
            MsgBox(reason, vbExclamation);
        else
            MsgBox(QStringLiteral("A conflict occured, two user must be editing the same record at the same moment. "
                                  "Please try again."),
                   vbInformation);
        return false;
    }
    // A failed refresh of the date copies leaves the new row as it is.
    cn.Execute(QString::fromLatin1(kDateStampRefresh));
    cn.Close();
    return true;
}

void frmMain::UpdateAppointment(int EmployeeID, int ShareAppID, int TaskID, const QString &Task,
                                const QString &StartTime, const QString &Duration, const QString &Thedate,
                                const QString &ReminderTime, int mCol)
{
    Q_UNUSED(EmployeeID)
    Q_UNUSED(ShareAppID)
    Q_UNUSED(TaskID)
    Q_UNUSED(Task)
    Q_UNUSED(ReminderTime)
    Q_UNUSED(mCol)
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn) || cn.ConnectionString().isEmpty())
        return;
    try {
        if (!cn.Execute(QStringLiteral("UPDATE tblAppTimes SET [TimeStamp] = ?, Duration = ?, RealDate = ? "
                                       "WHERE SharedAppID = ?"),
                        {timeOf(StartTime), timeOf(Duration), dateOf(Thedate), glngSharedAppID}))
            return;
        cn.Execute(QString::fromLatin1(kDateStampRefresh));
    } catch (const std::exception &) {
    }
}

bool frmMain::DeleteAppointmentAllRows(Connection &cn, int id)
{
    // The appointment rows, its sale lines and its payments: all or none.
    Transaction t(cn);
    if (!t.Active())
        return false;
    if (!DeleteAppointmentRows(cn, id))
        return false;
    if (!cn.Execute(QStringLiteral("DELETE FROM tblAppSales WHERE SharedAppID = ?"), {id}))
        return false;
    if (!cn.Execute(QStringLiteral("DELETE FROM tblSales WHERE SharedAppID = ?"), {id}))
        return false;
    return t.Commit();
}

void frmMain::DeleteAppointment(bool bDontRefresh)
{
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn) || cn.ConnectionString().isEmpty())
        return;
    const bool deleted = DeleteAppointmentAllRows(cn, glngSharedAppID);
    cn.Close();
    // A failed delete leaves the appointment whole and the editor open, as it was.
    if (!deleted)
        return;
    for (Form *f : Form::Forms()) {
        if (f->objectName() == QLatin1String("frmNote") && f->IsLoaded()) {
            f->Unload();
            break;
        }
    }
    if (!bDontRefresh)
        ChangeView(false, false);
}
