#include "quillmark/people/windows/frmEmployee.h"

#include "platform/db/Connection.h"
#include "platform/forms/DatePicker.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/VbColor.h"
#include "platform/vb/Vb.h"
#include "quillmark/components/AttachmentList.h"
#include "quillmark/components/RecordEditorToolbar.h"
#include "quillmark/components/RecordFields.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/Resources.h"
#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/people/windows/ResourceReload.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using TB = RecordEditorToolbar;

constexpr int kTitleBox = 0;
constexpr int kFirstNameBox = 1;
constexpr int kSurnameBox = 2;
constexpr int kMobileMirrorBox = 4;
constexpr int kMobileBox = 9;
constexpr int kSexBox = 11;
constexpr int kDobBox = 12;
constexpr int kDisplayNameBox = 14;


QDate toDate(const QVariant &value)
{
    return CDate(value).date();
}

// The salutation codes of men: "Mr", "Dr (M)" and "Prof (M)".
bool isMale(int code)
{
    return code == 2 || code == 6 || code == 8;
}

} // namespace

frmEmployee::frmEmployee()
{
    setObjectName(QStringLiteral("frmEmployee"));
    setCaption(QStringLiteral("Resource Details"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    Toolbar = new RecordEditorToolbar(*this);
    Toolbar->setAction(TB::Find, [this] { FindResource(); });
    Toolbar->setAction(TB::New, [this] { NewRecord(); });
    Toolbar->setAction(TB::Edit, [this] { EditRecord(); });
    Toolbar->setAction(TB::Save, [this] { SaveRecord(); });
    Toolbar->setAction(TB::Fourth, [this] { ToggleActive(); });
    Toolbar->setAction(TB::Cancel, [this] { CancelEdit(); });
    Toolbar->setAfterFourth([] { DoEvents(); });
    ImaCalBg = PlaceControl(new QLabel(this), QStringLiteral("ImaCalBg"), 0, 930, 105, 7470);
    ImaCalBg->setScaledContents(true);
    ImaCalBg->setProperty("IsImage", true);

    lblSelected = PlaceControl(new QLabel(QStringLiteral("Selected Resource:"), this), QStringLiteral("lblSelected"),
                               240, 1095, 1800, 300);
    lblSelected->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtEmployeeName = PlaceControl(new QLineEdit(this), QStringLiteral("txtEmployeeName"), 2160, 1020, 4560, 420);
    MakeRecordHeading(*txtEmployeeName);
    lblStatus = PlaceControl(new QLabel(this), QStringLiteral("lblStatus"), 6900, 1095, 1800, 300);
    lblStatus->setAlignment(Qt::AlignCenter);
    QFont statusFont = lblStatus->font();
    statusFont.setBold(true);
    lblStatus->setFont(statusFont);

    const RecordFrames frames = PlaceRecordFrames(*this);
    fraName = frames.name;
    fraAddress = frames.address;
    fraContact = frames.contact;
    fraDetails = frames.details;

    // The detail boxes in index order: frame, Tag, caption (none for the hidden and mirror
    // boxes), place and longest text.
    const QList<DetailBox> boxes = {
        {fraName, "Title", nullptr, 0, 0, 0, 5},
        {fraName, "FirstName", "First Name:", 1440, 660, 2640, 254},
        {fraName, "Lastname", "Surname:", 1440, 1050, 2640, 254},
        {fraAddress, "Address1", "Address", 1440, 270, 2640, 254},
        {fraAddress, "Mobile", nullptr, 3000, 660, 1080, 15},
        {fraAddress, "Suburb", "Suburb:", 1440, 660, 1440, 254},
        {fraAddress, "State", "State:", 1440, 1050, 2640, 254},
        {fraAddress, "PostCode", "PO:", 1440, 1440, 1080, 254},
        {fraContact, "Phone", "Phone:", 1440, 270, 2640, 254},
        {fraContact, "Mobile", "Mobile:", 1440, 660, 2640, 254},
        {fraContact, "Email", "E-Mail:", 1440, 1050, 2640, 254},
        {fraName, "Sex", nullptr, 0, 0, 0, 5},
        {fraDetails, "DOB", "DOB:", 1440, 270, 1680, 15},
        {fraDetails, "Misc", "Emergency:", 1440, 660, 2640, 254, 705},
        {fraDetails, "DisplayName", "Display Name:", 1440, 1440, 2640, 254},
    };
    int labelIndex = 0;
    PlaceDetailBoxes(boxes, txtEmployDet, lbl, labelIndex);
    txtEmployDet(kTitleBox)->hide();
    txtEmployDet(kSexBox)->hide();
    txtEmployDet(kMobileMirrorBox)->setReadOnly(true);
    txtEmployDet(kDobBox)->setReadOnly(true);
    txtEmployDet(kDobBox)->setText(QStringLiteral("1/1/1980"));
    const SalutationAndBirthday picks =
        PlaceSalutationAndBirthday(*fraName, *fraDetails, *txtEmployDet(kDobBox), lbl, labelIndex);
    cmbSalut = picks.salutation;
    DTDOB = picks.birthday;
    for (int i : {kFirstNameBox, kSurnameBox})
        connect(txtEmployDet(i), &QLineEdit::textChanged, this, [this] { NamesChanged(); });

    chkHoliday = PlaceControl(new QCheckBox(QStringLiteral("Time Off"), this), QStringLiteral("chkHoliday"), 240, 5010,
                              1200, 315);
    connect(chkHoliday, &QCheckBox::clicked, this, [this] { chkHoliday_Click(); });
    const char *pickerCaptions[] = {"Leave", "Return"};
    for (int i = 0; i < 2; ++i) {
        auto *caption = new QLabel(QString::fromLatin1(pickerCaptions[i]), this);
        lbl.add(labelIndex++, caption);
        setTwipsGeometry(caption, 1560 + i * 2880, 5040, 660, 255);
        auto *picker = new DatePicker(Date().date(), this);
        DTHoliday.add(i, picker);
        setTwipsGeometry(picker, 2220 + i * 2880, 5010, 1920, 315);
        picker->setCalendarPopup(true);
        picker->setEnabled(false);
    }

    FraWorkTimes = PlaceControl(new QGroupBox(QStringLiteral("Available Weekly Times"), this),
                                QStringLiteral("FraWorkTimes"), 120, 5400, 9240, 1620);
    // Wide enough that each of the eight equal columns shows its longest day name whole.
    Grid = PlaceControl(new FlexGrid(FraWorkTimes), QStringLiteral("Grid"), 120, 270, 9000, 1230);
    connect(Grid, &FlexGrid::Click, this, [this] { Grid_Click(); });
    for (int d = 0; d < 7; ++d) {
        auto *check = new QCheckBox(QStringLiteral("Yes"), FraWorkTimes);
        chkDay.add(d, check);
        check->setToolTip(QStringLiteral("Click to select yes or no if the resource will be working on this day."));
        check->setStyleSheet(QStringLiteral("QCheckBox { background: white; }"));
        check->hide();
        check->installEventFilter(this);
        connect(check, &QCheckBox::clicked, this, [this] {
            bool cancel = false;
            HideCellEditor(cancel);
        });
        auto *start = new QComboBox(FraWorkTimes);
        cmbWorkStart.add(d, start);
        start->setToolTip(QStringLiteral("Click to select the resources start time."));
        auto *end = new QComboBox(FraWorkTimes);
        cmbWorkEnd.add(d, end);
        end->setToolTip(QStringLiteral("Click to select the resources finish time."));
        for (QComboBox *combo : {start, end}) {
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->hide();
            combo->installEventFilter(this);
            combo->lineEdit()->installEventFilter(this);
            // A pick takes the time; the program's own selections while the window is hidden
            // change no cell.
            connect(combo, &QComboBox::activated, this, [this] {
                bool cancel = !isVisible();
                HideCellEditor(cancel);
            });
            connect(combo->lineEdit(), &QLineEdit::returnPressed, this, [this] {
                bool cancel = false;
                HideCellEditor(cancel);
            });
        }
    }

    fraAttach = PlaceControl(new QGroupBox(QStringLiteral("Attachments"), this), QStringLiteral("fraAttach"), 120, 7080,
                             9240, 1200);
    lstAttach = PlaceControl(new QListWidget(fraAttach), QStringLiteral("lstAttach"), 120, 270, 7200, 810);
    cmdAttachLink = PlaceControl(new QPushButton(QStringLiteral("Attach WebLink"), fraAttach),
                                 QStringLiteral("cmdAttachLink"), 7440, 240, 1680, 270);
    cmdFindAttach = PlaceControl(new QPushButton(QStringLiteral("Attach File"), fraAttach),
                                 QStringLiteral("cmdFindAttach"), 7440, 525, 1680, 270);
    cmdDeleteAttach = PlaceControl(new QPushButton(QStringLiteral("Delete"), fraAttach),
                                   QStringLiteral("cmdDeleteAttach"), 7440, 810, 1680, 270);
    lstAttach->setToolTip(QStringLiteral("Files & weblinks associated to this resource."));
    cmdAttachLink->setToolTip(QStringLiteral("Type in a web link, for example mailto:info@example.com, "
                                             "http://www.example.com or ftp://ftp.example.com"));
    cmdFindAttach->setToolTip(QStringLiteral(" Click and navigate to the location of the file."));
    cmdDeleteAttach->setToolTip(QStringLiteral("Click on a file from the list and press delete."));
    WireAttachmentList(*this, *lstAttach, *cmdAttachLink, *cmdFindAttach, *cmdDeleteAttach);

    setWidth(9450);
    setHeight(8400);
    // The header picture across the window, which the weekly grid widened.
    SetTwipsWidth(Toolbar->imaTB, 9450);
}

void frmEmployee::ResetMenu()
{
    Toolbar->ResetMenu();
}

bool frmEmployee::MayEdit()
{
    return MayEditRecords();
}

void frmEmployee::Form_Load()
{
    SetSkin(*this);
    Toolbar->LoadOpeningPictures(false, true);
    BuildWeekGrid();
}

void frmEmployee::Form_Activate()
{
    if (gblnWebLinkBusy)
        return;
    CancelEdit();
    if (glngNewEmployeeID <= 0) {
        EnableFields(false);
        Toolbar->setFlag(TB::Fourth, false);
        Toolbar->setFlag(TB::New, true);
        return;
    }
    Toolbar->SetBrowseFlags();
    ShowEmployee(glngNewEmployeeID);
    EnableFields(false);
}

void frmEmployee::ClearBoxes()
{
    for (int i = 0; i < 15; ++i)
        txtEmployDet(i)->clear();
    DTDOB->setDate(DefaultBirthDate());
    txtEmployDet(kDobBox)->setText(RecordDateText(DefaultBirthDate()));
}

void frmEmployee::ShowStatus(bool active)
{
    ShowRecordStatus(*lblStatus, Toolbar->Prefix, active);
}

void frmEmployee::ShowEmployee(int lngID)
{
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn))
        return;
    const auto row = Resources::RowOf(cn, lngID);
    if (row) {
        // Every box starts empty, so a column without a value never keeps the previous record's.
        ClearBoxes();
        const auto column = [&row](const QString &name) { return Resources::ColumnOf(*row, name); };
        for (int i = 0; i < 15; ++i) {
            const QVariant value = column(txtEmployDet(i)->property("Tag").toString());
            if (value.isNull())
                continue;
            txtEmployDet(i)->setText(i == kDobBox && IsDate(value) ? RecordDateText(toDate(value)) : value.toString());
        }
        const int title = txtEmployDet(kTitleBox)->text().toInt();
        cmbSalut->setCurrentIndex(title >= 1 && title <= 8 ? title - 1 : -1);
        chkHoliday->setChecked(!column(QStringLiteral("Away")).isNull() && CBool(column(QStringLiteral("Away"))));
        const QVariant leave = column(QStringLiteral("Leave"));
        const QVariant back = column(QStringLiteral("Return"));
        DTHoliday(0)->setDate(IsDate(leave) ? toDate(leave) : Date().date());
        DTHoliday(1)->setDate(IsDate(back) ? toDate(back) : Date().date());
        txtEmployeeName->setText(cmbSalut->currentText() + QLatin1Char(' ')
                                 + column(QStringLiteral("FirstName")).toString() + QLatin1Char(' ')
                                 + column(QStringLiteral("LastName")).toString());
        const QVariant active = column(QStringLiteral("Active"));
        ShowStatus(!active.isNull() && CBool(active));
        lstAttach->clear();
        ClsBusLogic().LoadAttachments(column(QStringLiteral("Attachments")).toString(), *lstAttach);
        if (const auto week = Resources::WeekRowOf(cn, lngID))
            ShowWeek(*week);
        Toolbar->setFlag(TB::New, true);
        Toolbar->setFlag(TB::Edit, true);
        Toolbar->setFlag(TB::Fourth, true);
    }
    cn.Close();
    ShowTimesOnGrid();
}

