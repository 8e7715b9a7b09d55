#include "platform/registry/Settings.h"

#include "platform/registry/RegistryStore.h"

QString SettingsKey(const QString &app, const QString &section)
{
    QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\") + app;
    if (!section.isEmpty())
        key += QLatin1Char('\\') + section;
    return key;
}

QString GetSetting(const QString &app, const QString &section, const QString &key, const QString &defaultValue)
{
    const auto v = RegistryStore::instance().value(SettingsKey(app, section), key);
    if (!v || (v->type != RegType::Sz && v->type != RegType::ExpandSz))
        return defaultValue;
    return v->text;
}

bool SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value)
{
    if (app.isEmpty() || section.isEmpty())
        return false;
    return RegistryStore::instance().setValue(SettingsKey(app, section), key, RegValue::fromString(value));
}

bool DeleteSetting(const QString &app, const QString &section, const QString &key)
{
    if (app.isEmpty())
        return false;
    RegistryStore &store = RegistryStore::instance();
    if (section.isEmpty())
        return store.deleteKey(SettingsKey(app));
    if (key.isEmpty())
        return store.deleteKey(SettingsKey(app, section));
    return store.deleteValue(SettingsKey(app, section), key);
}
