// The state an SMS2 object keeps between uses: the time of the last reply check (which paces
// reply checks), the endpoint list, the reply delay and the backup date. They live in the per-user
// settings store, application "Kxt", section "Temp"; when that store cannot be written the values
// go to small files in the temporary folder instead.
#include "paxtel/PaxtelError.h"
#include "paxtel/SMS2Private.h"
#include "paxtel/TextRules.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/registry/Settings.h"

namespace Paxtel {

namespace {

const QString cApp = QStringLiteral("Kxt");
const QString cSection = QStringLiteral("Temp");
const QString cProbeKey = QStringLiteral("Test");
const QString cProbeText = QStringLiteral("Kx7r2Q");
const QString cLastCheckKey = QStringLiteral("LastCheckTime");
const QString cReplyDelayKey = QStringLiteral("ReplyDelay");
const QString cBackupDateKey = QStringLiteral("BackupDate");
const QString cLastCheckFile = QStringLiteral("lastcheck.dat");
const QString cServerFile = QStringLiteral("server.dat");
const QString cDelayFile = QStringLiteral("delay.dat");
const QString cCrLf = QStringLiteral("\r\n");

void StoreSetting(const QString &key, const QString &value)
{
    if (!SaveSetting(cApp, cSection, key, value))
        Raise(cFileAccessError, QStringLiteral("The setting \"%1\" could not be stored.").arg(key));
}

// The first comma-separated field of the first line, as a sequential-file read gives it.
QString FirstField(const QString &text)
{
    QString line = text.section(QLatin1Char('\n'), 0, 0);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    line = line.trimmed();
    if (line.startsWith(QLatin1Char('"'))) {
        const qsizetype close = line.indexOf(QLatin1Char('"'), 1);
        return close < 0 ? line.mid(1) : line.mid(1, close - 1);
    }
    return line.section(QLatin1Char(','), 0, 0).trimmed();
}

} // namespace

bool ProbeSettingsStore()
{
    if (!SaveSetting(cApp, cSection, cProbeKey, cProbeText))
        return false;
    return GetSetting(cApp, cSection, cProbeKey) == cProbeText;
}

bool SMS2::IsRegistryWritable() noexcept
{
    try {
        return d->registryWritable();
    } catch (...) {
        return false;
    }
}

QString SMS2::GetTempFolder() const
{
    QString folder = qEnvironmentVariable("TEMP");
    if (IsBlank(folder))
        folder = ProgramFolder();
    d->general.AddDirSep(folder);
    return folder;
}

bool SMS2::IsReplyCheckAllowed()
{
    QString stored;
    if (IsRegistryWritable()) {
        stored = GetSetting(cApp, cSection, cLastCheckKey);
    } else {
        const std::optional<QString> file = ReadTextFile(GetTempFolder() + cLastCheckFile);
        if (!file)
            return true;
        stored = FirstField(*file);
    }

    // A user who never checked has nothing to be paced against.
    if (stored.trimmed().isEmpty())
        return true;

    const QDateTime now = d->now();
    QDateTime last = ParseTimeStamp(stored);
    if (!last.isValid()) {
        SaveLastCheckTime(now);
        last = ParseTimeStamp(FormatTimeStamp(now));
    }
    const QDateTime nowSeconds = ParseTimeStamp(FormatTimeStamp(now));
    return last.secsTo(nowSeconds) > d->replyDelay;
}

bool SMS2::IsServerListStale() const
{
    const QDateTime backup = ParseTimeStamp(d->backupDate);
    if (!backup.isValid())
        return false;
    return backup.date().daysTo(d->now().date()) <= 3;
}

void SMS2::SaveLastCheckTime(const QDateTime &when)
{
    const QString text = FormatTimeStamp(when);
    if (IsRegistryWritable())
        StoreSetting(cLastCheckKey, text);
    else
        WriteTextFile(GetTempFolder() + cLastCheckFile, text + cCrLf);
}

void SMS2::SaveServerList()
{
    const QVariantList endpoints = d->endpoints.toList();
    const qint32 count = qMin<qint32>(d->endpointCount, qint32(endpoints.size()));
    if (IsRegistryWritable()) {
        for (qint32 n = 1; n <= count; ++n)
            StoreSetting(QString::number(n) + QStringLiteral("Server"), endpoints.at(n - 1).toString());
        if (d->replyDelay > 0)
            StoreSetting(cReplyDelayKey, QString::number(d->replyDelay));
        StoreSetting(cBackupDateKey, d->backupDate);
        return;
    }
    QString servers;
    for (qint32 n = 1; n <= count; ++n)
        servers += endpoints.at(n - 1).toString() + cCrLf;
    const QString folder = GetTempFolder();
    WriteTextFile(folder + cServerFile, servers);
    WriteTextFile(folder + cDelayFile, QString::number(d->replyDelay) + cCrLf);
}

} // namespace Paxtel