void frmEmployee::ClearFields()
{
    ClearBoxes();
    cmbSalut->setCurrentIndex(0);
    txtEmployeeName->clear();
    for (int d = 0; d < 7; ++d) {
        cmbWorkStart(d)->setCurrentIndex(0);
        cmbWorkEnd(d)->setCurrentIndex(cmbWorkEnd(d)->count() - 1);
    }
    lstAttach->clear();
}

void frmEmployee::EnableFields(bool on)
{
    for (int i = 0; i < 15; ++i)
        txtEmployDet(i)->setEnabled(on);
    for (QWidget *w : std::initializer_list<QWidget *>{cmbSalut, DTDOB, FraWorkTimes, lstAttach, cmdAttachLink,
                                                       cmdFindAttach, cmdDeleteAttach, chkHoliday})
        w->setEnabled(on);
    ShowCaptionsEnabled(lbl, on);
    EnableHolidayPickers();
}

bool frmEmployee::ValidateFields()
{
    txtEmployDet(kDobBox)->setText(RecordDateText(DTDOB->date()));
    if (txtEmployDet(kFirstNameBox)->text().isEmpty()) {
        MsgBox(QStringLiteral("You must enter the first name."), vbCritical, QStringLiteral("No First Name"));
        return false;
    }
    return true;
}

