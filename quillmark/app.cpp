// The main program's code is the sum of its subsystem folders (quillmark/<subsystem>); this unit
// anchors the aggregate library that the executable and the window tests link, and ties the main
// window to the windows of the other subsystems.
#include "quillmark/app.h"

#include "platform/forms/KeyState.h"
#include "platform/forms/Keys.h"
#include "platform/interaction/MsgBox.h"
#include "platform/reportview/ReportPreview.h"
#include "quillmark/admin/windows/frmBackUp.h"
#include "quillmark/admin/windows/frmDBOptions.h"
#include "quillmark/admin/windows/frmExport.h"
#include "quillmark/admin/windows/frmLetterHead.h"
#include "quillmark/admin/windows/frmMedia.h"
#include "quillmark/admin/windows/frmRegionalOptions.h"
#include "quillmark/admin/windows/frmSettings.h"
#include "quillmark/admin/windows/frmSounds.h"
#include "quillmark/admin/windows/frmSpeech.h"
#include "quillmark/appointments/EditorRules.h"
#include "quillmark/appointments/windows/NoteWindows.h"
#include "quillmark/appointments/windows/frmAppConflicts.h"
#include "quillmark/appointments/windows/frmApps.h"
#include "quillmark/appointments/windows/frmChooseApp.h"
#include "quillmark/appointments/windows/frmWaitList.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/appointments/windows/frmRepeats.h"
#include "quillmark/appointments/windows/frmSickDay.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/mail/RtfToHtml.h"
#include "quillmark/marketing/windows/frmMarketing.h"
#include "quillmark/marketing/windows/frmSMSReplies.h"
#include "quillmark/people/windows/PickReceivers.h"
#include "quillmark/people/windows/SearchDialog.h"
#include "quillmark/people/windows/frmClient.h"
#include "quillmark/people/windows/frmEmployee.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/sales/DEEmployee.h"
#include "quillmark/sales/DREmployee.h"
#include "quillmark/sales/windows/frmCloseApp.h"
#include "quillmark/sales/windows/InvoiceReports.h"
#include "quillmark/sales/windows/frmCustSelect.h"
#include "quillmark/sales/windows/frmGS.h"
#include "quillmark/sales/windows/frmGSList.h"
#include "quillmark/sales/windows/frmReport.h"
#include "quillmark/sales/windows/frmResourceSummary.h"
#include "quillmark/sales/windows/frmSales.h"
#include "quillmark/sales/windows/frmSalesEdit.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/schedule/windows/frmMain.h"

#include "platform/vb/Vb.h"

#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>

namespace quillmark {
const char *appName() { return "Quillmark"; }
}

void RegisterScheduleView()
{
    SetScheduleView([]() -> ScheduleView * { return frmMain::isLoaded() ? &frmMain::instance() : nullptr; });
    SetScheduleWindow(QStringLiteral("frmMain"), [](const ScheduleLink &) -> Form * { return &frmMain::instance(); });
}

