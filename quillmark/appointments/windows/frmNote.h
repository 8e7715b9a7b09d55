#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "quillmark/core/Arrays.h"

#include <QDate>

#include <memory>

struct AppointmentEntry;
class ClsResourseS;
class SaveConflicts;
enum class CheckedSave;
class ColorSelector;
class Connection;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;

// "Appointment": the editor of one appointment, customer sale or walk-in sale. Its opener fills
// the hand-over (gblnNewAppointment, gsngXCell, gsngYCell, gstrAppColumn, gstrAppTopCell,
// gstrAppCellSpan, glngNewAppCustomerID, and the editor's cmbSingleDate, lngEmployeeID and, for
// a stored entry, lngShareAppID), calls MyFormInitialise, shows the editor modally (again while
// its Tag is "BackFromSales") and unloads it.
//
// The window is laid out as numbered steps: the kind (Fra 0), resources (1), times (2), reminder
// (3), customers and goods (4), description (5) and the attachments (Frame1). The goods lines of
// the entry are written to tblAppSales the moment they are listed or removed.
class frmNote : public PredeclaredForm<frmNote>
{
    Q_OBJECT

public:
    frmNote();

    // --- controls ---
    ControlArray<QGroupBox> Fra{QStringLiteral("Fra")};
    ControlArray<QRadioButton> OptType{QStringLiteral("OptType")};
    QLabel *lblResources;
    QPushButton *cmdEmploy;
    QPushButton *cmdDeleteRes;
    QListWidget *lstResource;
    QLabel *lblStartTime;
    QLabel *lblFinishTime;
    QComboBox *cmbStartTime;
    QComboBox *cmbFinishTime;
    ControlArray<QRadioButton> optRepeat{QStringLiteral("optRepeat")};
    QPushButton *cmdRepeatApptEdit;
    QDateEdit *cmbSingleDate;
    QListWidget *lstRepeatApps;
    QCheckBox *ChkSyncStartTimes;
    QCheckBox *chkAllDay;
    QCheckBox *chkTimeBySales;
    QCheckBox *chkReminder;
    QLabel *lblMinutesBefore;
    QComboBox *cmbReminderTime;
    QLabel *lblColor;
    ColorSelector *cmbReminderColor;
    QCheckBox *chkVoice;
    QLabel *lblMedia;
    QComboBox *cmbReminderSound;
    QLabel *lblCustomers;
    QPushButton *cmdAddCust;
    QPushButton *cmdCust;
    QPushButton *cmdDeleteCust;
    QListWidget *lstCust;
    QLabel *lblGoods;
    QPushButton *cmdAddGS;
    QPushButton *cmdService;
    QPushButton *cmdDeleteServ;
    QListWidget *lstGS;
    ControlArray<QRadioButton> OptDesc{QStringLiteral("OptDesc")};
    QTextEdit *txtDesc;
    QComboBox *cmbTasks;
    QGroupBox *Frame1;
    QLabel *lblAttachments;
    QPushButton *cmdAttachLink;
    QPushButton *cmdFindAttach;
    QPushButton *cmdDeleteAttach;
    QListWidget *lstAttach;
    QPushButton *cmdDeleteApp;
    QPushButton *cmdCancelledApp;
    QPushButton *cmdInvoice;
    QPushButton *cmdCancel;
    QPushButton *cmdOK;

    // --- hand-over and hand-back ---
    qint64 lngShareAppID = 0; // SharedAppID of the entry edited
    int lngEmployeeID = 0;    // the opener's resource; the resource search's pick
    int lngClientID = 0;      // the customer search's pick, the customer editor's new record
    int lngServiceID = 0;     // the goods search's pick, the goods editor's new record
    // The caller's active resources in column order; every resource position is an index into it.
    std::shared_ptr<ClsResourseS> mResources;
    // Ids parallel to the lists (from 0); a list holding a single 0 counts as empty.
    VbArray lngResourceIDs;
    VbArray lngCustIDs;
    VbArray lngServiceIDs;
    VbArray lngSaleIDs;
    VbArray lngSoundIDs;
    bool bolSyncingTimes = false;

    // Fills every list from the database and loads the stored entry lngShareAppID, or reserves
    // the id of a new one. False when the load stopped on a failure (a new entry's id could not be
    // reserved, or a stored one could not be read), which it has shown: the editor is then not to
    // be shown. Without a database connection the editor keeps its designed state and empty lists
    // (true).
    bool MyFormInitialise(const ClsResourseS &mByValResources);

    // --- kinds and frames ---
    void OptType_Click(int Index);
    void EnableAllFrames();
    void EnDisableFrames(bool state);
    void EnDisableCtrlsInFrames(bool state, int FraIndex);
    // Gives the open list of the combo box a height of TheHeight inches; true without error.
    bool SetComboBoxHeight(QComboBox *objCB, float TheHeight);
    // The height in pixels of a combo box's window with its list open TheHeight inches high.
    static int OpenListPixels(float TheHeight);

