#include "platform/registry/RegistryStore.h"

#include "platform/files/FileWrite.h"
#include "platform/files/ProgramFolder.h"
#include "platform/registry/RegistryFile.h"
#include "platform/files/StoreLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace {

const QString kCurrentUser = QStringLiteral("HKEY_CURRENT_USER");
const QString kLocalMachine = QStringLiteral("HKEY_LOCAL_MACHINE");

using Node = RegistryNode;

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

// The store as its messages name it.
QString storeName(const QString &path)
{
    return QStringLiteral("The settings store %1").arg(QDir::toNativeSeparators(path));
}

} // namespace

struct RegistryStore::Tree
{
    Node currentUser{kCurrentUser, {}, {}, {}};
    Node localMachine{kLocalMachine, {}, {}, {}}; // what the programs wrote over the provider's keys
    bool corrupt = false; // the file exists but could not be read as a store

    Node &hive(const QStringList &parts) { return parts.first() == kLocalMachine ? localMachine : currentUser; }
    const Node &hive(const QStringList &parts) const { return const_cast<Tree *>(this)->hive(parts); }
};

namespace {

std::shared_ptr<RegistryStore::Tree> parseFile(const QString &path)
{
    auto tree = std::make_shared<RegistryStore::Tree>();
    QFile file(path);
    if (!file.exists())
        return tree;
    std::optional<RegistryNode> currentUser;
    if (file.open(QIODevice::ReadOnly))
        currentUser = RegistryFile::parse(file.readAll(), &tree->localMachine);
    if (currentUser)
        tree->currentUser = std::move(*currentUser);
    else
        tree->corrupt = true;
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
    FileError failure;
    // The store holds user names and the like: only its user may read it, or see into its folder.
    if (!MakeFolder(QFileInfo(path).absolutePath(), &failure, 0700)) {
        qWarning().noquote() << failure.message(storeName(path));
        return false;
    }
    StoreLock lock;
    const QString lockPath = path + QStringLiteral(".lock");
    if (!lock.acquire(lockPath, m_lockWaitMs)) {
        // A lock file that cannot be made, opened or written (its counter, on a full disk) is a
        // folder, file or disk that refuses, not a turn that did not come.
        if (lock.lastError() == ETIMEDOUT) {
            qWarning() << "registry store stayed locked, value not stored:" << path;
            return false;
        }
        failure = WriteFailureOf(lockPath);
        if (!failure.number)
            failure = FileError::fromErrno(lock.lastError(), lockPath, false);
        qWarning().noquote() << failure.message(storeName(path));
        return false;
    }
    // Under the lock, start from what is on disk now, so no other program's write is lost; the
    // file this store read last is read again only when someone replaced it since.
    std::shared_ptr<Tree> tree;
    const QByteArray stamp = fileStamp(path);
    if (m_cache && path == m_cachePath && stamp == m_cacheStamp)
        tree = std::make_shared<Tree>(*m_cache);
    else
        tree = parseFile(path);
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

    if (!ReplacePrivateFile(path, RegistryFile::serialize(tree->currentUser, &tree->localMachine), &failure)) {
        qWarning().noquote() << failure.message(storeName(path));
        return false;
    }
    m_cache = tree;
    m_cachePath = path;
    m_cacheStamp = fileStamp(path);
    return true;
}

void RegistryStore::setLockWaitMs(int milliseconds)
{
    QMutexLocker locker(&m_mutex);
    m_lockWaitMs = milliseconds;
}

bool RegistryStore::keyExists(const QString &key) const
{
    const QStringList parts = components(key);
    if (parts.isEmpty())
        return false;
    {
        QMutexLocker locker(&m_mutex);
        if (findNode(load()->hive(parts), parts))
            return true;
    }
    if (parts.first() == kLocalMachine) {
        const MachineKeyLister lister = machineSubKeys();
        if (!lister)
            return false;
        const QStringList children = lister(parts.mid(0, parts.size() - 1).join(QLatin1Char('\\')));
        return std::any_of(children.begin(), children.end(),
                           [&](const QString &c) { return sameName(c, parts.last()); });
    }
    return false;
}

bool RegistryStore::createKey(const QString &key)
{
    const QStringList parts = components(key);
    if (parts.isEmpty())
        return false;
    {
        QMutexLocker locker(&m_mutex);
        if (findNode(load()->hive(parts), parts))
            return true;
    }
    return modify([&](Tree &tree) {
        std::vector<Node *> path;
        bool created = false;
        makeNode(tree.hive(parts), parts, path, created);
        touch(path);
        return true;
    });
}

bool RegistryStore::deleteKey(const QString &key)
{
    const QStringList parts = components(key);
    if (parts.size() < 2)
        return false;
    return modify([&](Tree &tree) {
        std::vector<Node *> path = nodePath(tree.hive(parts), parts);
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
    MachineProvider provider;
    {
        QMutexLocker locker(&m_mutex);
        if (const Node *node = findNode(load()->hive(parts), parts))
            for (const auto &[n, v] : node->values)
                if (sameName(n, name))
                    return v;
        if (parts.first() == kLocalMachine)
            provider = m_machineValues;
    }
    return provider ? provider(parts.join(QLatin1Char('\\')), name) : std::nullopt;
}

bool RegistryStore::setValue(const QString &key, const QString &name, const RegValue &v)
{
    const QStringList parts = components(key);
    if (parts.isEmpty())
        return false;
    return modify([&](Tree &tree) {
        std::vector<Node *> path;
        bool created = false;
        Node *node = makeNode(tree.hive(parts), parts, path, created);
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
    if (parts.isEmpty())
        return false;
    {
        QMutexLocker locker(&m_mutex);
        const Node *node = findNode(load()->hive(parts), parts);
        if (!node || !const_cast<Node *>(node)->findValue(name))
            return false;
    }
    return modify([&](Tree &tree) {
        std::vector<Node *> path = nodePath(tree.hive(parts), parts);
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
    if (parts.first() == kLocalMachine)
        if (const MachineKeyLister lister = machineSubKeys())
            names = lister(parts.join(QLatin1Char('\\')));
    {
        QMutexLocker locker(&m_mutex);
        if (const Node *node = findNode(load()->hive(parts), parts))
            for (const Node &k : node->keys)
                if (std::none_of(names.begin(), names.end(), [&](const QString &n) { return sameName(n, k.name); }))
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
    MachineKeyLister lister;
    if (parts.first() == kLocalMachine) {
        QMutexLocker locker(&m_mutex);
        lister = m_machineValueNames;
    }
    QStringList names = lister ? lister(parts.join(QLatin1Char('\\'))) : QStringList();
    QMutexLocker locker(&m_mutex);
    if (const Node *node = findNode(load()->hive(parts), parts))
        for (const auto &v : node->values)
            if (std::none_of(names.begin(), names.end(), [&](const QString &n) { return sameName(n, v.first); }))
                names << v.first;
    return names;
}

QDateTime RegistryStore::lastWriteTime(const QString &key) const
{
    const QStringList parts = components(key);
    if (parts.isEmpty())
        return {};
    QMutexLocker locker(&m_mutex);
    const Node *node = findNode(load()->hive(parts), parts);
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
