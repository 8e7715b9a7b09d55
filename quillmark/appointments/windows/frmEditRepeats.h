#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "quillmark/core/AppRepeats.h"

#include <QList>

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// Edits a stored repeat series (tblAppRepeats): pick a customer's series, change its dates with a
// period and two dates ("Automatic") or on the month calendar ("Manual"), tick the ones to keep,
// and "OK Save" stores the ticked dates (no tick: the series' row goes) and removes the series'
// appointments dated after today. Dates before today cannot be unticked or ticked. A stand-alone
// window: nothing in the program opens it.
class frmEditRepeats : public PredeclaredForm<frmEditRepeats>
{
    Q_OBJECT

public:
    frmEditRepeats();

    QComboBox *cmbCustomer;
    QGroupBox *fraAuto;
    QGroupBox *fraManual;
    ControlArray<QRadioButton> Opt{QStringLiteral("Opt")}; // 0 Manual, 1 Automatic
    QListWidget *lstPeriod;
    ControlArray<QDateEdit> DT{QStringLiteral("DT")}; // 0 start, 1 end
    ControlArray<QLabel> lblDT{QStringLiteral("lblDT")};
    QCalendarWidget *MonthView1;
    QListWidget *lstRepeats;
    QPushButton *cmdOK;
    QPushButton *cmdReset;

    void cmbCustomer_Change();
    void Opt_Click(int Index);
    void lstRepeats_ItemCheck(int Index);
    void MonthView1_DateClick(const QDate &DateClicked);
    void AutoRepeat();
    void cmdOK_Click();
    void cmdReset_Click();

    // The series of the list entries, in the order of cmbCustomer.
    const QList<AppRepeats::Series> &SeriesList() const { return m_series; }

protected:
    void Form_Load() override;

private:
    void AddEntry(const QString &text, bool ticked);
    void EnableMode(int mode);

    QList<AppRepeats::Series> m_series;
    int m_mode = 1;
    bool m_filling = false;
};
