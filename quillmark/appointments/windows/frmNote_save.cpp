// The editor's OK: the checks and questions that may stop the save, then the rewrite of every
// stored row of the entry, and the end of the editing (Cancel, Delete, Cancelled, the unload).
#include "quillmark/appointments/windows/frmNote.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Clock.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "quillmark/appointments/EditorRules.h"
#include "quillmark/appointments/windows/NoteWindows.h"
#include "quillmark/components/AttachmentList.h"
#include "quillmark/components/ColorSelector.h"
#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/AppointmentSave.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/rules/AppointmentConflicts.h"
#include "quillmark/rules/DbErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

const QString kAnyway = QStringLiteral("Do you want to assign the appointment anyway?");
const QString kConflict = QStringLiteral(
    "A conflict occured, two user must be editing the same record at the same moment. Please try again.");

// The dates of a save are read back with the regional settings, as the repeat list's are.
QString saveDayText(const QDate &day)
{
    return Format(VbDate::fromDate(day), QStringLiteral("Short Date"));
}
QTime labelTime(const QString &label)
{
    return QTime::fromString(label.trimmed(), QStringLiteral("h:mm AP"));
}

QList<int> idList(const QListWidget *list, const VbArray &ids)
{
    QList<int> out;
    for (int i = 0; i < list->count(); ++i)
        out << EditorRules::IDAt(ids, i);
    return out;
}

} // namespace

int frmNote::Kind() const
{
    if (OptType(0)->isChecked())
        return 1;
    if (OptType(1)->isChecked())
        return 2;
    return 3;
}

bool frmNote::IsSeries() const
{
    return optRepeat(1)->isChecked() && optRepeat(1)->isEnabled();
}

QStringList frmNote::SaveDates() const
{
    QStringList dates;
    if (IsSeries()) {
        for (int i = 0; i < lstRepeatApps->count(); ++i)
            dates << lstRepeatApps->item(i)->text();
    } else {
        dates << saveDayText(cmbSingleDate->date());
    }
    return dates;
}

SaveConflicts frmNote::Conflicts(const QStringList &dates)
{
    ConflictRequest request;
    request.Start = cmbStartTime->currentText();
    request.Finish = cmbFinishTime->currentText();
    request.Dates = dates;
    request.ResourceIDs = idList(lstResource, lngResourceIDs);
    request.CustomerIDs = idList(lstCust, lngCustIDs);
    request.AppID = int(lngShareAppID);
    request.CheckResources = !gblnNoHelpfulPrompts;
    request.CheckCustomers = gblnNewAppointment;
    return SaveConflicts(request, [this](const ConflictWarning &warning) {
        if (warning.kind == ConflictWarning::Customer)
            return MsgBox(warning.Text() + QStringLiteral("\r\n\r\n") + kAnyway, vbYesNo | vbInformation) != vbNo;
        if (MsgBox(warning.Text() + QStringLiteral("\r\n") + kAnyway, vbYesNo | vbInformation) != vbNo)
            return true;
        if (warning.kind == ConflictWarning::TimeOff && lstResource->count() > 1) {
            const QString name = lstResource->item(warning.Position)->text().trimmed();
            QString reason = warning.Text();
            reason.replace(QStringLiteral("It is:"), QStringLiteral("its"));
            MsgBox(QStringLiteral("You have selected NOT to assign ") + name + QStringLiteral(" as ") + reason
                       + QStringLiteral("\r\nPlease delete ") + name + QStringLiteral(" from the Resources list."),
                   vbInformation);
        }
        return false;
    });
}

bool frmNote::WriteEnded(Connection &cn, CheckedSave outcome)
{
    const QString cause = outcome == CheckedSave::Failed ? DbErrors::FileFailureText(cn) : QString();
    cn.Close();
    switch (outcome) {
    case CheckedSave::Saved: return true;
    case CheckedSave::Declined: return false;
    case CheckedSave::Failed:
    case CheckedSave::Raced: break;
    }
    ShowSaveFailed(cause);
    return false;
}

void frmNote::ShowSaveFailed(const QString &cause)
{
    // A full disk or a file that may not be written is named after the text, with its reason.
    MsgBox(cause.isEmpty() ? kConflict : kConflict + QStringLiteral("\r\n\r\n") + cause, vbInformation);
}

