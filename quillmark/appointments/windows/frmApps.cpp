#include "quillmark/appointments/windows/frmApps.h"

#include "platform/db/Connection.h"
#include "platform/forms/DatePicker.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/appointments/windows/LocateAppointment.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/core/AppointmentLists.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Resources.h"
#include "quillmark/core/windows/GridColumnWidths.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/schedule/ScheduleView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace {

const QString kGridName = QStringLiteral("Search");
constexpr int kIdCol = 0;
constexpr int kCustomerCol = 3;
constexpr int kTimeCol = 7;
constexpr int kDateCol = 8;

// A stored value as a grid cell shows it.
QString CellText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

frmApps::frmApps()
{
    setObjectName(QStringLiteral("frmApps"));
    setCaption(QStringLiteral("Find Appointment"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    fraSearch = PlaceControl(new QGroupBox(this), QStringLiteral("fraSearch"), 120, 60, 11400, 1035);
    auto label = [this](const char *text, int left, int width) {
        PlaceControl(new QLabel(QString::fromLatin1(text), fraSearch), QString(), left, 180, width, 255);
    };
    label("Resource =", 120, 1800);
    cmbRes = PlaceControl(new QComboBox(fraSearch), QStringLiteral("cmbRes"), 120, 480, 1800, 315);
    label("Customer Name like", 2040, 1980);
    txtFirstName = PlaceControl(new QLineEdit(fraSearch), QStringLiteral("txtFirstName"), 2040, 480, 1980, 315);
    label("Customer Surname like", 4140, 2160);
    txtSurname = PlaceControl(new QLineEdit(fraSearch), QStringLiteral("txtSurname"), 4140, 480, 2160, 315);
    label("Appointment after:", 6420, 1800);
    DT = PlaceControl(new DatePicker(fraSearch), QStringLiteral("DT"), 6420, 480, 1680, 315);
    DT->setCalendarPopup(true);
    DT->setToolTip(QStringLiteral("Select which date to search for appointments after and or press Lookup."));
    cmdSearch = PlaceControl(new QPushButton(QStringLiteral("Look Up"), fraSearch), QStringLiteral("cmdSearch"), 8340,
                             450, 1080, 375);
    cmdSearch->setToolTip(
        QStringLiteral("After you have entered a customer, resource or date press lookup to begin your search."));
    cmdSearch->setDefault(true);
    setDefaultButton(cmdSearch);
    cmdReset = PlaceControl(new QPushButton(QStringLiteral("Reset"), fraSearch), QStringLiteral("cmdReset"), 9540, 450,
                            1080, 375);
    cmdReset->setToolTip(QStringLiteral("Click to reset the current search."));
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });

    Grid = PlaceControl(new FlexGrid(this), QStringLiteral("Grid"), 120, 1200, 11400, 5400);
    Grid->setAccessibleName(QStringLiteral("Appointments found")); // no caption names it
    Grid->setCols(9);
    Grid->setFixedCols(0);
    Grid->setRows(1);
    Grid->setAllowUserResizing(flexResizeColumns);
    connect(Grid, &FlexGrid::DblClick, this, [this] { Grid_DblClick(); });

    setWidth(11640);
    setHeight(6720);
}

void frmApps::Form_Load()
{
    SetSkin(*this);
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    Appointments::RefreshDateStamps(*cn); // the saved queries read DateStamp; a failure is passed over
    DT->setDate(Date().date());
    cmbRes->addItem(QString());
    for (const Resources::Named &r : Resources::InDisplayOrder(*cn).value_or(QList<Resources::Named>()))
        cmbRes->addItem(r.DisplayName);
    cn->Close();

    Search();

    Grid->setColWidth(0, 0);
    const int each = int(std::lround(double(TwipsWidth(Grid)) / 8 + 80));
    for (int c = 1; c < 9; ++c)
        Grid->setColWidth(c, each);
    Grid->setColWidth(kCustomerCol, 550);
    tryStep([&] { LoadGridColWidths(*Grid, kGridName); });
    Grid->setColWidth(0, 0);
}

