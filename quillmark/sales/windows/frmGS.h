#pragma once

#include "platform/forms/ControlArray.h"
#include "quillmark/components/RecordEditor.h"

class QGroupBox;
class QLabel;
class QLineEdit;

// "Goods and Services": shows one item of the catalogue (tblGS) at a time, adds and changes items
// and activates or deactivates them; items are never deleted. Opened by the main window's toolbar
// (no item shown), by the appointment editor's New button for goods (AddingNew: a new item whose
// ID goes back to the editor once saved, after which the window hides) and by a double click on
// one of the editor's goods (that item shown).
class frmGS : public PredeclaredForm<frmGS, RecordEditor>
{
    Q_OBJECT

public:
    frmGS();

    QLabel *Label14;
    QLineEdit *txtGSName;
    QGroupBox *Frame1;
    // The detail boxes; each one's "Tag" property names its tblGS column. Box 1 (the description)
    // is a QPlainTextEdit, the others QLineEdits.
    ControlArray<QWidget> txtServiceDet{QStringLiteral("txtServiceDet")};
    ControlArray<QLabel> lbl{QStringLiteral("lbl")};

    // The shown item, 0 for none; set by callers before showing, by the goods search's pick and by
    // saving a new item; 0 again when the window unloads.
    static inline int glngNewGSID = 0;
    // The window was opened to create one item for the appointment editor.
    static inline bool AddingNew = false;
    // The calling window's name; kept, not acted on.
    static inline QString ClientForm;

    void Form_Load() override;
    void ShowGS(int &lngID);

    // The text of a detail box, and setting it.
    QString BoxText(int index) const;
    void setBoxText(int index, const QString &text);

    // Find: the goods search.
    void FindGS();

protected:
    // The hooks of the editor, in the order of the window's steps: Find, showing, (de)activation,
    // the checks and the save, enabling and clearing the boxes.
    void SearchRecords() override;
    void ShowRecord() override { ShowGS(glngNewGSID); }
    void ToggleRecordActive(Connection &cn) override;
    bool ValidateFields() override;
    // The time box's dots become colons; a text that is no time of day asks whether to save.
    bool ReadyToSave() override;
    // The detail boxes as the columns they name; see SaveRecord.
    QVariantMap CollectFields(bool adding) override;
    std::optional<int> InsertRecord(Connection &cn, const QVariantMap &columns) override;
    bool UpdateRecord(Connection &cn, const QVariantMap &columns) override;
    bool RecordAdded(int id) override;
    bool RecordUpdated() override;
    void EnableFields(bool on) override;
    void ClearFields() override;

private:
    // With AddingNew: the saved item goes to the appointment editor and the window hides; true then.
    bool HandToCaller();
};