void RegisterScheduleWindows()
{
    RegisterScheduleView();
    SetScheduleWindow(QStringLiteral("frmRegionalOptions"), [](const ScheduleLink &link) -> Form * {
        frmRegionalOptions &w = frmRegionalOptions::instance();
        w.MyFormInit(link.decimalSymbol);
        return &w;
    });
    RegisterSearchDialogs();
    SetScheduleWindow(QStringLiteral("frmClient"), [](const ScheduleLink &) -> Form * {
        frmClient &w = frmClient::instance();
        w.Load();
        return &w;
    });
    SetScheduleWindow(QStringLiteral("frmMarketing"), [](const ScheduleLink &) -> Form * {
        frmMarketing &w = frmMarketing::instance();
        w.Load();
        return &w;
    });
    SetPickReceiver(QStringLiteral("frmMarketing::lngClientID"), [](int id) { frmMarketing::lngClientID = id; });
    // The SMS tracking window of the Windows menu; its reply check is the main window's.
    SetScheduleWindow(QStringLiteral("frmSMSReplies"),
                      [](const ScheduleLink &) -> Form * { return &frmSMSReplies::loaded(); });
    frmSMSReplies::SetReplyCheck([] {
        if (ScheduleView *schedule = Schedule())
            schedule->CheckSMSReplies();
    });
    // The administration windows of the Windows and Extras menus, each loaded afresh.
    SetScheduleWindow(QStringLiteral("frmSettings"),
                      [](const ScheduleLink &) -> Form * { return &frmSettings::loaded(); });
    SetScheduleWindow(QStringLiteral("frmLetterHead"),
                      [](const ScheduleLink &) -> Form * { return &frmLetterHead::loaded(); });
    SetScheduleWindow(QStringLiteral("frmBackUp"), [](const ScheduleLink &) -> Form * { return &frmBackUp::loaded(); });
    SetScheduleWindow(QStringLiteral("frmExport"), [](const ScheduleLink &) -> Form * { return &frmExport::loaded(); });
    SetScheduleWindow(QStringLiteral("frmDBOptions"),
                      [](const ScheduleLink &) -> Form * { return &frmDBOptions::loaded(); });
    // The report window, opened modeless by the main window's Reports command.
    SetScheduleWindow(QStringLiteral("frmReport"), [](const ScheduleLink &) -> Form * { return &frmReport::loaded(); });
    // The employee sales report of the hidden Name menu item, on the sale lines as they stand.
    SetScheduleWindow(QStringLiteral("DREmployee"), [](const ScheduleLink &) -> Form * {
        DEEmployee::instance().Unload();
        return new ReportPreview(std::make_shared<DREmployee>());
    });
    SetScheduleWindow(QStringLiteral("frmEmployee"), [](const ScheduleLink &) -> Form * {
        frmEmployee &w = frmEmployee::instance();
        w.Load();
        return &w;
    });
    // The appointment editor: the date, the column's resource and a stored entry's id, then its
    // load; an editor whose load stopped is not shown.
    SetScheduleWindow(QStringLiteral("frmNote"), [](const ScheduleLink &link) -> Form * {
        frmNote &w = frmNote::instance();
        w.Load();
        tryStep([&] { w.cmbSingleDate->setDate(CDate(link.date).date()); });
        w.lngEmployeeID = link.resourceID;
        if (!gblnNewAppointment)
            w.lngShareAppID = link.sharedAppID;
        if (!w.MyFormInitialise(link.resources ? *link.resources : ClsResourseS())) {
            w.Unload();
            return nullptr;
        }
        return &w;
    });

    // The list windows around the schedule: the find window, the waiting list, the slot chooser
    // (filled for the clicked slot; a single row is opened at once) and the overlap report.
    SetScheduleWindow(QStringLiteral("frmApps"), [](const ScheduleLink &) -> Form * { return &frmApps::loaded(); });
    SetScheduleWindow(QStringLiteral("frmWaitList"),
                      [](const ScheduleLink &) -> Form * { return &frmWaitList::loaded(); });
    SetScheduleWindow(QStringLiteral("frmChooseApp"), [](const ScheduleLink &link) -> Form * {
        QPointer<frmChooseApp> w(&frmChooseApp::loaded());
        w->MyFormInitialise(link.fromTime, link.resourceID, link.date);
        return w && !w->isDiscarded() ? w.data() : nullptr;
    });
    SetScheduleWindow(QStringLiteral("frmAppConflicts"),
                      [](const ScheduleLink &) -> Form * { return &frmAppConflicts::loaded(); });

    // The Extras menu's speech settings and media list.
    SetScheduleWindow(QStringLiteral("frmSpeech"), [](const ScheduleLink &) -> Form * { return &frmSpeech::loaded(); });
    SetScheduleWindow(QStringLiteral("frmSounds"), [](const ScheduleLink &) -> Form * { return &frmSounds::loaded(); });
    // A media reminder's player: loading opens the file and shows the window; a file that did not
    // open leaves nothing to show.
    SetScheduleWindow(QStringLiteral("frmMedia"), [](const ScheduleLink &link) -> Form * {
        frmMedia &w = frmMedia::instance();
        w.filename = link.fileName;
        w.Load();
        return w.IsOpen() ? &w : nullptr;
    });

    // The goods and services catalogue, its search and the sales list: from the main window's
    // toolbar, and the catalogue and the search from the appointment editor.
    SetScheduleWindow(QStringLiteral("frmGS"), [](const ScheduleLink &) -> Form * { return &frmGS::loaded(); });
    SetScheduleWindow(QStringLiteral("frmSales"), [](const ScheduleLink &link) -> Form * {
        frmSales &w = frmSales::instance();
        w.MyFormInitialise(link.resources ? *link.resources : ClsResourseS());
        // The list stays loaded between openings: opened again, it lists afresh for the resource
        // and dates it was left with, so that sales taken meanwhile show.
        if (w.IsLoaded())
            w.ShowSales(w.SelectedResourceID());
        else
            w.Load();
        return &w;
    });
    // The sale editor, from the sales list and, by name, from the slot chooser: filled for its
    // sale, or not shown when that failed.
    frmSales::SaleEditor = [](frmSales &list, const ClsResourseS &resources, const frmSales::SaleToEdit &sale) {
        frmSalesEdit *w = frmSalesEdit::OpenSale(sale.SharedAppID, resources, sale.CustomerIDs, sale.ResourceIDs,
                                                 sale.SaleDate, sale.IsWalkinCustSale);
        if (!w)
            return;
        w->ShowModal(&list);
        w->Unload();
    };
    // Its Invoice button: the invoice wizard for the sale as stored, over the sale editor.
    frmSalesEdit::InvoiceWizard = [](frmSalesEdit &editor) {
        const QDate day = IsDate(editor.SaleDate) ? CDate(editor.SaleDate).date() : QDate();
        frmCustSelect &w = frmCustSelect::loaded();
        w.MyFormInitialise(editor.mLineCustIDs, QStringLiteral("frmSalesEdit"), editor.IsWalkinCustSale,
                           editor.lngShareAppID, day);
        w.ShowModal(&editor);
        w.Unload();
    };
    SetScheduleWindow(QStringLiteral("frmSalesEdit"), [](const ScheduleLink &link) -> Form * {
        return frmSalesEdit::OpenSale(link.sharedAppID, link.resources ? *link.resources : ClsResourseS(),
                                      link.customerIDs, link.resourceIDs, link.date, link.walkInSale);
    });
    SetNoteWindow(QStringLiteral("frmGS"), [](frmNote &editor, const NoteWindowRequest &request) {
        frmGS::AddingNew = request.AddingNew;
        frmGS::ClientForm = request.ClientForm;
        frmGS::glngNewGSID = request.RecordID;
        frmGS &w = frmGS::loaded();
        w.ShowModal(&editor);
        frmGS::AddingNew = false;
        w.Unload();
    });
    SetNoteWindow(QStringLiteral("frmGSList"), [](frmNote &editor, const NoteWindowRequest &request) {
        RunSearch(frmGSList::instance(), request.ClientForm, &editor);
    });
    SetPickReceiver(QStringLiteral("frmGS::glngNewGSID"), [](int id) { frmGS::glngNewGSID = id; });
    SetPickReceiver(QStringLiteral("frmNote::lngServiceID"), [](int id) {
        if (frmNote::exists())
            frmNote::instance().lngServiceID = id;
    });

    // A save or a delete in the editor redraws the schedule when it is open.
    SetNoteScheduleRedraw([] {
        if (ScheduleView *schedule = Schedule())
            schedule->Redraw(false);
    });

    // The record windows the editor opens for its entries.
    SetNoteWindow(QStringLiteral("frmEmployee"), [](frmNote &editor, const NoteWindowRequest &request) {
        frmEmployee &w = frmEmployee::instance();
        w.Load();
        frmEmployee::glngNewEmployeeID = request.RecordID;
        w.ShowModal(&editor);
        w.Unload();
    });
    SetNoteWindow(QStringLiteral("frmClient"), [](frmNote &editor, const NoteWindowRequest &request) {
        frmClient &w = frmClient::instance();
        frmClient::AddingNew = request.AddingNew;
        frmClient::ClientForm = request.ClientForm;
        frmClient::glngNewClientID = request.RecordID;
        if (request.LockMakeApp)
            w.cmdMakeApp->setProperty("Tag", QStringLiteral("1"));
        w.Load();
        w.ShowModal(&editor);
        frmClient::AddingNew = false;
        w.Unload();
    });
    SetNoteWindow(QStringLiteral("frmClientList"), [](frmNote &editor, const NoteWindowRequest &request) {
        RunSearch(frmClientList::instance(), request.ClientForm, &editor);
    });
    SetNoteWindow(QStringLiteral("frmEmployeeList"), [](frmNote &editor, const NoteWindowRequest &request) {
        RunSearch(frmEmployeeList::instance(), request.ClientForm, &editor);
    });
    // The appointment editor's repeat dates, which close themselves; the Windows menu's re-assign
    // dialog for the resource the main window hands over.
    SetNoteWindow(QStringLiteral("frmRepeats"), [](frmNote &editor, const NoteWindowRequest &) {
        frmRepeats &w = frmRepeats::instance();
        w.Editor = &editor;
        w.ShowModal(&editor);
        w.Unload();
    });
    SetScheduleWindow(QStringLiteral("frmSickDay"), [](const ScheduleLink &link) -> Form * {
        frmSickDay &w = frmSickDay::instance();
        w.MyFormInitialise(link.resourceID);
        return &w;
    });
    // The searches' picks and the customer editor's new customer for the appointment editor.
    SetPickReceiver(QStringLiteral("frmNote::lngClientID"), [](int id) {
        if (frmNote::exists())
            frmNote::instance().lngClientID = id;
    });
    SetPickReceiver(QStringLiteral("frmNote::lngEmployeeID"), [](int id) {
        if (frmNote::exists())
            frmNote::instance().lngEmployeeID = id;
    });

    // The checkout after the editor stored an entry with goods: its sale, the editor's lists and
    // ids, then its load; a loading that failed has closed the window and sends the user back to
    // the editor.
    SetNoteWindow(QStringLiteral("frmCloseApp"), [](frmNote &editor, const NoteWindowRequest &) {
        frmCloseApp &w = frmCloseApp::instance();
        w.Load();
        w.Editor = &editor;
        w.lngShareAppID = editor.Checkout.SharedAppID;
        w.ItsNew = editor.Checkout.ItsNew;
        bool failed = false;
        w.MyFormInitialise(editor.mResources, editor.Checkout.CustomerIDs, editor.Checkout.ResourceIDs, failed);
        if (failed) {
            editor.Tag = QStringLiteral("BackFromSales");
            return;
        }
        if (editor.Checkout.OkCaption == QLatin1String("OK Invoice"))
            w.cmdOK->setText(editor.Checkout.OkCaption);
        w.ShowModal(&editor);
    });
    // The till reconciliation of a clicked resource column and day, and the invoices.
    SetScheduleWindow(QStringLiteral("frmResourceSummary"), [](const ScheduleLink &link) -> Form * {
        frmResourceSummary::ResourceID = link.resourceID;
        frmResourceSummary::ResourceName = link.resourceName;
        frmResourceSummary::SummaryDate = link.date;
        return &frmResourceSummary::instance();
    });
    // The editor's Invoice command: one customer's invoice, or the wizard for the customers of
    // its list.
    SetNoteWindow(QStringLiteral("DataReport4"), [](frmNote &editor, const NoteWindowRequest &) {
        ShowCustomerInvoice(&editor, editor.Invoice.SharedAppID, editor.Invoice.CustomerID, editor.Invoice.Day,
                            editor.Invoice.CustName);
    });
    SetNoteWindow(QStringLiteral("frmCustSelect"), [](frmNote &editor, const NoteWindowRequest &request) {
        QList<int> customers;
        for (int i = 0; i < editor.lstCust->count(); ++i)
            customers << EditorRules::IDAt(editor.lngCustIDs, i);
        frmCustSelect &w = frmCustSelect::loaded();
        w.MyFormInitialise(customers, request.ClientForm, false, editor.lngShareAppID, editor.cmbSingleDate->date());
        w.ShowModal(&editor);
        w.Unload();
    });
}

void InstallRtfConversionChecks()
{
    SetRtfAbortCheck([] { return IsKeyDown(vbKeyEscape); });
    SetRtfAbortNotice([](const QString &text) { MsgBox(text, vbExclamation); });
}