void frmEmployee::FindResource()
{
    glngNewEmployeeID = 0;
    // The resource search, shown modally, writes the picked ID into glngNewEmployeeID.
    ScheduleLink link;
    link.request.ClientForm = QStringLiteral("frmEmployee");
    OpenScheduleWindow(QStringLiteral("frmEmployeeList"), link);
    if (glngNewEmployeeID > 0)
        ShowEmployee(glngNewEmployeeID);
}

void frmEmployee::EditRecord()
{
    if (!MayEdit())
        return;
    EnableFields(true);
    Toolbar->SetEditFlags();
}

void frmEmployee::NewRecord()
{
    if (!MayEdit())
        return;
    ClearFields();
    // A new resource starts without time off, whatever the record shown before had.
    chkHoliday->setChecked(false);
    DTHoliday(0)->setDate(Date().date());
    DTHoliday(1)->setDate(Date().date());
    EnableFields(true);
    Toolbar->setFlag(TB::Edit, false);
    Toolbar->setFlag(TB::Save, true);
    Toolbar->setFlag(TB::Cancel, true);
    Toolbar->setFlagOnly(TB::Fourth, false);
    Toolbar->LoadPicture(TB::Fourth, QStringLiteral("Activate0.gif"));
    DTDOB->setDate(DefaultBirthDate());
    txtEmployDet(kDobBox)->setText(QStringLiteral("1/1/1980"));
    SetDefaultWeek();
    ShowTimesOnGrid();
    txtEmployDet(kFirstNameBox)->setFocus();
}

