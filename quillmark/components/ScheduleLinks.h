#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class ClsResourseS;
class Form;

// What the appointment editor asks of a record window or a search it opens over itself
// (frmEmployeeList, frmClientList and frmGSList, frmClient, frmEmployee and frmGS, the checkout,
// the invoices). A pick or a saved record comes back in the editor's lngEmployeeID, lngClientID or
// lngServiceID.
struct NoteWindowRequest
{
    QString ClientForm;       // the searches and frmClient, frmGS: who asks ("frmNote", "frmNotes")
    bool AddingNew = false;   // frmClient, frmGS: open in New mode
    int RecordID = 0;         // frmEmployee, frmClient, frmGS: the record to show (0: none)
    bool LockMakeApp = false; // frmClient: its "Make Appointment" disabled, with Tag "1"
};

// The one way a window reaches a window of another subsystem: by its name. The main window opens
// the appointment editor frmNote, the slot chooser frmChooseApp, the till reconciliation
// frmResourceSummary, frmClient, frmGS, frmEmployee, frmApps, frmSales and the windows of its
// menus; the login opens the main window frmMain and frmRegionalOptions; the slot chooser the
// sale editor frmSalesEdit; the appointment editor its record windows, searches, repeat dates,
// checkout and invoices. Each subsystem registers how its windows are reached (one registration
// function each); the opener then shows, checks the Tag of and unloads the window it is handed,
// as it would its own.
struct ScheduleLink
{
    // The window that asks, when the window is shown modally over it (the appointment editor);
    // null for the main window and the login.
    Form *owner = nullptr;
    // The appointment editor's request (with owner).
    NoteWindowRequest request;
    // The main window's resource list (frmNote::MyFormInitialise, frmSales::MyFormInitialise).
    std::shared_ptr<ClsResourseS> resources;
    // frmNote: cmbSingleDate; frmChooseApp: Thedate; frmResourceSummary: SummaryDate. A date in
    // the regional short date form.
    QString date;
    // frmNote: lngEmployeeID; frmChooseApp: ResID; frmResourceSummary: ResourceID.
    int resourceID = 0;
    // frmResourceSummary: ResourceName.
    QString resourceName;
    // frmChooseApp: FromTime, a label of the 5-minute label table.
    QString fromTime;
    // frmNote: lngShareAppID when an existing box is opened; 0 for a new appointment.
    int sharedAppID = 0;
    // frmMedia: filename, the sound or video file it plays when it loads.
    QString fileName;
    // frmSalesEdit (sharedAppID: lngShareAppID; date: SaleDate, set after its MyFormInitialise):
    // mCustIDs, one customer per sale line, and mResourceIDs, every resource in display order.
    QList<int> customerIDs;
    QList<int> resourceIDs;
    // frmSalesEdit: IsWalkinCustSale.
    bool walkInSale = false;
    // frmRegionalOptions: MyFormInit's choice, the decimal symbol's instructions instead of the
    // time format's.
    bool decimalSymbol = false;
};

// Loads the window, sets the public members the link names and runs its MyFormInitialise where
// it has one; returns the window (null: none to show). A window that must outlive its showing
// over link.owner (the checkout) or that shows itself (the searches) is shown modally over the
// owner by its opener, which then returns null.
using ScheduleWindowOpener = std::function<Form *(const ScheduleLink &link)>;

// Registers how the window of that name ("frmNote", "frmChooseApp", ...) is reached; an empty
// opener removes it. Returns the opener in force before.
ScheduleWindowOpener SetScheduleWindow(const QString &name, ScheduleWindowOpener opener);
// The window of that name, prepared with the link; null when no subsystem registered it.
Form *OpenScheduleWindow(const QString &name, const ScheduleLink &link);
// Whether a window of that name is registered.
bool HasScheduleWindow(const QString &name);