    // --- description and reminder ---
    void OptDesc_Click(int Index);
    void chkReminder_Click();
    void chkVoice_Click();

    // --- resources, customers and goods ---
    void cmdEmploy_Click();
    void cmdDeleteRes_Click();
    void lstResource_DblClick();
    void lstResource_KeyDown(int KeyCode, int Shift);
    void cmdCust_Click();
    void cmdAddCust_Click();
    void cmdDeleteCust_Click();
    void lstCust_DblClick();
    void lstCust_KeyDown(int KeyCode, int Shift);
    void cmdService_Click();
    void cmdAddGS_Click();
    void cmdDeleteServ_Click();
    void lstGS_DblClick();
    void lstGS_KeyDown(int KeyCode, int Shift);
    void AddAppResource(int newVal);
    void AddAppCust(int newVal);
    void AddAppGS(int newVal, qint64 lngSharedAppID);
    // Recomputes the finish time from the labour times of the goods listed.
    void TallyTimeByServiceLabour();

    // --- times and description ---
    void chkAllDay_Click();
    void chkTimeBySales_Click();
    // Keeps the span of the times while the user moves either end ("Sync Time Range"), else
    // records both positions.
    void SyncTimes(bool fromStart);
    void cmbTasks_KeyUp();

    // --- attachments ---
    void cmdFindAttach_Click();
    void cmdAttachLink_Click();
    void lstAttach_DblClick();
    void cmdDeleteAttach_Click();

    // --- saving and the other ways out ---
    // What the save hands the checkout window (frmCloseApp) when goods are listed.
    struct CheckoutHandOver
    {
        qint64 SharedAppID = 0; // the entry, or the first appointment of a series
        bool ItsNew = false;
        QList<int> CustomerIDs;
        QList<int> ResourceIDs;
        QString OkCaption; // "OK", or "OK Invoice" when the Invoice command saved
    };
    CheckoutHandOver Checkout;
    // The ids the last save wrote, in the order of its dates.
    QList<qint64> LastSavedIDs;

    // What the Invoice command hands the invoice report (DataReport4) for one customer.
    struct InvoiceHandOver
    {
        qint64 SharedAppID = 0;
        int CustomerID = 0; // 1: the walk-in customer
        QDate Day;
        QString CustName; // the customer line; empty when no customer is selected
    };
    InvoiceHandOver Invoice;

    void cmdOK_Click();
    void cmdInvoice_Click();
    void optRepeat_Click();
    void cmdRepeatApptEdit_Click();
    // Writes one appointment per date, the first under ShareAppID and each further one under an
    // id reserved for it, all in one transaction checked again for conflicts; on a failure or a
    // No nothing changes (false; a failure is shown).
    bool InsertRepeatAppointment(Connection &cn, qint64 &ShareAppID, const AppointmentEntry &model,
                                 const QStringList &dates, SaveConflicts &conflicts);
    // Phase one (the checks and questions; any stop changes nothing) and phase two (every stored
    // row of the entry but its sale lines replaced in one transaction). True when the rows were
    // written.
    bool SaveEntry();
    void cmdCancel_Click();
    void cmdDeleteApp_Click();
    void cmdCancelledApp_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void Form_Unload(int &cancel) override;

private:
    void buildKindFrame();
    void buildResourceFrame();
    void buildTimeFrame();
    void buildReminderFrame();
    void buildCustomerFrame();
    void buildDescriptionFrame();
    void buildAttachmentFrame();
    void buildButtons();
    void connectHandlers();
    void watchKeys(QObject *object);

    // The steps of the load.
    void LoadLists(Connection &cn);
    void LoadStandardTasks(Connection &cn);
    void LoadMedia(Connection &cn);
    bool LoadNewAppointment(Connection &cn);
    void LoadStoredAppointment(Connection &cn);
    void LoadStoredTimes(Connection &cn);
    void LoadStoredDescription(Connection &cn);
    void FillTimeLists(float startPosition, float finishPosition, bool startFirst);
    void AddFirstResource(int position, bool trimmed);
    void AddHandedInCustomer();

    // Adds the customer lngClientID when its row exists and it is not listed yet.
    void AddCustomerFromPick();
    // Adds the item lngServiceID when its row exists.
    void AddItemFromPick();
    void SetInvoiceFlag();

    int Kind() const;
    bool IsSeries() const;
    QStringList SaveDates() const;
    // The save's conflict checks and their questions, as the user answers them.
    SaveConflicts Conflicts(const QStringList &dates);
    // Ends a checked write: true when saved; a failure shows the conflict message.
    bool WriteEnded(Connection &cn, CheckedSave outcome);
    // The conflict message of a failed write, followed by the file and the reason when the file
    // system refused it (`cause`, from DbErrors::FileFailureText).
    void ShowSaveFailed(const QString &cause);
    bool HandOverToCheckout();
    QString invoiceFlag() const;
    bool m_invoiceMode = false;
};
