#include "quillmark/marketing/windows/frmSMSReplies.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/windows/GridColumnWidths.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/core/windows/frmAuthorise.h"
#include "quillmark/marketing/LetterKeyWords.h"
#include "quillmark/marketing/SmsTracking.h"
#include "quillmark/marketing/windows/frmSMSBilling.h"
#include "quillmark/marketing/windows/frmSMSSettings.h"
#include "quillmark/rules/clsSMSErrs.h"
#include "quillmark/schedule/ScheduleView.h"

#include "platform/db/Connection.h"
#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/RichTextBox.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/Screen.h"
#include "platform/shell/Shell.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kGridName = QStringLiteral("SMSTracking");
constexpr int kCols = 11;
constexpr int kStatusCol = 10;
constexpr int kIncomingCol = 7;

QString CellOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

frmSMSReplies::frmSMSReplies()
{
    setObjectName(QStringLiteral("frmSMSReplies"));
    setCaption(QStringLiteral("SMS Tracking"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    auto *search = PlaceControl(new QWidget(this), QStringLiteral("fraSearch"), 120, 120, 14160, 1080);
    SetBackColor(*search, LightTan);
    auto label = [search](const char *text, int left) {
        return PlaceControl(new QLabel(QString::fromLatin1(text), search), QString(), left, 60, 1500, 255);
    };
    label("Batch =", 120);
    cmbBatch = PlaceControl(new QComboBox(search), QStringLiteral("cmbBatch"), 120, 360, 1200, 315);
    cmbBatch->setEditable(true);
    cmbBatch->setInsertPolicy(QComboBox::NoInsert); // the batch list is built once per load
    label("Name like", 1440);
    txtFirstName = PlaceControl(new QLineEdit(search), QStringLiteral("txtFirstName"), 1440, 360, 1800, 315);
    label("Surname like", 3360);
    txtSurname = PlaceControl(new QLineEdit(search), QStringLiteral("txtSurname"), 3360, 360, 1800, 315);
    label("From", 5280);
    label("To", 6900);
    const char *tips[] = {"Select a date to search From.", "Select a date to search To."};
    for (int i = 0; i < 2; ++i) {
        auto *picker = PlaceControl(new DatePicker(search), QString(), 5280 + i * 1620, 360, 1560, 315);
        picker->setCalendarPopup(true);
        picker->setToolTip(QString::fromLatin1(tips[i]));
        DT.add(i, picker);
    }
    chkHighlight = PlaceControl(new QCheckBox(QStringLiteral("Highlight SMS Appointment Confirmations"), search),
                                QStringLiteral("chkHighlight"), 5280, 720, 4800, 315);
    chkHighlight->setChecked(true);
    cmdSearch = PlaceControl(new QPushButton(QStringLiteral("Look Up"), search), QStringLiteral("cmdSearch"), 12240,
                             120, 1320, 375);
    cmdSearch->setToolTip(QStringLiteral("Press Enter to click me"));
    cmdSearch->setDefault(true);
    setDefaultButton(cmdSearch);
    cmdReset = PlaceControl(new QPushButton(QStringLiteral("Reset"), search), QStringLiteral("cmdReset"), 12240, 560,
                            1320, 375);

    Grid = PlaceControl(new FlexGrid(this), QStringLiteral("Grid"), 120, 1320, 14160, 5400);
    Grid->setCols(kCols);
    Grid->setFixedCols(0);
    Grid->setRows(1);
    Grid->setFixedRows(1);
    Grid->setAllowUserResizing(1);
    const char *headers[] = {"Batch",        "MessageId", "Delivery Status",  "Delay",
                             "Name",         "Surname",   "Phone Number",     "Incoming SMS",
                             "Outgoing SMS", "Date",      "Dispatched Status"};
    for (int c = 0; c < kCols; ++c)
        Grid->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
    Grid->setColWidth(kStatusCol, 2700);

    auto button = [this](const char *text, const char *name, int left, int width) {
        return PlaceControl(new QPushButton(QString::fromLatin1(text), this), QString::fromLatin1(name), left, 6840,
                            width, 375);
    };
    cmdCheckReplies = button("Check for SMS Replies", "cmdCheckReplies", 120, 2400);
    cmdCheckReplies->setToolTip(QStringLiteral("After sending SMSs click this button to check for SMS Replies"));
    cmdBuySmsCredits = button("Help", "cmdBuySmsCredits", 2640, 1320);
    cmdSMSSettings = button("SMS Settings", "cmdSMSSettings", 4080, 1800);
    cmdSMSBilling = button("SMS Account Summary", "cmdSMSBilling", 6000, 2400);
    cmdOK = button("OK", "cmdOK", 12960, 1320);

    m_converter = new RichTextBox(this);
    m_converter->setVisible(false);

    connect(cmbBatch, qOverload<int>(&QComboBox::activated), this, [this] { cmbBatch_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdCheckReplies, &QPushButton::clicked, this, [this] { cmdCheckReplies_Click(); });
    connect(cmdBuySmsCredits, &QPushButton::clicked, this, [] { ShellOpen(SmsAccountPage()); });
    connect(cmdSMSSettings, &QPushButton::clicked, this, [this] { cmdSMSSettings_Click(); });
    connect(cmdSMSBilling, &QPushButton::clicked, this, [this] { cmdSMSBilling_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Unload(); });

    setWidth(14400);
    setHeight(7380);
}

void frmSMSReplies::Form_Load()
{
    SetSkin(*this);
    ProgramDb cn = OpenProgramDb();
    if (cn) {
        cmbBatch->addItem(QStringLiteral("All"));
        const QVariant largest = SmsTracking::LargestBatch(*cn);
        cn->Close();
        for (int b = largest.isNull() ? 1 : largest.toInt(); b >= 1; --b)
            cmbBatch->addItem(QString::number(b));
        cmbBatch->setCurrentIndex(0);
    }
    const QDate today = Date().date();
    DT(1)->setDate(today.addDays(2));
    DT(0)->setDate(today.addMonths(-1).addDays(1));
    cmdSearch_Click();
    cmdSMSSettings->setEnabled(QFileInfo::exists(JoinPath(ProgramFolder(), QStringLiteral("sms.txt"))));
    LoadGridColWidths(*Grid, kGridName);
}

void frmSMSReplies::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    SaveGridColWidths(*Grid, kGridName);
}

void frmSMSReplies::cmbBatch_Click()
{
    const bool all = cmbBatch->currentIndex() == 0 && cmbBatch->currentText() == QLatin1String("All");
    DT(0)->setEnabled(all);
    DT(1)->setEnabled(all);
}

QString frmSMSReplies::PlainTextOf(const QString &storedContent)
{
    const QString saved = m_converter->TextRTF();
    m_converter->setTextRTF(DecodeLetterContent(storedContent));
    QString text = m_converter->Text();
    m_converter->setTextRTF(saved);
    text.remove(QStringLiteral("\r\n"));
    text.remove('|');
    return text;
}

void frmSMSReplies::cmdSearch_Click()
{
    setMousePointer(vbHourglass);
    Grid->setRows(1);
    ProgramDb cn = OpenProgramDb();
    if (!cn) {
        setMousePointer(vbDefault);
        return;
    }
    std::optional<QList<SmsTracking::Delivery>> deliveries;
    const QString batch = cmbBatch->currentText().trimmed();
    if (batch == QLatin1String("All") || batch.isEmpty()) {
        deliveries = SmsTracking::SentBetween(*cn, DT(0)->date(), DT(1)->date());
    } else {
        bool whole = false;
        const int number = batch.toInt(&whole);
        // a typed batch that is no whole number matches nothing
        deliveries = whole ? SmsTracking::OfBatch(*cn, number) : QList<SmsTracking::Delivery>();
    }
    const bool highlight = chkHighlight->isChecked();
    clsSMSErrs errors;
    for (const SmsTracking::Delivery &d : deliveries.value_or(QList<SmsTracking::Delivery>())) {
        const auto person = SmsTracking::PersonOf(*cn, d, txtFirstName->text(), txtSurname->text());
        if (!person)
            continue;
        const auto reply = SmsTracking::ReplyTo(*cn, d.MsgID);
        const QVariant content = SmsTracking::LetterContent(*cn, d.LetterID);
        const QString outgoing = content.isNull() ? QString() : PlainTextOf(content.toString());
        const QString status = d.ErrorCode == 0 ? QStringLiteral("Sent") : errors.GetErrorMessage(d.ErrorCode);
        const QString incoming = reply ? reply->Text : QString();
        const QStringList cells = {QString::number(d.BatchID),
                                   QString::number(d.MsgID),
                                   reply ? CellOf(reply->ReportStatus) : QString(),
                                   reply ? CellOf(reply->Delay) : QString(),
                                   person->FirstName,
                                   person->LastName,
                                   person->Mobile,
                                   incoming,
                                   outgoing,
                                   d.RealDateTime.isNull() ? QString()
                                                           : CStr(VbDate::fromDateTime(d.RealDateTime.toDateTime())),
                                   status};
        Grid->AddItem(cells.join('\t'));
        if (!highlight || !d.IsAppConfirmation)
            continue;
        const int row = Grid->Rows() - 1;
        Grid->setRow(row);
        for (int c = 0; c <= kIncomingCol; ++c) {
            Grid->setCol(c);
            Grid->setCellBackColor(status == QLatin1String("Sent") ? Yellow : LightTan);
        }
        Grid->setCol(kIncomingCol);
        if (incoming.left(1).toUpper() == QLatin1String("N"))
            Grid->setCellBackColor(Magenta);
        else if (!status.startsWith('c') && !incoming.isEmpty())
            Grid->setCellBackColor(Green);
    }
    if (Grid->Rows() > 1) {
        // the current cell back on the first row's batch, so no answer's colour lies under it
        Grid->setRow(1);
        Grid->setCol(0);
    }
    setMousePointer(vbDefault);
    cn->Close();
}

void frmSMSReplies::cmdReset_Click()
{
    txtFirstName->clear();
    txtSurname->clear();
    if (cmbBatch->count() > 0)
        cmbBatch->setCurrentIndex(0);
    cmbBatch_Click();
    cmdSearch_Click();
}

void frmSMSReplies::cmdCheckReplies_Click()
{
    // The schedule's reply check, when it is open.
    if (ScheduleView *schedule = Schedule())
        schedule->CheckSMSReplies();
    cmdSearch_Click();
}

void frmSMSReplies::cmdSMSSettings_Click()
{
    frmAuthorise::Permission = 0;
    frmAuthorise::LoginSucceeded = false;
    frmAuthorise::instance().ShowModal(this);
    if (!frmAuthorise::LoginSucceeded || frmAuthorise::Permission >= 3)
        return;
    frmSMSSettings &settings = frmSMSSettings::loaded();
    settings.cmdSendSMSs->setEnabled(false);
    settings.ShowModal(this);
    settings.Unload();
}

void frmSMSReplies::cmdSMSBilling_Click()
{
    frmSMSBilling::instance().ShowModal(this);
}
