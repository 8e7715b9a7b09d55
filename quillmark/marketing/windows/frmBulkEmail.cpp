#include "quillmark/marketing/windows/frmBulkEmail.h"

#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/mail/clsSendMail.h"
#include "quillmark/marketing/MarketingMail.h"

#include "platform/forms/RichTextBox.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/interaction/Screen.h"
#include "platform/vb/VbError.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The quantity box takes only digits and Backspace.
class DigitsOnly : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            if (key->key() == Qt::Key_Backspace || text.isEmpty())
                return false;
            return !(text.size() == 1 && text.at(0) >= '0' && text.at(0) <= '9');
        }
        return QObject::eventFilter(watched, event);
    }
};

// The number at the start of the box, rounded; an empty box counts as 0.
int Quantity(const QString &text)
{
    qsizetype n = 0;
    const QString t = text.trimmed();
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    return t.left(n).toInt();
}

} // namespace

frmBulkEmail::frmBulkEmail()
{
    setObjectName(QStringLiteral("frmBulkEmail"));
    setCaption(QStringLiteral("Email Assistant (Bulk)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    auto *intro = PlaceControl(
        new QLabel(QStringLiteral("Enter your details below in order for emails to be sent, you may need to obtain "
                                  "information from your Internet Service Provider (ISP) and run some tests."),
                   this),
        QStringLiteral("lblIntro"), 120, 30, 5580, 630);
    intro->setWordWrap(true);
    fra = PlaceControl(new QGroupBox(QStringLiteral("Settings"), this), QStringLiteral("fra"), 120, 660, 5580,
                       NormalFrameHeight);

    auto label = [this](const char *text, int top, const QString &tip = {}) {
        auto *l = PlaceControl(new QLabel(QString::fromLatin1(text), fra), QString(), 120, top, 1500, 285);
        l->setToolTip(tip);
        return l;
    };
    auto box = [this](const char *name, int top) {
        return PlaceControl(new QLineEdit(fra), QString::fromLatin1(name), 1680, top, 3720, 285);
    };
    label("SMTP Server", 300,
          QStringLiteral("Ask your Internet Service Provider or network administrator for the SMTP server setting, "
                         "for example smtp.example.com"));
    txtServer = box("txtServer", 300);
    txtServer->setToolTip(QStringLiteral("For example smtp.example.com: see your Internet Service Provider or the "
                                         "account details of your mail program"));
    label("Sender Name", 660);
    txtFromName = box("txtFromName", 660);
    txtFromName->setToolTip(QStringLiteral("Your Name (or specific marketing name)"));
    label("Sender Email", 1020);
    txtFrom = box("txtFrom", 1020);
    txtFrom->setToolTip(QStringLiteral("Your Email Address (or a specific marketing email address)"));
    label("Attachment(s)", 1380);
    txtAttach = box("txtAttach", 1380);
    auto button = [this](const char *text, const char *name, int left, int top, int width) {
        return PlaceControl(new QPushButton(QString::fromLatin1(text), fra), QString::fromLatin1(name), left, top,
                            width, 345);
    };
    cmdBrowse = button("Browse...", "cmdBrowse", 120, 1740, 1200);
    cmdReset = button("Reset", "cmdReset", 1440, 1740, 1200);
    cmdSaveSettings = button("Save Settings", "cmdSaveSettings", 2760, 1740, 1320);
    cmdSend = button("Send Text Emails", "cmdSend", 120, 2160, 2520);
    xmdSendAsHTML = button("Send Html Emails", "xmdSendAsHTML", 2760, 2160, 2520);
    label("Status", 2580);
    lstStatus = PlaceControl(new QListWidget(fra), QStringLiteral("lstStatus"), 120, 2880, 5280, 1200);
    label("Progress", 4140);
    lblProgress = PlaceControl(new QLabel(fra), QStringLiteral("lblProgress"), 1680, 4140, 3720, 285);
    label("Time", 4500);
    lblTime = PlaceControl(new QLabel(fra), QStringLiteral("lblTime"), 1680, 4500, 3720, 285);
    cmdRealSend = button("RealSend", "cmdRealSend", 4200, 1740, 1200);
    cmdRealSend->setVisible(false);

    label("Recipient Name", 4980);
    txtToName = box("txtToName", 4980);
    label("Recipient Email", 5340);
    txtTo = box("txtTo", 5340);
    label("Subject", 5700);
    txtSubject = box("txtSubject", 5700);
    for (QLineEdit *b : {txtToName, txtTo, txtSubject})
        b->setEnabled(false);
    label("Message", 6060);
    Text1 = PlaceControl(new QPlainTextEdit(fra), QStringLiteral("Text1"), 1680, 6060, 3720, 1980);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMsg = PlaceControl(new RichTextBox(fra), QStringLiteral("txtMsg"), 1680, 6060, 3720, 1980);
    txtMsg->setVisible(false);

    // Beyond the window's right edge, as designed.
    fraOptions = PlaceControl(new QGroupBox(QStringLiteral("Options"), this), QStringLiteral("fraOptions"), 6060, 480,
                              2400, 2400);
    PlaceControl(new QLabel(QStringLiteral("Number of Messages to send:"), fraOptions), QString(), 120, 300, 2160, 285);
    txtQty = PlaceControl(new QLineEdit(QStringLiteral("1"), fraOptions), QStringLiteral("txtQty"), 120, 600, 900, 285);
    txtQty->installEventFilter(new DigitsOnly(txtQty));
    const char *modes[] = {"Normal", "Bulk Send"};
    for (int i = 0; i < 2; ++i)
        optSend.add(i, PlaceControl(new QRadioButton(QString::fromLatin1(modes[i]), fraOptions), QString(), 120,
                                    960 + i * 360, 2160, 285));
    optSend(0)->setToolTip(QStringLiteral("Use the Send Method only for each message."));
    optSend(1)->setToolTip(QStringLiteral("Use the Connect, Send and Disconnect Methods."));
    optSend(0)->setChecked(true);
    cmdExit = PlaceControl(new QPushButton(QStringLiteral("Exit"), fraOptions), QStringLiteral("cmdExit"), 120, 1800,
                           1200, 345);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdSaveSettings, &QPushButton::clicked, this, [this] { cmdSaveSettings_Click(); });
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(false); });
    connect(xmdSendAsHTML, &QPushButton::clicked, this, [this] { cmdSend_Click(true); });
    connect(cmdRealSend, &QPushButton::clicked, this, [this] { cmdRealSend_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    setFixedSize(TwipsToPixels(5820), TwipsToPixels(NormalHeight));
}

frmBulkEmail::~frmBulkEmail() = default;

void frmBulkEmail::Form_Load()
{
    SetSkin(*this);
    // The saved settings are shown (a new mail object holds none of its own).
    const MarketingMail::Sender sender = MarketingMail::SavedSender();
    txtServer->setText(sender.server);
    txtFrom->setText(sender.fromEmail);
    txtFromName->setText(sender.fromName);
    poSendMail = MarketingMail::NewMail();
    connect(poSendMail.get(), &clsSendMail::Status, this, &frmBulkEmail::poSendMail_Status);
    connect(poSendMail.get(), &clsSendMail::Progress, this, &frmBulkEmail::poSendMail_Progress);
    connect(poSendMail.get(), &clsSendMail::SendSuccesful, this, &frmBulkEmail::poSendMail_SendSuccesful);
    connect(poSendMail.get(), &clsSendMail::SendFailed, this, &frmBulkEmail::poSendMail_SendFailed);
    lblProgress->clear();
    lblTime->clear();
    Tag.clear();
}

void frmBulkEmail::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    poSendMail.reset();
}