bool frmNote::SaveEntry()
{
    // --- phase one: checks and questions; nothing is written ---
    const int kind = Kind();
    const bool series = IsSeries();
    if (lstGS->count() > 0 && series && txtDesc->toPlainText().isEmpty()
        && MsgBox(QStringLiteral("You have choosen a Good/Service with this Repeat Appointment entry. \r\n"
                                 "For accounting purposes the sale will be entered once in the first appointment.\r\n"
                                 "Continue (YES) or to make a custom note indicating the Good/Service is applicable "
                                 "to all repeat appointments (NO)?"),
                  vbYesNo | vbQuestion)
               == vbNo)
        return false;

    const QTime start = labelTime(cmbStartTime->currentText());
    const QTime finish = labelTime(cmbFinishTime->currentText());
    if (kind == 1 && start.isValid() && finish.isValid()) {
        if (finish == start) {
            MsgBox(QStringLiteral("The appointment must have a time range."), vbInformation);
            return false;
        }
        if (finish < start) {
            MsgBox(QStringLiteral("The appointment start time must be less than the end time."), vbInformation);
            return false;
        }
    }

    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return false;

    AppointmentEntry entry;
    entry.Type = kind;
    entry.TaskID = 0;
    QStringList dates;
    SaveConflicts conflicts({}, {}); // a sale is not checked
    if (kind == 1) {
        entry.TaskID = -1;
        if (OptDesc(1)->isChecked() && cmbTasks->count() > 0) {
            if (cmbTasks->currentIndex() < 0)
                cmbTasks->setCurrentIndex(0);
            entry.TaskID = gstrTasks.value(cmbTasks->currentIndex(), -1);
        }
        if (entry.TaskID == -1)
            entry.Tasks = txtDesc->toPlainText();
        dates = SaveDates();
        if (series && dates.isEmpty()) {
            MsgBox(QStringLiteral("You haven't specified any Repeat Appointments Dates."), vbInformation);
            return false;
        }
        conflicts = Conflicts(dates);
        if (!conflicts.Ask(*cn))
            return false;
        if (chkReminder->isChecked()) {
            entry.Time.ReminderTime = EditorRules::ReminderBefore(start, cmbReminderTime->currentText().toInt());
            entry.Time.ReminderColor = cmbReminderColor->Color();
            if (!chkVoice->isChecked()) {
                if (!cmbReminderSound->currentText().isEmpty()) {
                    entry.Time.ReminderSound = EditorRules::IDAt(lngSoundIDs, cmbReminderSound->currentIndex());
                } else if (MsgBox(QStringLiteral("You haven't selected a Media Reminder File.\r\n\r\n"
                                                 "Would you like to use the Robotic Voice instead?"),
                                  vbYesNo | vbQuestion)
                           == vbNo) {
                    return false;
                } else {
                    chkVoice->setChecked(true);
                }
            }
            entry.Time.ReminderVoice = chkVoice->isChecked();
            if (chkVoice->isChecked())
                entry.Time.ReminderSound = 0;
        }
    } else {
        if (kind == 2 && EditorRules::IDsEmpty(lngCustIDs) && lstCust->count() == 0) {
            MsgBox(QStringLiteral("You have not selected a Customer for this Customer Sale."), vbInformation);
            return false;
        }
        if (lstGS->count() == 0) {
            MsgBox(QStringLiteral("You have not selected a Service for this Sale."), vbInformation);
            return false;
        }
        // A new sale takes the time of the save; a stored one keeps its time.
        if (OptType(0)->isEnabled()) {
            const QString now = Clock::current().now().time().toString(QStringLiteral("h:mm AP")).toUpper().remove(
                QLatin1Char('.'));
            if (cmbStartTime->findText(now) < 0)
                cmbStartTime->addItem(now);
            cmbStartTime->setCurrentText(now);
        }
        dates << saveDayText(cmbSingleDate->date());
    }

    // --- phase two: every row of the entry replaced in one transaction ---
    entry.ResourceIDs = idList(lstResource, lngResourceIDs);
    entry.CustomerIDs = idList(lstCust, lngCustIDs);
    entry.Attachments = AttachmentListText(*lstAttach);
    entry.Time.Day = CDate(dates.first()).date();
    entry.Time.Type = kind;
    if (kind == 1) {
        entry.Time.Start = start;
        entry.Time.Finish = finish;
    } else {
        entry.Time.Finish = labelTime(cmbStartTime->currentText());
    }

    if (series)
        return InsertRepeatAppointment(*cn, lngShareAppID, entry, dates, conflicts);

    entry.Time.SharedAppID = lngShareAppID;
    if (kind == 1 && lstCust->count() == 0 && lstGS->count() > 0)
        entry.CustomerIDs << 1;
    if (kind == 3)
        entry.CustomerIDs << 1;
    if (!WriteEnded(*cn, conflicts.Write(*cn, lngShareAppID, {entry})))
        return false;
    LastSavedIDs = {lngShareAppID};
    return true;
}

