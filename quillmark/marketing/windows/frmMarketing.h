#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class RichTextBox;
namespace MarketingAudience {
struct Row;
}

// "Marketing": the user picks an audience of customers or resources and a letter template. The
// recipient list is a check list whose rows all start ticked; lstEmail and lstMb show beside each
// row whether it has an e-mail address and a mobile number. Row i's customer or resource is
// lngRecipientIDs[i], its appointment (the two appointment audiences) lngSharedAppIDs[i].
class frmMarketing : public PredeclaredForm<frmMarketing>
{
    Q_OBJECT

public:
    frmMarketing();

    QComboBox *cmbType;
    RichTextBox *txt;
    QLabel *lblChars;
    ControlArray<QRadioButton> Opt{QStringLiteral("Opt")};
    ControlArray<QDateEdit> DT{QStringLiteral("DT")};
    QComboBox *cmbBdayMonth;
    QComboBox *cmbTopPerc;
    QComboBox *cmbBotPerc;
    QPushButton *cmdFind;
    QCheckBox *chkSortSurname;
    QListWidget *lstTo;
    QListWidget *lstEmail;
    QListWidget *lstMb;
    QPushButton *cmdCancel;
    // The sending buttons: the merged letter for the word processor, e-mails and SMS messages
    // (frmMarketing_merge.cpp, frmMarketing_mail.cpp, frmMarketing_sms.cpp).
    QPushButton *cmdWrd;
    QPushButton *cmdSendEmail;
    QPushButton *cmdSendSMS;
    QPushButton *cmdHelp;

    QList<int> lngRecipientIDs;
    QList<int> lngSharedAppIDs;
    QList<int> lngLetterIDs;
    int intAudience = -1;
    static inline int lngClientID = 0; // written by the customer search

    void AudienceSelection(int mode);
    void Opt_Click(int index);
    void cmbType_Click();
    void cmdFind_Click();
    void cmdWrd_Click();
    void cmdSendEmail_Click();
    void cmdSendSMS_Click();
    void cmdHelp_Click();
    // The ticked recipients' letters as one text, each followed by "**_**".
    QString GetMailMerge();
    // The letters over SMTP through the bulk e-mail dialog, one message per recipient.
    void SendBulkEmail();

protected:
    void Form_Load() override;

private:
    void AddRow(const MarketingAudience::Row &row, bool withAppointment);
    bool IsSelected(int mode) const;
    void MailMergeToWord();
    // Asks "Email n people ?"; false on No.
    bool ConfirmEmailCount();
};
