#include "quillmark/appointments/windows/frmNote.h"

#include "quillmark/appointments/EditorRules.h"
#include "quillmark/components/ColorSelector.h"
#include "quillmark/core/ModVariables.h"

#include "platform/forms/DatePicker.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>

#include <cmath>

namespace {

template <class T>
T *Make(QWidget *parent, const QString &name, int left, int top, int width, int height,
        const QString &caption = QString())
{
    T *control = PlaceControl(new T(parent), name, left, top, width, height);
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_same_v<T, QLabel>)
        control->setText(caption);
    return control;
}

// Enables a control as the window sees it; the colour selector enables its button and box.
void SetControlEnabled(QWidget *control, bool state)
{
    if (auto *selector = qobject_cast<ColorSelector *>(control))
        selector->setEnabled(state);
    else
        control->setEnabled(state);
}

} // namespace

frmNote::frmNote()
{
    setObjectName(QStringLiteral("frmNote"));
    setCaption(QStringLiteral("Appointment"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    buildKindFrame();
    buildResourceFrame();
    buildTimeFrame();
    buildReminderFrame();
    buildCustomerFrame();
    buildDescriptionFrame();
    buildAttachmentFrame();
    buildButtons();
    connectHandlers();

    // The id lists start as empty lists (a single 0).
    for (VbArray *ids : {&lngResourceIDs, &lngCustIDs, &lngServiceIDs, &lngSaleIDs, &lngSoundIDs})
        *ids = VbArray(0, 0, VbArray::ElementType::Long);

    setWidth(10710);
    setHeight(8385);
    // The window sees every key first, whichever of its controls has the focus.
    watchKeys(this);
}

// --- layout ---

void frmNote::buildKindFrame()
{
    auto *f = PlaceControl(new QGroupBox(QStringLiteral("0"), this), QString(), 120, 0, 10575, 615);
    Fra.add(0, f);
    const char *kinds[] = {"Appointment", "Customer Sale", "Walk In Sale"};
    for (int i = 0; i < 3; ++i) {
        auto *o =
            PlaceControl(new QRadioButton(QString::fromLatin1(kinds[i]), f), QString(), 240 + 2400 * i, 240, 2175, 300);
        OptType.add(i, o);
    }
    OptType(0)->setChecked(true);
}

void frmNote::buildResourceFrame()
{
    auto *f = PlaceControl(new QGroupBox(QStringLiteral("1."), this), QString(), 120, 720, 2775, 1935);
    Fra.add(1, f);
    lblResources = Make<QLabel>(f, QStringLiteral("lblResources"), 120, 300, 1140, 255, QStringLiteral("Resource(s):"));
    cmdEmploy = Make<QPushButton>(f, QStringLiteral("cmdEmploy"), 1260, 210, 675, 330, QStringLiteral("Find"));
    cmdDeleteRes = Make<QPushButton>(f, QStringLiteral("cmdDeleteRes"), 1980, 210, 675, 330, QStringLiteral("Delete"));
    lstResource = Make<QListWidget>(f, QStringLiteral("lstResource"), 120, 600, 2535, 1215);
    QPalette yellow = lstResource->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 0));
    lstResource->setPalette(yellow);
}

