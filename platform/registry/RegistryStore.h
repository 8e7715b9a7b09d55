#pragma once

#include "platform/registry/RegValue.h"

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The per-user registry of all four programs: one typed key store in a JSON file,
// $QUILLMARK_REGISTRY, else $XDG_CONFIG_HOME/quillmark/registry.json, else
// ~/.config/quillmark/registry.json (the path is looked up on every call). The file is re-read
// whenever it changed on disk and written atomically (a new file renamed into place) in turn with
// the other programs writing it, first come first served, so programs running side by side see
// each other's writes and lose none of them. A write returns false only when the store cannot be
// written or its turn did not come within the lock wait (30 seconds); the old file then stays as
// it was, and the log says why ("The settings store <path> could not be saved: the disk is full.",
// "The settings store <path> cannot be written: the folder <folder> is not writable.").
//
// Keys are full paths with "\" separators starting with the hive ("HKEY_CURRENT_USER" or "HKCU",
// "HKEY_LOCAL_MACHINE" or "HKLM"), e.g.
// "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tovani\\Skin". Keys and value names
// are compared without regard to case and stored with the spelling first used. Value name "" is
// the key's default value.
//
// Keys under HKEY_LOCAL_MACHINE come from a provider that a program installs (without one the
// machine hive is empty). What a program writes there is kept in the store over the provider's
// keys: a stored value is read before the provider's, and only stored keys and values can be
// deleted (the provider's stay).
class RegistryStore
{
public:
    RegistryStore();
    ~RegistryStore();
    RegistryStore(const RegistryStore &) = delete;
    RegistryStore &operator=(const RegistryStore &) = delete;

    // The store every part of a program uses.
    static RegistryStore &instance();

    bool keyExists(const QString &key) const;
    bool createKey(const QString &key);  // creates missing components
    bool deleteKey(const QString &key);  // with its subkeys; a hive itself is never deleted
    std::optional<RegValue> value(const QString &key, const QString &name) const;
    bool setValue(const QString &key, const QString &name, const RegValue &v); // creates the key
    bool deleteValue(const QString &key, const QString &name); // false when the value is missing
    QStringList subKeys(const QString &key) const;   // direct children, stored spelling, sorted
    QStringList valueNames(const QString &key) const; // in the order first written
    QDateTime lastWriteTime(const QString &key) const; // UTC, updated on every write below the key

    using MachineProvider = std::function<std::optional<RegValue>(const QString &key, const QString &name)>;
    using MachineKeyLister = std::function<QStringList(const QString &key)>;
    // Keys handed to the provider are canonical: "HKEY_LOCAL_MACHINE\\..." with single "\".
    void setMachineProvider(MachineProvider values, MachineKeyLister subkeys, MachineKeyLister valueNames);

    // How long a write waits for its turn before it gives up and returns false.
    void setLockWaitMs(int milliseconds);

    // The file the store reads and writes now.
    static QString storePath();
    // "HKEY_CURRENT_USER\\A\\B" for "hkcu\\A\\\\B\\"; empty for a key outside the known hives.
    static QString canonicalKey(const QString &key);

    struct Tree; // the file's content, parsed

private:
    std::shared_ptr<const Tree> load() const;
    bool modify(const std::function<bool(Tree &)> &change);
    MachineKeyLister machineSubKeys() const;

    mutable QMutex m_mutex;
    mutable std::shared_ptr<const Tree> m_cache;
    mutable QString m_cachePath;
    mutable QByteArray m_cacheStamp;
    int m_lockWaitMs = 30000;
    MachineProvider m_machineValues;
    MachineKeyLister m_machineSubKeys;
    MachineKeyLister m_machineValueNames;
};
