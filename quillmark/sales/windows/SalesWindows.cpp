#include "quillmark/sales/windows/SalesWindows.h"

#include "platform/reportview/ReportPreview.h"
#include "platform/vb/Vb.h"
#include "quillmark/appointments/EditorRules.h"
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
    SetScheduleWindow(QStringLiteral("frmGS"), [](const ScheduleLink &link) -> Form * {
        if (!link.owner)
            return &frmGS::loaded();
        // Over the appointment editor: in New mode or for an item, as it asks.
        frmGS::AddingNew = link.request.AddingNew;
        frmGS::ClientForm = link.request.ClientForm;
        frmGS::glngNewGSID = link.request.RecordID;
        frmGS &w = frmGS::loaded();
        w.ShowModal(link.owner);
        frmGS::AddingNew = false;
        w.Unload();
        return nullptr;
    });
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
    // The sale editor, from the sales list and the slot chooser: filled for its sale, or not shown
    // when that failed.
    SetScheduleWindow(QStringLiteral("frmSalesEdit"), [](const ScheduleLink &link) -> Form * {
        return frmSalesEdit::OpenSale(link.sharedAppID, link.resources ? *link.resources : ClsResourseS(),
                                      link.customerIDs, link.resourceIDs, link.date, link.walkInSale);
    });
    SetScheduleWindow(QStringLiteral("frmGSList"), [](const ScheduleLink &link) -> Form * {
        RunSearch(frmGSList::instance(), link.request.ClientForm, link.owner);
        return nullptr;
    });
    SetPickReceiver(QStringLiteral("frmGS::glngNewGSID"), [](int id) { frmGS::glngNewGSID = id; });
    SetPickReceiver(QStringLiteral("frmNote::lngServiceID"), [](int id) {
        if (frmNote::exists())
            frmNote::instance().lngServiceID = id;
    });

    // The checkout after the editor stored an entry with goods: its sale, the editor's lists and
    // ids, then its load; a loading that failed has closed the window and sends the user back to
    // the editor.
    SetScheduleWindow(QStringLiteral("frmCloseApp"), [](const ScheduleLink &link) -> Form * {
        frmNote *editor = qobject_cast<frmNote *>(link.owner);
        if (!editor)
            return nullptr;
        frmCloseApp &w = frmCloseApp::instance();
        w.Load();
        w.Editor = editor;
        w.lngShareAppID = editor->Checkout.SharedAppID;
        w.ItsNew = editor->Checkout.ItsNew;
        bool failed = false;
        w.MyFormInitialise(editor->mResources, editor->Checkout.CustomerIDs, editor->Checkout.ResourceIDs, failed);
        if (failed) {
            editor->Tag = QStringLiteral("BackFromSales");
            return nullptr;
        }
        if (editor->Checkout.OkCaption == QLatin1String("OK Invoice"))
            w.cmdOK->setText(editor->Checkout.OkCaption);
        // It unloads itself; the editor reads how it closed.
        w.ShowModal(editor);
        return nullptr;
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
    SetScheduleWindow(QStringLiteral("DataReport4"), [](const ScheduleLink &link) -> Form * {
        if (const frmNote *editor = qobject_cast<frmNote *>(link.owner))
            ShowCustomerInvoice(link.owner, editor->Invoice.SharedAppID, editor->Invoice.CustomerID,
                                editor->Invoice.Day, editor->Invoice.CustName);
        return nullptr;
    });
    SetScheduleWindow(QStringLiteral("frmCustSelect"), [](const ScheduleLink &link) -> Form * {
        const frmNote *editor = qobject_cast<frmNote *>(link.owner);
        if (!editor)
            return nullptr;
        QList<int> customers;
        for (int i = 0; i < editor->lstCust->count(); ++i)
            customers << EditorRules::IDAt(editor->lngCustIDs, i);
        frmCustSelect &w = frmCustSelect::loaded();
        w.MyFormInitialise(customers, link.request.ClientForm, false, editor->lngShareAppID,
                           editor->cmbSingleDate->date());
        return &w;
    });
}