void frmNote::buildTimeFrame()
{
    auto *f = PlaceControl(new QGroupBox(QStringLiteral("2."), this), QString(), 3000, 720, 7695, 1935);
    Fra.add(2, f);
    lblStartTime = Make<QLabel>(f, QStringLiteral("lblStartTime"), 120, 300, 1080, 255, QStringLiteral("Start Time:"));
    cmbStartTime = Make<QComboBox>(f, QStringLiteral("cmbStartTime"), 1200, 240, 1575, 330);
    lblFinishTime =
        Make<QLabel>(f, QStringLiteral("lblFinishTime"), 120, 690, 1080, 255, QStringLiteral("Finish Time:"));
    cmbFinishTime = Make<QComboBox>(f, QStringLiteral("cmbFinishTime"), 1200, 630, 1575, 330);
    ChkSyncStartTimes = Make<QCheckBox>(f, QStringLiteral("ChkSyncStartTimes"), 120, 1050, 2655, 255,
                                        QStringLiteral("Sync Time Range"));
    chkAllDay = Make<QCheckBox>(f, QStringLiteral("chkAllDay"), 120, 1320, 2655, 255, QStringLiteral("All Day"));
    chkTimeBySales = Make<QCheckBox>(f, QStringLiteral("chkTimeBySales"), 120, 1590, 3120, 255,
                                     QStringLiteral("Tally Time By Service Labour"));
    optRepeat.add(0, Make<QRadioButton>(f, QString(), 3300, 270, 1455, 255, QStringLiteral("Single Date")));
    optRepeat(0)->setChecked(true);
    cmbSingleDate = Make<DatePicker>(f, QStringLiteral("cmbSingleDate"), 4860, 225, 1815, 330);
    cmbSingleDate->setCalendarPopup(true);
    optRepeat.add(1, Make<QRadioButton>(f, QString(), 3300, 630, 2220, 255, QStringLiteral("Repeat Appointment:")));
    cmdRepeatApptEdit =
        Make<QPushButton>(f, QStringLiteral("cmdRepeatApptEdit"), 5580, 585, 735, 330, QStringLiteral("Edit"));
    cmdRepeatApptEdit->setEnabled(false);
    lstRepeatApps = Make<QListWidget>(f, QStringLiteral("lstRepeatApps"), 3300, 990, 4275, 825);
}

void frmNote::buildReminderFrame()
{
    auto *f = PlaceControl(new QGroupBox(this), QString(), 120, 2760, 10575, 735);
    Fra.add(3, f);
    chkReminder = Make<QCheckBox>(f, QStringLiteral("chkReminder"), 120, 300, 1230, 255, QStringLiteral("Reminder"));
    chkReminder->setChecked(true);
    lblMinutesBefore =
        Make<QLabel>(f, QStringLiteral("lblMinutesBefore"), 1380, 300, 1455, 255, QStringLiteral("Minutes Before:"));
    cmbReminderTime = Make<QComboBox>(f, QStringLiteral("cmbReminderTime"), 2850, 255, 735, 330);
    lblColor = Make<QLabel>(f, QStringLiteral("lblColor"), 3720, 300, 600, 255, QStringLiteral("Color:"));
    cmbReminderColor = PlaceControl(new ColorSelector(f), QStringLiteral("cmbReminderColor"), 4320, 255, 1095, 330);
    chkVoice =
        Make<QCheckBox>(f, QStringLiteral("chkVoice"), 5520, 300, 2640, 255, QStringLiteral("Robotic Voice Reminder"));
    chkVoice->setChecked(true);
    lblMedia = Make<QLabel>(f, QStringLiteral("lblMedia"), 8220, 300, 1000, 255, QStringLiteral("OR Media:"));
    cmbReminderSound = Make<QComboBox>(f, QStringLiteral("cmbReminderSound"), 9240, 255, 1215, 330);
    cmbReminderSound->setEnabled(false);
}