bool frmNote::InsertRepeatAppointment(Connection &cn, qint64 &ShareAppID, const AppointmentEntry &model,
                                      const QStringList &dates, SaveConflicts &conflicts)
{
    // The first date keeps the id the editor reserved (its sale lines carry it); each further
    // date gets an id of its own, reserved as every id is, so no other editor can take it.
    QList<AppointmentEntry> entries;
    const auto giveBack = [&] {
        for (const AppointmentEntry &reserved : entries)
            if (reserved.Time.SharedAppID != ShareAppID)
                DeleteAppointmentRows(cn, reserved.Time.SharedAppID);
    };
    for (int i = 0; i < dates.size(); ++i) {
        AppointmentEntry one = model;
        one.Type = 1;
        one.Time.Type = 1;
        one.Time.SharedAppID = i == 0 ? ShareAppID : ReserveSharedAppID(cn);
        if (one.Time.SharedAppID == 0) {
            const QString cause = DbErrors::FileFailureText(cn);
            giveBack();
            cn.Close();
            ShowSaveFailed(cause);
            return false;
        }
        one.Time.Day = CDate(dates.at(i)).date();
        entries << one;
    }
    const CheckedSave written = conflicts.Write(cn, ShareAppID, entries);
    if (written != CheckedSave::Saved)
        giveBack();
    if (!WriteEnded(cn, written))
        return false;
    LastSavedIDs.clear();
    for (const AppointmentEntry &saved : entries)
        LastSavedIDs << saved.Time.SharedAppID;
    return true;
}

// --- repeat dates ---

void frmNote::optRepeat_Click()
{
    const bool repeat = optRepeat(1)->isChecked();
    cmdRepeatApptEdit->setEnabled(repeat);
    lstRepeatApps->setEnabled(repeat);
    cmbSingleDate->setEnabled(!repeat);
}

void frmNote::cmdRepeatApptEdit_Click()
{
    NoteWindowRequest request;
    request.ClientForm = QStringLiteral("frmNote");
    ShowNoteWindow(QStringLiteral("frmRepeats"), *this, request);
}

// --- invoice ---

void frmNote::cmdInvoice_Click()
{
    if (invoiceFlag() == QLatin1String("1")) {
        m_invoiceMode = true;
        tryStep([&] { cmdOK_Click(); });
        m_invoiceMode = false;
        cmdInvoice->setProperty("Tag", QString());
    }
    if (lstCust->count() == 1)
        lstCust->setCurrentRow(0);
    NoteWindowRequest request;
    request.ClientForm = QStringLiteral("frmNote");
    request.RecordID = int(lngShareAppID);
    if (lstCust->count() >= 2 && Kind() == 1) {
        // The invoice wizard lets the user choose among the customers.
        ShowNoteWindow(QStringLiteral("frmCustSelect"), *this, request);
        return;
    }
    const QListWidgetItem *selected = lstCust->currentItem();
    const bool chosen = selected && selected->isSelected();
    Invoice = InvoiceHandOver{};
    Invoice.SharedAppID = lngShareAppID;
    Invoice.CustomerID = chosen ? EditorRules::IDAt(lngCustIDs, lstCust->currentRow()) : 0;
    if (Invoice.CustomerID == 0) {
        Invoice.CustomerID = 1;
        if (lstCust->count() == 0) {
            lngCustIDs = VbArray(0, 0, VbArray::ElementType::Long);
            lngCustIDs(0) = 1;
        }
    }
    Invoice.Day = cmbSingleDate->date();
    Invoice.CustName = chosen ? selected->text() : QString();
    ShowNoteWindow(QStringLiteral("DataReport4"), *this, request);
}

