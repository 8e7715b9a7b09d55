#include "quillmark/sales/windows/frmResourceSummary.h"

#include "platform/db/Connection.h"
#include "platform/grid/HierGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/reportview/ReportPreview.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/sales/DESummary.h"
#include "quillmark/sales/DRSummary.h"
#include "quillmark/sales/TillReconciliation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr std::uint32_t Red = 0x000000FF;
constexpr std::uint32_t Green = 0x0000FF00;
constexpr std::uint32_t Yellow = 0x0000FFFF;

// A value of the rows as the grid shows it: in its general form, CustPaid as True or False.
QString GridText(const QString &field, const QVariant &value)
{
    if (field.compare(QLatin1String("CustPaid"), Qt::CaseInsensitive) == 0)
        return Format(value.toLongLong() != 0);
    return ReportValueText(value, QString());
}

// A sum box's text: "###,###,###.##", and "00" after a text that ends in the separator.
QString SumText(const QString &text)
{
    return text.endsWith(QLatin1Char('.')) ? text + QStringLiteral("00") : text;
}

} // namespace

frmResourceSummary::frmResourceSummary()
{
    setObjectName(QStringLiteral("frmResourceSummary"));
    setCaption(QStringLiteral("Summary"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    HGrid = PlaceControl(new HierGrid(this), QStringLiteral("HGrid"), 120, 120, 11775, 4695);
    Frame1 = PlaceControl(new QGroupBox(this), QStringLiteral("Frame1"), 120, 4920, 7935, 975);
    const char *captions[] = {"Cash", "Cheque", "Card", "Total"};
    QLineEdit **boxes[] = {&txtCash, &txtCheque, &txtCard, &txtTotal};
    const char *names[] = {"txtCash", "txtCheque", "txtCard", "txtTotal"};
    for (int i = 0; i < 4; ++i) {
        lblSums << PlaceControl(new QLabel(QString::fromLatin1(captions[i]), Frame1),
                                ControlArrayName(QStringLiteral("lblSums"), i), 120 + i * 1950, 180, 1815, 255);
        *boxes[i] = PlaceControl(new QLineEdit(Frame1), QString::fromLatin1(names[i]), 120 + i * 1950, 480, 1815, 315);
    }
    cmdPrint =
        PlaceControl(new QPushButton(QStringLiteral("Print"), this), QStringLiteral("cmdPrint"), 8400, 5160, 1695, 495);
    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 10200, 5160, 1695, 495);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    setWidth(12015);
    setHeight(6015);
}

QDate frmResourceSummary::Day() const
{
    QDate day;
    tryStep([&] { day = CDate(SummaryDate).date(); });
    return day;
}

void frmResourceSummary::Form_Load()
{
    if (!tryStep([&] { SetSkin(*this); })) {
        MsgBox(QStringLiteral("Problem in till Reconciliation Form_Load, ln: 10"), vbOKOnly);
        return;
    }
    if (!BindSales())
        return;
    if (!MarkSales())
        return;
    HGrid->ExpandAll();
    HGrid->setTextMatrix(0, colRealDate, QStringLiteral("Date"));
    HGrid->setTextMatrix(0, colCustPaid, QStringLiteral("Collected"));
    tryStep([&] {
        setCaption(QStringLiteral("Till Reconciliation for ") + ResourceName + QStringLiteral(" - ")
                   + ClsBusLogic().FullDateName(CDate(SummaryDate), false));
    });
    TallyCosts();
}

bool frmResourceSummary::BindSales()
{
    DESummary &env = DESummary::instance();
    env.Unload();
    const ShapedRecordset *sales = env.RunShaped(QStringLiteral("TillRecon"), {ResourceID, Day()});
    if (!sales)
        return false;
    const Recordset &parent = sales->Parent();
    QList<HierGrid::Record> records;
    for (int n = 0; n < parent.RecordCount(); ++n) {
        HierGrid::Record record;
        for (int f = 0; f < parent.FieldCount(); ++f)
            record.fields << GridText(parent.FieldName(f), parent.rows().at(n).at(f));
        const Recordset &lines = sales->Children(n);
        for (const QVariantList &line : lines.rows()) {
            QStringList cells;
            for (int f = 0; f < lines.FieldCount(); ++f)
                cells << GridText(lines.FieldName(f), line.at(f));
            record.children << cells;
        }
        records << record;
    }
    // Without sales the child set's names are those of the command's lines.
    const QStringList lineFields =
        parent.RecordCount() > 0
            ? sales->Children(0).FieldNames()
            : QStringList{QStringLiteral("FirstName"), QStringLiteral("LastName"), QStringLiteral("GSTitle"),
                          QStringLiteral("Price"),     QStringLiteral("ID1"),      QStringLiteral("ID2")};
    HGrid->Bind(parent.FieldNames(), lineFields, records);
    HGrid->CollapseAll();
    const int widths[] = {250, 0, 0, 750, 750, 750};
    for (int c = 0; c < 6; ++c)
        HGrid->setColWidth(c, widths[c]);
    return true;
}

bool frmResourceSummary::MarkSales()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return false;
    const auto sums = TillReconciliation::ResourceLineSums(*cn, ResourceID, Day());
    cn->Close();
    // Rows that cannot be summed stay unmarked; the window still opens with its sums.
    for (int n = 0; sums && n < HGrid->RecordCount(); ++n) {
        const int row = HGrid->RowOfRecord(n);
        const qint64 sale = HGrid->TextMatrix(row, colSharedAppID).toLongLong();
        if (!sums->contains(sale)) {
            HGrid->setTextMatrix(row, colCash, QStringLiteral("0"));
        } else {
            bool ok = false;
            const Currency total = Currency::fromText(HGrid->TextMatrix(row, colTotal), &ok);
            if (sums->value(sale) != total) {
                for (int c : {colCash, colCheque, colCard}) {
                    HGrid->setTextMatrix(row, c, QStringLiteral("Shared"));
                    HGrid->setCellBackColor(row, c, Yellow);
                }
                HGrid->setCellBackColor(row, colTotal, Green);
            }
        }
        if (HGrid->TextMatrix(row, colCustPaid) != Format(true))
            HGrid->setCellBackColor(row, colCustPaid, Red);
    }
    return true;
}

void frmResourceSummary::TallyCosts()
{
    // A sale's own cells stand in its first row only, so every sale adds once.
    Currency sums[4];
    for (int row = 1; row < HGrid->Rows(); ++row)
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            const QString text = HGrid->TextMatrix(row, colCash + i);
            const Currency amount = text.isEmpty() ? Currency() : Currency::fromText(text, &ok);
            if (ok)
                sums[i] += amount;
        }
    const QString pattern = QStringLiteral("###,###,###.##");
    txtCash->setText(SumText(Format(sums[0], pattern)));
    txtCheque->setText(SumText(Format(sums[1], pattern)));
    txtCard->setText(SumText(Format(sums[2], pattern)));
    txtTotal->setText(SumText(CurrencySymbol() + QLatin1Char(' ') + sums[3].toString()));
}

void frmResourceSummary::cmdOK_Click()
{
    Unload();
}

void frmResourceSummary::cmdPrint_Click()
{
    Hide();
    tryStep([&] {
        DESummary &env = DESummary::instance();
        if (!env.Run(QStringLiteral("Sales1"), {ResourceID, Day()}))
            return;
        auto report = std::make_shared<DRSummary>();
        report->ResourceName = ResourceName;
        report->TotalText = txtTotal->text();
        report->SetDataSource(&env, QStringLiteral("Sales1"));
        report->Create();
        ReportPreview::Show(report);
    });
    Unload();
}
