// The marketing window's e-mails: each ticked recipient's letter as an HTML message through the
// program's mail class, or through the bulk e-mail dialog; and its Help button.
#include "quillmark/marketing/windows/frmMarketing.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/mail/RtfToHtml.h"
#include "quillmark/mail/clsSendMail.h"
#include "quillmark/marketing/MarketingMail.h"
#include "quillmark/marketing/windows/MarketingOutput.h"
#include "quillmark/marketing/windows/frmBulkEmail.h"

#include "platform/db/Connection.h"
#include "platform/forms/RichTextBox.h"
#include "platform/interaction/MsgBox.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kHtmlOptions = QStringLiteral("+CR+I+H");

void ShowFailures(const QString &failures)
{
    if (!failures.isEmpty())
        MsgBox(QStringLiteral("Unsuccessful sending emails to these recipients: ") + kCrLf + kCrLf + failures,
               vbInformation);
}

// The e-mail assistant loaded afresh: one left open by an earlier run keeps that run's caption
// and its confirmation.
frmBulkEmail &FreshBulkDialog()
{
    if (frmBulkEmail::isLoaded())
        frmBulkEmail::instance().Unload();
    return frmBulkEmail::loaded();
}

} // namespace

bool frmMarketing::ConfirmEmailCount()
{
    const int n = MarketingOutput(*this).CountMarked(*lstEmail);
    return MsgBox(QStringLiteral("Email ") + QString::number(n) + QStringLiteral(" people ?"), vbQuestion | vbYesNo)
           == vbYes;
}

void frmMarketing::cmdSendEmail_Click()
{
    if (!ConfirmEmailCount())
        return;
    const MarketingOutput rows(*this);
    ProgramDb cn = rows.ConnectForAudience();
    if (!cn)
        return;
    // The e-mail assistant shows the saved server and sender (empty the first time), so a wrong
    // one can be put right before anything is sent; closing it sends nothing.
    frmBulkEmail &settings = FreshBulkDialog();
    settings.ShowModal(this);
    const bool confirmed = !settings.Tag.isEmpty();
    const MarketingMail::Sender sender{settings.txtServer->text(), settings.txtFrom->text(),
                                       settings.txtFromName->text()};
    settings.Unload();
    if (!confirmed)
        return;
    std::unique_ptr<clsSendMail> mail;
    bool failed = false;
    bool stopped = false;
    QString failures;
    int sent = 0;
    const QString letter = txt->TextRTF();
    rows.ForEachRecipient(*cn, [&](int row, const LetterRecord &record) {
        const QString filled = rows.Fill(*cn, letter, row, record, LetterOutput::Rtf);
        const QString email = MarketingOutput::TextOf(record, QStringLiteral("Email"));
        if (email.isEmpty())
            return true;
        if (!mail) {
            // one mail object for the run, made at the first recipient with an address
            mail = MarketingMail::NewMail();
            QObject::connect(mail.get(), &clsSendMail::SendFailed, mail.get(), [&failed] { failed = true; });
            mail->SMTPHost(sender.server);
            mail->from(sender.fromEmail);
            mail->FromDisplayName(sender.fromName);
            mail->AsHTML(true);
        }
        const QString html = ConvertRtfToHtml(filled, kHtmlOptions);
        if (html.isEmpty())
            return !(stopped = true); // the user stopped the conversion
        failed = false;
        mail->Recipient(email);
        mail->RecipientDisplayName(MarketingOutput::NameOf(record));
        mail->Subject(cmbType->currentText());
        mail->Message(html);
        mail->Send();
        if (failed)
            failures += email + kCrLf;
        else
            ++sent;
        return true;
    });
    if (stopped)
        return;
    cn->Close();
    ShowFailures(failures);
    MsgBox(QString::number(sent) + QStringLiteral(" Emails sent!"), vbInformation);
}

void frmMarketing::SendBulkEmail()
{
    if (!ConfirmEmailCount())
        return;
    const MarketingOutput rows(*this);
    QPointer<frmMarketing> self(this);
    QPointer<frmBulkEmail> dialog(&FreshBulkDialog());
    dialog->setCaption(dialog->Caption() + QStringLiteral(" - Sending ")
                       + QString::number(rows.CountMarked(*lstEmail)) + QStringLiteral(" Emails!"));
    dialog->txtSubject->setText(cmbType->currentText());
    dialog->Hide();
    dialog->ShowModal(this);
    if (dialog->Tag.isEmpty()) {
        dialog->Unload();
        return;
    }
    dialog->ShowRecipientRows(true);
    dialog->Show();
    dialog->Refresh(); // seen during the first send
    ProgramDb cn = rows.ConnectForAudience();
    if (!cn)
        return;
    // A send blocks the windows without handling their clicks; they are handled here, between two
    // recipients: a send button hides the dialog, which stops the run, and Exit ends the program.
    // False when a window of the run went away meanwhile (the program ended, or the user closed it).
    const auto up = [](const auto &window) { return window && window->IsLoaded(); };
    const auto letUserIn = [&] {
        DoEvents();
        return up(self) && up(dialog);
    };
    const bool asHtml = dialog->bAsHTML;
    const QString letter = asHtml ? txt->TextRTF() : txt->Text();
    bool stopped = false;
    QString failures;
    rows.ForEachRecipient(*cn, [&](int row, const LetterRecord &record) {
        QString filled = rows.Fill(*cn, letter, row, record, asHtml ? LetterOutput::Rtf : LetterOutput::PlainText);
        if (asHtml)
            filled = ConvertRtfToHtml(filled, kHtmlOptions);
        // an abandoned conversion, or the user chose to stop
        if (!letUserIn() || (asHtml && filled.isEmpty()) || !dialog->isVisible())
            return !(stopped = true);
        if (rows.UntickedSinceStart(row))
            return true; // the user unticked the row meanwhile
        const QString email = MarketingOutput::TextOf(record, QStringLiteral("Email"));
        if (email.isEmpty())
            return true;
        dialog->Text1->setPlainText(filled);
        dialog->txtMsg->setText(filled);
        dialog->txtTo->setText(email);
        dialog->txtToName->setText(MarketingOutput::NameOf(record));
        dialog->cmdRealSend_Click();
        if (dialog->LastSendFailed())
            failures += email + kCrLf;
        return true;
    });
    if (stopped || !letUserIn()) {
        // the dialog goes with the marketing window the user closed during the run
        if (!up(self) && up(dialog))
            dialog->Unload();
        return;
    }
    cn->Close();
    dialog->Unload();
    ShowFailures(failures);
}

void frmMarketing::cmdHelp_Click()
{
    ShellOpen(GetSetting(QStringLiteral("Tovani"), QStringLiteral("MarketingHelpPage"), QStringLiteral("0"),
                         QStringLiteral("https://www.quillmark.invalid/help/marketing")));
}