void frmApps::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel)
    tryStep([&] { SaveGridColWidths(*Grid, kGridName); });
}

void frmApps::cmdSearch_Click()
{
    Search();
}

void frmApps::cmdReset_Click()
{
    txtFirstName->clear();
    txtSurname->clear();
    cmbRes->setCurrentIndex(0);
    Search();
}

void frmApps::Grid_DblClick()
{
    LocateCurrentRow();
}

void frmApps::Search()
{
    Grid->setRows(1);
    Grid->setRow(0);
    Grid->setCol(0);
    const QString resource = cmbRes->currentIndex() > 0 ? cmbRes->currentText() : QString();
    const QDate from = DT->date();
    const AppointmentLists::Query apps =
        AppointmentLists::FutureApps(resource, txtSurname->text(), txtFirstName->text(), from);
    FillGridFromSql(apps.sql, apps.params, Grid, 8);

    // The walk-in sales follow, whatever names were typed.
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto walkins = AppointmentLists::WalkinsFrom(*cn, from, resource);
    cn->Close();
    for (const AppointmentLists::Walkin &w : walkins.value_or(QList<AppointmentLists::Walkin>())) {
        const QStringList cells{CellText(w.SharedAppID),
                                CellText(w.DisplayName),
                                CellText(w.Type),
                                QString(),
                                QString(),
                                QString(),
                                QString(),
                                CellText(w.Duration),
                                CellText(w.RealDate)};
        Grid->AddItem(cells.join(QLatin1Char('\t')));
    }
    Grid->setColWidth(0, 0);
    Grid->setColWidth(kCustomerCol, 550);
}

void frmApps::LocateCurrentRow()
{
    const int row = Grid->Row();
    LocateChoice choice;
    choice.open = true;
    choice.dayView = true;
    choice.redrawGrid = true;
    choice.selectAfterOpen = true;
    const int found = LocateGridRow(*Grid, kIdCol, kDateCol, choice);
    if (found < 0)
        return; // no data row is current
    if (found > 0) {
        Search();
        return;
    }
    OpenDirectly(row);
}

void frmApps::OpenDirectly(int row)
{
    ClsBusLogic rules;
    const QString time = Grid->TextMatrix(row, kTimeCol);
    frmNote &note = frmNote::loaded();
    if (!tryStep([&] {
            gblnNewAppointment = false;
            glngSharedAppID = CLng(Grid->TextMatrix(row, kIdCol));
            gstrAppTopCell = CStr(rules.TimeToYCell(time));
            note.lngShareAppID = glngSharedAppID;
            note.cmbSingleDate->setDate(CDate(Grid->TextMatrix(row, kDateCol)).date());
            note.cmbStartTime->setCurrentText(rules.TimeWithoutSecs(time, false, false));
        }))
        return;

    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    // The last sale line's resource stands.
    for (const QVariant &id : AppointmentLists::SaleLineResources(*cn, glngSharedAppID).value_or(QList<QVariant>()))
        tryStep([&] { note.lngEmployeeID = CLng(id); });
    cn->Close();

    std::shared_ptr<ClsResourseS> resources =
        Schedule() ? Schedule()->Resources() : std::shared_ptr<ClsResourseS>();
    if (!resources)
        resources = std::make_shared<ClsResourseS>();
    const QVariant position = rules.ArrIndexOfEmployee(*resources, note.lngEmployeeID);
    gstrAppColumn = position.isNull() ? QString() : CStr(CLng(position));

    if (gintUserPermission > 3) {
        MsgBox(QStringLiteral("You do not have permission to edit data, please consult your system administrator."),
               vbInformation);
        return;
    }
    // A record whose resource is not among the schedule's cannot be placed: the editor's load
    // says so and the editor is not shown.
    QPointer<frmNote> editor(&note);
    if (!note.MyFormInitialise(*resources)) {
        if (editor)
            editor->Unload();
        return;
    }
    for (;;) {
        editor->ShowModal(this);
        if (!editor || editor->Tag != QLatin1String("BackFromSales"))
            break;
        editor->Tag.clear();
    }
    if (editor)
        editor->Unload();
}
