#pragma once

#include "platform/forms/Form.h"

#include <QDate>
#include <QList>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;

// "Report": picks one of the five reports, a day or a period and, for two of them, a resource.
// Print runs the report's rows and opens its preview (modeless, the window stays usable); the four
// export buttons hand the same rows as a list text to the text, Word, Excel and web-page exports.
class frmReport : public PredeclaredForm<frmReport>
{
    Q_OBJECT

public:
    frmReport();

    QListWidget *lst;
    QComboBox *cmbResource;
    QList<QLabel *> Label1; // 0 "From", 1 "To" or "Day"
    QDateEdit *DT;          // From
    QDateEdit *DT1;         // To, or the Day of the appointment sheet
    QPushButton *cmd;
    QPushButton *cmdTxt;
    QPushButton *cmdExportToWord;
    QPushButton *cmdExcel;
    QPushButton *cmdHTML;

    // The day the appointment sheet was printed for (for the other reports the From day), as text.
    QString RptDate;
    long RptResourceID = 0;

    void lst_Click();
    void cmbResource_KeyPress(int &KeyAscii);
    void cmd_Click();
    void cmdTxt_Click();
    void cmdExportToWord_Click();
    void cmdExcel_Click();
    void cmdHTML_Click();

    // The rows of the chosen report for the current day, period and resource as a list text.
    QString GetData();

    // The report entries of lst, in order.
    enum Report { AppointmentSheet = 0, TopCustomers, AllSales, IndividualSales, TopGoodsServices };

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int ChosenReport() const;
    // The resource id list entry of the selected resource (the first when none is selected).
    long SelectedResourceID();
    // Shows "Please select a report to export." and gives false when no report is chosen.
    bool ReportChosen();

    QStringList m_resourceIDs;
};
