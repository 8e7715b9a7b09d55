#include "quillmark/sales/windows/frmResourceSummary.h"

#include "platform/db/Connection.h"
#include "platform/grid/HierGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/core/windows/WindowSkin.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/sales/TillReconciliation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr std::uint32_t Red = 0x000000FF;
constexpr std::uint32_t Green = 0x0000FF00;
constexpr std::uint32_t Yellow = 0x0000FFFF;

// A money value of a row as the grid shows it: its shortest form, "" for none.
QString MoneyText(const QVariant &value)
{
    return value.isNull() ? QString() : Currency::fromDouble(value.toDouble()).toString();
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
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn) || cn.ConnectionString().isEmpty())
        return false;
    const auto sales = TillReconciliation::SalesOf(cn, ResourceID, Day());
    cn.Close();
    if (!sales)
        return false;
    QList<HierGrid::Record> records;
    for (const TillReconciliation::Sale &sale : *sales) {
        HierGrid::Record record;
        record.fields = {QString::number(sale.SharedAppID),
                         QString::number(sale.ResourceID),
                         MoneyText(sale.Cash),
                         MoneyText(sale.Cheque),
                         MoneyText(sale.Card),
                         MoneyText(sale.Total),
                         Format(sale.CustPaid),
                         Format(VbDate::fromDate(sale.RealDate), QStringLiteral("Short Date"))};
        for (const TillReconciliation::Line &line : sale.Lines)
            record.children << QStringList{
                line.FirstName,           line.LastName, line.GSTitle, MoneyText(line.Price), QString::number(line.ID1),
                QString::number(line.ID2)};
        records << record;
    }
    HGrid->Bind({QStringLiteral("SharedAppID"), QStringLiteral("ResourceID"), QStringLiteral("Cash"),
                 QStringLiteral("Cheque"), QStringLiteral("Card"), QStringLiteral("Total"), QStringLiteral("CustPaid"),
                 QStringLiteral("RealDate")},
                {QStringLiteral("FirstName"), QStringLiteral("LastName"), QStringLiteral("GSTitle"),
                 QStringLiteral("Price"), QStringLiteral("ID1"), QStringLiteral("ID2")},
                records);
    HGrid->CollapseAll();
    const int widths[] = {250, 0, 0, 750, 750, 750};
    for (int c = 0; c < 6; ++c)
        HGrid->setColWidth(c, widths[c]);
    return true;
}

bool frmResourceSummary::MarkSales()
{
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn) || cn.ConnectionString().isEmpty())
        return false;
    const auto sums = TillReconciliation::ResourceLineSums(cn, ResourceID, Day());
    cn.Close();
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
    Unload();
}
