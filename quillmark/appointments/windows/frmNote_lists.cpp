// The resources, customers and goods of the entry. Goods lines follow the goods list at once:
// a line is written to tblAppSales when an item is listed, deleted when its entry is removed, and
// handed to the resource or customer now first when its own is removed.

#include "quillmark/appointments/windows/frmNote.h"

#include "quillmark/appointments/EditorRules.h"
#include "quillmark/appointments/windows/NoteWindows.h"
#include "quillmark/core/Customers.h"
#include "quillmark/core/GoodsServices.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Resources.h"
#include "quillmark/rules/ClsBusLogic.h"

#include "platform/db/Connection.h"
#include "platform/forms/Keys.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kWalkInCustomer = 1;

QString PersonName(const Contact &contact)
{
    return contact.FirstName + QLatin1Char(' ') + contact.LastName;
}

} // namespace

void frmNote::SetInvoiceFlag()
{
    cmdInvoice->setProperty("Tag", QStringLiteral("1"));
}

// --- appending ids ---

void frmNote::AddAppResource(int newVal)
{
    EditorRules::AppendID(lngResourceIDs, newVal);
}

void frmNote::AddAppCust(int newVal)
{
    EditorRules::AppendID(lngCustIDs, newVal);
}

void frmNote::AddAppGS(int newVal, qint64 lngSharedAppID)
{
    tryStep([&] { SetInvoiceFlag(); });
    tryStep([&] {
        const bool first = EditorRules::IDsEmpty(lngServiceIDs);
        EditorRules::AppendID(lngServiceIDs, newVal);
        if (first || !lngSaleIDs.HasBounds())
            lngSaleIDs = VbArray(0, 0, VbArray::ElementType::Long);
        else
            lngSaleIDs.ReDim(0, lngSaleIDs.UBound() + 1, true);
    });
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    tryStep([&] {
        const int customer = EditorRules::FirstID(lngCustIDs);
        // The line's id is the one this insert produced, whatever other users insert meanwhile.
        const auto saleID = GoodsServices::AddSaleLine(*cn, lngSharedAppID, EditorRules::FirstID(lngResourceIDs),
                                                       customer == 0 ? kWalkInCustomer : customer, newVal);
        if (saleID)
            lngSaleIDs(lngSaleIDs.UBound()) = *saleID;
    });
    cn->Close();
    if (chkTimeBySales->isChecked())
        tryStep([&] { TallyTimeByServiceLabour(); });
}

// --- resources ---

void frmNote::cmdEmploy_Click()
{
    lngEmployeeID = 0;
    NoteWindowRequest request;
    request.ClientForm = QStringLiteral("frmNotes");
    ShowNoteWindow(QStringLiteral("frmEmployeeList"), *this, request);
    if (lngEmployeeID == 0)
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto contact = Resources::ContactOf(*cn, lngEmployeeID);
    cn->Close();
    if (!contact)
        return;
    const QString name = PersonName(*contact);
    if (ClsBusLogic().IsListed(*lstResource, name)) {
        MsgBox(QStringLiteral("You already have this resource listed."), vbInformation);
        return;
    }
    lstResource->addItem(name);
    AddAppResource(lngEmployeeID);
}

void frmNote::lstResource_KeyDown(int KeyCode, int Shift)
{
    Q_UNUSED(Shift)
    if (KeyCode != vbKeyDelete)
        return;
    if (!lngResourceIDs.HasBounds() || lngResourceIDs.UBound() == lngResourceIDs.LBound()) {
        MsgBox(QStringLiteral("Each Appointment or Sale must have atleast one resource assigned.\r\n"
                              "If you wish to re-assign this Appointment to another Resource, add another Resource "
                              "then delete this one."),
               vbInformation);
        return;
    }
    const int row = lstResource->currentRow();
    if (row < 0)
        return;
    const int removed = EditorRules::IDAt(lngResourceIDs, row);
    if (!tryStep([&] { ClsBusLogic().DeleteAppItem(*lstResource, lngResourceIDs); }))
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    GoodsServices::MoveSaleLinesToResource(*cn, lngShareAppID, removed, EditorRules::FirstID(lngResourceIDs));
    cn->Close();
}

void frmNote::cmdDeleteRes_Click()
{
    if (lstResource->currentRow() < 0) {
        MsgBox(QStringLiteral("You must select a Resource to delete."), vbInformation);
        return;
    }
    lstResource_KeyDown(vbKeyDelete, 0);
}

void frmNote::lstResource_DblClick()
{
    const int row = lstResource->currentRow();
    if (row < 0)
        return;
    NoteWindowRequest request;
    request.RecordID = EditorRules::IDAt(lngResourceIDs, row);
    ShowNoteWindow(QStringLiteral("frmEmployee"), *this, request);
}

// --- customers ---

