#pragma once

#include "platform/forms/ControlArray.h"
#include "quillmark/components/RecordEditor.h"

#include <QVariantMap>

#include <array>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFocusEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Resource Details": shows, adds and changes one resource (tblEmployees) with its working week
// (tblTimeTable) and its time off, and activates or deactivates it; resources are never deleted.
// After every change the main window reloads its resources and redraws.
//
// The week is edited on the grid: a click on a cell floats that day's check box or time list over
// it. A time is taken when it is picked, on Enter or when the list loses the focus; a start that is
// not before the day's finish is refused. The saved week is always read from the 21 editors.
class frmEmployee : public PredeclaredForm<frmEmployee, RecordEditor>
{
    Q_OBJECT

public:
    frmEmployee();

    QLabel *lblSelected;
    QLineEdit *txtEmployeeName;
    QGroupBox *fraName;
    QGroupBox *fraAddress;
    QGroupBox *fraContact;
    QGroupBox *fraDetails;
    // The detail boxes; each one's "Tag" property names its tblEmployees column.
    ControlArray<QLineEdit> txtEmployDet{QStringLiteral("txtEmployDet")};
    ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    QComboBox *cmbSalut;
    QDateEdit *DTDOB;
    QCheckBox *chkHoliday;
    ControlArray<QDateEdit> DTHoliday{QStringLiteral("DTHoliday")}; // 0 Leave, 1 Return
    QGroupBox *FraWorkTimes;
    FlexGrid *Grid;
    ControlArray<QCheckBox> chkDay{QStringLiteral("chkDay")}; // 0 Monday ... 6 Sunday
    ControlArray<QComboBox> cmbWorkStart{QStringLiteral("cmbWorkStart")};
    ControlArray<QComboBox> cmbWorkEnd{QStringLiteral("cmbWorkEnd")};
    QGroupBox *fraAttach;
    QListWidget *lstAttach;
    QPushButton *cmdAttachLink;
    QPushButton *cmdFindAttach;
    QPushButton *cmdDeleteAttach;

    // The shown resource, 0 for none; callers set it before showing the window, the resource
    // search writes its pick here. Kept while a new record is being added.
    static inline int glngNewEmployeeID = 0;

    void Form_Load() override;
    void ShowEmployee(int lngID);

    // The weekly grid.
    void ShowTimesOnGrid();
    void ShowCellEditor();
    void FitCmbWeekDayInGrid(QComboBox &combo);
    void FitChkWeekDayInGrid(QCheckBox &check);
    void HideCellEditor(bool &Cancel);
    void Grid_Click();
    void chkHoliday_Click();
    // The grid row and column of the cell last opened for editing (0, 0 before the first).
    int EditorRow() const { return m_editRow; }
    int EditorCol() const { return m_editCol; }

    // Find: the resource search.
    void FindResource();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The hooks of the editor, in the order of the window's steps.
    void ShowRecord() override { ShowEmployee(glngNewEmployeeID); }
    void ClearFields() override;
    void EnableFields(bool on) override;
    bool ValidateFields() override;
    void SearchRecords() override;
    // A new resource starts without time off, on 1 January 1980 and with the default week.
    void NewRecordStarted() override;
    // A resource needs a display name, asked for before the connection is made.
    bool ReadyToSave() override;
    QVariantMap CollectFields(bool adding) override;
    // The row with its week.
    std::optional<int> InsertRecord(Connection &cn, const QVariantMap &columns) override;
    bool UpdateRecord(Connection &cn, const QVariantMap &columns) override;
    // The main window reloads its resources and redraws.
    void RecordSaved() override;
    void ToggleRecordActive(Connection &cn) override;

private:
    void ClearBoxes();
    void SetDefaultWeek();
    void EnableHolidayPickers();
    void NamesChanged();
    void BuildWeekGrid();
    // Sets the 21 editors from a week row (positions of the stored times; a value that cannot be
    // read is passed over).
    void ShowWeek(const QVariantMap &week);
    // The week of the 21 editors as tblTimeTable stores it.
    QVariantMap WeekToStore() const;
    // A floating editor losing the focus takes its value; true when watched is one.
    bool WeekEditorLostFocus(QObject *watched, QFocusEvent *event);
    // Takes the value of a floating time list into its cell, or refuses it; see the class comment.
    void CommitTime(int row, int day);
    // The time of day in seconds of a list's selected entry; -1 for none.
    int ListSeconds(const QComboBox &combo) const;

    int m_editRow = 0;
    int m_editCol = 0;
    bool m_committing = false;
    // The list positions last shown on the grid, to go back to when a typed or picked time is refused.
    std::array<int, 7> m_shownStart{};
    std::array<int, 7> m_shownEnd{};
};
