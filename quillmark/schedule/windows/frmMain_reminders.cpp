// The minute-timer job: the reminders due this minute handed to the reminder program, the
// countdown to the next SMS reply check, and the redraw; the SMS reply check itself and the
// cancellation a "No" to an appointment confirmation makes.

#include "quillmark/schedule/windows/frmMain.h"

#include "paxtel/Paxtel.h"
#include "platform/db/Connection.h"
#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/interaction/MsgBox.h"
#include "platform/media/SoundPlayback.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Reminders.h"
#include "quillmark/core/SmsReplies.h"
#include "quillmark/core/clsFile.h"
#include "quillmark/marketing/clsSms.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QtDebug>

namespace {

const QString kReminderSection = QStringLiteral("reminder");

// The hand-over holds one reminder at a time: before the next one is written, the reminder
// program started for the last one gets a few seconds to take it (it deletes the keys).
void WaitForHandOverTaken(const QString &app)
{
    QDeadlineTimer deadline(10000);
    while (!GetSetting(app, kReminderSection, QStringLiteral("0")).isEmpty() && !deadline.hasExpired()) {
        DoEvents();
        QThread::msleep(50);
    }
}

// Writes the reminder text (and the media flag) and starts the reminder program. A program that
// cannot be started takes nothing, so its keys are removed again and the job goes on.
void RaiseReminder(const QString &app, qint64 sharedAppID, bool media)
{
    const QString text = ClsBusLogic().AppContentExtended(int(sharedAppID));
    WaitForHandOverTaken(app);
    SaveSetting(app, kReminderSection, QStringLiteral("0"), text);
    if (media)
        SaveSetting(app, kReminderSection, QStringLiteral("1"), QStringLiteral("1"));
    if (!StartProgram(JoinPath(ProgramFolder(), QStringLiteral("Reminder")), {}, vbNormalFocus)) {
        qWarning().noquote() << "The reminder program could not be started for appointment" << sharedAppID;
        DeleteSetting(app, kReminderSection, QStringLiteral("0"));
        if (media)
            DeleteSetting(app, kReminderSection, QStringLiteral("1"));
    }
}

// A tblSounds path: a bare file name lies in the program folder.
QString SoundFilePath(const QString &sound)
{
    if (sound.contains(QLatin1Char('\\')) || sound.contains(QLatin1Char('/')))
        return QString(sound).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return JoinPath(ProgramFolder(), sound);
}

} // namespace

void frmMain::FaciliateReminders()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    Appointments::RefreshDateStamps(*cn); // a failure is passed over
    const QDateTime now = Now().toDateTime();
    const auto due = Reminders::DueAt(*cn, now.date(), now.time());
    const QString app = ProgramFolderName();
    // A reminder that fails (its text, the media window) does not keep the others from the user.
    for (const Reminders::Due &row : due.value_or(QList<Reminders::Due>())) {
        tryStep([&] {
            if (row.ReminderVoice) {
                RaiseReminder(app, row.SharedAppID, false);
            } else if (row.ReminderSound > 1) {
                const auto sounds = Reminders::SoundsOf(*cn, row.ReminderSound);
                for (const QString &sound : sounds.value_or(QStringList())) {
                    const QString path = SoundFilePath(sound);
                    if (FileExists(path))
                        tryStep([&] { ShowMedia(path); });
                    RaiseReminder(app, row.SharedAppID, true);
                }
            }
        });
    }
    cn->Close();
    if (gintSMSPollsLeft > 0) {
        if (gintSMSPollCountdown > 0) {
            --gintSMSPollCountdown;
        } else {
            --gintSMSPollsLeft;
            CheckSMSReplies();
            gintSMSPollCountdown = gintSMSPollMinutes;
        }
    }
    ChangeView(true, false);
}

void frmMain::ShowMedia(const QString &path)
{
    // A window that is loaded again starts afresh: the file still playing stops.
    for (Form *f : Form::Forms())
        if (f->objectName() == QLatin1String("frmMedia") && f->IsLoaded()) {
            f->Unload();
            break;
        }
    ScheduleLink link;
    link.fileName = path;
    if (Form *media = OpenScheduleWindow(QStringLiteral("frmMedia"), link)) {
        media->Show();
        DoEvents();
    }
}

void frmMain::PlayWav(const QString &path)
{
    PlaySoundAsync(path);
}

void frmMain::CheckSMSReplies()
{
    std::unique_ptr<Paxtel::SMS2> sms = clsSms::NewSMS();
    try {
        clsSms().ConnectSMS(sms);
    } catch (const VbError &) {
        return;
    }
    if (!sms || sms->Username().isEmpty())
        return;
    const QString replyFile = JoinPath(ProgramFolder(), QStringLiteral("reply.txt"));
    sms->ReplyFile = replyFile;
    sms->CheckReplyEx();
    for (int i = 0; i < 3; ++i)
        DoEvents();
    sms.reset();
    ImportSMSReplies(replyFile);
}

void frmMain::ImportSMSReplies(const QString &replyFile)
{
    if (!FileExists(replyFile))
        return;
    QString text;
    try {
        text = clsFile().ReadTextFileContents(replyFile);
    } catch (const VbError &) {
        return;
    }
    if (text.isEmpty())
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    // The lines that could not be stored stay in the file for the next check.
    QStringList unstored;
    for (const SmsReplies::ReplyLine &line : SmsReplies::ReadReplyFile(text)) {
        if (!SmsReplies::Store(*cn, line.MsgID, line.ReportStatus, line.Delay, line.Reply)) {
            unstored << line.Text;
            continue;
        }
        const auto delivery = SmsReplies::DeliveryOf(*cn, line.MsgID);
        if (!delivery || !delivery->IsAppConfirmation)
            continue;
        const QString answer = line.Reply.trimmed();
        if (!answer.startsWith(QLatin1Char('N'), Qt::CaseInsensitive))
            continue;
        // Only the customer the confirmation went to can cancel the appointment.
        if (!SmsReplies::SameMobile(line.Sender, delivery->Mobile))
            continue;
        SMSAutoCancel(line.MsgID, int(delivery->CustomerID), int(delivery->SharedAppID));
    }
    cn->Close();
    if (unstored.isEmpty()) {
        QFile::remove(replyFile);
        return;
    }
    QString rest = unstored.join(QStringLiteral("\r\n"));
    clsFile().WriteTextFile(rest, replyFile, false);
}

void frmMain::SMSAutoCancel(int MsgID, int lngCustmerID, int lngShareAppID)
{
    Q_UNUSED(MsgID);
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto resource = SmsReplies::FirstResourceOf(*cn, lngShareAppID);
    if (!resource)
        return;
    SmsReplies::AddCancellation(*cn, lngShareAppID, true, lngCustmerID, *resource, Date().date());
    cn->Close();
    glngSharedAppID = lngShareAppID;
    DeleteAppointment(false);
}
