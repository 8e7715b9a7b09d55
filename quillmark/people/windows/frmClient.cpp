#include "quillmark/people/windows/frmClient.h"

#include "platform/db/Connection.h"
#include "platform/forms/VbColor.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/components/AttachmentList.h"
#include "quillmark/components/RecordEditorToolbar.h"
#include "quillmark/components/RecordFields.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/windows/GridColumnWidths.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/people/CustomerRecords.h"
#include "quillmark/people/windows/PickReceivers.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/schedule/ScheduleView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using TB = RecordEditorToolbar;

constexpr int kBoxes = 14;
constexpr int kTitleBox = 0;
constexpr int kFirstNameBox = 1;
constexpr int kSurnameBox = 2;
constexpr int kAddressBox = 3;
constexpr int kAddress2Box = 4;
constexpr int kSuburbBox = 5;
constexpr int kStateBox = 6;
constexpr int kPostCodeBox = 7;
constexpr int kSexBox = 11;
constexpr int kDobBox = 12;
constexpr int kMiscBox = 13;

const QString kSaveFailed = QStringLiteral("The customer could not be saved. Please try again.");
const QString kCustomInfoFailed = QStringLiteral("The custom information could not be saved. Please try again.");

} // namespace

frmClient::frmClient()
    : PredeclaredForm({.name = QStringLiteral("frmClient"),
                       .caption = QStringLiteral("Customers"),
                       .selectedName = QStringLiteral("lblSelected"),
                       .selectedCaption = QStringLiteral("Selected Customer:"),
                       .headingName = QStringLiteral("txtClientName"),
                       .backgroundHeight = 10500,
                       .fourthLeft = 6010,
                       .saveFailed = kSaveFailed,
                       .recordID = &glngNewClientID,
                       .addingForCaller = &AddingNew})
{
    lblSelected = SelectedCaption();
    txtClientName = Heading();
    lblStatus->setText(QStringLiteral("ACTIVE"));
    // "ACTIVE" is green from the start, as it is for every record shown.
    QPalette statusColour = lblStatus->palette();
    statusColour.setColor(QPalette::WindowText, VbColor(0x0000C000u));
    lblStatus->setPalette(statusColour);

    PlaceRecordFrames(*this, fraName, fraAddress, fraContact, fraDetails);

    // The detail boxes in index order: frame, Tag, caption (none for the hidden and locked
    // boxes), place and longest text (0: none).
    const QList<DetailBox> boxes = {
        {fraName, "Title", nullptr, 0, 0, 0, 5},
        {fraName, "FirstName", "First Name:", 1440, 660, 2640, 254},
        {fraName, "Lastname", "Surname:", 1440, 1050, 2640, 254},
        {fraAddress, "Address1", "Address:", 1440, 270, 2640, 254},
        {fraAddress, "Address2", nullptr, 1440, 660, 2640, 35},
        {fraAddress, "Suburb", "Suburb:", 1440, 1050, 2640, 254},
        {fraAddress, "State", "State:", 1440, 1440, 1080, 254},
        {fraAddress, "PostCode", "PO:", 3000, 1440, 1080, 254},
        {fraContact, "Phone", "Phone:", 1440, 270, 2640, 49},
        {fraContact, "Mobile", "Mobile:", 1440, 660, 2640, 49},
        {fraContact, "Email", "E-Mail:", 1440, 1050, 2640, 254},
        {fraName, "Sex", nullptr, 0, 0, 0, 5},
        {fraDetails, "DOB", "DOB:", 1440, 270, 1680, 15},
        {fraDetails, "Misc", "Misc:", 1440, 660, 2640, 0},
    };
    int labelIndex = 0;
    PlaceDetailBoxes(boxes, txtClientDet, lbl, labelIndex);
    txtClientDet(kTitleBox)->hide();
    txtClientDet(kSexBox)->hide();
    txtClientDet(kTitleBox)->setReadOnly(true);
    txtClientDet(kSexBox)->setReadOnly(true);
    txtClientDet(kAddress2Box)->setReadOnly(true);
    // The second address line has no caption of its own to be heard by.
    txtClientDet(kAddress2Box)->setAccessibleName(QStringLiteral("Address line 2"));
    txtClientDet(kDobBox)->setReadOnly(true);
    txtClientDet(kDobBox)->setText(QStringLiteral("1/1/1980"));
    // Misc holds several lines: a multi-line box in its place keeps box 13's text.
    txtClientDet(kMiscBox)->hide();
    txtMisc = PlaceControl(new QPlainTextEdit(fraDetails), QStringLiteral("txtMisc"), 1440, 660, 2640, 720);
    txtMisc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(txtMisc, &QPlainTextEdit::textChanged, this, [this] {
        if (txtClientDet(kMiscBox)->text() != txtMisc->toPlainText())
            txtClientDet(kMiscBox)->setText(txtMisc->toPlainText());
    });
    connect(txtClientDet(kMiscBox), &QLineEdit::textChanged, this, [this](const QString &text) {
        if (txtMisc->toPlainText() != text)
            txtMisc->setPlainText(text);
    });
    const SalutationAndBirthday picks =
        PlaceSalutationAndBirthday(*fraName, *fraDetails, *txtClientDet(kDobBox), lbl, labelIndex);
    cmbSalut = picks.salutation;
    DTDOB = picks.birthday;
    chkJunkMail = PlaceControl(new QCheckBox(QStringLiteral("Dont Send Mail"), fraDetails),
                               QStringLiteral("chkJunkMail"), 1440, 1440, 2400, 315);

    cmdMakeApp = PlaceControl(new QPushButton(QStringLiteral("Make Appointment"), this), QStringLiteral("cmdMakeApp"),
                              6240, 5010, 2520, 1140);
    QFont bold = cmdMakeApp->font();
    bold.setBold(true);
    cmdMakeApp->setFont(bold);
    cmdMakeApp->setToolTip(QStringLiteral("Click to make an appointment with this customer."));
    cmdMakeApp->setEnabled(false);
    connect(cmdMakeApp, &QPushButton::clicked, this, [this] { cmdMakeApp_Click(); });

    fraAttach = PlaceControl(new QGroupBox(QStringLiteral("Attachments"), this), QStringLiteral("fraAttach"), 120, 4980,
                             6000, 1200);
    lstAttach = PlaceControl(new QListWidget(fraAttach), QStringLiteral("lstAttach"), 120, 270, 3960, 810);
    lstAttach->setToolTip(QStringLiteral("Files and weblinks associated to customers."));
    cmdAttachLink = PlaceControl(new QPushButton(QStringLiteral("Attach WebLink"), fraAttach),
                                 QStringLiteral("cmdAttachLink"), 4200, 240, 1680, 270);
    cmdAttachLink->setToolTip(QStringLiteral("Type in a web link, for example mailto:info@example.com, "
                                             "http://www.example.com or ftp://ftp.example.com"));
    cmdFindAttach = PlaceControl(new QPushButton(QStringLiteral("Attach File"), fraAttach),
                                 QStringLiteral("cmdFindAttach"), 4200, 525, 1680, 270);
    cmdFindAttach->setToolTip(QStringLiteral("Click and navigate to the location of the file."));
    cmdDeleteAttach = PlaceControl(new QPushButton(QStringLiteral("Delete"), fraAttach),
                                   QStringLiteral("cmdDeleteAttach"), 4200, 810, 1680, 270);
    cmdDeleteAttach->setToolTip(QStringLiteral("Click on a file from the list and press delete."));
    WireAttachmentList(*this, *lstAttach, *cmdAttachLink, *cmdFindAttach, *cmdDeleteAttach);

    fraHistory = PlaceControl(new QGroupBox(QStringLiteral("History"), this), QStringLiteral("fraHistory"), 120, 6240,
                              5040, 2220);
    Grid = PlaceControl(new FlexGrid(fraHistory), QStringLiteral("Grid"), 120, 270, 4800, 1830);
    Grid->setToolTip(QStringLiteral("Displays the customers appointment and sales history."));
    fraCancel = PlaceControl(new QGroupBox(QStringLiteral("Cancellations"), this), QStringLiteral("fraCancel"), 5280,
                             6240, 3480, 2220);
    GridCancel = PlaceControl(new FlexGrid(fraCancel), QStringLiteral("GridCancel"), 120, 270, 3240, 1830);
    GridCancel->setToolTip(QStringLiteral("Displays the customers cancelled appointments."));
    fraCustom = PlaceControl(new QGroupBox(QStringLiteral("Custom Infomation"), this), QStringLiteral("fraCustom"), 120,
                             8520, 8640, 2160);
    GridCustom = PlaceControl(new FlexGrid(fraCustom), QStringLiteral("GridCustom"), 120, 270, 8400, 1770);
    txtCellEditor = new QLineEdit(fraCustom);
    txtCellEditor->setObjectName(QStringLiteral("txtCellEditor"));
    txtCellEditor->setFrame(false);
    txtCellEditor->hide();
    txtCellEditor->installEventFilter(this);
    connect(GridCustom, &FlexGrid::Click, this, [this] { GridCustom_Click(); });
    connect(GridCustom, &FlexGrid::KeyPress, this, [this](int &keyAscii) { GridCustom_KeyPress(keyAscii); });

    setWidth(8850);
    setHeight(11200);
}

