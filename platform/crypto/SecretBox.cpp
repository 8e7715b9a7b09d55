#include "platform/crypto/SecretBox.h"

#include "platform/files/ProgramFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <array>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString cPrefix = QStringLiteral("qmsb1:");

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

bool ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The key in the file, when the file is a regular file of this user holding exactly one key. A
// file that others may read is narrowed to the user first.
std::optional<Key> readKey(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<Key> key;
    struct stat st
    {
    };
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid()
        && st.st_size == off_t(crypto_secretbox_KEYBYTES)) {
        if ((st.st_mode & 077) != 0)
            ::fchmod(fd, S_IRUSR | S_IWUSR);
        Key k{};
        if (::read(fd, k.data(), k.size()) == ssize_t(k.size()))
            key = k;
        sodium_memzero(k.data(), k.size());
    }
    ::close(fd);
    return key;
}

// Writes a fresh key to a file that did not exist; false when it exists or cannot be written.
bool createKey(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    Key k{};
    randombytes_buf(k.data(), k.size());
    const bool written = ::write(fd, k.data(), k.size()) == ssize_t(k.size()) && ::fsync(fd) == 0;
    sodium_memzero(k.data(), k.size());
    ::close(fd);
    if (!written)
        ::unlink(path.constData());
    return written;
}

// The user's key; made when `create` and there is none yet.
std::optional<Key> userKey(bool create)
{
    if (!ensureSodium())
        return std::nullopt;
    const QString path = SecretKeyPath();
    const QByteArray native = QFile::encodeName(path);
    if (auto key = readKey(native))
        return key;
    if (!create || QFileInfo::exists(path))
        return std::nullopt;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return std::nullopt;
    // A second program may make the key at the same moment: then its key is the one.
    createKey(native);
    return readKey(native);
}

} // namespace

QString SecretKeyPath()
{
    const QString explicitPath = qEnvironmentVariable("QUILLMARK_SECRET_KEY");
    if (!explicitPath.isEmpty())
        return explicitPath;
    return UserConfigFolder() + QStringLiteral("/secret.key");
}

QString ProtectSecret(const QString &clear)
{
    if (clear.isEmpty())
        return QString();
    std::optional<Key> key = userKey(true);
    if (!key)
        return QString();
    QByteArray message = clear.toUtf8();
    QByteArray sealed(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()), quint64(message.size()), nonce,
                          key->data());
    sodium_memzero(message.data(), size_t(message.size()));
    sodium_memzero(key->data(), key->size());
    return cPrefix + QString::fromLatin1(sealed.toBase64());
}

OpenedSecret OpenSecret(const QString &stored)
{
    if (!stored.startsWith(cPrefix))
        return {OpenedSecret::Clear, stored};
    const auto decoded =
        QByteArray::fromBase64Encoding(stored.mid(cPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype overhead = qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    if (!decoded || decoded.decoded.size() < overhead)
        return {OpenedSecret::Clear, stored};
    std::optional<Key> key = userKey(false);
    if (!key)
        return {OpenedSecret::Unreadable, QString()};
    const QByteArray &sealed = decoded.decoded;
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    QByteArray message(sealed.size() - overhead, '\0');
    const bool opened = crypto_secretbox_open_easy(
                            reinterpret_cast<unsigned char *>(message.data()), nonce + crypto_secretbox_NONCEBYTES,
                            quint64(sealed.size()) - crypto_secretbox_NONCEBYTES, nonce, key->data())
                        == 0;
    sodium_memzero(key->data(), key->size());
    if (!opened)
        return {OpenedSecret::Unreadable, QString()};
    OpenedSecret result{OpenedSecret::Protected, QString::fromUtf8(message)};
    sodium_memzero(message.data(), size_t(message.size()));
    return result;
}