void frmNote::buildCustomerFrame()
{
    auto *f = PlaceControl(new QGroupBox(QStringLiteral("3."), this), QString(), 120, 3600, 10575, 2535);
    Fra.add(4, f);
    lblCustomers = Make<QLabel>(f, QStringLiteral("lblCustomers"), 120, 300, 1335, 255, QStringLiteral("Customer(s):"));
    cmdAddCust = Make<QPushButton>(f, QStringLiteral("cmdAddCust"), 2400, 210, 735, 330, QStringLiteral("New"));
    cmdCust = Make<QPushButton>(f, QStringLiteral("cmdCust"), 3180, 210, 735, 330, QStringLiteral("Find"));
    cmdDeleteCust =
        Make<QPushButton>(f, QStringLiteral("cmdDeleteCust"), 3960, 210, 855, 330, QStringLiteral("Delete"));
    lstCust = Make<QListWidget>(f, QStringLiteral("lstCust"), 120, 600, 4695, 1815);
    lblGoods = Make<QLabel>(f, QStringLiteral("lblGoods"), 5040, 300, 1575, 255, QStringLiteral("Goods/Services:"));
    cmdAddGS = Make<QPushButton>(f, QStringLiteral("cmdAddGS"), 7560, 210, 735, 330, QStringLiteral("New"));
    cmdService = Make<QPushButton>(f, QStringLiteral("cmdService"), 8340, 210, 735, 330, QStringLiteral("Find"));
    cmdDeleteServ =
        Make<QPushButton>(f, QStringLiteral("cmdDeleteServ"), 9120, 210, 855, 330, QStringLiteral("Delete"));
    lstGS = Make<QListWidget>(f, QStringLiteral("lstGS"), 5040, 600, 5415, 1815);
}

void frmNote::buildDescriptionFrame()
{
    auto *f = PlaceControl(new QGroupBox(QStringLiteral("4."), this), QString(), 120, 6240, 5055, 1455);
    Fra.add(5, f);
    OptDesc.add(0, Make<QRadioButton>(f, QString(), 120, 270, 2295, 255, QStringLiteral("Custom Description")));
    OptDesc(0)->setChecked(true);
    OptDesc.add(1, Make<QRadioButton>(f, QString(), 2520, 270, 2415, 255, QStringLiteral("Standard Description")));
    txtDesc = Make<QTextEdit>(f, QStringLiteral("txtDesc"), 120, 570, 4815, 765);
    txtDesc->setAcceptRichText(false);
    cmbTasks = Make<QComboBox>(f, QStringLiteral("cmbTasks"), 120, 570, 4815, 330);
    cmbTasks->hide();
}

void frmNote::buildAttachmentFrame()
{
    Frame1 = PlaceControl(new QGroupBox(this), QStringLiteral("Frame1"), 5280, 6240, 5415, 1455);
    lblAttachments =
        Make<QLabel>(Frame1, QStringLiteral("lblAttachments"), 120, 270, 1200, 255, QStringLiteral("Attachments"));
    cmdAttachLink = Make<QPushButton>(Frame1, QStringLiteral("cmdAttachLink"), 1380, 180, 1455, 330,
                                      QStringLiteral("Attach WebLink"));
    cmdAttachLink->setToolTip(QStringLiteral("Click and type in a web link, such as mailto:info@example.org, "
                                             "https://www.example.org or ftp://ftp.example.org"));
    cmdFindAttach =
        Make<QPushButton>(Frame1, QStringLiteral("cmdFindAttach"), 2880, 180, 1215, 330, QStringLiteral("Attach File"));
    cmdDeleteAttach =
        Make<QPushButton>(Frame1, QStringLiteral("cmdDeleteAttach"), 4140, 180, 1155, 330, QStringLiteral("Delete"));
    lstAttach = Make<QListWidget>(Frame1, QStringLiteral("lstAttach"), 120, 570, 5175, 765);
}

void frmNote::buildButtons()
{
    cmdDeleteApp = Make<QPushButton>(this, QStringLiteral("cmdDeleteApp"), 120, 7800, 1860, 495,
                                     QStringLiteral("Delete Appointment"));
    cmdCancelledApp = Make<QPushButton>(this, QStringLiteral("cmdCancelledApp"), 2040, 7800, 2160, 495,
                                        QStringLiteral("Cancelled Appointment"));
    cmdInvoice =
        Make<QPushButton>(this, QStringLiteral("cmdInvoice"), 4260, 7800, 1995, 495, QStringLiteral("Invoice"));
    cmdInvoice->setToolTip(QStringLiteral("You need to save before printing an invoice"));
    cmdCancel = Make<QPushButton>(this, QStringLiteral("cmdCancel"), 6360, 7800, 1935, 495, QStringLiteral("Cancel"));
    cmdOK = Make<QPushButton>(this, QStringLiteral("cmdOK"), 8400, 7800, 2175, 495, QStringLiteral("OK"));
}

