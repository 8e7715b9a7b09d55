#include "quillmark/sales/windows/SalesWindows.h"

#include "platform/reportview/ReportPreview.h"
#include "platform/vb/Vb.h"
#include "quillmark/appointments/EditorRules.h"
#include "quillmark/appointments/windows/NoteWindows.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/people/windows/PickReceivers.h"
#include "quillmark/people/windows/SearchDialog.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/sales/DEEmployee.h"
#include "quillmark/sales/DREmployee.h"
#include "quillmark/sales/windows/InvoiceReports.h"
#include "quillmark/sales/windows/frmCloseApp.h"
#include "quillmark/sales/windows/frmCustSelect.h"
#include "quillmark/sales/windows/frmGS.h"
#include "quillmark/sales/windows/frmGSList.h"
#include "quillmark/sales/windows/frmReport.h"
#include "quillmark/sales/windows/frmResourceSummary.h"
#include "quillmark/sales/windows/frmSales.h"
#include "quillmark/sales/windows/frmSalesEdit.h"

#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>

void RegisterSalesWindows()
{
    // The report window, opened modeless by the main window's Reports command.
    SetScheduleWindow(QStringLiteral("frmReport"), [](const ScheduleLink &) -> Form * { return &frmReport::loaded(); });
    // The employee sales report of the hidden Name menu item, on the sale lines as they stand.
    SetScheduleWindow(QStringLiteral("DREmployee"), [](const ScheduleLink &) -> Form * {
        DEEmployee::instance().Unload();
        return new ReportPreview(std::make_shared<DREmployee>());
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
