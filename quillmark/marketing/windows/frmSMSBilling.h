#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <QDateTime>
#include <QList>

class FlexGrid;
class QDateEdit;
class QLabel;
class QPushButton;

// "SMS Summary": for the SMS batches sent in a date range, one row per distinct send time with
// the messages sent, the replies received and the delivery reports requested, their totals and
// the credits they cost (one per message, half a credit per delivery report).
class frmSMSBilling : public PredeclaredForm<frmSMSBilling>
{
    Q_OBJECT

public:
    frmSMSBilling();

    QLabel *lblFrom;
    QLabel *lblTo;
    ControlArray<QDateEdit> DT{QStringLiteral("DT")}; // 0 From, 1 To
    QPushButton *cmdSearch;                           // the default button
    FlexGrid *Grid;
    QLabel *lblTotalSMSCaption;
    QLabel *lblTotalSMS;
    QLabel *lblTotalRepliesCaption;
    QLabel *lblTotalReplies;
    QLabel *lblTotalReportsCaption;
    QLabel *lblTotalReports;
    QLabel *lblTotalCreditsCaption;
    QLabel *lblTotalCredits;
    QPushButton *cmdOK;

    void cmdSearch_Click();
    void cmdOK_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    void ShowTotals();

    QList<QDateTime> m_sendTimes; // the full send time of each data row of the grid
};