void frmNote::connectHandlers()
{
    for (int i : OptType.indexes())
        connect(OptType(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptType_Click(i);
        });
    for (int i : OptDesc.indexes())
        connect(OptDesc(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptDesc_Click(i);
        });
    connect(chkReminder, &QCheckBox::toggled, this, [this] { chkReminder_Click(); });
    connect(chkVoice, &QCheckBox::toggled, this, [this] { chkVoice_Click(); });

    connect(cmdEmploy, &QPushButton::clicked, this, [this] { cmdEmploy_Click(); });
    connect(cmdDeleteRes, &QPushButton::clicked, this, [this] { cmdDeleteRes_Click(); });
    connect(cmdCust, &QPushButton::clicked, this, [this] { cmdCust_Click(); });
    connect(cmdAddCust, &QPushButton::clicked, this, [this] { cmdAddCust_Click(); });
    connect(cmdDeleteCust, &QPushButton::clicked, this, [this] { cmdDeleteCust_Click(); });
    connect(cmdService, &QPushButton::clicked, this, [this] { cmdService_Click(); });
    connect(cmdAddGS, &QPushButton::clicked, this, [this] { cmdAddGS_Click(); });
    connect(cmdDeleteServ, &QPushButton::clicked, this, [this] { cmdDeleteServ_Click(); });
    connect(chkAllDay, &QCheckBox::clicked, this, [this] { chkAllDay_Click(); });
    connect(chkTimeBySales, &QCheckBox::clicked, this, [this] { chkTimeBySales_Click(); });
    connect(cmbStartTime, &QComboBox::currentIndexChanged, this, [this] { SyncTimes(true); });
    connect(cmbFinishTime, &QComboBox::currentIndexChanged, this, [this] { SyncTimes(false); });
    connect(cmdFindAttach, &QPushButton::clicked, this, [this] { cmdFindAttach_Click(); });
    connect(cmdAttachLink, &QPushButton::clicked, this, [this] { cmdAttachLink_Click(); });
    connect(cmdDeleteAttach, &QPushButton::clicked, this, [this] { cmdDeleteAttach_Click(); });
    connect(lstAttach, &QListWidget::itemDoubleClicked, this, [this] { lstAttach_DblClick(); });
    for (int i = 0; i < 2; ++i)
        connect(optRepeat(i), &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optRepeat_Click();
        });
    connect(cmdRepeatApptEdit, &QPushButton::clicked, this, [this] { cmdRepeatApptEdit_Click(); });
    connect(cmdInvoice, &QPushButton::clicked, this, [this] { cmdInvoice_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdDeleteApp, &QPushButton::clicked, this, [this] { cmdDeleteApp_Click(); });
    connect(cmdCancelledApp, &QPushButton::clicked, this, [this] { cmdCancelledApp_Click(); });
    connect(lstResource, &QListWidget::itemDoubleClicked, this, [this] { lstResource_DblClick(); });
    connect(lstCust, &QListWidget::itemDoubleClicked, this, [this] { lstCust_DblClick(); });
    connect(lstGS, &QListWidget::itemDoubleClicked, this, [this] { lstGS_DblClick(); });
}

void frmNote::watchKeys(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *child : object->children())
        if (child->isWidgetType())
            watchKeys(child);
}

