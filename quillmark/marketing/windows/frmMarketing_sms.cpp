// The marketing window's SMS dispatch: after an administrator's sign-in, the connection test and
// the options, one batch row, the first message for proof-reading, then every ticked recipient's
// message queued with its delivery row and sent in groups of 50.
#include "quillmark/marketing/windows/frmMarketing.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/windows/frmAuthorise.h"
#include "quillmark/marketing/SmsDispatchLog.h"
#include "quillmark/marketing/clsSms.h"
#include "quillmark/marketing/windows/MarketingOutput.h"
#include "quillmark/marketing/windows/frmSMSSettings.h"
#include "quillmark/marketing/windows/frmSMSoptions.h"
#include "quillmark/rules/clsSMSErrs.h"

#include "paxtel/Paxtel.h"
#include "platform/db/Connection.h"
#include "platform/forms/RichTextBox.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kGroupSize = 50;
constexpr int kSmsLength = 160;

// One dispatch, from the sign-in to the closing message.
class SmsDispatch
{
public:
    SmsDispatch(frmMarketing &window, std::unique_ptr<Paxtel::SMS2> sms)
        : m_window(window), m_rows(window), m_sms(std::move(sms))
    {}

    void Run()
    {
        if (!Authorised() || !ConnectionTested() || !OptionsChosen())
            return;
        clsSms().ConnectSMS(m_sms);
        if (!m_sms || m_sms->Username().isEmpty())
            return; // the gateway's answer has been shown
        ProgramDb cn = OpenProgramDb();
        if (!cn)
            return;
        const auto ids = SmsDispatchLog::NextIds(*cn);
        if (!ids) {
            NotRecorded();
            return;
        }
        m_msgID = ids->msgID;
        m_batchID = ids->batchID;
        const int picked = m_window.cmbType->currentIndex();
        const int letterID = m_window.lngLetterIDs.value(picked);
        if (!SmsDispatchLog::AddBatch(*cn, m_batchID, Now().toDateTime(), letterID, m_options->bDeliveryReport)) {
            NotRecorded();
            return;
        }
        if (!QueueAll(*cn))
            return;
        cn->Close();
        SendGroup();
        ShowSummary();
    }

private:
    bool Authorised()
    {
        frmAuthorise::Permission = 0;
        frmAuthorise::LoginSucceeded = false;
        frmAuthorise::instance().ShowModal(&m_window);
        return frmAuthorise::LoginSucceeded && frmAuthorise::Permission <= 2;
    }

    bool ConnectionTested()
    {
        frmSMSSettings &settings = frmSMSSettings::loaded();
        settings.cmdSendSMSs->setEnabled(true);
        settings.ShowModal(&m_window);
        return settings.Tag == QLatin1String("1");
    }

    bool OptionsChosen()
    {
        const bool confirmations = m_window.Opt(0)->isChecked();
        frmSMSoptions &options = frmSMSoptions::instance();
        options.IsSMSConfirmEnabled = confirmations;
        options.Load();
        options.chkAppConfirmation->setEnabled(confirmations);
        options.ShowModal(&m_window);
        if (options.Tag != QLatin1String("1"))
            return false;
        m_options = &options;
        return true;
    }

    // Queues the message of every ticked row; false when the user stopped at the proof-reading.
    // A recipient whose record has gone since the audience was chosen gets nothing.
    bool QueueAll(Connection &cn)
    {
        const QString letter = m_window.txt->Text();
        bool proofRead = false;
        bool stopped = false;
        m_rows.ForEachRecipient(cn, [&](int row, const LetterRecord &record) {
            const QString text = m_rows.Fill(cn, letter, row, record, LetterOutput::PlainText);
            if (!proofRead) {
                proofRead = true;
                const QString question = QStringLiteral("Please proof read the first SMS message:") + kCrLf + kCrLf
                                         + text + kCrLf + kCrLf + QStringLiteral("Continue to dispatch all SMS's?");
                if (MsgBox(question, vbQuestion | vbYesNo) != vbYes) {
                    SmsDispatchLog::DeleteBatch(cn, m_batchID);
                    return !(stopped = true);
                }
            }
            const QString mobile = MarketingOutput::TextOf(record, QStringLiteral("Mobile"));
            const QString who = MarketingOutput::NameOf(record) + QStringLiteral(", Mb:") + mobile;
            if (mobile.isEmpty())
                m_failures += who + kCrLf;
            else
                Queue(cn, row, record, text, mobile, who);
            return true;
        });
        return !stopped;
    }

