#pragma once

#include "platform/forms/Form.h"

#include <QDate>
#include <QList>

class FlexGrid;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

// "Re Assign": moves the appointments one resource has on one day to other resources, row by row.
// The grid lists the chosen resource's appointments of the chosen day; a drop-down laid over a
// Resource cell picks where the row goes. "OK Save" warns when the new resource already has an
// appointment overlapping the moved one (Yes moves it anyway, No leaves that row), moves each
// row's resource and sale lines in one transaction, redraws the schedule and, when a row was
// moved, starts again on the main calendar's day. A view-only user cannot save. The main window
// unloads the dialog when its modal show returns.
class frmSickDay : public PredeclaredForm<frmSickDay>
{
    Q_OBJECT

public:
    frmSickDay();

    QGroupBox *fraFrom;
    QComboBox *cmbResource;
    QLabel *lblOn;
    QDateEdit *DT;
    QGroupBox *fraTo;
    FlexGrid *Grid;
    QComboBox *cmbAssignTo;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    // Prepares the dialog for a resource on the main window's calendar day.
    void MyFormInitialise(int ResourceID);
    // Fills both resource lists with the resources offered on the day in DT.
    void LoadResources();
    // Fills the grid with the resource's appointments of the day in DT.
    void ShowApps(int ResourceID);
    void ShowCellEditor();
    void HideCellEditor(bool Cancel);

    void cmbResource_Click();
    void DT_Change();
    void Grid_Click();
    void cmbAssignTo_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The resource ids of the list entries, and per grid data row (from row 1) the appointment
    // and the resource it is to go to.
    const QList<int> &ResourceIDs() const { return m_resourceIDs; }
    const QList<qint64> &RowAppIDs() const { return m_appIDs; }
    const QList<int> &RowTargets() const { return m_targets; }

protected:
    void Form_Load() override;

private:
    QDate ChosenDay() const;
    bool SaveRows();

    int m_openedWith = 0;
    QList<int> m_resourceIDs;
    QList<qint64> m_appIDs;
    QList<int> m_targets;
    int m_editRow = 0;
    int m_editCol = 0;
};
