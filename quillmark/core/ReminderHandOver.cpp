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

} // namespace

Values Read()
{
    Values v;
    const QString app = ProgramFolderName();
    if (app.isEmpty())
        return v;
    v.text = GetSetting(app, kSection, kText);
    tryStep([&] { v.mediaPlayed = CBool(GetSetting(app, kSection, kMedia, QStringLiteral("0"))); });
    return v;
}

void Delete(const QString &shownText)
{
    const QString app = ProgramFolderName();
    if (app.isEmpty())
        return;
    const QString now = GetSetting(app, kSection, kText);
    if (!now.isEmpty() && now != shownText)
        return;
    DeleteSetting(app, kSection, kText);
    DeleteSetting(app, kSection, kMedia);
}

} // namespace ReminderHandOver
