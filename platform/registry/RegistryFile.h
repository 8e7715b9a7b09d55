#pragma once

#include "platform/registry/RegValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// One key of the store with its values and subkeys; names compared without regard to case.
struct RegistryNode
{
    QString name;
    QDateTime written; // UTC; invalid when never written
    std::vector<std::pair<QString, RegValue>> values;
    std::vector<RegistryNode> keys;

    RegistryNode *child(const QString &n);
    const RegistryNode *child(const QString &n) const;
    std::pair<QString, RegValue> *findValue(const QString &n);
};

// The store's file: a JSON object {"format": "quillmark-registry-1", "HKEY_CURRENT_USER": key,
// "HKEY_LOCAL_MACHINE": key}, each key {"name", "written", "values": [{"name", "type", "data"}],
// "keys": [key]}; the machine key holds what the programs wrote under HKEY_LOCAL_MACHINE and is
// left out while they wrote nothing there. The data of a text is a string, of a DWORD a number,
// of a QWORD a string of decimal digits, of a multi-string an array of strings, of every other
// type its bytes in base 64.
namespace RegistryFile {

// The HKEY_CURRENT_USER key of a store file; nullopt when the bytes are no JSON object. A value
// whose type or data breaks the rules above (a type below 0 or beyond 32 bits, a DWORD that is
// no whole number from 0 to 4294967295, a QWORD beyond 64 bits, data of the wrong kind) is left
// out, and so is a key without a name; everything else still reads. `localMachine`, when given,
// receives the HKEY_LOCAL_MACHINE key (empty when the file has none).
std::optional<RegistryNode> parse(const QByteArray &bytes, RegistryNode *localMachine = nullptr);

// The file for the HKEY_CURRENT_USER key and, when it holds anything, the HKEY_LOCAL_MACHINE key,
// one key or value a line.
QByteArray serialize(const RegistryNode &currentUser, const RegistryNode *localMachine = nullptr);

} // namespace RegistryFile