void frmNote::cmdOK_Click()
{
    if (!SaveEntry())
        return;
    if (!HandOverToCheckout())
        return;
    if (m_invoiceMode)
        return;
    RedrawNoteSchedule();
    Unload();
}

bool frmNote::HandOverToCheckout()
{
    if (lstGS->count() == 0)
        return true;
    hide();
    Checkout = CheckoutHandOver{};
    Checkout.SharedAppID = LastSavedIDs.value(0, lngShareAppID);
    Checkout.ItsNew = invoiceFlag() == QLatin1String("1") || gblnNewAppointment;
    Checkout.CustomerIDs = idList(lstCust, lngCustIDs);
    Checkout.ResourceIDs = idList(lstResource, lngResourceIDs);
    Checkout.OkCaption = m_invoiceMode ? QStringLiteral("OK Invoice") : QStringLiteral("OK");
    NoteWindowRequest request;
    request.ClientForm = QStringLiteral("frmNote");
    request.RecordID = int(Checkout.SharedAppID);
    if (!HasScheduleWindow(QStringLiteral("frmCloseApp"))) {
        // Without a checkout to show, the user comes back to the editor.
        Tag = QStringLiteral("BackFromSales");
        return false;
    }
    ShowNoteWindow(QStringLiteral("frmCloseApp"), *this, request);
    return Tag != QLatin1String("BackFromSales");
}

QString frmNote::invoiceFlag() const
{
    return cmdInvoice->property("Tag").toString();
}

// --- the other ways out ---

void frmNote::cmdCancel_Click()
{
    if (gblnNewAppointment) {
        ProgramDb cn = OpenProgramDb();
        if (!cn)
            return;
        cn->Execute(QStringLiteral("DELETE FROM tblAppTimes WHERE SharedAppID = ?"), {lngShareAppID});
        cn->Execute(QStringLiteral("DELETE FROM tblAppSales WHERE SharedAppID = ?"), {lngShareAppID});
        cn->Close();
    }
    Unload();
}

void frmNote::cmdDeleteApp_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to permanentely delete this Apppointment, includiung related "
                              "sales information"),
               vbYesNo | vbQuestion)
        == vbNo)
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    // The appointment rows, its sale lines and its payments: all or none. A failed delete leaves
    // the appointment whole and the editor open.
    const bool deleted = Appointments::DeleteWithSales(*cn, lngShareAppID);
    cn->Close();
    if (!deleted)
        return;
    Unload();
    RedrawNoteSchedule();
}

void frmNote::cmdCancelledApp_Click()
{
    const int answer = MsgBox(QStringLiteral("Please specify (YES) if the the Customer cancelled their appointment, or "
                                             "\r\n\r\n (NO) if the Customer did not turn up without cancelling?\r\n\r\n"
                                             "Or press CANEL to exit"),
                              vbYesNoCancel | vbQuestion);
    if (answer == vbCancel)
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    // The customers' cancellations and the delete: all or none. A failure leaves the appointment
    // whole and the editor open.
    const bool cancelled =
        Appointments::CancelWithSales(*cn, lngShareAppID, idList(lstCust, lngCustIDs),
                                      EditorRules::FirstID(lngResourceIDs), answer == vbYes, Date().date());
    cn->Close();
    if (!cancelled)
        return;
    Unload();
    RedrawNoteSchedule();
}

void frmNote::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    cn->Execute(QStringLiteral("DELETE FROM tblAppSales WHERE SharedAppID=0"));
    cn->Close();
    EditorRules::ClearIDs(lngResourceIDs);
    EditorRules::ClearIDs(lngCustIDs);
    EditorRules::ClearIDs(lngServiceIDs);
    EditorRules::ClearIDs(lngSaleIDs);
}