    void Queue(Connection &cn, int row, const LetterRecord &record, QString text, const QString &mobile,
               const QString &who)
    {
        m_sms->AutoSplit = false;
        if (text.size() > kSmsLength) {
            if (m_options->bAutoSplitAll) {
                m_sms->AutoSplit = true;
            } else if (m_options->bPromptLongSMSs) {
                const QString question = QStringLiteral("This message is greater than 160 characters.") + kCrLf + kCrLf
                                         + text + kCrLf + kCrLf + QStringLiteral("Split it into 2 or more sms's?");
                if (MsgBox(question, vbQuestion | vbYesNo) == vbYes)
                    m_sms->AutoSplit = true;
                else
                    text = text.left(kSmsLength);
            }
        }
        m_sms->IntlPrefix = m_options->sAreaCode;
        m_sms->MessageId(m_msgID);
        m_sms->DeliveryReport(m_options->bDeliveryReport);
        // An empty text would leave the library the previous recipient's message: it is refused instead.
        m_sms->MessageText.clear();
        const qint32 code = m_sms->AddMessageEx(mobile, text, 0, -1, Paxtel::vpDefault, m_options->bDeliveryReport);
        m_lastCode = code;

        SmsDispatchLog::Delivery delivery;
        delivery.msgID = m_msgID;
        delivery.batchID = m_batchID;
        const int id = RecipientId(record);
        (m_rows.ResourceAudience() ? delivery.resourceID : delivery.customerID) = id;
        delivery.isAppConfirmation = m_options->IsAppConfirmation == 1 ? 1 : 0;
        delivery.sharedAppID = delivery.isAppConfirmation ? m_window.lngSharedAppIDs.value(row) : 0;
        delivery.errorCode = code;
        if (!SmsDispatchLog::AddDelivery(cn, delivery)) {
            // A message without its row could never be tracked: it is taken out of the queue again.
            Paxtel::Messages &queue = m_sms->Messages();
            for (qint32 k = queue.Count(); k >= 1; --k)
                if (queue.Item(k)->MessageId == m_msgID)
                    queue.Remove(k);
            m_failures += who + kCrLf;
            MsgBox(clsSMSErrs().GetErrorMessage(m_lastCode));
            return;
        }
        const qint32 msgID = m_msgID++;
        if (code != 0) {
            // refused by the library: nothing of it was queued
            m_failures += who + QStringLiteral(" - ") + ErrorText(code) + kCrLf;
            return;
        }
        m_queued.insert(msgID, who);
        if (m_queued.size() == kGroupSize)
            SendGroup();
    }

    // Sends the queue; what the gateway did not take stays queued and is listed as failed.
    void SendGroup()
    {
        if (m_queued.isEmpty()) {
            m_sms->ClearMessages();
            return;
        }
        const qint32 result = m_sms->SendMessages();
        QSet<qint32> unsent;
        if (result != 0)
            for (const Paxtel::Message *m : m_sms->Messages().NewEnum())
                unsent.insert(m->MessageId);
        for (auto it = m_queued.cbegin(); it != m_queued.cend(); ++it) {
            if (unsent.contains(it.key()))
                m_failures += it.value() + QStringLiteral(" - ") + ErrorText(result) + kCrLf;
            else
                ++m_sent;
        }
        m_queued.clear();
        m_sms->ClearMessages();
    }

    void ShowSummary()
    {
        QString text = QString::number(m_sent) + QStringLiteral(" SMS's sent!");
        if (!m_failures.isEmpty())
            text +=
                kCrLf + QStringLiteral("Unsuccessful sending SMS's to these recipients: ") + kCrLf + kCrLf + m_failures;
        MsgBox(text, vbInformation);
    }

    static void NotRecorded()
    {
        MsgBox(QStringLiteral("The SMS batch could not be recorded in the database, so no SMS's were sent."),
               vbExclamation);
    }

    static QString ErrorText(qint32 code)
    {
        QString text = clsSMSErrs().GetErrorMessage(code).trimmed();
        text.replace(kCrLf, QStringLiteral(" "));
        return text.isEmpty() ? QStringLiteral("error ") + QString::number(code) : text;
    }

    static int RecipientId(const LetterRecord &record)
    {
        return MarketingOutput::TextOf(record, QStringLiteral("ID")).toInt();
    }

    frmMarketing &m_window;
    const MarketingOutput m_rows;
    std::unique_ptr<Paxtel::SMS2> m_sms;
    frmSMSoptions *m_options = nullptr;
    qint32 m_msgID = 1;
    qint32 m_batchID = 1;
    qint32 m_lastCode = 0;
    QMap<qint32, QString> m_queued; // the messages of the group being filled: id, recipient
    int m_sent = 0;
    QString m_failures;
};

} // namespace

void frmMarketing::cmdSendSMS_Click()
{
    std::unique_ptr<Paxtel::SMS2> sms = clsSms::NewSMS();
    if (!sms) {
        MsgBox(QStringLiteral("The SMS library could not be loaded, so no SMS's can be sent."), vbExclamation);
        return;
    }
    const int count = MarketingOutput(*this).CountMarked(*lstMb);
    if (count == 0) {
        MsgBox(QStringLiteral("No audience selected."), vbInformation);
        return;
    }
    if (MsgBox(QStringLiteral("SMS ") + QString::number(count) + QStringLiteral(" people ?"), vbQuestion | vbYesNo)
        != vbYes)
        return;
    SmsDispatch(*this, std::move(sms)).Run();
    for (Form *w : std::initializer_list<Form *>{frmSMSoptions::exists() ? &frmSMSoptions::instance() : nullptr,
                                                 frmSMSSettings::exists() ? &frmSMSSettings::instance() : nullptr,
                                                 frmAuthorise::exists() ? &frmAuthorise::instance() : nullptr})
        if (w)
            w->Unload();
}
