#pragma once

#include "platform/forms/ControlArray.h"
#include "quillmark/components/RecordEditor.h"

#include <QStringList>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Customers": shows, adds and changes one customer (tblCustomers) and activates or deactivates
// it; customers are never deleted. Deactivating a customer with future appointments may cancel
// its part of them: each is recorded as a cancellation, and an appointment that other customers
// share keeps them. Below the details: the customer's history, cancellations and custom
// information (free texts, twenty per row, edited in place while the customer is added or edited).
class frmClient : public PredeclaredForm<frmClient, RecordEditor>
{
    Q_OBJECT

public:
    frmClient();

    QLabel *lblSelected;
    QLineEdit *txtClientName;
    QGroupBox *fraName;
    QGroupBox *fraAddress;
    QGroupBox *fraContact;
    QGroupBox *fraDetails;
    // The detail boxes; each one's "Tag" property names its tblCustomers column. Box 13 (Misc)
    // is shown by txtMisc, which keeps box 13's text.
    ControlArray<QLineEdit> txtClientDet{QStringLiteral("txtClientDet")};
    QPlainTextEdit *txtMisc;
    ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    QComboBox *cmbSalut;
    QDateEdit *DTDOB;
    QCheckBox *chkJunkMail;
    QPushButton *cmdMakeApp;
    QGroupBox *fraAttach;
    QListWidget *lstAttach;
    QPushButton *cmdAttachLink;
    QPushButton *cmdFindAttach;
    QPushButton *cmdDeleteAttach;
    QGroupBox *fraHistory;
    FlexGrid *Grid;
    QGroupBox *fraCancel;
    FlexGrid *GridCancel;
    QGroupBox *fraCustom;
    FlexGrid *GridCustom;
    QLineEdit *txtCellEditor;

    // The customer to show, 0 for none; the customer search writes its pick here.
    static inline int glngNewClientID = 0;
    // Set by the appointment editor for one showing: the window opens on a new customer, Find is
    // off, and a save hands the new ID to "frmNote::lngClientID" and hides the window.
    static inline bool AddingNew = false;
    // The window that opened this one; kept, no decision is taken on it.
    static inline QString ClientForm;

    void Form_Load() override;
    void ShowClient(int lngID);
    int CurrentID() const { return m_currentID; }

    // The panes.
    void ShowCustomerHistory();
    void ShowClientCancels();
    static QString CancelOrNoShow(bool cancelled);
    void ShowCellEditor();
    void HideCellEditor(bool Cancel);
    void GridCustom_Click();
    void GridCustom_KeyPress(int keyAscii);

    // Find: the customer search.
    void FindCustomer();
    void cmdMakeApp_Click();
    void cmdMap_Click();

protected:
    void Form_Unload(int &cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The hooks of the editor, in the order of the window's steps.
    void ShowRecord() override { ShowClient(glngNewClientID); }
    void ClearFields() override;
    void EnableFields(bool on) override;
    bool ValidateFields() override;
    void SearchRecords() override;
    void EditStarted() override;
    // A new customer has no panes yet and cannot be given an appointment.
    void NewRecordStarted() override;
    QVariantMap CollectFields(bool adding) override;
    std::optional<int> InsertRecord(Connection &cn, const QVariantMap &columns) override;
    bool UpdateRecord(Connection &cn, const QVariantMap &columns) override;
    // The custom information goes under the new customer; with AddingNew the customer goes to the
    // appointment editor and the window hides.
    bool RecordAdded(int id) override;
    bool RecordUpdated() override;
    void RecordSaved() override;
    void ToggleRecordActive(Connection &cn) override;
    void CancelWithoutRecord() override;
    void EditEnded() override;

private:
    void SetMakeApp(bool customerShown);
    QString HeadingText() const;
    void FillPanes();
    void LoadCustomInfo();
    bool SaveCustomInfo();
    bool CustomRowHasData(int row) const;
    QList<QStringList> CustomRows() const;

    int m_currentID = 0;
    int m_editRow = 0;
    int m_editCol = 0;
};
