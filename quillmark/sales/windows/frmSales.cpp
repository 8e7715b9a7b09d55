#include "quillmark/sales/windows/frmSales.h"

#include "platform/db/Connection.h"
#include "platform/forms/DatePicker.h"
#include "platform/grid/FlexGrid.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/AppointmentLists.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Resources.h"
#include "quillmark/core/windows/GridColumnWidths.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/sales/SalesList.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/rules/ClsResourseS.h"

#include <QComboBox>
#include <QPointer>
#include <QDateEdit>
#include <QLabel>

namespace {

constexpr int kLastShownField = 18;
constexpr int kTypeCol = 4;
constexpr int kPriceCol = 6;
constexpr int kDateCol = 7;
constexpr std::uint32_t kRed = 0x000000FFu;

} // namespace

frmSales::frmSales()
{
    setObjectName(QStringLiteral("frmSales"));
    setCaption(QStringLiteral("Sales"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    PlaceControl(new QLabel(QStringLiteral("Resource"), this), QString(), 120, 120, 2400, 255);
    cmbRes = PlaceControl(new QComboBox(this), QStringLiteral("cmbRes"), 120, 390, 2400, 315);
    cmbRes->setToolTip(QStringLiteral("Select a resource or leave blank to display all sales info."));
    const char *const captions[] = {"From", "To"};
    const char *const tips[] = {"Select a date to search From.", "Select a date to search To."};
    for (int i = 0; i < 2; ++i) {
        PlaceControl(new QLabel(QString::fromLatin1(captions[i]), this), QString(), 2760 + i * 2040, 120, 1800, 255);
        auto *picker = new DatePicker(this);
        DT.add(i, picker);
        setTwipsGeometry(picker, 2760 + i * 2040, 390, 1800, 315);
        picker->setCalendarPopup(true);
        picker->setToolTip(QString::fromLatin1(tips[i]));
    }
    Grid = PlaceControl(new FlexGrid(this), QStringLiteral("Grid"), 120, 840, 11520, 5160);
    Grid->setToolTip(QStringLiteral("Double click on a sale to edit payment."));
    connect(Grid, &FlexGrid::DblClick, this, [this] { Grid_DblClick(); });

    setWidth(11760);
    setHeight(6120);
}

void frmSales::MyFormInitialise(const ClsResourseS &resources)
{
    m_resources = resources;
}

void frmSales::Form_Load()
{
    SetSkin(*this);
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    cmbRes->addItem(QString());
    if (const auto resources = Resources::InDisplayOrder(*cn)) {
        for (const auto &r : *resources) {
            cmbRes->addItem(FieldToText(r.DisplayName));
            m_resourceIDs << r.ID;
        }
    }
    cn->Close();

    const QDate today = Date().date();
    DT(1)->setDate(today.addDays(2));
    DT(0)->setDate(today.addMonths(-1).addDays(1));
    cmbRes->setCurrentIndex(0);
    ShowSales(0);
    LoadGridColWidths(*Grid, QStringLiteral("Sales"));
    for (int c = 0; c <= 2; ++c)
        Grid->setColWidth(c, 0);

    // From here on every change of the resource or of a date lists the lines again.
    connect(cmbRes, &QComboBox::activated, this, [this] { ShowSales(SelectedResourceID()); });
    for (int i = 0; i < 2; ++i)
        connect(DT(i), &QDateEdit::dateChanged, this, [this] { ShowSales(SelectedResourceID()); });
}

int frmSales::SelectedResourceID() const
{
    const int k = cmbRes->currentIndex();
    return k >= 1 && k <= m_resourceIDs.size() ? m_resourceIDs.at(k - 1) : 0;
}

void frmSales::ShowSales(int resourceID)
{
    const QDate from = DT(0)->date();
    const QDate to = DT(1)->date();
    {
        ProgramDb cn = OpenProgramDb();
        if (!cn)
            return;
        Appointments::RefreshDateStamps(*cn); // a failure is passed over
        cn->Close();
    }
    QVariantList params;
    const QString sql = SalesList::Sql(resourceID, from, to, params);
    FillGridFromSql(sql, params, Grid, kLastShownField);

    // Each line is marked by its own sale.
    ProgramDb cn = OpenProgramDb();
    if (cn) {
        if (const auto unpaid = SalesList::UnpaidOf(*cn, resourceID, from, to)) {
            const int row = Grid->Row();
            const int col = Grid->Col();
            for (int r = 1; r < Grid->Rows(); ++r) {
                if (!unpaid->contains(Grid->TextMatrix(r, 0).toLongLong()))
                    continue;
                Grid->setRow(r);
                Grid->setCol(kPriceCol);
                Grid->setCellBackColor(kRed);
            }
            Grid->setRow(row);
            Grid->setCol(col);
        }
        cn->Close();
    }
    RenameHeaders();
}

void frmSales::RenameHeaders()
{
    const struct
    {
        int col;
        const char *header;
    } headers[] = {{3, "Name"}, {4, "Type"}, {5, "Good/Service"}, {7, "Date"}, {8, "In Time"}, {9, "Out Time"}};
    for (const auto &h : headers)
        Grid->setTextMatrix(0, h.col, QString::fromLatin1(h.header));
    const struct
    {
        int col, width;
    } widths[] = {{0, 0}, {1, 0}, {2, 0}, {4, 1250}, {5, 1200}, {8, 1000}, {9, 1000}, {10, 500}};
    for (const auto &w : widths)
        Grid->setColWidth(w.col, w.width);
}

void frmSales::Grid_DblClick()
{
    const int row = Grid->Row();
    if (row < 1 || row >= Grid->Rows())
        return;
    // The sale editor is handed the sale of the line.
    ScheduleLink sale;
    sale.owner = this;
    sale.sharedAppID = Grid->TextMatrix(row, 0).toInt();
    {
        ProgramDb cn = OpenProgramDb();
        if (!cn)
            return;
        const auto customers = AppointmentLists::SaleLineCustomers(*cn, sale.sharedAppID);
        cn->Close();
        // A sale whose lines cannot be read opens no editor.
        if (!customers)
            return;
        sale.customerIDs = *customers; // the CustomerID of every line of the sale
    }
    sale.resources = std::make_shared<ClsResourseS>(m_resources);
    sale.resourceIDs = m_resourceIDs; // every resource, in display order
    sale.walkInSale = Grid->TextMatrix(row, kTypeCol) != QLatin1String("Appointment");
    sale.date = Grid->TextMatrix(row, kDateCol);
    // Modally over the list and unloaded afterwards; not shown when it could not be filled for the
    // sale.
    QPointer<Form> editor = OpenScheduleWindow(QStringLiteral("frmSalesEdit"), sale);
    if (editor) {
        editor->ShowModal(this);
        if (editor)
            editor->Unload();
    }
    ShowSales(SelectedResourceID());
}

void frmSales::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    SaveGridColWidths(*Grid, QStringLiteral("Sales"));
}