void frmNote::AddCustomerFromPick()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto contact = Customers::ContactOf(*cn, lngClientID);
    cn->Close();
    if (!contact)
        return;
    const QString name = PersonName(*contact);
    if (ClsBusLogic().IsListed(*lstCust, name)) {
        MsgBox(QStringLiteral("You already have this customer listed."), vbInformation);
        return;
    }
    lstCust->addItem(name);
    AddAppCust(lngClientID);
    SetInvoiceFlag();
}

void frmNote::cmdCust_Click()
{
    lngClientID = 0;
    NoteWindowRequest request;
    request.ClientForm = QStringLiteral("frmNote");
    ShowNoteWindow(QStringLiteral("frmClientList"), *this, request);
    if (lngClientID == 0)
        return;
    AddCustomerFromPick();
}

void frmNote::cmdAddCust_Click()
{
    if (glngNewAppCustomerID != 0) {
        // The customer handed over by the customer window's "Make Appointment".
        lngClientID = glngNewAppCustomerID;
    } else {
        lngClientID = 0;
        NoteWindowRequest request;
        request.AddingNew = true;
        ShowNoteWindow(QStringLiteral("frmClient"), *this, request);
        if (lngClientID == 0)
            return;
    }
    AddCustomerFromPick();
}

void frmNote::lstCust_KeyDown(int KeyCode, int Shift)
{
    Q_UNUSED(Shift)
    const int row = lstCust->currentRow();
    if (KeyCode != vbKeyDelete || row < 0)
        return;
    const int removed = EditorRules::IDAt(lngCustIDs, row);
    if (!tryStep([&] { ClsBusLogic().DeleteAppItem(*lstCust, lngCustIDs); }))
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const int now = EditorRules::IDsEmpty(lngCustIDs) ? kWalkInCustomer : EditorRules::FirstID(lngCustIDs);
    GoodsServices::MoveSaleLinesToCustomer(*cn, lngShareAppID, removed, now);
    cn->Close();
    SetInvoiceFlag();
}

void frmNote::cmdDeleteCust_Click()
{
    if (lstCust->currentRow() < 0) {
        MsgBox(QStringLiteral("You must select the Customer to delete."), vbInformation);
        return;
    }
    lstCust_KeyDown(vbKeyDelete, 0);
}

void frmNote::lstCust_DblClick()
{
    const int row = lstCust->currentRow();
    if (row < 0)
        return;
    NoteWindowRequest request;
    request.ClientForm = QStringLiteral("frmNote");
    request.RecordID = EditorRules::IDAt(lngCustIDs, row);
    request.LockMakeApp = true;
    ShowNoteWindow(QStringLiteral("frmClient"), *this, request);
}

// --- goods and services ---

void frmNote::AddItemFromPick()
{
    if (lngServiceID == 0)
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto title = GoodsServices::TitleOf(*cn, lngServiceID);
    cn->Close();
    if (!title)
        return;
    lstGS->addItem(*title);
    AddAppGS(lngServiceID, lngShareAppID);
}

void frmNote::cmdService_Click()
{
    lngServiceID = 0;
    NoteWindowRequest request;
    request.ClientForm = QStringLiteral("frmNote");
    ShowNoteWindow(QStringLiteral("frmGSList"), *this, request);
    AddItemFromPick();
}

void frmNote::cmdAddGS_Click()
{
    lngServiceID = 0;
    NoteWindowRequest request;
    request.AddingNew = true;
    ShowNoteWindow(QStringLiteral("frmGS"), *this, request);
    AddItemFromPick();
}

void frmNote::lstGS_KeyDown(int KeyCode, int Shift)
{
    Q_UNUSED(Shift)
    const int row = lstGS->currentRow();
    if (KeyCode == vbKeyDelete && row >= 0) {
        ProgramDb cn = OpenProgramDb();
        if (!cn)
            return;
        const bool deleted = GoodsServices::DeleteSaleLine(*cn, EditorRules::IDAt(lngSaleIDs, row), lngShareAppID,
                                                           EditorRules::IDAt(lngServiceIDs, row));
        cn->Close();
        // A line that could not be deleted stays listed with its entry.
        if (deleted) {
            tryStep([&] {
                ClsBusLogic().DeleteAppItem(*lstGS, lngServiceIDs);
                Arrays().DeleteArrayItem(lngSaleIDs, row);
            });
            SetInvoiceFlag();
        }
    }
    if (chkTimeBySales->isChecked())
        tryStep([&] { TallyTimeByServiceLabour(); });
}

void frmNote::cmdDeleteServ_Click()
{
    if (lstGS->currentRow() < 0) {
        MsgBox(QStringLiteral("You must select a Good/Service to delete."), vbInformation);
        return;
    }
    lstGS_KeyDown(vbKeyDelete, 0);
}

void frmNote::lstGS_DblClick()
{
    const int row = lstGS->currentRow();
    if (row < 0)
        return;
    NoteWindowRequest request;
    request.ClientForm = QStringLiteral("frmNote");
    request.RecordID = EditorRules::IDAt(lngServiceIDs, row);
    ShowNoteWindow(QStringLiteral("frmGS"), *this, request);
}
