#pragma once

#include "chronal/sync/REG_KEY_ARRAY.h"
#include "chronal/sync/REG_VAL_ARRAY.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class Form;
class RegistryStore;

// Root keys.
constexpr qint32 HKEY_CLASSES_ROOT = qint32(0x80000000u);
constexpr qint32 HKEY_CURRENT_USER = qint32(0x80000001u);
constexpr qint32 HKEY_LOCAL_MACHINE = qint32(0x80000002u);
constexpr qint32 HKEY_USERS = qint32(0x80000003u);

// Registry types by code.
constexpr qint32 REG_NONE = 0;
constexpr qint32 REG_SZ = 1;
constexpr qint32 REG_EXPAND_SZ = 2;
constexpr qint32 REG_BINARY = 3;
constexpr qint32 REG_DWORD = 4;
constexpr qint32 REG_MULTI_SZ = 7;

// System result codes the members return.
constexpr qint32 ERROR_SUCCESS = 0;
constexpr qint32 ERROR_FILE_NOT_FOUND = 2;
constexpr qint32 ERROR_ACCESS_DENIED = 5;
constexpr qint32 ERROR_INVALID_PARAMETER = 87;
constexpr qint32 ERROR_REGISTRY_IO_FAILED = 1016;

// Typed access to the registry store for the clock utility and its window layout component.
// Keys are paths under a root ("Software\\Oxtavel\\Gimbrel\\Sync"); an empty key path stands for
// DefaultKey and a root of 0 for DefaultHKEY. HKEY_CURRENT_USER is the per-user store that every
// program shares; HKEY_LOCAL_MACHINE is the machine's view (the system's time zones) with what the
// programs wrote there kept over it in the same store; the machine's own keys cannot be deleted.
//
// Values are QVariants whose kind chooses the registry type when written: short, int, bool and
// uchar become REG_DWORD (True as -1); float, double and QString REG_SZ (numbers in the system's
// format); QByteArray REG_BINARY. Any other kind (empty, null, dates, currency, objects) is not
// written.
class Registry
{
public:
    explicit Registry(RegistryStore &store);
    Registry();

    QString GetAppSubKey(const QString &AppID) const;
    QString GetFormSubKey(const Form *Frm, const QString &AppID) const;
    void SaveFormSize(const Form *Frm, const QString &AppID);
    // Restores the stored size and window state; true when the form was set minimised.
    bool GetFormSize(Form *Frm, const QString &AppID);
    void SaveFormPos(const Form *Frm, const QString &AppID);
    void GetFormPos(Form *Frm, const QString &AppID);
    void SaveFormValue(const Form *Frm, const QString &DataName, const QVariant &DataValue, const QString &AppID);
    QVariant GetFormValue(const Form *Frm, const QString &DataName, const QVariant &DefaultValue, const QString &AppID) const;

    // The values of SubKey (used as given; empty = the root itself).
    REG_VAL_ARRAY GetValues(const QString &SubKey, qint32 hKey = 0) const;
    // The direct subkeys of SubKey (used as given).
    REG_KEY_ARRAY GetSubKeys(const QString &SubKey, qint32 hKey = 0) const;
    // The stored value, or DefaultValue when it is missing or has no data. A text read with a
    // float or double default becomes that number; one that is not a number throws
    // VbError 13 ("Type mismatch").
    QVariant ReadValue(const QString &ValueName, const QVariant &DefaultValue, const QString &Key = QString(),
                       qint32 hKey = 0) const;
    // Always 0, whether written or not.
    qint32 WriteValue(const QString &Name, const QVariant &Data, const QString &Key = QString(), qint32 hKey = 0);
    // 0 when deleted or the key is missing, 2 when the value is missing, 5 when it is one of the
    // machine's own values.
    qint32 DeleteValue(const QString &ValueName, const QString &Key = QString(), qint32 hKey = 0);
    // Creates SubKey (used as given); always 0.
    qint32 AddKey(const QString &SubKey, qint32 hKey = 0);
    // Deletes SubKey (used as given) with every key below it, deepest first; the first failing
    // result stops it. An empty SubKey (the root itself) is refused with 87.
    qint32 DeleteKey(const QString &SubKey, qint32 hKey = 0);

    QString GetAppPath() const;
    QString GetHome() const;
    // Records where the program is installed: "AppPath", "Home" and "LastRun".
    void Home();
    // "LastRun" as a date; 30 December 1899, midnight, without one.
    QDateTime GetLastRun() const;
    // Moves the values and subkeys of OldKey (empty: the older publisher's key) to NewKey (empty:
    // the utility's key) under HKEY_CURRENT_USER; old keys are removed only when the move emptied
    // them. Both keys come back trimmed.
    void Migrate(QString &OldKey, QString &NewKey);

    // Stable ascending sorts without regard to case.
    static void SortKeysByTag(REG_KEY_ARRAY &ka);
    static void SortDatumByTag(REG_VAL_ARRAY &va);
    static void SortKeysByName(REG_KEY_ARRAY &ka);
    static void SortDatumByName(REG_VAL_ARRAY &va);

    qint32 DefaultHKEY() const { return m_defaultHKEY; }
    void setDefaultHKEY(qint32 NewValue) { m_defaultHKEY = NewValue; }
    QString DefaultKey() const { return m_defaultKey; }
    void setDefaultKey(const QString &NewValue) { m_defaultKey = NewValue; }

    // The key Migrate reads from when it is given none.
    static QString OlderPublisherKey();

private:
    qint32 ResolveRoot(qint32 hKey) const { return hKey == 0 ? m_defaultHKEY : hKey; }
    QString ResolveKey(const QString &Key) const { return Key.isEmpty() ? m_defaultKey : Key; }
    // The store's full key for a path under a root; empty for a root the store does not hold.
    QString StoreKey(qint32 root, const QString &key) const;
    QVariant ReadRawValue(qint32 root, const QString &key, const QString &name, const QVariant &defaultValue) const;
    bool WriteString(qint32 root, const QString &key, const QString &name, const QString &data);
    bool WriteLong(qint32 root, const QString &key, const QString &name, qint32 data);
    bool WriteBytes(qint32 root, const QString &key, const QString &name, const QByteArray &data);
    bool MigrateKey(const QString &oldKey, const QString &newKey);
    bool RemoveIfEmpty(qint32 root, const QString &key);

    RegistryStore &m_store;
    qint32 m_defaultHKEY;
    QString m_defaultKey;
};