void frmEmployee::SaveRecord()
{
    if (!MayEdit())
        return;
    if (txtEmployDet(kDisplayNameBox)->text().isEmpty()) {
        MsgBox(QStringLiteral("Please specify a display name for this resource."), vbInformation);
        return;
    }
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn))
        return;
    if (!ValidateFields())
        return;

    Resources::Columns columns;
    for (int i = 1; i < 15; ++i)
        if (i != kMobileMirrorBox && i != kSexBox && i != kDobBox)
            columns.insert(txtEmployDet(i)->property("Tag").toString(), txtEmployDet(i)->text());
    const int title = cmbSalut->currentIndex() + 1;
    columns.insert(QStringLiteral("Title"), title > 0 ? QVariant(title) : QVariant());
    columns.insert(QStringLiteral("Sex"), isMale(title) ? 0 : 1);
    columns.insert(QStringLiteral("DOB"), DTDOB->date());
    columns.insert(QStringLiteral("Leave"), DTHoliday(0)->date());
    columns.insert(QStringLiteral("Return"), DTHoliday(1)->date());
    columns.insert(QStringLiteral("Away"), chkHoliday->isChecked() ? 1 : 0);
    columns.insert(QStringLiteral("Attachments"), AttachmentListText(*lstAttach));
    const Resources::WeekColumns week = WeekToStore();

    if (Toolbar->IsAddingNew()) {
        const auto id = Resources::Insert(cn, columns, week);
        cn.Close();
        if (!id) {
            MsgBox(QStringLiteral("The resource could not be saved. Please try again."), vbExclamation);
            return;
        }
        glngNewEmployeeID = *id;
        ShowEmployee(glngNewEmployeeID);
    } else {
        const bool saved = Resources::Update(cn, glngNewEmployeeID, columns, week);
        cn.Close();
        if (!saved) {
            MsgBox(QStringLiteral("The resource could not be saved. Please try again."), vbExclamation);
            return;
        }
    }
    Toolbar->SetBrowseFlags();
    EnableFields(false);
    ReloadScheduleResources();
}

