#include "quillmark/components/RecordFields.h"
#include "quillmark/appointments/windows/frmSickDay.h"

#include "platform/db/Connection.h"
#include "platform/forms/DatePicker.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/appointments/ReassignRules.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/ReassignDay.h"
#include "quillmark/core/Skins.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/rules/TimeOfDay.h"
#include "quillmark/schedule/ScheduleView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <optional>

namespace {

constexpr int kResourceCol = 3;

const QString kError = QStringLiteral("An error occured");

// A stored start time in seconds of the day; nullopt when there is none.
std::optional<int> startSeconds(const QVariant &stored)
{
    if (stored.isNull())
        return std::nullopt;
    if (const auto exact = TimeOfDay::StoredSeconds(stored))
        return exact;
    if (!IsDate(stored))
        return std::nullopt;
    return TimeOfDay::SecondsOfDay(CDate(stored));
}

// The text of a stored time for the time rules ("HH:MM:SS").
QString timeText(const QVariant &stored)
{
    return stored.isNull() ? QString() : CStr(stored);
}

} // namespace

frmSickDay::frmSickDay()
{
    setObjectName(QStringLiteral("frmSickDay"));
    setCaption(QStringLiteral("Re Assign"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    fraFrom = PlaceControl(new QGroupBox(QStringLiteral("Re-Assign Appointments For"), this), QStringLiteral("fraFrom"),
                           120, 60, 7095, 735);
    cmbResource = PlaceControl(new QComboBox(fraFrom), QStringLiteral("cmbResource"), 120, 300, 3015, 315);
    lblOn = PlaceControl(new QLabel(QStringLiteral("on the"), fraFrom), QStringLiteral("lblOn"), 3255, 345, 615, 255);
    DT = PlaceControl(new DatePicker(fraFrom), QStringLiteral("DT"), 3960, 300, 3015, 315);
    DT->setCalendarPopup(true);

    fraTo = PlaceControl(new QGroupBox(QStringLiteral("To Other Available Resources"), this), QStringLiteral("fraTo"),
                         120, 900, 7095, 4095);
    Grid = PlaceControl(new FlexGrid(fraTo), QStringLiteral("Grid"), 120, 300, 6855, 3615);
    cmbAssignTo = PlaceControl(new QComboBox(fraTo), QStringLiteral("cmbAssignTo"), 120, 300, 1695, 315);
    cmbAssignTo->hide();

    cmdCancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 4650, 5115,
                             1215, 420);
    cmdOK =
        PlaceControl(new QPushButton(QStringLiteral("OK Save"), this), QStringLiteral("cmdOK"), 6000, 5115, 1215, 420);

    connect(cmbResource, qOverload<int>(&QComboBox::activated), this, [this] { cmbResource_Click(); });
    connect(DT, &QDateEdit::dateChanged, this, [this] { DT_Change(); });
    connect(Grid, &FlexGrid::Click, this, [this] { Grid_Click(); });
    connect(cmbAssignTo, qOverload<int>(&QComboBox::activated), this, [this] { cmbAssignTo_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    setWidth(7335);
    setHeight(5655);
}

void frmSickDay::Form_Load()
{
    SetSkin(*this);
}

QDate frmSickDay::ChosenDay() const
{
    return DT->date();
}

void frmSickDay::MyFormInitialise(int ResourceID)
{
    Load();
    m_openedWith = ResourceID;
    cmbAssignTo->hide();
    m_editRow = 0;
    m_editCol = 0;

    Grid->setFixedCols(0);
    Grid->setCols(4);
    Grid->setRows(1);
    Grid->setFixedRows(1);
    const char *headers[] = {"Start", "Finish", "Customer", "Resource"};
    for (int c = 0; c < 4; ++c)
        Grid->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
    Grid->setRow(0);
    Grid->setCol(kResourceCol);
    Grid->setCellBackColor(SkinColToLong(gstrSkin, false));
    ClsBusLogic().ResizeRows(*Grid, false);

    {
        // The day is set by code here; only the user's change reloads the lists.
        const QSignalBlocker block(DT);
        if (const ScheduleView *schedule = Schedule())
            DT->setDate(schedule->ShownDay());
        else
            DT->setDate(Date().date());
    }

    LoadResources();
    const int position = m_resourceIDs.indexOf(ResourceID);
    cmbResource->setCurrentIndex(position >= 0 ? position : (cmbResource->count() > 0 ? 0 : -1));
    ShowApps(m_resourceIDs.value(cmbResource->currentIndex(), 0));
}

void frmSickDay::LoadResources()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto resources = ReassignDay::Resources(*cn);
    cn->Close();
    if (!resources)
        return;
    cmbResource->clear();
    cmbAssignTo->clear();
    m_resourceIDs.clear();
    const QDate day = ChosenDay();
    for (const ReassignDay::Resource &r : *resources) {
        if (!ReassignDay::IsOffered(r, day))
            continue;
        cmbResource->addItem(r.DisplayName);
        cmbAssignTo->addItem(r.DisplayName);
        m_resourceIDs << r.ID;
    }
    cmbResource->setCurrentIndex(cmbResource->count() > 0 ? 0 : -1);
    cmbAssignTo->setCurrentIndex(cmbAssignTo->count() > 0 ? 0 : -1);
}

void frmSickDay::ShowApps(int ResourceID)
{
    cmbAssignTo->hide();
    m_editRow = 0;
    Grid->setRows(1);
    m_appIDs.clear();
    m_targets.clear();
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto rows = ReassignDay::AppointmentsOf(*cn, ResourceID, ChosenDay());
    cn->Close();
    if (!rows)
        return;
    const int position = m_resourceIDs.indexOf(ResourceID);
    const QString name = position >= 0 ? cmbResource->itemText(position) : QString();
    ClsBusLogic rules;
    for (const ReassignDay::Listed &row : *rows) {
        Grid->AddItem(rules.TimeWithoutSecs(timeText(row.TimeStamp), true, false) + QLatin1Char('\t')
                      + rules.TimeWithoutSecs(timeText(row.Duration), true, false) + QLatin1Char('\t') + row.FirstName
                      + QLatin1Char(' ') + row.LastName + QLatin1Char('\t') + name);
        m_appIDs << row.SharedAppID;
        m_targets << ResourceID;
    }
    cmdOK->setEnabled(!m_appIDs.isEmpty());
}

void frmSickDay::cmbResource_Click()
{
    ShowApps(m_resourceIDs.value(cmbResource->currentIndex(), 0));
}

void frmSickDay::DT_Change()
{
    const QString chosen = cmbResource->currentText();
    LoadResources();
    const int position = cmbResource->findText(chosen, Qt::MatchExactly);
    cmbResource->setCurrentIndex(position >= 0 ? position : (cmbResource->count() > 0 ? 0 : -1));
    ShowApps(m_resourceIDs.value(cmbResource->currentIndex(), 0));
}

void frmSickDay::Grid_Click()
{
    HideCellEditor(false);
    ShowCellEditor();
}

void frmSickDay::ShowCellEditor()
{
    const int r = Grid->Row();
    const int c = Grid->Col();
    if (r < 1 || r >= Grid->Rows() || c != kResourceCol)
        return;
    Grid->setScrollBars(flexScrollBarNone);
    m_editRow = r;
    m_editCol = c;
    Grid->setRowSel(r);
    Grid->setColSel(c);
    cmbAssignTo->setCurrentIndex(cmbAssignTo->count() > 0 ? 0 : -1);
    const int left = TwipsLeft(Grid) + Grid->CellLeft() - TwipsPerPixel;
    const int top = TwipsTop(Grid) + Grid->CellTop() + TwipsPerPixel / 2;
    setTwipsGeometry(cmbAssignTo, left, top, Grid->CellWidth() + TwipsPerPixel,
                     PixelsToTwips(cmbAssignTo->sizeHint().height()));
    cmbAssignTo->show();
    cmbAssignTo->raise();
    cmbAssignTo->setFocus();
}

void frmSickDay::HideCellEditor(bool Cancel)
{
    if (!Cancel) {
        const int r = m_editRow;
        if (r < 1 || r >= Grid->Rows() || m_editCol != kResourceCol)
            return;
        if (!cmbAssignTo->isHidden()) {
            Grid->setTextMatrix(r, kResourceCol, cmbAssignTo->currentText());
            if (r - 1 < m_targets.size())
                m_targets[r - 1] = m_resourceIDs.value(cmbAssignTo->currentIndex(), m_targets.at(r - 1));
        }
        cmbAssignTo->hide();
    }
    Grid->setScrollBars(flexScrollBarVertical);
}

void frmSickDay::cmbAssignTo_Click()
{
    HideCellEditor(false);
}

void frmSickDay::cmdOK_Click()
{
    // Moving appointments is editing them.
    if (!MayEditRecords())
        return;
    if (!cmbAssignTo->isHidden()) {
        MsgBox(QStringLiteral("Please confirm your selection by clicking on the drop down list and specifying another "
                              "resource (Tip: no drop down lists should be visible on the grid)."),
               vbInformation);
        return;
    }
    SaveRows();
}

bool frmSickDay::SaveRows()
{
    const int fromPosition = cmbResource->currentIndex();
    if (fromPosition < 0)
        return false;
    const int from = m_resourceIDs.value(fromPosition);
    const QString fromName = cmbResource->itemText(fromPosition);
    const QDate day = ChosenDay();

    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return false;
    const auto times = ReassignDay::TimesOf(*cn, m_appIDs);
    if (!times) {
        cn->Close();
        MsgBox(kError, vbCritical);
        return false;
    }

    ClsBusLogic rules;
    int saved = 0;
    for (int r = 1; r < Grid->Rows() && r - 1 < m_appIDs.size(); ++r) {
        const QString rowName = Grid->TextMatrix(r, kResourceCol);
        if (rowName == fromName)
            continue;
        const qint64 id = m_appIDs.at(r - 1);
        const int target = m_targets.at(r - 1);
        // An appointment that is gone since the listing has nothing left to move.
        const auto moved = std::find_if(times->begin(), times->end(),
                                        [id](const ReassignDay::Booking &b) { return b.SharedAppID == id; });
        if (moved == times->end())
            continue;
        const auto ms = startSeconds(moved->TimeStamp);
        const int mf = TimeOfDay::StoredFinishSeconds(moved->Duration);

        const auto existing = ReassignDay::BookingsOf(*cn, target, day);
        if (!existing) {
            cn->Close();
            MsgBox(kError, vbCritical);
            return false;
        }
        ReassignRules::Meeting meeting = ReassignRules::Meeting::None;
        if (ms) {
            for (const ReassignDay::Booking &e : *existing) {
                // The appointment never meets itself at a resource it already shares.
                if (e.SharedAppID == id)
                    continue;
                const auto es = startSeconds(e.TimeStamp);
                if (!es)
                    continue;
                meeting = ReassignRules::Meet(*es, TimeOfDay::StoredFinishSeconds(e.Duration), *ms, mf);
                if (meeting != ReassignRules::Meeting::None)
                    break;
            }
        }
        if (meeting != ReassignRules::Meeting::None) {
            const QString question =
                QStringLiteral("Assigning ") + fromName + QStringLiteral("'s ")
                + rules.TimeWithoutSecs(timeText(moved->TimeStamp), false, false) + QStringLiteral(" appointment to ")
                + rowName
                + (meeting == ReassignRules::Meeting::Overlap ? QStringLiteral(" will create an overlap.")
                                                              : QStringLiteral(" will create a slight overlap."))
                + QStringLiteral("\r\nDo you want to assign this Appointment anyway?");
            if (MsgBox(question, vbYesNo | vbInformation) == vbNo)
                continue;
        }
        if (!ReassignDay::Move(*cn, id, from, target)) {
            cn->Close();
            MsgBox(kError, vbCritical);
            return false;
        }
        ++saved;
    }
    cn->Close();

    if (!gblnNoHelpfulPrompts)
        MsgBox(saved > 0 ? QStringLiteral("Save Successful.") : QStringLiteral("Try again."), vbInformation);
    if (ScheduleView *schedule = Schedule())
        schedule->Redraw(true);
    if (saved > 0)
        MyFormInitialise(m_openedWith);
    return saved > 0;
}

void frmSickDay::cmdCancel_Click()
{
    Unload();
}
