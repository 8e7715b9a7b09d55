#include "quillmark/marketing/SmsOptions.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsFile.h"
#include "quillmark/marketing/clsSms.h"

#include "paxtel/Paxtel.h"
#include "platform/files/ProgramFolder.h"
#include "platform/registry/Settings.h"
#include "platform/vb/VbError.h"

#include <QFile>

namespace {

const QString cApp = QStringLiteral("Tovani");
const QString cKey = QStringLiteral("0");
const QString cPrefixSetting = QStringLiteral("areacode");
const QString cIndexSetting = QStringLiteral("areacodeDDL");

} // namespace

namespace SmsOptions {

QStringList AreaCodeEntries()
{
    QString text;
    try {
        text = clsFile().ReadTextFileContents(ProgramFolder() + QStringLiteral("/areacodes.txt"));
    } catch (const VbError &) {
        return {};
    }
    return AreaCodeEntriesIn(text);
}

QStringList AreaCodeEntriesIn(const QString &text)
{
    QStringList entries;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            entries << line;
    }
    return entries;
}

QString PrefixOf(const QString &listText)
{
    const qsizetype plus = listText.indexOf(QLatin1Char('+'));
    return plus < 0 ? listText : listText.mid(plus);
}

QString CleanPrefix(const QString &prefix)
{
    QString digits = prefix;
    digits.remove(QLatin1Char('+')).remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    return digits.trimmed();
}

QString ChoiceQuestion(bool appConfirmation, bool deliveryReports)
{
    if (appConfirmation && deliveryReports)
        return QStringLiteral("You have Appointment Confirmation and Delivery Report selected, is this correct?");
    if (deliveryReports)
        return QStringLiteral("You do not have Appointment Confirmation selected and Delivery Report is selected, is "
                              "this correct?");
    if (appConfirmation)
        return QStringLiteral("You have Appointment Confirmation selected and do not have Delivery Report selected, "
                              "is this correct?");
    return QStringLiteral("Appointment Confirmation and Delivery Report are not selected, is this correct?");
}

QString StoredPrefix()
{
    return GetSetting(cApp, cPrefixSetting, cKey);
}

int StoredListIndex()
{
    bool ok = false;
    const int index = GetSetting(cApp, cIndexSetting, cKey, QStringLiteral("13")).trimmed().toInt(&ok);
    return ok ? index : -1;
}

void StorePrefix(const QString &prefix, int listIndex)
{
    SaveSetting(cApp, cPrefixSetting, cKey, prefix);
    SaveSetting(cApp, cIndexSetting, cKey, QString::number(listIndex));
}

void StopPolling()
{
    StartPolling(0, 0);
}

void StartPolling(short minutes, short polls)
{
    gintSMSPollMinutes = minutes;
    gintSMSPollCountdown = minutes;
    gintSMSPollsLeft = polls;
}

short CountIn(const QString &text, short fallback)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 32767 ? short(n) : fallback;
}

QString NoticePath()
{
    return ProgramFolder() + QStringLiteral("/message.htm");
}

bool FetchBroadcastNotice()
{
    std::unique_ptr<Paxtel::SMS2> sms = clsSms::NewSMS();
    clsSms().ConnectSMS(sms);
    if (!sms || sms->Username().isEmpty())
        return false;
    QFile::remove(NoticePath());
    sms->DownloadMessage();
    return true;
}

} // namespace SmsOptions
