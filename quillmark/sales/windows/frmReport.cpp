#include "quillmark/sales/windows/frmReport.h"

#include "platform/db/Connection.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Twips.h"
#include "platform/interaction/MsgBox.h"
#include "platform/reportview/ReportPreview.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Conversion.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Resources.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/sales/DataEnvironment1.h"
#include "quillmark/sales/SalesReports.h"
#include "quillmark/sales/windows/DataReport1.h"
#include "quillmark/sales/windows/DataReport2.h"
#include "quillmark/sales/windows/DataReport3.h"
#include "quillmark/sales/windows/DataReport6.h"
#include "quillmark/sales/windows/DataReport7.h"
#include "quillmark/schedule/ScheduleView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

const char *const reportNames[] = {"Appointment Sheet", "Top Customers", "All Sales", "Individual Sales",
                                   "Top Goods/Services"};

void ShowReport(std::shared_ptr<DataReport> report)
{
    ReportPreview::Show(std::move(report));
}

} // namespace

frmReport::frmReport()
{
    setObjectName(QStringLiteral("frmReport"));
    setCaption(QStringLiteral("Report"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    lst = PlaceControl(new QListWidget(this), QStringLiteral("lst"), 120, 120, 2055, 1815);
    for (const char *name : reportNames)
        lst->addItem(QString::fromLatin1(name));
    cmbResource = PlaceControl(new QComboBox(this), QStringLiteral("cmbResource"), 2280, 120, 1815, 315);
    cmbResource->installEventFilter(this);
    Label1 << PlaceControl(new QLabel(QStringLiteral("From"), this), ControlArrayName(QStringLiteral("Label1"), 0),
                           2280, 600, 1815, 240);
    DT = PlaceControl(new DatePicker(this), QStringLiteral("DT"), 2280, 840, 1815, 375);
    Label1 << PlaceControl(new QLabel(QStringLiteral("To"), this), ControlArrayName(QStringLiteral("Label1"), 1), 2280,
                           1320, 1815, 240);
    DT1 = PlaceControl(new DatePicker(this), QStringLiteral("DT1"), 2280, 1560, 1815, 375);
    DT->setCalendarPopup(true);
    DT1->setCalendarPopup(true);
    const auto button = [this](const char *caption, const char *name, int top) {
        return PlaceControl(new QPushButton(QString::fromLatin1(caption), this), QString::fromLatin1(name), 120, top,
                            3975, 495);
    };
    cmd = button("Print", "cmd", 2040);
    cmdTxt = button("Export To Text File", "cmdTxt", 2640);
    cmdExportToWord = button("Export To MS Word", "cmdExportToWord", 3240);
    cmdExcel = button("Export To MS Excel", "cmdExcel", 3840);
    cmdHTML = button("Export To WebPage", "cmdHTML", 4440);

    connect(lst, &QListWidget::currentRowChanged, this, [this] { lst_Click(); });
    connect(cmd, &QPushButton::clicked, this, [this] { cmd_Click(); });
    connect(cmdTxt, &QPushButton::clicked, this, [this] { cmdTxt_Click(); });
    connect(cmdExportToWord, &QPushButton::clicked, this, [this] { cmdExportToWord_Click(); });
    connect(cmdExcel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
    connect(cmdHTML, &QPushButton::clicked, this, [this] { cmdHTML_Click(); });

    setWidth(4200);
    setHeight(5025);
}

void frmReport::Form_Load()
{
    SetSkin(*this);
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    cmbResource->clear();
    m_resourceIDs.clear();
    if (const auto resources = Resources::Active(*cn)) {
        for (const Resources::Record &r : *resources) {
            cmbResource->addItem(r.DisplayName);
            m_resourceIDs << QString::number(r.ID);
        }
    }
    if (cmbResource->count() > 0)
        cmbResource->setCurrentIndex(0);
    cn->Close();

    QDate day = Date().date();
    if (const ScheduleView *schedule = Schedule())
        day = schedule->ShownDay();
    DT1->setDate(day);
    // A day the earlier month lacks becomes its last day: 31 May gives the end of February.
    DT->setDate(day.addMonths(-3));
}

bool frmReport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbResource && event->type() == QEvent::KeyPress) {
        // Only typed characters reach KeyPress: Tab still moves on to the next control and the
        // arrow keys still step through the list.
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (!text.isEmpty() && text != QLatin1String("\t")) {
            int KeyAscii = text.at(0).unicode();
            cmbResource_KeyPress(KeyAscii);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmReport::lst_Click()
{
    Label1[0]->setVisible(true);
    DT->setVisible(true);
    Label1[1]->setText(QStringLiteral("To"));
    cmbResource->setVisible(false);
    switch (lst->currentRow()) {
    case AppointmentSheet:
        Label1[0]->setVisible(false);
        DT->setVisible(false);
        Label1[1]->setText(QStringLiteral("Day"));
        Label1[1]->setVisible(true);
        DT1->setVisible(true);
        cmbResource->setVisible(true);
        break;
    case IndividualSales: cmbResource->setVisible(true); break;
    default: break;
    }
}

void frmReport::cmbResource_KeyPress(int &KeyAscii)
{
    // Typing is no way to choose a resource: any key selects the first one.
    KeyAscii = 0;
    if (cmbResource->count() > 0)
        cmbResource->setCurrentIndex(0);
}

int frmReport::ChosenReport() const
{
    return lst->currentRow();
}

long frmReport::SelectedResourceID()
{
    int index = cmbResource->currentIndex();
    if (index < 0 && cmbResource->count() > 0) {
        cmbResource->setCurrentIndex(0);
        index = 0;
    }
    return index < 0 ? 0 : m_resourceIDs.value(index).toLong();
}

bool frmReport::ReportChosen()
{
    if (ChosenReport() >= 0)
        return true;
    MsgBox(QStringLiteral("Please select a report to export."), vbInformation);
    return false;
}

void frmReport::cmd_Click()
{
    RptResourceID = SelectedResourceID();
    RptDate = CStr(VbDate::fromDate(DT->date()));
    if (!ReportChosen())
        return;
    DataEnvironment1 &de = DataEnvironment1::instance();
    de.Unload();
    const QDate from = DT->date();
    const QDate to = DT1->date();
    switch (ChosenReport()) {
    case AppointmentSheet:
        RptDate = CStr(VbDate::fromDate(to));
        if (de.Run(QStringLiteral("AppointmentSheet"), {to, qlonglong(RptResourceID)}))
            ShowReport(std::make_shared<DataReport1>());
        break;
    case TopCustomers:
        if (de.Run(QStringLiteral("TopCustomers"), {from, to}))
            ShowReport(std::make_shared<DataReport2>());
        break;
    case AllSales:
        if (de.Run(QStringLiteral("Sales"), {from, to}))
            ShowReport(std::make_shared<DataReport3>());
        break;
    case IndividualSales:
        if (de.Run(QStringLiteral("SalesInd"), {from, to, qlonglong(RptResourceID)}))
            ShowReport(std::make_shared<DataReport6>());
        break;
    case TopGoodsServices: {
        ProgramDb cn = OpenProgramDb();
        if (!cn)
            return;
        std::shared_ptr<Recordset> rows =
            SalesReports::TopGoodsServices(*cn, from, to, SalesReports::TopGoodsRows::PerItem);
        cn->Close();
        if (!rows)
            return;
        auto report = std::make_shared<DataReport7>();
        report->SetRows(rows);
        ShowReport(report);
        break;
    }
    default: break;
    }
}

QString frmReport::GetData()
{
    RptResourceID = SelectedResourceID();
    DataEnvironment1 &de = DataEnvironment1::instance();
    de.Unload();
    const QDate from = DT->date();
    const QDate to = DT1->date();
    Recordset *rows = nullptr;
    std::unique_ptr<Recordset> topGoods;
    switch (ChosenReport()) {
    case AppointmentSheet: rows = de.Run(QStringLiteral("AppointmentSheet"), {to, qlonglong(RptResourceID)}); break;
    case TopCustomers: rows = de.Run(QStringLiteral("TopCustomers"), {from, to}); break;
    case AllSales: rows = de.Run(QStringLiteral("Sales"), {from, to}); break;
    case IndividualSales: rows = de.Run(QStringLiteral("SalesInd"), {from, to, qlonglong(RptResourceID)}); break;
    case TopGoodsServices: {
        ProgramDb cn = OpenProgramDb();
        if (!cn)
            return QString();
        topGoods = SalesReports::TopGoodsServices(*cn, from, to, SalesReports::TopGoodsRows::PerItemAndDay);
        cn->Close();
        rows = topGoods.get();
        break;
    }
    default: break;
    }
    const QString text = rows ? SalesReports::ExportText(*rows) : QString();
    de.Unload();
    if (ChosenReport() == TopCustomers)
        ReportPreview::CloseReport(QStringLiteral("DataReport2"));
    return text;
}

void frmReport::cmdTxt_Click()
{
    if (ReportChosen())
        ClsBusLogic().ExportToText(GetData());
}

void frmReport::cmdExportToWord_Click()
{
    if (ReportChosen())
        ClsBusLogic().ExportToWord(GetData());
}

void frmReport::cmdExcel_Click()
{
    if (ReportChosen())
        ClsBusLogic().ExportToExcel(GetData());
}

void frmReport::cmdHTML_Click()
{
    if (ReportChosen())
        ClsBusLogic().ExportToHTML(GetData());
}