void frmClient::Form_Load()
{
    SetSkin(*this);
    Toolbar->LoadOpeningPictures(AddingNew, true);
    if (AddingNew)
        NewRecord();
    FillPanes();
    LoadGridColWidths(*GridCustom, QStringLiteral("CustomerCustomInfo"));
}

void frmClient::FillPanes()
{
    ShowCustomerHistory();
    ShowClientCancels();
    LoadCustomInfo();
}

QString frmClient::HeadingText() const
{
    return PersonHeading(*cmbSalut, *txtClientDet(kFirstNameBox), *txtClientDet(kSurnameBox));
}

void frmClient::SetMakeApp(bool customerShown)
{
    if (customerShown) {
        cmdMakeApp->setText(QStringLiteral("Make Appointment for \r\n") + txtClientName->text());
        cmdMakeApp->setEnabled(cmdMakeApp->property("Tag").toString().isEmpty());
    } else {
        cmdMakeApp->setText(QStringLiteral("Make Appointment"));
        cmdMakeApp->setEnabled(false);
    }
}

void frmClient::ShowClient(int lngID)
{
    m_currentID = lngID;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    if (const auto row = CustomerRecords::RowOf(*cn, lngID)) {
        const auto column = [&row](const QString &name) {
            for (auto it = row->cbegin(); it != row->cend(); ++it)
                if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                    return it.value();
            return QVariant();
        };
        for (int i = 0; i < kBoxes; ++i) {
            const QVariant value = column(txtClientDet(i)->property("Tag").toString());
            if (value.isNull()) {
                // A customer without a date of birth leaves the picker where it was.
                if (i == kDobBox)
                    txtClientDet(i)->setText(RecordDateText(DTDOB->date()));
                else
                    txtClientDet(i)->clear();
                continue;
            }
            txtClientDet(i)->setText(i == kDobBox && IsDate(value) ? RecordDateText(CDate(value).date()) : value.toString());
        }
        const QVariant noMail = column(QStringLiteral("NoMail"));
        chkJunkMail->setChecked(!noMail.isNull() && CBool(noMail));
        SelectSalutation(*cmbSalut, *txtClientDet(kTitleBox));
        ShowRecordRead(HeadingText(), column(QStringLiteral("Active")));
        ClsBusLogic().LoadAttachments(column(QStringLiteral("Attachments")).toString(), *lstAttach);
        SetMakeApp(true);
    }
    cn->Close();
    FillPanes();
}

