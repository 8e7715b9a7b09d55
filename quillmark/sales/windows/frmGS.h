#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class RecordEditorToolbar;

// "Goods and Services": shows one item of the catalogue (tblGS) at a time, adds and changes items
// and activates or deactivates them; items are never deleted. Opened by the main window's toolbar
// (no item shown), by the appointment editor's New button for goods (AddingNew: a new item whose
// ID goes back to the editor once saved, after which the window hides) and by a double click on
// one of the editor's goods (that item shown).
class frmGS : public PredeclaredForm<frmGS>
{
    Q_OBJECT

public:
    frmGS();

    RecordEditorToolbar *Toolbar;
    QLabel *Label14;
    QLineEdit *txtGSName;
    QLabel *lblStatus;
    QGroupBox *Frame1;
    // The detail boxes; each one's "Tag" property names its tblGS column. Box 1 (the description)
    // is a QPlainTextEdit, the others QLineEdits.
    ControlArray<QWidget> txtServiceDet{QStringLiteral("txtServiceDet")};
    ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    QLabel *ImaCalBg;

    // The shown item, 0 for none; set by callers before showing, by the goods search's pick and by
    // saving a new item; 0 again when the window unloads.
    static inline int glngNewGSID = 0;
    // The window was opened to create one item for the appointment editor.
    static inline bool AddingNew = false;
    // The calling window's name; kept, not acted on.
    static inline QString ClientForm;

    void Form_Load() override;
    void ShowGS(int &lngID);
    void ResetMenu();

    // The text of a detail box, and setting it.
    QString BoxText(int index) const;
    void setBoxText(int index, const QString &text);

    // The toolbar's actions.
    void FindGS();
    void NewRecord();
    void EditRecord();
    void SaveRecord();
    void ToggleActive();
    void CancelEdit();

protected:
    void Form_Activate() override;
    void Form_Unload(int &cancel) override;

private:
    bool MayEdit();
    bool ValidateFields();
    void EnableFields(bool on);
    void ClearFields();
    void ShowStatus(bool active);
    // Reads the detail boxes into the columns they name; see SaveRecord.
    QVariantMap BoxesToStore();
};
