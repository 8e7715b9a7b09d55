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
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Resources.h"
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

constexpr int kTitleBox = 0;
constexpr int kFirstNameBox = 1;
constexpr int kSurnameBox = 2;
constexpr int kMobileMirrorBox = 4;
constexpr int kSexBox = 11;
constexpr int kDobBox = 12;
constexpr int kDisplayNameBox = 14;

QDate toDate(const QVariant &value)
{
    return CDate(value).date();
}

} // namespace

frmEmployee::frmEmployee()
    : PredeclaredForm({.name = QStringLiteral("frmEmployee"),
                       .caption = QStringLiteral("Resource Details"),
                       .selectedName = QStringLiteral("lblSelected"),
                       .selectedCaption = QStringLiteral("Selected Resource:"),
                       .headingName = QStringLiteral("txtEmployeeName"),
                       .backgroundHeight = 7470,
                       .saveFailed = QStringLiteral("The resource could not be saved. Please try again."),
                       .recordID = &glngNewEmployeeID})
{
    lblSelected = SelectedCaption();
    txtEmployeeName = Heading();
    Toolbar->setAfterFourth([] { DoEvents(); });

    PlaceRecordFrames(*this, fraName, fraAddress, fraContact, fraDetails);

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

void frmEmployee::Form_Load()
{
    SetSkin(*this);
    Toolbar->LoadOpeningPictures(false, true);
    BuildWeekGrid();
}

void frmEmployee::ClearBoxes()
{
    for (int i = 0; i < 15; ++i)
        txtEmployDet(i)->clear();
    DTDOB->setDate(DefaultBirthDate());
    txtEmployDet(kDobBox)->setText(RecordDateText(DefaultBirthDate()));
}

void frmEmployee::ShowEmployee(int lngID)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto row = Resources::RowOf(*cn, lngID);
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
        SelectSalutation(*cmbSalut, *txtEmployDet(kTitleBox));
        chkHoliday->setChecked(!column(QStringLiteral("Away")).isNull() && CBool(column(QStringLiteral("Away"))));
        const QVariant leave = column(QStringLiteral("Leave"));
        const QVariant back = column(QStringLiteral("Return"));
        DTHoliday(0)->setDate(IsDate(leave) ? toDate(leave) : Date().date());
        DTHoliday(1)->setDate(IsDate(back) ? toDate(back) : Date().date());
        ShowRecordRead(PersonHeading(*cmbSalut, *txtEmployDet(kFirstNameBox), *txtEmployDet(kSurnameBox)),
                       column(QStringLiteral("Active")));
        ClsBusLogic().LoadAttachments(column(QStringLiteral("Attachments")).toString(), *lstAttach);
        if (const auto week = Resources::WeekRowOf(*cn, lngID))
            ShowWeek(*week);
    }
    cn->Close();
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
    FindRecord();
}

void frmEmployee::SearchRecords()
{
    // The resource search, shown modally, writes the picked ID into glngNewEmployeeID.
    ScheduleLink link;
    link.request.ClientForm = QStringLiteral("frmEmployee");
    OpenScheduleWindow(QStringLiteral("frmEmployeeList"), link);
}

void frmEmployee::NewRecordStarted()
{
    // Whatever the record shown before had.
    chkHoliday->setChecked(false);
    DTHoliday(0)->setDate(Date().date());
    DTHoliday(1)->setDate(Date().date());
    EnableHolidayPickers();
    DTDOB->setDate(DefaultBirthDate());
    txtEmployDet(kDobBox)->setText(QStringLiteral("1/1/1980"));
    SetDefaultWeek();
    ShowTimesOnGrid();
    txtEmployDet(kFirstNameBox)->setFocus();
}

bool frmEmployee::ReadyToSave()
{
    if (!txtEmployDet(kDisplayNameBox)->text().isEmpty())
        return true;
    MsgBox(QStringLiteral("Please specify a display name for this resource."), vbInformation);
    return false;
}

QVariantMap frmEmployee::CollectFields(bool adding)
{
    Q_UNUSED(adding)
    Resources::Columns columns;
    for (int i = 1; i < 15; ++i)
        if (i != kMobileMirrorBox && i != kSexBox && i != kDobBox)
            columns.insert(txtEmployDet(i)->property("Tag").toString(), txtEmployDet(i)->text());
    const int title = cmbSalut->currentIndex() + 1;
    columns.insert(QStringLiteral("Title"), title > 0 ? QVariant(title) : QVariant());
    columns.insert(QStringLiteral("Sex"), IsMaleSalutation(title) ? 0 : 1);
    columns.insert(QStringLiteral("DOB"), DTDOB->date());
    columns.insert(QStringLiteral("Leave"), DTHoliday(0)->date());
    columns.insert(QStringLiteral("Return"), DTHoliday(1)->date());
    columns.insert(QStringLiteral("Away"), chkHoliday->isChecked() ? 1 : 0);
    columns.insert(QStringLiteral("Attachments"), AttachmentListText(*lstAttach));
    return columns;
}

std::optional<int> frmEmployee::InsertRecord(Connection &cn, const QVariantMap &columns)
{
    return Resources::Insert(cn, columns, WeekToStore());
}

bool frmEmployee::UpdateRecord(Connection &cn, const QVariantMap &columns)
{
    return Resources::Update(cn, glngNewEmployeeID, columns, WeekToStore());
}

void frmEmployee::RecordSaved()
{
    ReloadScheduleResources();
}

void frmEmployee::ToggleRecordActive(Connection &cn)
{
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
