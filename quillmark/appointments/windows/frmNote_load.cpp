// The editor's load: its lists from the database, then a new entry with its reserved id or a
// stored entry with all its rows.

#include "quillmark/appointments/windows/frmNote.h"

#include "quillmark/appointments/EditorRules.h"
#include "quillmark/components/ColorSelector.h"
#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/GoodsServices.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Resources.h"
#include "quillmark/core/Sounds.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/rules/TimeOfDay.h"
#include "quillmark/schedule/ScheduleView.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// A list the load cannot do without: its query failing stops the load.
template <class T>
T Required(std::optional<T> rows, Connection &cn)
{
    if (!rows)
        throw VbError(vbErrInvalidProcedureCall, cn.LastError());
    return std::move(*rows);
}

std::optional<QTime> StoredTime(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    const QTime t = QTime::fromString(value.toString(), QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        return std::nullopt;
    return t;
}

// Selects the entry whose label is the stored time: a time that is no 5-minute label selects the
// first entry, one outside the listed hours leaves the selection. `offset` is 1 for the finish
// list, which begins one label later.
void SelectStoredTime(QComboBox &list, const QTime &stored, int offset)
{
    const QString label = TimeOfDay::Label(stored);
    if (list.currentIndex() >= 0 && list.currentText() == label)
        return;
    const int position = gstrTimes.contains(label) ? ClsBusLogic().TimeToYCell(label) - offset : 0;
    if (position >= 0 && position < list.count()) {
        list.setCurrentIndex(position);
        list.setProperty("Tag", QString::number(position));
    }
}

} // namespace

bool frmNote::MyFormInitialise(const ClsResourseS &mByValResources)
{
    Load();
    SetSkin(*this);
    mResources = std::make_shared<ClsResourseS>(mByValResources);

    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return true;

    try {
        if (gblnTallyTimeByGS)
            chkTimeBySales->setChecked(true);
        LoadStandardTasks(*cn);
        tryStep([&] { LoadMedia(*cn); });
        cmbReminderTime->clear();
        for (int m = 1; m <= 60; ++m)
            cmbReminderTime->addItem(QString::number(m));
        cmbReminderTime->setCurrentIndex(0);

        if (gblnNewAppointment) {
            if (!LoadNewAppointment(*cn))
                return false;
        } else {
            LoadStoredAppointment(*cn);
        }
    } catch (const VbError &e) {
        cn->Close();
        MsgBox(QStringLiteral("The appointment could not be loaded, please re-try. Error code: ") + e.description(),
               vbExclamation);
        return false;
    }
    cn->Close();

    tryStep([&] { SetComboBoxHeight(cmbStartTime, 4); });
    tryStep([&] { SetComboBoxHeight(cmbFinishTime, 4); });
    tryStep([&] { SetComboBoxHeight(cmbReminderTime, 3); });
    return true;
}

void frmNote::LoadStandardTasks(Connection &cn)
{
    const auto tasks = Required(Appointments::StandardTasks(cn), cn);
    cmbTasks->clear();
    gstrTasks.clear();
    for (const auto &task : tasks) {
        cmbTasks->addItem(task.Tasks);
        gstrTasks << task.ID;
    }
}

void frmNote::LoadMedia(Connection &cn)
{
    const auto rows = Sounds::Listed(cn);
    if (!rows)
        return;
    cmbReminderSound->clear();
    lngSoundIDs = VbArray(0, 0, VbArray::ElementType::Long);
    for (const auto &row : *rows) {
        const auto name = EditorRules::MediaListName(row.Sound.toString());
        if (!name)
            continue;
        cmbReminderSound->addItem(*name);
        lngSoundIDs.ReDim(0, cmbReminderSound->count() - 1, true);
        lngSoundIDs(cmbReminderSound->count() - 1) = row.ID;
    }
    if (cmbReminderSound->count() > 0)
        cmbReminderSound->setCurrentIndex(0);
}

