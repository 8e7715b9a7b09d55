#include "platform/registry/RegistryStore.h"

#include "platform/files/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QtDebug>

#include <sys/stat.h>

#include <vector>

namespace {

const QString kCurrentUser = QStringLiteral("HKEY_CURRENT_USER");
const QString kLocalMachine = QStringLiteral("HKEY_LOCAL_MACHINE");
constexpr int kLockWaitMs = 5000;

struct Node
{
    QString name;
    QDateTime written;
    std::vector<std::pair<QString, RegValue>> values;
    std::vector<Node> keys;

    Node *child(const QString &n)
    {
        for (Node &k : keys)
            if (k.name.compare(n, Qt::CaseInsensitive) == 0)
                return &k;
        return nullptr;
    }
    const Node *child(const QString &n) const { return const_cast<Node *>(this)->child(n); }

    std::pair<QString, RegValue> *findValue(const QString &n)
    {
        for (auto &v : values)
            if (v.first.compare(n, Qt::CaseInsensitive) == 0)
                return &v;
        return nullptr;
    }
};

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Components of a canonical key, hive first.
QStringList components(const QString &key)
{
    const QString canonical = RegistryStore::canonicalKey(key);
    if (canonical.isEmpty())
        return {};
    return canonical.split(QLatin1Char('\\'));
}

// --- JSON form of the tree -----------------------------------------------------------------------

QJsonValue dataToJson(const RegValue &v)
{
    switch (v.type) {
    case RegType::Sz:
    case RegType::ExpandSz:
        return v.text;
    case RegType::Dword:
        return double(v.dword);
    case RegType::Qword:
        return QString::number(v.qword);
    case RegType::MultiSz:
        return QJsonArray::fromStringList(v.strings);
    default:
        return QString::fromLatin1(v.bytes.toBase64());
    }
}

RegValue dataFromJson(quint32 type, const QJsonValue &data)
{
    RegValue v;
    v.type = static_cast<RegType>(type);
    switch (v.type) {
    case RegType::Sz:
    case RegType::ExpandSz:
        v.text = data.toString();
        break;
    case RegType::Dword:
        v.dword = quint32(qint64(data.toDouble()));
        break;
    case RegType::Qword:
        v.qword = data.toString().toULongLong();
        break;
    case RegType::MultiSz:
        for (const QJsonValue &s : data.toArray())
            v.strings << s.toString();
        break;
    default:
        v.bytes = QByteArray::fromBase64(data.toString().toLatin1());
        break;
    }
    return v;
}

QJsonObject nodeToJson(const Node &node)
{
    QJsonObject o;
    o.insert(QStringLiteral("name"), node.name);
    if (node.written.isValid())
        o.insert(QStringLiteral("written"), node.written.toString(Qt::ISODateWithMs));
    QJsonArray values;
    for (const auto &[name, v] : node.values) {
        QJsonObject jv;
        jv.insert(QStringLiteral("name"), name);
        jv.insert(QStringLiteral("type"), double(static_cast<quint32>(v.type)));
        jv.insert(QStringLiteral("data"), dataToJson(v));
        values.append(jv);
    }
    if (!values.isEmpty())
        o.insert(QStringLiteral("values"), values);
    QJsonArray keys;
    for (const Node &k : node.keys)
        keys.append(nodeToJson(k));
    if (!keys.isEmpty())
        o.insert(QStringLiteral("keys"), keys);
    return o;
}

Node nodeFromJson(const QJsonObject &o)
{
    Node node;
    node.name = o.value(QStringLiteral("name")).toString();
    node.written = QDateTime::fromString(o.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
    node.written.setTimeSpec(Qt::UTC);
    for (const QJsonValue &jv : o.value(QStringLiteral("values")).toArray()) {
        const QJsonObject vo = jv.toObject();
        node.values.emplace_back(vo.value(QStringLiteral("name")).toString(),
                                 dataFromJson(quint32(vo.value(QStringLiteral("type")).toDouble()),
                                              vo.value(QStringLiteral("data"))));
    }
    for (const QJsonValue &jk : o.value(QStringLiteral("keys")).toArray()) {
        Node k = nodeFromJson(jk.toObject());
        if (!k.name.isEmpty())
            node.keys.push_back(std::move(k));
    }
    return node;
}

// What identifies one version of the file: every write renames a new file into place.
QByteArray fileStamp(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QByteArrayLiteral("missing");
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino)) + ':'
        + QByteArray::number(qlonglong(st.st_size)) + ':' + QByteArray::number(qlonglong(st.st_mtim.tv_sec))
        + '.' + QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
}

} // namespace

struct RegistryStore::Tree
{
    Node currentUser{kCurrentUser, {}, {}, {}};
    bool corrupt = false; // the file exists but could not be read as a store
};

