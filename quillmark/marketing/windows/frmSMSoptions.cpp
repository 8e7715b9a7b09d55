#include "quillmark/marketing/windows/frmSMSoptions.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsFile.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/marketing/SmsOptions.h"
#include "quillmark/marketing/windows/frmSMSNotice.h"

#include "platform/forms/Twips.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr short cDefaultMinutes = 20;
constexpr short cDefaultPolls = 3;

} // namespace

frmSMSoptions::frmSMSoptions()
{
    setObjectName(QStringLiteral("frmSMSoptions"));
    setCaption(QStringLiteral("SMS Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    // The split choices and the prefix choices are two groups of their own.
    auto *splitGroup = new QButtonGroup(this);
    const char *splits[] = {"Split messages longer than 160 characters if replacing keywords exceeds the limit",
                            "Prompt to split messages that are longer than 160 characters after replacing keywords",
                            "Do not split any message longer than 160 characters"};
    for (int i = 0; i < 3; ++i) {
        auto *o = PlaceControl(new QRadioButton(QString::fromLatin1(splits[i]), this), QString(), 240, 120 + i * 300,
                               9120, 255);
        OptSplit.add(i, o);
        splitGroup->addButton(o, i);
    }
    OptSplit(1)->setChecked(true);

    auto *codeGroup = new QButtonGroup(this);
    optAreaCode.add(0, PlaceControl(new QRadioButton(QStringLiteral("International Area Code"), this), QString(), 240,
                                    1140, 2760, 255));
    txtAreaCode = PlaceControl(new QLineEdit(this), QStringLiteral("txtAreaCode"), 3060, 1110, 1200, 315);
    optAreaCode.add(1, PlaceControl(new QRadioButton(this), QString(), 4560, 1140, 255, 255));
    cmbAreaCodes = PlaceControl(new QComboBox(this), QStringLiteral("cmbAreaCodes"), 4860, 1110, 3600, 315);
    cmbAreaCodes->setEditable(true);
    cmbAreaCodes->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        codeGroup->addButton(optAreaCode(i), i);
        connect(optAreaCode(i), &QRadioButton::clicked, this, [this, i] { optAreaCode_Click(i); });
    }
    optAreaCode(0)->setChecked(true);

    chkAppConfirmation = PlaceControl(
        new QCheckBox(
            QStringLiteral("Appointment Confirmation. This option cancels appointments if reply SMS's start with\n"
                           "letter N. This option is only available to an audience of customers with scheduled\n"
                           "appointments."),
            this),
        QStringLiteral("chkAppConfirmation"), 240, 1560, 9120, 765);
    chkAppConfirmation->setEnabled(false);
    chkDeliveryReport = PlaceControl(new QCheckBox(QStringLiteral("Delivery Reports "), this),
                                     QStringLiteral("chkDeliveryReport"), 240, 2460, 1845, 255);
    lblCharges = PlaceControl(new QLabel(QStringLiteral("* Charges Apply"), this), QStringLiteral("lblCharges"), 2100,
                              2460, 1800, 255);

    chkPollReply = PlaceControl(new QCheckBox(QStringLiteral("Check SMS Replies (Tip: Use SMS Tracking)"), this),
                                QStringLiteral("chkPollReply"), 240, 2820, 4560, 255);
    lblEach = PlaceControl(new QLabel(QStringLiteral("Each"), this), QStringLiteral("lblEach"), 4860, 2820, 480, 255);
    cmbMinutes = PlaceControl(new QComboBox(this), QStringLiteral("cmbMinutes"), 5400, 2790, 840, 315);
    cmbMinutes->setEditable(true);
    lblMinutes =
        PlaceControl(new QLabel(QStringLiteral("minutes"), this), QStringLiteral("lblMinutes"), 6300, 2820, 750, 255);
    cmbPolls = PlaceControl(new QComboBox(this), QStringLiteral("cmbPolls"), 7080, 2790, 840, 315);
    cmbPolls->setEditable(true);
    lblTimes =
        PlaceControl(new QLabel(QStringLiteral("times"), this), QStringLiteral("lblTimes"), 7980, 2820, 720, 255);

    cmdCancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 6360, 3360,
                             1440, 390);
    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK Dispatch"), this), QStringLiteral("cmdOK"), 7920, 3360,
                         1440, 390);
    setCancelButton(cmdCancel);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    setWidth(9600);
    setHeight(4260);
}