void frmNote::FillTimeLists(float startPosition, float finishPosition, bool startFirst)
{
    ClsBusLogic rules;
    auto fillStart = [&] {
        rules.LoadTimes(DayStartHour * 12, SlotsPerHour, *cmbStartTime, startPosition, 0);
        cmbStartTime->setProperty("Tag", QString::number(cmbStartTime->currentIndex()));
    };
    auto fillFinish = [&] {
        rules.LoadTimes(DayStartHour * 12 + 1, SlotsPerHour, *cmbFinishTime, finishPosition, 0);
        cmbFinishTime->setProperty("Tag", QString::number(cmbFinishTime->currentIndex()));
    };
    if (startFirst) {
        fillStart();
        fillFinish();
    } else {
        fillFinish();
        fillStart();
    }
}

void frmNote::AddFirstResource(int position, bool trimmed)
{
    const auto resource = mResources->Employee(position);
    const QString name = resource->FullPersonName();
    lstResource->addItem(trimmed ? Trim(name) : name);
    lngResourceIDs = VbArray(0, 0, VbArray::ElementType::Long);
    lngResourceIDs(0) = resource->ResourceID;
}

// --- a new entry ---

bool frmNote::LoadNewAppointment(Connection &cn)
{
    // The id is taken for good the moment it is read: no other editor, here or on another PC,
    // gets it.
    lngShareAppID = ReserveSharedAppID(cn);
    if (lngShareAppID == 0) {
        const QString why = cn.LastError();
        cn.Close();
        MsgBox(QStringLiteral("The new appointment could not be given its number, please re-try. Error code: ") + why,
               vbExclamation);
        return false;
    }
    cmdDeleteApp->setEnabled(false);
    cmdCancelledApp->setEnabled(false);

    const ScheduleView *schedule = Schedule();
    const bool weekView = schedule && schedule->WeekView();
    AddFirstResource(weekView ? schedule->WeekViewResource() : CInt(double(gsngXCell)), true);

    const auto positions = EditorRules::NewAppointmentPositions(gsngYCell, gintAppDuration, SlotsPerHour);
    FillTimeLists(positions.Start, positions.Finish, true);

    if (cmbTasks->count() > 0)
        cmbTasks->setCurrentIndex(0);
    chkReminder->setChecked(false);
    cmbReminderSound->setEnabled(false);

    if (glngNewAppCustomerID > 0)
        AddHandedInCustomer();
    return true;
}

void frmNote::AddHandedInCustomer()
{
    lngClientID = glngNewAppCustomerID;
    cmdAddCust_Click();
    if (ScheduleView *schedule = Schedule())
        schedule->MarkNextCustomer(false);
    glngNewAppCustomerID = 0;
}

// --- a stored entry ---

void frmNote::LoadStoredAppointment(Connection &cn)
{
    optRepeat(1)->setEnabled(false);

    // The box's resource first, then the others booked.
    AddFirstResource(CLng(gstrAppColumn), true);
    const int firstID = EditorRules::FirstID(lngResourceIDs);
    ClsBusLogic rules;
    for (int id : Appointments::ResourcesOf(cn, lngShareAppID)) {
        if (id == firstID)
            continue;
        const QVariant position = rules.ArrIndexOfEmployee(*mResources, id);
        if (!position.isNull()) {
            lstResource->addItem(mResources->Employee(CLng(position))->FullPersonName());
        } else {
            // A resource made inactive since the booking is listed by its own record.
            const auto contact = Resources::ContactOf(cn, id);
            if (!contact)
                continue;
            lstResource->addItem(contact->FirstName + QLatin1Char(' ') + contact->LastName);
        }
        EditorRules::AppendID(lngResourceIDs, id);
    }

    for (const auto &customer : Required(Appointments::CustomersOf(cn, lngShareAppID), cn)) {
        lstCust->addItem(customer.FirstName + QLatin1Char(' ') + customer.LastName);
        EditorRules::AppendID(lngCustIDs, customer.CustomerID);
    }

    const auto lines = Required(GoodsServices::SaleLinesOf(cn, lngShareAppID), cn);
    for (const auto &line : lines) {
        lstGS->addItem(line.GSTitle);
        EditorRules::AppendID(lngServiceIDs, line.ServiceID);
    }
    if (!lines.isEmpty()) {
        lngSaleIDs = VbArray(0, int(lines.size()) - 1, VbArray::ElementType::Long);
        for (int i = 0; i < lines.size(); ++i)
            lngSaleIDs(i) = lines.at(i).SaleID;
    }

    const bool filled = tryStep([&] {
        const auto positions = EditorRules::StoredAppointmentPositions(
            EditorRules::HandedOverRows(gstrAppTopCell), EditorRules::HandedOverRows(gstrAppCellSpan), SlotsPerHour);
        FillTimeLists(positions.Start, positions.Finish, false);
    });
    if (!filled) {
        cmbFinishTime->setEnabled(false);
        cmbStartTime->setEnabled(false);
        cmbSingleDate->setEnabled(false);
    }

    LoadStoredTimes(cn);
    tryStep([&] { LoadStoredDescription(cn); });
    tryStep([&] {
        const auto kind = Appointments::KindOf(cn, lngShareAppID);
        if (kind && !kind->isNull()) {
            const int index = CLng(*kind) - 1;
            if (OptType(index))
                OptType(index)->setChecked(true);
        }
    });
    for (int i : OptType.indexes())
        OptType(i)->setEnabled(false);
    tryStep([&] {
        if (const auto attachments = Appointments::AttachmentsOf(cn, lngShareAppID))
            ClsBusLogic().LoadAttachments(*attachments, *lstAttach);
        else
            lstAttach->clear();
    });
}

