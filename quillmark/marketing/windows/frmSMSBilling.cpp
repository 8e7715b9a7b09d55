#include "quillmark/marketing/windows/frmSMSBilling.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/windows/GridColumnWidths.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/marketing/SmsSummary.h"

#include "platform/db/Connection.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Twips.h"
#include "platform/grid/FlexGrid.h"
#include "platform/vb/Vb.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace {

const QString cGridName = QStringLiteral("SMSBilling");
const QString cShownDate = QStringLiteral("dd/mmm/yy");

} // namespace

frmSMSBilling::frmSMSBilling()
{
    setObjectName(QStringLiteral("frmSMSBilling"));
    setCaption(QStringLiteral("SMS Summary"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    lblFrom = PlaceControl(new QLabel(QStringLiteral("From"), this), QStringLiteral("lblFrom"), 120, 120, 1800, 255);
    lblTo = PlaceControl(new QLabel(QStringLiteral("To"), this), QStringLiteral("lblTo"), 2040, 120, 1800, 255);
    const char *tips[] = {"Select a date to search From.", "Select a date to search To."};
    for (int i = 0; i < 2; ++i) {
        auto *picker = PlaceControl(new DatePicker(this), QString(), 120 + i * 1920, 375, 1800, 315);
        picker->setCalendarPopup(true);
        picker->setToolTip(QString::fromLatin1(tips[i]));
        DT.add(i, picker);
    }
    cmdSearch = PlaceControl(new QPushButton(QStringLiteral("Look Up"), this), QStringLiteral("cmdSearch"), 3960, 345,
                             1320, 375);
    cmdSearch->setToolTip(QStringLiteral("Press Enter to click me"));
    cmdSearch->setDefault(true);
    setDefaultButton(cmdSearch);

    Grid = PlaceControl(new FlexGrid(this), QStringLiteral("Grid"), 120, 840, 7560, 3600);
    Grid->setCols(4);
    Grid->setFixedCols(0);
    Grid->setRows(1);
    Grid->setFixedRows(1);
    const QStringList headers = {QStringLiteral("Date"), QStringLiteral("SMS Total Sent"),
                                 QStringLiteral("SMS Total Replies"), QStringLiteral("SMS Total Delivery Reports")};
    for (int c = 0; c < 4; ++c) {
        Grid->setTextMatrix(0, c, headers.at(c));
        Grid->setColWidth(c, c == 0 ? 1500 : 1900);
    }

    auto caption = [this](const char *text, const char *name, int top) {
        return PlaceControl(new QLabel(QString::fromLatin1(text), this), QString::fromLatin1(name), 3960, top, 2160,
                            255);
    };
    auto value = [this](const char *name, int top) {
        auto *l = PlaceControl(new QLabel(QStringLiteral("0"), this), QString::fromLatin1(name), 6180, top, 1500, 255);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lblTotalSMSCaption = caption("Total SMS's:", "lblTotalSMSCaption", 4560);
    lblTotalSMS = value("lblTotalSMS", 4560);
    lblTotalRepliesCaption = caption("Total SMS Replies:", "lblTotalRepliesCaption", 4860);
    lblTotalReplies = value("lblTotalReplies", 4860);
    lblTotalReportsCaption = caption("Total Delivery Reports:", "lblTotalReportsCaption", 5160);
    lblTotalReports = value("lblTotalReports", 5160);
    lblTotalCreditsCaption = caption("Total Credits:", "lblTotalCreditsCaption", 5460);
    lblTotalCredits = value("lblTotalCredits", 5460);
    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 120, 5400, 1320, 375);

    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    setWidth(7920);
    setHeight(6240);
}

void frmSMSBilling::Form_Load()
{
    SetSkin(*this);
    const QDate today = Date().date();
    DT(1)->setDate(today.addDays(2));
    DT(0)->setDate(today.addMonths(-1).addDays(1));
    cmdSearch_Click();
    LoadGridColWidths(*Grid, cGridName);
}

void frmSMSBilling::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    SaveGridColWidths(*Grid, cGridName);
}

void frmSMSBilling::cmdSearch_Click()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const QDate from = DT(0)->date();
    const QDate to = DT(1)->date();
    const auto sent = SmsSummary::SentPerSendTime(*cn, from, to);
    const auto reports = sent ? SmsSummary::DeliveryReportsPerSendTime(*cn, from, to) : std::nullopt;
    cn->Close();

    Grid->setRows(1);
    m_sendTimes.clear();
    if (sent) {
        for (const SmsSummary::Sent &row : *sent) {
            Grid->AddItem(ToSqlDateText(row.DateSent, cShownDate) + QLatin1Char('\t') + QString::number(row.SMSTotal)
                          + QLatin1Char('\t') + QString::number(row.SMSReplies) + QStringLiteral("\t0"));
            m_sendTimes << row.DateSent;
        }
    }
    // Each send time's delivery-report count goes to the row of that very send time (two sends on
    // one day are two rows with the same date text).
    if (reports) {
        for (const SmsSummary::Reports &r : *reports) {
            const qsizetype row = m_sendTimes.indexOf(r.DateSent);
            if (row >= 0)
                Grid->setTextMatrix(int(row) + 1, 3, QString::number(r.DeliveryReportCount));
        }
    }
    ShowTotals();
}

void frmSMSBilling::ShowTotals()
{
    qint32 sums[3] = {0, 0, 0};
    for (int r = 1; r < Grid->Rows(); ++r) {
        for (int c = 1; c <= 3; ++c) {
            try {
                sums[c - 1] += CInt(Grid->TextMatrix(r, c));
            } catch (const VbError &) {
                // a cell that is no 16-bit number is left out of the sum
            }
        }
    }
    lblTotalSMS->setText(CStr(int(sums[0])));
    lblTotalReplies->setText(CStr(int(sums[1])));
    lblTotalReports->setText(CStr(int(sums[2])));
    lblTotalCredits->setText(CStr(double(sums[2]) / 2 + double(sums[0])));
}

void frmSMSBilling::cmdOK_Click()
{
    Unload();
}