void frmSMSoptions::Form_Load()
{
    SetSkin(*this);
    cmbAreaCodes->addItems(SmsOptions::AreaCodeEntries());
    const int index = SmsOptions::StoredListIndex();
    cmbAreaCodes->setCurrentIndex(index < cmbAreaCodes->count() ? index : -1);
    txtAreaCode->setText(SmsOptions::StoredPrefix());

    bPromptLongSMSs = false;
    bAutoSplitAll = false;
    Tag = QStringLiteral("0");
    chkAppConfirmation->setEnabled(IsSMSConfirmEnabled);

    // Opening the window stops automatic reply checks until new ones are confirmed.
    SmsOptions::StopPolling();

    for (int m = 5; m <= 60; m += 5)
        cmbMinutes->addItem(QString::number(m));
    cmbMinutes->setCurrentIndex(3);
    for (int n = 1; n <= 15; ++n)
        cmbPolls->addItem(QString::number(n));
    cmbPolls->setCurrentIndex(2);
}

void frmSMSoptions::optAreaCode_Click(int index)
{
    cmbAreaCodes->setEnabled(index == 1);
}

void frmSMSoptions::cmdCancel_Click()
{
    Hide();
}

void frmSMSoptions::cmdOK_Click()
{
    const bool confirmation = chkAppConfirmation->isChecked();
    const bool reports = chkDeliveryReport->isChecked();
    if (MsgBox(SmsOptions::ChoiceQuestion(confirmation, reports), vbYesNo | vbQuestion) == vbNo)
        return;

    if (OptSplit(0)->isChecked())
        bAutoSplitAll = true;
    else if (OptSplit(1)->isChecked())
        bPromptLongSMSs = true;
    IsAppConfirmation = confirmation ? 1 : 0;
    if (chkPollReply->isChecked()) {
        SmsOptions::StartPolling(SmsOptions::CountIn(cmbMinutes->currentText(), cDefaultMinutes),
                                 SmsOptions::CountIn(cmbPolls->currentText(), cDefaultPolls));
    }
    bDeliveryReport = reports;

    const QString typed =
        optAreaCode(1)->isChecked() ? SmsOptions::PrefixOf(cmbAreaCodes->currentText()) : txtAreaCode->text();
    QString digits = SmsOptions::CleanPrefix(typed);
    if (digits.isEmpty()) {
        if (MsgBox(
                QStringLiteral("The International Area Code is empty, choose YES to specify the Area Code or NO to use "
                               "the default +61."),
                vbYesNo | vbQuestion)
            == vbYes)
            return;
        digits = SmsOptions::DefaultPrefix;
    }
    sAreaCode = QStringLiteral("+") + digits;

    if (!gblnSMSNoticeFetched) {
        ShowBroadcastNotice();
        gblnSMSNoticeFetched = true; // whatever the fetch gave
    }
    SmsOptions::StorePrefix(sAreaCode, cmbAreaCodes->currentIndex());
    Tag = QStringLiteral("1");
    Hide();
}

// The notice is shown as plain text in a window of its own; it is never opened as a web page.
void frmSMSoptions::ShowBroadcastNotice()
{
    if (!SmsOptions::FetchBroadcastNotice())
        return;
    const QString path = SmsOptions::NoticePath();
    if (!QFileInfo::exists(path))
        return;
    QString text;
    try {
        text = clsFile().ReadTextFileContents(path);
    } catch (const VbError &) {
        MsgBox(QStringLiteral("No updates at this time."), vbInformation);
        return;
    }
    MsgBox(QStringLiteral("There is a SMS broadcast announcements regarding maintenace and/or upgrades."), vbCritical);
    frmSMSNotice &notice = frmSMSNotice::instance();
    notice.txtNotice->setPlainText(text);
    notice.ShowModal(this);
    notice.Unload();
}
