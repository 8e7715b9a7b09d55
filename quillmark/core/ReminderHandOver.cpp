#include "quillmark/core/ReminderHandOver.h"

#include "platform/files/ProgramFolder.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/VbError.h"

namespace ReminderHandOver {

namespace {

const QString kSection = QStringLiteral("reminder");
const QString kText = QStringLiteral("0");
const QString kMedia = QStringLiteral("1");
const QString kAppID = QStringLiteral("2");

qint64 idFrom(const QString &stored)
{
    bool ok = false;
    const qint64 id = stored.trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

} // namespace

QString ProgramFolderName()
{
    QString folder = ProgramFolder();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
}

void Write(const QString &text, bool mediaPlayed, qint64 sharedAppID)
{
    const QString app = ProgramFolderName();
    SaveSetting(app, kSection, kAppID, QString::number(sharedAppID));
    SaveSetting(app, kSection, kText, text);
    if (mediaPlayed)
        SaveSetting(app, kSection, kMedia, QStringLiteral("1"));
}

Values Read()
{
    Values v;
    const QString app = ProgramFolderName();
    if (app.isEmpty())
        return v;
    v.sharedAppID = idFrom(GetSetting(app, kSection, kAppID));
    v.text = GetSetting(app, kSection, kText);
    tryStep([&] { v.mediaPlayed = CBool(GetSetting(app, kSection, kMedia, QStringLiteral("0"))); });
    return v;
}

void Delete(qint64 sharedAppID)
{
    const QString app = ProgramFolderName();
    if (app.isEmpty())
        return;
    if (sharedAppID != 0 && idFrom(GetSetting(app, kSection, kAppID)) != sharedAppID)
        return;
    DeleteSetting(app, kSection, kText);
    DeleteSetting(app, kSection, kMedia);
    DeleteSetting(app, kSection, kAppID);
}

} // namespace ReminderHandOver
