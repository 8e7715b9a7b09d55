#pragma once

#include "platform/forms/Form.h"

class FlexGrid;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Find Appointment": the appointments from a date on, narrowed by resource and by the beginnings
// of the customer's names, followed by the walk-in sales from that date (of the resource only).
// A double click shows the row's appointment on the schedule (day view) and opens it in the
// editor; a sale, or an appointment the schedule does not show, is opened in the editor
// directly. The window closes itself.
class frmApps : public PredeclaredForm<frmApps>
{
    Q_OBJECT

public:
    frmApps();

    // --- controls ---
    QGroupBox *fraSearch;
    QComboBox *cmbRes;
    QLineEdit *txtFirstName;
    QLineEdit *txtSurname;
    QDateEdit *DT;
    QPushButton *cmdSearch;
    QPushButton *cmdReset;
    FlexGrid *Grid;

    // --- handlers ---
    void cmdSearch_Click();
    void cmdReset_Click();
    void Grid_DblClick();

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    void Search();
    void LocateCurrentRow();
    void OpenDirectly(int row);
};