void frmEmployee::ToggleActive()
{
    if (!MayEdit())
        return;
    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn))
        return;
    const int id = glngNewEmployeeID;
    const auto bookings = Resources::BookingsFrom(cn, id, Date().date());
    const auto active = Resources::IsActive(cn, id);
    if (!bookings || !active)
        return;
    if (!*active) {
        MsgBox(QStringLiteral("This resource will now be set ACTIVE."), vbInformation);
        if (!Resources::SetActive(cn, id, true))
            return;
        ShowStatus(true);
    } else {
        if (*bookings > 0) {
            const QString question = QStringLiteral("This Resource has ") + QString::number(*bookings)
                                     + QStringLiteral(" future appointments, we recommend you re-assign this resources "
                                                      "future appointments before you de-activating them.")
                                     + QStringLiteral("\r\n\r\nContinue ?");
            if (MsgBox(question, vbYesNo | vbQuestion) == vbNo)
                return;
        }
        MsgBox(QStringLiteral("This resource will now be set INACTIVE."), vbInformation);
        if (!Resources::SetActive(cn, id, false))
            return;
        ShowStatus(false);
    }
    cn.Close();
    ReloadScheduleResources(true);
}

void frmEmployee::CancelEdit()
{
    try {
        if (Toolbar->Flag(TB::New)) {
            ClearFields();
            Toolbar->setFlag(TB::Edit, false);
        } else if (glngNewEmployeeID > 0) {
            ShowEmployee(glngNewEmployeeID);
            Toolbar->setFlag(TB::Edit, true);
        }
        EnableFields(false);
        Toolbar->SetClosedFlags();
    } catch (const VbError &) {
        ClearFields();
        Toolbar->setFlag(TB::Edit, false);
        EnableFields(false);
        Toolbar->SetClosedFlags();
    }
}

void frmEmployee::NamesChanged()
{
    txtEmployDet(kDisplayNameBox)
        ->setText(txtEmployDet(kFirstNameBox)->text() + QLatin1Char(' ') + txtEmployDet(kSurnameBox)->text().left(1));
}

bool frmEmployee::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && WeekEditorLostFocus(watched, static_cast<QFocusEvent *>(event)))
        return false;
    return Form::eventFilter(watched, event);
}

void frmEmployee::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    glngNewEmployeeID = 0;
}
