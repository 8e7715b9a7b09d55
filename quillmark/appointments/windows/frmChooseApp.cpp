#include "quillmark/appointments/windows/frmChooseApp.h"

#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/vb/Vb.h"
#include "quillmark/appointments/windows/LocateAppointment.h"
#include "quillmark/core/AppointmentLists.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Resources.h"
#include "quillmark/core/SkinColours.h"
#include "quillmark/core/windows/GridColumnWidths.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/schedule/ScheduleView.h"

#include <QPointer>

namespace {

const QString kGridName = QStringLiteral("ChooseApp");
constexpr int kPaidCol = 5;
constexpr std::uint32_t kUnpaid = SkinRGB(255, 0, 0);

struct Column
{
    const char *header;
    int width;
};
const Column kColumns[8] = {{"", 0},
                            {"", 0},
                            {"Type", 1710},
                            {"First Name", 1620},
                            {"Last Name", 1455},
                            {"Paid", 500},
                            {"From Time", 1185},
                            {"To Time", 1125}};

QString TypeText(int type)
{
    switch (type) {
    case 1: return QStringLiteral("Appointment");
    case 2: return QStringLiteral("Customer Sale");
    case 3: return QStringLiteral("WalkIn Sale");
    default: return QString();
    }
}

QString CellText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

frmChooseApp::frmChooseApp()
{
    setObjectName(QStringLiteral("frmChooseApp"));
    setCaption(QStringLiteral("Choose"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);
    Grid = PlaceControl(new FlexGrid(this), QStringLiteral("Grid"), 60, 60, 8880, 3000);
    Grid->setCols(8);
    Grid->setFixedCols(1);
    Grid->setRows(1);
    connect(Grid, &FlexGrid::DblClick, this, [this] { Grid_DblClick(); });
    setWidth(9000);
    setHeight(3120);
}

void frmChooseApp::Form_Load()
{
    SetSkin(*this);
    tryStep([&] { LoadGridColWidths(*Grid, kGridName); });
}

void frmChooseApp::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel)
    tryStep([&] { SaveGridColWidths(*Grid, kGridName); });
}

void frmChooseApp::MyFormInitialise(const QString &FromTime, int ResID, const QString &Thedate)
{
    Load();
    m_fromTime = FromTime;
    m_resID = ResID;
    m_theDate = Thedate;
    Fill();
}

void frmChooseApp::Fill()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    ClsBusLogic rules;
    std::optional<QList<AppointmentLists::SlotItem>> items;
    tryStep([&] {
        // The finish may lie the default duration and a minute to either side of the slot.
        const QTime lower = CDate(rules.TimeSubtract(m_fromTime, gintAppDuration + 1)).time();
        const QTime upper = CDate(rules.TimeAdd(m_fromTime, gintAppDuration + 1)).time();
        items = AppointmentLists::SlotItems(*cn, CDate(m_theDate).date(), lower, upper, m_resID);
    });
    cn->Close();

    Grid->setRows(1);
    Grid->setCols(8);
    Grid->setFixedCols(1);
    Grid->setFixedRows(1);
    Grid->Clear();
    for (const AppointmentLists::SlotItem &item : items.value_or(QList<AppointmentLists::SlotItem>())) {
        const int type = int(Val(CellText(item.Type)));
        const QString paid = !item.HasSale ? QStringLiteral("N/A") : YesNoText(item.CustPaid.toBool() ? -1 : 0);
        const QStringList cells{CStr(item.SharedAppID),   CellText(item.Type),     TypeText(type),
                                CellText(item.FirstName), CellText(item.LastName), paid,
                                CellText(item.TimeStamp), CellText(item.Duration)};
        Grid->AddItem(cells.join(QLatin1Char('\t')));
        Grid->setRow(Grid->Rows() - 1);
        if (paid == QLatin1String("No")) {
            Grid->setCol(kPaidCol);
            Grid->setCellBackColor(kUnpaid);
        }
    }
    if (Grid->Rows() < 2)
        return; // nothing qualified: no headers, no widths, the Tag as it was

    for (int c = 0; c < 8; ++c) {
        if (c >= 2)
            Grid->setTextMatrix(0, c, QString::fromLatin1(kColumns[c].header));
        Grid->setColWidth(c, kColumns[c].width);
    }
    if (Grid->Rows() == 2) {
        QPointer<frmChooseApp> self(this);
        Grid->setRow(1);
        OpenRow(1);
        if (!self)
            return;
        Tag = QStringLiteral("Unload");
        Hide();
    }
}

void frmChooseApp::Grid_DblClick()
{
    const int row = Grid->Row();
    if (row < Grid->FixedRows() || row >= Grid->Rows())
        return; // nothing listed
    OpenRow(row);
}

void frmChooseApp::OpenRow(int row)
{
    const qint64 id = CLng(Val(Grid->TextMatrix(row, 0)));
    const int type = int(Val(Grid->TextMatrix(row, 1)));
    if (type <= 1) {
        // The box as the schedule shows it, the calendar and view unchanged; no box, no opening.
        LocateChoice choice;
        choice.open = true;
        choice.tagAsNumber = true;
        choice.unloadEditor = false;
        LocateAppointment(CStr(id), QString(), choice);
        return;
    }
    OpenSale(id);
}

void frmChooseApp::OpenSale(qint64 sharedAppID)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    ScheduleLink link;
    link.customerIDs = AppointmentLists::SaleLineCustomers(*cn, sharedAppID).value_or(QList<int>());
    for (const Resources::Named &r : Resources::InDisplayOrder(*cn).value_or(QList<Resources::Named>()))
        link.resourceIDs << r.ID;
    cn->Close();

    link.sharedAppID = int(sharedAppID);
    if (const ScheduleView *schedule = Schedule()) {
        link.resources = schedule->Resources();
        link.date = Format(VbDate::fromDate(schedule->ShownDay()), QStringLiteral("Short Date"));
    }
    link.walkInSale = true; // the type is above 1
    QPointer<Form> editor = OpenScheduleWindow(QStringLiteral("frmSalesEdit"), link);
    if (!editor)
        return;
    editor->ShowModal(this);
    const QString tag = editor ? editor->Tag : QString();
    if (editor)
        editor->Unload();
    if (tag == QLatin1String("UnloadChoose")) {
        Unload();
        return;
    }
    if (tag != QLatin1String("Unload"))
        Fill();
}