void frmClient::ClearFields()
{
    for (int i = 0; i < kBoxes; ++i)
        txtClientDet(i)->clear();
    cmbSalut->setCurrentIndex(0);
    txtClientName->clear();
    lstAttach->clear();
}

void frmClient::EnableFields(bool on)
{
    for (int i = 0; i < kBoxes; ++i)
        txtClientDet(i)->setEnabled(on);
    for (QWidget *w : std::initializer_list<QWidget *>{txtMisc, cmbSalut, DTDOB, chkJunkMail, lstAttach, cmdAttachLink,
                                                       cmdFindAttach, cmdDeleteAttach})
        w->setEnabled(on);
    ShowCaptionsEnabled(lbl, on);
}

// A failed validation writes nothing, the custom information neither; the grid keeps its rows.
bool frmClient::ValidateFields()
{
    txtClientDet(kDobBox)->setText(RecordDateText(DTDOB->date()));
    bool ok = true;
    if (txtClientDet(kFirstNameBox)->text().isEmpty()) {
        MsgBox(QStringLiteral("You must enter the clients first name."), vbCritical, QStringLiteral("No First Name"));
        ok = false;
    }
    if (txtClientDet(kSurnameBox)->text().isEmpty()) {
        MsgBox(QStringLiteral("You must enter the clients surname"), vbCritical, QStringLiteral("No Surname"));
        ok = false;
    }
    return ok;
}

void frmClient::FindCustomer()
{
    FindRecord();
}

void frmClient::SearchRecords()
{
    // The customer search, shown modally, writes the picked ID into glngNewClientID.
    ScheduleLink link;
    link.request.ClientForm = QStringLiteral("frmClient");
    OpenScheduleWindow(QStringLiteral("frmClientList"), link);
}

void frmClient::EditStarted()
{
    cmdMakeApp->setEnabled(false);
}

void frmClient::NewRecordStarted()
{
    glngNewClientID = 0;
    FillPanes();
    SetMakeApp(false);
    txtClientDet(kFirstNameBox)->setFocus();
}