void frmBulkEmail::ShowRecipientRows(bool on)
{
    fra->setFixedHeight(TwipsToPixels(on ? SendingFrameHeight : NormalFrameHeight));
    setFixedSize(TwipsToPixels(5820), TwipsToPixels(on ? SendingHeight : NormalHeight));
}

void frmBulkEmail::cmdSend_Click(bool asHtml)
{
    bAsHTML = asHtml;
    Tag = QStringLiteral("1");
    Hide();
}

void frmBulkEmail::cmdSaveSettings_Click()
{
    MarketingMail::SaveSender({txtServer->text(), txtFrom->text(), txtFromName->text()});
}

void frmBulkEmail::cmdBrowse_Click()
{
    CommDlgOpen dialog;
    const QString file = dialog.SetFilePath(QStringLiteral("All Files (*.*)|*.*"));
    if (file.isEmpty())
        return; // a cancelled choice adds nothing
    txtAttach->setText(txtAttach->text().isEmpty() ? file : txtAttach->text() + ';' + file);
}

void frmBulkEmail::ClearTextBoxesOnForm()
{
    for (QLineEdit *b : findChildren<QLineEdit *>())
        b->clear();
    Text1->clear();
}

void frmBulkEmail::cmdReset_Click()
{
    ClearTextBoxesOnForm();
    lstStatus->clear();
    lblProgress->clear();
    lblTime->clear();
    txtServer->setText(poSendMail->SMTPHost());
    txtFrom->setText(poSendMail->from());
    txtFromName->setText(poSendMail->FromDisplayName());
}