namespace {

std::shared_ptr<RegistryStore::Tree> parseFile(const QString &path)
{
    auto tree = std::make_shared<RegistryStore::Tree>();
    QFile file(path);
    if (!file.exists())
        return tree;
    if (!file.open(QIODevice::ReadOnly)) {
        tree->corrupt = true;
        return tree;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        tree->corrupt = true;
        return tree;
    }
    const QJsonObject root = doc.object();
    if (root.contains(kCurrentUser)) {
        tree->currentUser = nodeFromJson(root.value(kCurrentUser).toObject());
        tree->currentUser.name = kCurrentUser;
    }
    return tree;
}

Node *findNode(Node &hive, const QStringList &parts)
{
    Node *n = &hive;
    for (qsizetype i = 1; n && i < parts.size(); ++i)
        n = n->child(parts[i]);
    return n;
}

const Node *findNode(const Node &hive, const QStringList &parts)
{
    return findNode(const_cast<Node &>(hive), parts);
}

// The key's node, made with every missing component; `path` gets the nodes from the hive down.
Node *makeNode(Node &hive, const QStringList &parts, std::vector<Node *> &path, bool &created)
{
    Node *n = &hive;
    path.push_back(n);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        Node *c = n->child(parts[i]);
        if (!c) {
            n->keys.push_back(Node{parts[i], {}, {}, {}});
            c = &n->keys.back();
            created = true;
        }
        n = c;
        path.push_back(n);
    }
    return n;
}

void touch(const std::vector<Node *> &path)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (Node *n : path)
        n->written = now;
}

// Nodes from the hive down to the key, or an empty list when the key is missing.
std::vector<Node *> nodePath(Node &hive, const QStringList &parts)
{
    std::vector<Node *> path{&hive};
    Node *n = &hive;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        n = n->child(parts[i]);
        if (!n)
            return {};
        path.push_back(n);
    }
    return path;
}

} // namespace

RegistryStore::RegistryStore() = default;
RegistryStore::~RegistryStore() = default;

RegistryStore &RegistryStore::instance()
{
    static RegistryStore store;
    return store;
}

QString RegistryStore::storePath()
{
    const QString explicitPath = qEnvironmentVariable("QUILLMARK_REGISTRY");
    if (!explicitPath.isEmpty())
        return explicitPath;
    return UserConfigFolder() + QStringLiteral("/registry.json");
}

QString RegistryStore::canonicalKey(const QString &key)
{
    QStringList parts = key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QString();
    const QString hive = parts.first();
    if (sameName(hive, kCurrentUser) || sameName(hive, QStringLiteral("HKCU")))
        parts.first() = kCurrentUser;
    else if (sameName(hive, kLocalMachine) || sameName(hive, QStringLiteral("HKLM")))
        parts.first() = kLocalMachine;
    else
        return QString();
    return parts.join(QLatin1Char('\\'));
}

std::shared_ptr<const RegistryStore::Tree> RegistryStore::load() const
{
    // Called with m_mutex held.
    const QString path = storePath();
    const QByteArray stamp = fileStamp(path);
    if (!m_cache || path != m_cachePath || stamp != m_cacheStamp) {
        m_cache = parseFile(path);
        m_cachePath = path;
        m_cacheStamp = stamp;
    }
    return m_cache;
}

bool RegistryStore::modify(const std::function<bool(Tree &)> &change)
{
    QMutexLocker locker(&m_mutex);
    const QString path = storePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(kLockWaitMs)) {
        qWarning() << "registry store is locked:" << path;
        return false;
    }
    // Under the lock, start from what is on disk now, so no other program's write is lost.
    auto tree = parseFile(path);
    if (tree->corrupt) {
        // Keep the unreadable file for inspection rather than overwrite it.
        const QString keep = path + QStringLiteral(".unreadable-")
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
        qWarning() << "registry store unreadable, kept as" << keep;
        if (!QFile::rename(path, keep))
            return false;
        tree = std::make_shared<Tree>();
    }
    if (!change(*tree))
        return false;

    QJsonObject root;
    root.insert(QStringLiteral("format"), QStringLiteral("quillmark-registry-1"));
    root.insert(kCurrentUser, nodeToJson(tree->currentUser));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return false;
    m_cache = tree;
    m_cachePath = path;
    m_cacheStamp = fileStamp(path);
    return true;
}

bool RegistryStore::keyExists(const QString &key) const
{
    const QStringList parts = components(key);
    if (parts.isEmpty())
        return false;
    if (parts.first() == kLocalMachine) {
        if (parts.size() == 1)
            return true;
        const MachineKeyLister lister = machineSubKeys();
        if (!lister)
            return false;
        const QStringList children = lister(parts.mid(0, parts.size() - 1).join(QLatin1Char('\\')));
        return std::any_of(children.begin(), children.end(),
                           [&](const QString &c) { return sameName(c, parts.last()); });
    }
    QMutexLocker locker(&m_mutex);
    return findNode(load()->currentUser, parts) != nullptr;
}