void frmNote::LoadStoredTimes(Connection &cn)
{
    const auto times = Appointments::EditorTimesOf(cn, lngShareAppID);
    if (!times)
        return;
    const auto reminder = StoredTime(times->ReminderTime);
    if (!reminder) {
        chkReminder->setChecked(false);
    } else {
        tryStep([&] {
            if (!times->ReminderVoice.isNull() && CLng(times->ReminderVoice) != 0) {
                chkVoice->setChecked(true);
                cmbReminderSound->setEnabled(false);
            } else {
                if (gblnCanPlayWavs)
                    cmbReminderSound->setEnabled(true);
                const int sound = times->ReminderSound.isNull() ? 0 : CLng(times->ReminderSound);
                int entry = 0;
                for (int i = 0; i < cmbReminderSound->count(); ++i)
                    if (EditorRules::IDAt(lngSoundIDs, i) == sound) {
                        entry = i;
                        break;
                    }
                if (cmbReminderSound->count() > 0)
                    cmbReminderSound->setCurrentIndex(entry);
                chkVoice->setChecked(false);
            }
        });
        tryStep([&] {
            if (!times->ReminderColor.isNull())
                cmbReminderColor->setColor(CLng(times->ReminderColor));
            cmbReminderColor->setEnabled(true);
        });
        // How long before the start the reminder falls due.
        if (const auto start = StoredTime(times->TimeStamp)) {
            const int m = EditorRules::MinutesBefore(*start, *reminder);
            if (m == 0)
                cmbReminderTime->setCurrentIndex(-1);
            else if (m <= cmbReminderTime->count())
                cmbReminderTime->setCurrentIndex(cmbReminderTime->findText(QString::number(m)));
        }
    }
    // The lists show the stored times, whatever the box or the finder handed over.
    tryStep([&] {
        if (const auto start = StoredTime(times->TimeStamp))
            SelectStoredTime(*cmbStartTime, *start, 0);
    });
    tryStep([&] {
        if (cmbFinishTime->count() == 0)
            return;
        if (const auto finish = StoredTime(times->Duration))
            SelectStoredTime(*cmbFinishTime, *finish, 1);
    });
}

void frmNote::LoadStoredDescription(Connection &cn)
{
    const auto task = Appointments::TaskOf(cn, lngShareAppID);
    if (!task)
        return;
    const int taskID = task->TaskID.isNull() ? -1 : CLng(task->TaskID);
    const int position = int(gstrTasks.indexOf(taskID));
    // A standard description deleted since is shown as the text it was booked with.
    if (taskID < 1 || position < 0) {
        txtDesc->setPlainText(task->Tasks);
        OptDesc(0)->setChecked(true);
        OptDesc_Click(0);
        if (cmbTasks->count() > 0)
            cmbTasks->setCurrentIndex(0);
        return;
    }
    OptDesc(1)->setChecked(true);
    OptDesc_Click(1);
    cmbTasks->setCurrentIndex(position);
}