void frmBulkEmail::cmdExit_Click()
{
    for (Form *w : Form::Forms())
        if (w != this)
            w->Unload();
    EndProgram();
}

void frmBulkEmail::cmdRealSend_Click()
{
    cmdSend->setEnabled(false);
    m_sendFailed = false;
    lstStatus->clear();
    lblTime->clear();
    setMousePointer(vbHourglass);
    try {
        poSendMail->SMTPHost(txtServer->text());
        poSendMail->from(txtFrom->text());
        poSendMail->FromDisplayName(txtFromName->text());
        poSendMail->AsHTML(bAsHTML);
        poSendMail->Message(txtMsg->Text());
        poSendMail->Attachment(txtAttach->text().trimmed());
        const int quantity = Quantity(txtQty->text());
        if (quantity > 0) {
            QElapsedTimer clock;
            clock.start();
            if (optSend(0)->isChecked()) {
                for (int c = 1; c <= quantity; ++c) {
                    poSendMail->Recipient(txtTo->text());
                    poSendMail->Subject(txtSubject->text());
                    lblTime->setText(QStringLiteral("Sending message ") + QString::number(c));
                    poSendMail->Send();
                }
            } else if (poSendMail->Connect()) {
                for (int c = 1; c <= quantity; ++c) {
                    lblTime->setText(QStringLiteral("Sending message ") + QString::number(c));
                    poSendMail->Recipient(txtTo->text());
                    poSendMail->RecipientDisplayName(txtToName->text());
                    poSendMail->Subject(txtSubject->text() + QStringLiteral(" (Message # ") + QString::number(c) + ')');
                    poSendMail->Send();
                }
                poSendMail->Disconnect();
            }
            if (!m_sendFailed)
                lblTime->setText(QString::number(quantity) + QStringLiteral(" Messages sent in ")
                                 + QLocale(QLocale::English).toString(clock.elapsed() / 1000.0, 'f', 1)
                                 + QStringLiteral(" seconds."));
        }
    } catch (const VbError &e) {
        if (MsgBox(QStringLiteral("A problem occured do you wish to continue emailing?") + QStringLiteral("Error #: ")
                       + QString::number(e.number()) + QStringLiteral(" Error Description: ") + e.description(),
                   vbQuestion | vbYesNo)
            == vbNo)
            Hide();
    }
    setMousePointer(vbDefault);
    cmdSend->setEnabled(true);
}

void frmBulkEmail::poSendMail_Status(const QString &status)
{
    lstStatus->addItem(status);
    lstStatus->setCurrentRow(lstStatus->count() - 1);
    lstStatus->scrollToBottom();
    lstStatus->clearSelection();
}

void frmBulkEmail::poSendMail_Progress(int lPercentCompete)
{
    lblProgress->setText(QString::number(lPercentCompete) + QStringLiteral("% complete"));
}

void frmBulkEmail::poSendMail_SendSuccesful()
{
    lblProgress->setText(QStringLiteral("Send Successful!"));
}

void frmBulkEmail::poSendMail_SendFailed(const QString &Explanation)
{
    MsgBox(QStringLiteral("Your attempt to send mail failed for the following reason(s): ") + kCrLf + Explanation,
           vbOKOnly);
    m_sendFailed = true;
    lblProgress->clear();
    lblTime->clear();
}
