#pragma once

#include <QString>

// VB's per-user settings on the registry store: the text value `key` (REG_SZ) of the key
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<app>\<section>.

// The stored text, or `defaultValue` when the value is missing or not a text.
QString GetSetting(const QString &app, const QString &section, const QString &key,
                   const QString &defaultValue = QString());

// Stores `value` as REG_SZ, creating the keys as needed. Returns whether it was stored.
bool SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value);

// Without a section: the app's whole key; without a key: the section's key; otherwise one value.
// Returns whether something was deleted.
bool DeleteSetting(const QString &app, const QString &section = QString(), const QString &key = QString());

// "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\<app>[\\<section>]".
QString SettingsKey(const QString &app, const QString &section = QString());
