#pragma once

#include "platform/forms/Form.h"

#include <QString>
#include <QVariantMap>

#include <optional>

class Connection;
class QLabel;
class QLineEdit;
class RecordEditorToolbar;

// A window that shows, adds and changes one record of a table at a time and activates or
// deactivates it (the customer, resource and goods-and-services editors), with the six-button
// toolbar across its top and, below it, the caption "Selected ...:", a heading naming the shown
// record and its status. The toolbar's buttons run the actions below; the window gives the
// record's own steps through the hooks.
//
// The editing states, as the toolbar's flags show them:
//   empty    nothing shown                       New on, the rest off; fields greyed
//   browse   a record shown                      New, Edit and (De)activate on; fields greyed
//   new      NewRecord                           New, Save and Cancel on; fields enabled
//   edit     EditRecord                          Edit, Save, (De)activate and Cancel on; enabled
// New and Save both on is IsAddingNew: the save inserts a row, otherwise it updates the shown one.
// Every activation of the window (first showing, and again after one of its own dialogs) drops an
// unsaved edit and starts over from the record handed in, except while an attachment's web-link
// question is open (gblnWebLinkBusy). A failed check inside an action leaves the flags as they
// were. New, Edit, Save and (De)activate are refused to view-only users with "You only have
// permission view data."; Find and Cancel are open to every level.
class RecordEditor : public Form
{
    Q_OBJECT

public:
    RecordEditorToolbar *Toolbar;
    QLabel *ImaCalBg;
    QLabel *lblStatus;

    // Repaints the six toolbar pictures from the flags.
    void ResetMenu();

    // The toolbar's actions.
    void NewRecord();
    void EditRecord();
    // Permission, the window's checks before connecting (ReadyToSave), a connection (without one
    // nothing happens), ValidateFields, then an insert or an update of the collected fields. A
    // write that fails shows the window's message and leaves it in the new or edit state with the
    // input; a saved record is shown in the browse state.
    void SaveRecord();
    // Permission and a connection (without one nothing happens), then the window's toggle.
    void ToggleActive();
    // Drops the edit: an edited record is read again, a new one cleared; the fields grey and New
    // is on, Save and Cancel off. A step failing on the way ends in the empty state instead.
    void CancelEdit();

protected:
    // What tells the editors apart.
    struct Setup
    {
        QString name;            // the window's name, "frmClient"
        QString caption;         // "Customers"
        QString selectedName;    // the caption before the heading: "lblSelected"
        QString selectedCaption; // "Selected Customer:"
        QString headingName;     // "txtClientName"
        int backgroundHeight;    // of ImaCalBg, the picture down the left edge below the toolbar
        int fourthLeft = 6020;   // of ImaMenu(4)
        QString saveFailed;      // the message of an insert or update that failed
        // The record handed in: the window's public ID, 0 for none.
        int *recordID;
        // True while the window was opened to add one record for the window that opened it: it
        // starts in the new state and Find may not be used. None: never.
        const bool *addingForCaller = nullptr;
    };
    explicit RecordEditor(const Setup &setup);

    // The caption "Selected ...:" and the heading beside it.
    QLabel *SelectedCaption() const { return m_selectedCaption; }
    QLineEdit *Heading() const { return m_heading; }

    // Find: the record handed in is forgotten, the search runs, and a pick is shown; a failing
    // step is skipped.
    void FindRecord();
    // "ACTIVE" in green or "INACTIVE" in red, and the (De)activate pictures' prefix.
    void ShowStatus(bool active);
    // A record has been read: the heading names it, the status follows its Active column (no value
    // counts as inactive), and New, Edit and (De)activate are on.
    void ShowRecordRead(const QString &heading, const QVariant &active);

    void Form_Activate() override;
    // The record handed in is forgotten.
    void Form_Unload(int &cancel) override;

    int RecordID() const { return *m_recordID; }
    bool AddingForCaller() const { return m_addingForCaller && *m_addingForCaller; }

    // Loads the record handed in: fields, heading, status; New, Edit and (De)activate on.
    virtual void ShowRecord() = 0;
    virtual void ClearFields() = 0;
    virtual void EnableFields(bool on) = 0;
    // Find's search dialog, which writes its pick into the record handed in.
    virtual void SearchRecords() = 0;
    // Checks before the connection is made (a question the user may answer No); true to go on.
    virtual bool ReadyToSave() { return true; }
    // The field checks after the connection is made, with their messages.
    virtual bool ValidateFields() = 0;
    // The fields as the table's columns; adding tells an insert from an update.
    virtual QVariantMap CollectFields(bool adding) = 0;
    virtual std::optional<int> InsertRecord(Connection &cn, const QVariantMap &columns) = 0;
    virtual bool UpdateRecord(Connection &cn, const QVariantMap &columns) = 0;
    // After the insert or update was written; false ends the save there (the window was handed
    // back to its opener). The default for a new record takes its ID and shows it.
    virtual bool RecordAdded(int id);
    virtual bool RecordUpdated() { return true; }
    // The saved record is in the browse state.
    virtual void RecordSaved() {}
    // (De)activates the shown record on an open connection.
    virtual void ToggleRecordActive(Connection &cn) = 0;
    // After NewRecord has cleared and enabled the fields and set the flags.
    virtual void NewRecordStarted() {}
    // After EditRecord has enabled the fields and set the flags.
    virtual void EditStarted() {}
    // Cancel with no record being added or edited and none handed in (the window has just loaded).
    virtual void CancelWithoutRecord() {}
    // After CancelEdit has greyed the fields and set the flags.
    virtual void EditEnded() {}

private:
    QLabel *m_selectedCaption;
    QLineEdit *m_heading;
    QString m_saveFailed;
    int *m_recordID;
    const bool *m_addingForCaller;
};