QVariantMap frmClient::CollectFields(bool adding)
{
    CustomerRecords::Columns columns;
    for (int i = 1; i < kBoxes; ++i) {
        const QString text = txtClientDet(i)->text();
        const QString tag = txtClientDet(i)->property("Tag").toString();
        if (i == kSexBox)
            continue;
        if (i == kDobBox)
            columns.insert(tag, DTDOB->date());
        else
            columns.insert(tag, adding && text.isEmpty() ? QVariant() : QVariant(text));
    }
    const int title = cmbSalut->currentIndex() + 1;
    columns.insert(QStringLiteral("Title"), title);
    columns.insert(QStringLiteral("Sex"), IsMaleSalutation(title) ? QStringLiteral("M") : QStringLiteral("F"));
    columns.insert(QStringLiteral("NoMail"), chkJunkMail->isChecked());
    const QString attachments = AttachmentListText(*lstAttach);
    columns.insert(QStringLiteral("Attachments"), adding ? attachments : attachments.trimmed());
    return columns;
}

std::optional<int> frmClient::InsertRecord(Connection &cn, const QVariantMap &columns)
{
    return CustomerRecords::Insert(cn, columns);
}

bool frmClient::UpdateRecord(Connection &cn, const QVariantMap &columns)
{
    return CustomerRecords::Update(cn, m_currentID, columns);
}

bool frmClient::RecordAdded(int id)
{
    glngNewClientID = id;
    m_currentID = id;
    // The rows the grid held when Save was pressed go under the new ID, also for the
    // appointment editor's new customer.
    const bool stored = SaveCustomInfo();
    if (AddingNew) {
        HandPick(QStringLiteral("frmNote::lngClientID"), id);
        Hide();
        return false;
    }
    if (!stored)
        MsgBox(kCustomInfoFailed, vbExclamation);
    ShowClient(glngNewClientID);
    return true;
}

bool frmClient::RecordUpdated()
{
    if (!SaveCustomInfo())
        MsgBox(kCustomInfoFailed, vbExclamation);
    return true;
}

void frmClient::RecordSaved()
{
    txtClientName->setText(HeadingText());
    SetMakeApp(true);
}

void frmClient::ToggleRecordActive(Connection &cn)
{
    const int id = glngNewClientID;
    Appointments::RefreshDateStamps(cn); // a failure is passed over
    const auto active = CustomerRecords::IsActive(cn, id);
    if (!active)
        return;
    if (!*active) {
        if (!CustomerRecords::SetActive(cn, id, true))
            return;
        MsgBox(QStringLiteral("This client will now be set ACTIVE."), vbInformation);
        ShowStatus(true);
        if (MsgBox(QStringLiteral("Would you like this customer to be included in Marketing campaigns?"),
                   vbYesNo | vbQuestion)
            == vbYes) {
            if (CustomerRecords::SetNoMail(cn, id, false))
                chkJunkMail->setChecked(false);
        }
        Toolbar->ResetMenu();
        return;
    }
    const QDate today = Date().date();
    const auto future = CustomerRecords::FutureAppointments(cn, id, today);
    if (!future)
        return;
    // Every question comes first; the answers are then written in one transaction.
    QList<int> cancelled;
    if (!future->isEmpty()) {
        const QString question = QStringLiteral("This Customer has ") + QString::number(future->size())
                                 + QStringLiteral(" future appointments, would you like to cancel these upcoming "
                                                  "appointments (Yes), leave them (No) ?");
        const int answer = MsgBox(question, vbYesNoCancel | vbQuestion);
        if (answer == vbCancel)
            return;
        if (answer == vbYes)
            cancelled = *future;
    }
    MsgBox(QStringLiteral("This client will now be set INACTIVE."), vbInformation);
    const bool noMail = MsgBox(QStringLiteral("Would you like this customer to be excluded from Marketing campaigns?"),
                               vbYesNo | vbQuestion)
                        == vbYes;
    if (!CustomerRecords::Deactivate(cn, id, cancelled, noMail, today))
        return;
    if (noMail)
        chkJunkMail->setChecked(true);
    ShowStatus(false);
    Toolbar->setHoverIndex(-1);
    Toolbar->setHoverIndex(TB::Fourth);
    ShowClientCancels();
}

void frmClient::CancelWithoutRecord()
{
    ClearFields();
    Toolbar->setFlag(TB::Edit, false);
}

void frmClient::EditEnded()
{
    SetMakeApp(false);
}

void frmClient::cmdMakeApp_Click()
{
    glngNewAppCustomerID = m_currentID;
    Hide();
    // The schedule shows that its next new appointment gets this customer.
    if (ScheduleView *schedule = Schedule())
        schedule->MarkNextCustomer(true);
}

void frmClient::cmdMap_Click()
{
    ClsBusLogic logic;
    QString address = logic.GetMapURL(txtClientDet(kAddressBox)->text(), txtClientDet(kSuburbBox)->text(),
                                      txtClientDet(kPostCodeBox)->text(), txtClientDet(kStateBox)->text());
    logic.Map(address);
}

void frmClient::Form_Unload(int &cancel)
{
    RecordEditor::Form_Unload(cancel);
    tryStep([&] { SaveGridColWidths(*GridCustom, QStringLiteral("CustomerCustomInfo")); });
}
