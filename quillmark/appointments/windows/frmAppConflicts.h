#pragma once

#include "platform/forms/Form.h"

class FlexGrid;
class QGroupBox;
class QLabel;
class QPushButton;

// "Overlapping Appointments": every pair of appointments booked for one resource on one day with
// the same start and finish, the first of a pair yellow, its partner red. Shown modeless; it
// scans again whenever it becomes active after another of the program's windows (not after its
// own message boxes). A click selects the row's box on the schedule, a double click opens it.
class frmAppConflicts : public PredeclaredForm<frmAppConflicts>
{
    Q_OBJECT

public:
    frmAppConflicts();
    ~frmAppConflicts() override;

    // --- controls ---
    QGroupBox *Frame1;
    FlexGrid *Grid;
    QPushButton *cmdOk;
    QLabel *lblTip;

    // Scans the database and fills the list.
    void ShowConflictingAppointments();

    // --- handlers ---
    void Grid_Click();
    void Grid_DblClick();
    void cmdOk_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &Cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LocateCurrentRow(bool open);

    bool m_scanning = false;
    // Another window of the program became active since the last scan.
    bool m_leftForProgramWindow = false;
};
