#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include "quillmark/marketing/LetterKeyWords.h"

#include <QList>

class Connection;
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
    ControlArray<QPushButton> cmdComments{QStringLiteral("cmdComments")}; // 0 New, 1 Edit, 2 Delete template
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
    // Never shown.
    QPushButton *cmdBulkEmail;
    QPushButton *cmdWrdOnLetterHead;
    QPushButton *cmdPDF;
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
    void cmdComments_Click(int index);

    // The letter with "<<TimeStart>>", "<<TimeEnd>>" and "<<AppointmentDate>>" filled from the
    // customer's appointment sharedAppId, or when that is 0 from the customer's earliest timed
    // appointment from DT(0) to DT(1); empty texts when there is none. Without the database the
    // letter comes back as it was.
    QString AppointmentKeyWords(const QString &text, int customerId, int sharedAppId, LetterOutput output);
    // The same on a connection the caller holds open.
    QString AppointmentKeyWords(Connection &cn, const QString &text, int customerId, int sharedAppId,
                                LetterOutput output) const;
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
    void NewTemplate();
    void EditTemplate(Connection &cn, int index);
    void DeleteTemplate(Connection &cn, int index);
    void RefreshAfterTemplateChange();
    void AddRow(const MarketingAudience::Row &row, bool withAppointment);
    bool IsSelected(int mode) const;
    void MailMergeToWord();
    // Asks "Email n people ?"; false on No.
    bool ConfirmEmailCount();
};
