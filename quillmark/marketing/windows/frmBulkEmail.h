#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class RichTextBox;
class clsSendMail;

// "Email Assistant (Bulk)": the SMTP server, sender and attachments of the marketing letters
// sent over SMTP. The marketing window shows it modally for the settings (Tag "1" when the user
// pressed a send button), enlarges its frame to show the recipient rows, fills recipient,
// subject and letter per recipient and calls cmdRealSend_Click, which sends the message as many
// times as the quantity says and shows the mail object's progress. Hidden while sending means the
// user chose to stop.
class frmBulkEmail : public PredeclaredForm<frmBulkEmail>
{
    Q_OBJECT

public:
    frmBulkEmail();
    ~frmBulkEmail() override;

    static constexpr int NormalFrameHeight = 4905;
    static constexpr int SendingFrameHeight = 8175;
    static constexpr int SendingHeight = 9060;
    // Tall enough for the whole frame at its normal height below the introduction.
    static constexpr int NormalHeight = 5640;

    QGroupBox *fra;
    QLineEdit *txtServer;
    QLineEdit *txtFromName;
    QLineEdit *txtFrom;
    QLineEdit *txtAttach;
    QPushButton *cmdBrowse;
    QPushButton *cmdReset;
    QPushButton *cmdSaveSettings;
    QPushButton *cmdSend;
    QPushButton *xmdSendAsHTML;
    QListWidget *lstStatus;
    QLabel *lblProgress;
    QLabel *lblTime;
    QPushButton *cmdRealSend; // invisible
    QLineEdit *txtToName;
    QLineEdit *txtTo;
    QLineEdit *txtSubject;
    QPlainTextEdit *Text1;
    RichTextBox *txtMsg; // invisible: the letter that is sent
    QGroupBox *fraOptions;
    QLineEdit *txtQty;
    ControlArray<QRadioButton> optSend{QStringLiteral("optSend")};
    QPushButton *cmdExit;

    // Set by "Send Html Emails": the letters go out as HTML converted from the template.
    bool bAsHTML = false;

    // Sends the message the boxes describe, as often as txtQty says.
    void cmdRealSend_Click();
    void ClearTextBoxesOnForm();
    void cmdBrowse_Click();
    void cmdReset_Click();
    void cmdSaveSettings_Click();
    void cmdSend_Click(bool asHtml);
    void cmdExit_Click();

    void poSendMail_Status(const QString &status);
    void poSendMail_Progress(int lPercentCompete);
    void poSendMail_SendSuccesful();
    void poSendMail_SendFailed(const QString &Explanation);

    // Whether the mail object reported a failure during the last cmdRealSend_Click.
    bool LastSendFailed() const { return m_sendFailed; }

    // Makes the frame tall enough for the recipient rows (sending) or back to the settings only.
    void ShowRecipientRows(bool on);

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    std::unique_ptr<clsSendMail> poSendMail;
    bool m_sendFailed = false;
};