bool RegistryStore::createKey(const QString &key)
{
    const QStringList parts = components(key);
    if (parts.isEmpty() || parts.first() != kCurrentUser)
        return false;
    {
        QMutexLocker locker(&m_mutex);
        if (findNode(load()->currentUser, parts))
            return true;
    }
    return modify([&](Tree &tree) {
        std::vector<Node *> path;
        bool created = false;
        makeNode(tree.currentUser, parts, path, created);
        touch(path);
        return true;
    });
}

bool RegistryStore::deleteKey(const QString &key)
{
    const QStringList parts = components(key);
    if (parts.size() < 2 || parts.first() != kCurrentUser)
        return false;
    return modify([&](Tree &tree) {
        std::vector<Node *> path = nodePath(tree.currentUser, parts);
        if (path.empty())
            return false;
        path.pop_back();
        Node *parent = path.back();
        std::erase_if(parent->keys, [&](const Node &n) { return sameName(n.name, parts.last()); });
        touch(path);
        return true;
    });
}

std::optional<RegValue> RegistryStore::value(const QString &key, const QString &name) const
{
    const QStringList parts = components(key);
    if (parts.isEmpty())
        return std::nullopt;
    if (parts.first() == kLocalMachine) {
        MachineProvider provider;
        {
            QMutexLocker locker(&m_mutex);
            provider = m_machineValues;
        }
        return provider ? provider(parts.join(QLatin1Char('\\')), name) : std::nullopt;
    }
    QMutexLocker locker(&m_mutex);
    const Node *node = findNode(load()->currentUser, parts);
    if (!node)
        return std::nullopt;
    for (const auto &[n, v] : node->values)
        if (sameName(n, name))
            return v;
    return std::nullopt;
}

bool RegistryStore::setValue(const QString &key, const QString &name, const RegValue &v)
{
    const QStringList parts = components(key);
    if (parts.isEmpty() || parts.first() != kCurrentUser)
        return false;
    return modify([&](Tree &tree) {
        std::vector<Node *> path;
        bool created = false;
        Node *node = makeNode(tree.currentUser, parts, path, created);
        if (auto *existing = node->findValue(name))
            existing->second = v;
        else
            node->values.emplace_back(name, v);
        touch(path);
        return true;
    });
}

bool RegistryStore::deleteValue(const QString &key, const QString &name)
{
    const QStringList parts = components(key);
    if (parts.isEmpty() || parts.first() != kCurrentUser)
        return false;
    {
        QMutexLocker locker(&m_mutex);
        const Node *node = findNode(load()->currentUser, parts);
        if (!node || !const_cast<Node *>(node)->findValue(name))
            return false;
    }
    return modify([&](Tree &tree) {
        std::vector<Node *> path = nodePath(tree.currentUser, parts);
        if (path.empty() || !path.back()->findValue(name))
            return false;
        std::erase_if(path.back()->values, [&](const auto &v) { return sameName(v.first, name); });
        touch(path);
        return true;
    });
}

QStringList RegistryStore::subKeys(const QString &key) const
{
    const QStringList parts = components(key);
    if (parts.isEmpty())
        return {};
    QStringList names;
    if (parts.first() == kLocalMachine) {
        if (const MachineKeyLister lister = machineSubKeys())
            names = lister(parts.join(QLatin1Char('\\')));
    } else {
        QMutexLocker locker(&m_mutex);
        if (const Node *node = findNode(load()->currentUser, parts))
            for (const Node &k : node->keys)
                names << k.name;
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QStringList RegistryStore::valueNames(const QString &key) const
{
    const QStringList parts = components(key);
    if (parts.isEmpty())
        return {};
    if (parts.first() == kLocalMachine) {
        MachineKeyLister lister;
        {
            QMutexLocker locker(&m_mutex);
            lister = m_machineValueNames;
        }
        return lister ? lister(parts.join(QLatin1Char('\\'))) : QStringList();
    }
    QMutexLocker locker(&m_mutex);
    QStringList names;
    if (const Node *node = findNode(load()->currentUser, parts))
        for (const auto &v : node->values)
            names << v.first;
    return names;
}

QDateTime RegistryStore::lastWriteTime(const QString &key) const
{
    const QStringList parts = components(key);
    if (parts.isEmpty() || parts.first() != kCurrentUser)
        return {};
    QMutexLocker locker(&m_mutex);
    const Node *node = findNode(load()->currentUser, parts);
    return node ? node->written : QDateTime();
}

RegistryStore::MachineKeyLister RegistryStore::machineSubKeys() const
{
    QMutexLocker locker(&m_mutex);
    return m_machineSubKeys;
}

void RegistryStore::setMachineProvider(MachineProvider values, MachineKeyLister subkeys, MachineKeyLister valueNames)
{
    QMutexLocker locker(&m_mutex);
    m_machineValues = std::move(values);
    m_machineSubKeys = std::move(subkeys);
    m_machineValueNames = std::move(valueNames);
}