bool frmNote::eventFilter(QObject *watched, QEvent *event)
{
    // Releasing a key in the standard-task list selects its first task.
    if (event->type() == QEvent::KeyRelease && (watched == cmbTasks || watched->parent() == cmbTasks))
        cmbTasks_KeyUp();
    if (event->type() != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Escape typed anywhere in the window closes it.
    if (VbKeyAscii(key) == vbKeyEscape) {
        Unload();
        return true;
    }
    const int code = VbKeyCode(key);
    const int shift = VbShift(key->modifiers());
    // The KeyDown of a list runs before the list itself takes the key.
    if (watched == lstResource)
        lstResource_KeyDown(code, shift);
    else if (watched == lstCust)
        lstCust_KeyDown(code, shift);
    else if (watched == lstGS)
        lstGS_KeyDown(code, shift);
    else if (watched == lstAttach && code == vbKeyDelete)
        cmdDeleteAttach_Click();
    return Form::eventFilter(watched, event);
}

// --- kinds and frames ---

void frmNote::OptType_Click(int Index)
{
    EnableAllFrames();
    if (Index == 2) {
        for (QWidget *c : {static_cast<QWidget *>(lstCust), static_cast<QWidget *>(cmdAddCust),
                           static_cast<QWidget *>(cmdCust), static_cast<QWidget *>(cmdDeleteCust)})
            c->setEnabled(false);
        lstCust->clear();
        EditorRules::ClearIDs(lngCustIDs);
    }
    if (Index == 1 || Index == 2) {
        for (int i : {2, 3}) {
            Fra(i)->setTitle(QString());
            Fra(i)->setEnabled(false);
            EnDisableCtrlsInFrames(false, i);
        }
        Fra(4)->setTitle(QStringLiteral("3"));
        Fra(5)->setTitle(QStringLiteral("4"));
    }
}

void frmNote::EnableAllFrames()
{
    for (int i = 0; i <= 5; ++i) {
        Fra(i)->setEnabled(true);
        Fra(i)->setTitle(QStringLiteral("%1.").arg(i + 1));
        EnDisableCtrlsInFrames(true, i);
    }
    lstCust->setEnabled(true);
    cmdAddCust->setEnabled(true);
    cmdCust->setEnabled(true);
}

void frmNote::EnDisableFrames(bool state)
{
    for (int i : Fra.indexes())
        Fra(i)->setEnabled(state);
    lstCust->setEnabled(state);
    cmdAddCust->setEnabled(state);
    cmdCust->setEnabled(state);
}

void frmNote::EnDisableCtrlsInFrames(bool state, int FraIndex)
{
    QGroupBox *frame = Fra(FraIndex);
    if (!frame)
        return;
    for (QWidget *control : frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        SetControlEnabled(control, state);
}

int frmNote::OpenListPixels(float TheHeight)
{
    const double twipsPerPixelY = TwipsPerPixel;
    return int(std::lround(double(TheHeight) * 1440.0 / twipsPerPixelY));
}

bool frmNote::SetComboBoxHeight(QComboBox *objCB, float TheHeight)
{
    if (!objCB)
        return false;
    // The box and its open list together take the height: the list shows as many entries as fit
    // below the box.
    const int total = OpenListPixels(TheHeight);
    const int box = TwipsToPixels(TwipsHeight(objCB));
    const int row = qMax(1, objCB->view() ? objCB->view()->sizeHintForRow(0) : 0);
    const int rows = qMax(1, (total - box) / (row > 1 ? row : objCB->fontMetrics().height()));
    objCB->setMaxVisibleItems(rows);
    objCB->setProperty("OpenListHeight", total);
    return true;
}

// --- description and reminder ---

void frmNote::OptDesc_Click(int Index)
{
    // A standard description is chosen from the task list, which takes the place of the text.
    txtDesc->setVisible(Index == 0);
    cmbTasks->setVisible(Index == 1);
}

void frmNote::chkReminder_Click()
{
    const bool reminder = chkReminder->isChecked();
    cmbReminderTime->setEnabled(reminder);
    cmbReminderColor->setEnabled(reminder);
    chkVoice->setEnabled(reminder);
    cmbReminderSound->setEnabled(reminder && !chkVoice->isChecked());
}

void frmNote::chkVoice_Click()
{
    if (!chkReminder->isChecked())
        return;
    cmbReminderSound->setEnabled(!chkVoice->isChecked() && gblnCanPlayWavs);
}
