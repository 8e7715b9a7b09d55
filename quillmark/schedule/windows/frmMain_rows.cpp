// The time row of an appointment or sale, and taking a whole appointment away.

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/rules/DbErrors.h"

#include <QTime>

namespace {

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
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return false;

    bool inserted = false;
    QString reason;
    tryStep([&] {
        Appointments::NewTimeRow row;
        row.SharedAppID = ShareAppID;
        row.Type = mType;
        row.Finish = timeOf(Duration);
        row.Day = dateOf(Thedate);
        if (mType <= 1)
            row.Start = timeOf(StartTime);
        if (mType <= 1 && !ReminderTime.isEmpty()) {
            row.ReminderTime = timeOf(ReminderTime);
            row.ReminderColor = mCol;
            row.ReminderSound = ReminderSound;
            row.ReminderVoice = bolVoice;
        }
        inserted = Appointments::AddTimeRow(*cn, row);
        if (!inserted)
            reason = DbErrors::WriteFailureMessage(*cn);
    });
    if (!inserted) {
        cn->Close();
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
    Appointments::RefreshDateStamps(*cn);
    cn->Close();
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
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    tryStep([&] {
        if (Appointments::SetTimes(*cn, glngSharedAppID, timeOf(StartTime), timeOf(Duration), dateOf(Thedate)))
            Appointments::RefreshDateStamps(*cn);
    });
}

void frmMain::DeleteAppointment(bool bDontRefresh)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    // The appointment rows, its sale lines and its payments: all or none.
    const bool deleted = Appointments::DeleteWithSales(*cn, glngSharedAppID);
    cn->Close();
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
