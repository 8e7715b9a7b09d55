#include "platform/files/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

bool report(FileError *error, const FileError &failure)
{
    if (error)
        *error = failure;
    return false;
}

bool reportErrno(FileError *error, int errnum, const QString &path, bool creating)
{
    return report(error, FileError::fromErrno(errnum, path, creating));
}

// Writes all of `bytes`, going on after a short write; false with errno set on a failure.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Flushes the file's data to the disk and closes it; false with errno set when either failed
// (a network file system reports a failed write only here).
bool syncAndClose(int fd)
{
    int rc;
    do
        rc = ::fdatasync(fd);
    while (rc != 0 && errno == EINTR);
    const int syncError = rc == 0 ? 0 : errno;
    if (::close(fd) != 0 && syncError == 0 && errno != EINTR)
        return false;
    if (syncError) {
        errno = syncError;
        return false;
    }
    return true;
}

// The rename of a finished file into place is on the disk once the folder's entry is.
void syncFolder(const QString &folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool isWritableNow(const QString &path)
{
    return ::faccessat(AT_FDCWD, encoded(path).constData(), W_OK, AT_EACCESS) == 0;
}

} // namespace

QString FileError::message(const QString &what) const
{
    if (!unwritableFolder.isEmpty())
        return QStringLiteral("%1 cannot be written: the folder %2 is not writable.").arg(what, unwritableFolder);
    return QStringLiteral("%1 could not be saved: %2.").arg(what, reason);
}

FileError FileError::fromErrno(int errnum, const QString &path, bool creating)
{
    FileError e;
    const QString folder = QDir::toNativeSeparators(folderOf(path));
    switch (errnum) {
    case ENOSPC:
    case EDQUOT:
        e.number = 61;
        e.description = QStringLiteral("Disk full");
        e.reason = QStringLiteral("the disk is full");
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        e.number = 70;
        e.description = QStringLiteral("Permission denied");
        if (creating) {
            e.unwritableFolder = folder;
            e.reason = QStringLiteral("the folder %1 is not writable").arg(folder);
        } else {
            e.reason = QStringLiteral("the file %1 is not writable").arg(QDir::toNativeSeparators(path));
        }
        break;
    case ENOENT:
    case ENOTDIR:
        e.number = 76;
        e.description = QStringLiteral("Path not found");
        e.reason = QStringLiteral("the folder %1 does not exist").arg(folder);
        break;
    case EISDIR:
        e.number = 75;
        e.description = QStringLiteral("Path/File access error");
        e.reason = QStringLiteral("%1 is a folder").arg(QDir::toNativeSeparators(path));
        break;
    case EIO:
        e.number = 57;
        e.description = QStringLiteral("Device I/O error");
        e.reason = QString::fromLocal8Bit(std::strerror(errnum));
        break;
    default:
        e.number = 75;
        e.description = QStringLiteral("Path/File access error");
        e.reason = QString::fromLocal8Bit(std::strerror(errnum));
        break;
    }
    return e;
}

namespace {

// Makes the new file `path` with `bytes`, created with `createMode` (less the umask) and given
// `finalMode` (when not -1) before it is flushed and closed, so its content is never open to
// more users than the mode it ends with allows. Nothing is left behind on a failure.
bool writeNewFile(const QString &path, const QByteArray &bytes, mode_t createMode, int finalMode, FileError *error)
{
    const int fd = ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
    if (fd < 0)
        return reportErrno(error, errno, path, true);
    const bool written = writeAll(fd, bytes) && (finalMode < 0 || ::fchmod(fd, mode_t(finalMode)) == 0);
    if (!written) {
        const int why = errno;
        ::close(fd);
        ::unlink(encoded(path).constData());
        return reportErrno(error, why, path, false);
    }
    if (!syncAndClose(fd)) {
        const int why = errno;
        ::unlink(encoded(path).constData());
        return reportErrno(error, why, path, false);
    }
    return true;
}

// ReplaceFile with the mode the new file gets: `mode`, or the old file's when -1 (a new file then
// gets the default one).
bool replaceFile(const QString &path, const QByteArray &bytes, int mode, FileError *error)
{
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        target = info.canonicalFilePath();
    struct stat old = {};
    const bool existed = ::stat(encoded(target).constData(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode))
        return reportErrno(error, EISDIR, target, false);
    if (existed && !isWritableNow(target))
        return reportErrno(error, EACCES, target, false);
    if (mode < 0 && existed)
        mode = int(old.st_mode & 07777);

    const QString part = PartFileName(target);
    // Only the owner may read the new content until it has the mode it ends with.
    if (!writeNewFile(part, bytes, mode < 0 ? 0666 : 0600, mode, error))
        return false;
    return PutFileInPlace(part, target, true, error);
}

} // namespace

bool WriteNewFile(const QString &path, const QByteArray &bytes, FileError *error)
{
    return writeNewFile(path, bytes, 0666, -1, error);
}

bool PutFileInPlace(const QString &part, const QString &target, bool replace, FileError *error)
{
    auto fail = [&](int why) {
        ::unlink(encoded(part).constData());
        return reportErrno(error, why, target, true);
    };
    const int fd = ::open(encoded(part).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !syncAndClose(fd))
        return fail(errno);
    const QByteArray from = encoded(part);
    const QByteArray to = encoded(target);
    if (replace) {
        if (::rename(from.constData(), to.constData()) != 0)
            return fail(errno);
    } else if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        // A file system without the no-replace rename: a new link fails just the same when the
        // name is taken.
        if (errno != EINVAL && errno != ENOSYS)
            return fail(errno);
        if (::link(from.constData(), to.constData()) != 0)
            return fail(errno);
        ::unlink(from.constData());
    }
    syncFolder(folderOf(target));
    return true;
}

bool ReplaceFile(const QString &path, const QByteArray &bytes, FileError *error)
{
    return replaceFile(path, bytes, -1, error);
}

bool ReplacePrivateFile(const QString &path, const QByteArray &bytes, FileError *error)
{
    return replaceFile(path, bytes, 0600, error);
}

bool CopyFile(const QString &from, const QString &to, bool replace, FileError *error)
{
    const int in = ::open(encoded(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return reportErrno(error, errno, from, false);
    struct stat source = {};
    if (::fstat(in, &source) != 0 || S_ISDIR(source.st_mode)) {
        const int why = S_ISDIR(source.st_mode) ? EISDIR : errno;
        ::close(in);
        return reportErrno(error, why, from, false);
    }
    const QString part = PartFileName(to);
    const int out = ::open(encoded(part).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int why = errno;
        ::close(in);
        return reportErrno(error, why, to, true);
    }
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    int why = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = errno;
            break;
        }
        if (n == 0)
            break;
        if (!writeAll(out, QByteArray::fromRawData(buffer.constData(), n))) {
            why = errno;
            break;
        }
    }
    ::close(in);
    if (why == 0 && ::fchmod(out, source.st_mode & 07777) != 0)
        why = errno;
    if (why == 0 && !syncAndClose(out))
        why = errno;
    else if (why != 0)
        ::close(out);
    if (why != 0) {
        ::unlink(encoded(part).constData());
        return reportErrno(error, why, to, false);
    }
    return PutFileInPlace(part, to, replace, error);
}

bool AppendToFile(const QString &path, const QByteArray &bytes, FileError *error)
{
    const QByteArray name = encoded(path);
    bool created = false;
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return reportErrno(error, errno, path, true);
        created = true;
    }
    if (fd < 0)
        return reportErrno(error, errno, path, false);
    struct stat before = {};
    int rc = ::fstat(fd, &before);
    if (rc == 0 && writeAll(fd, bytes)) {
        do
            rc = ::fdatasync(fd);
        while (rc != 0 && errno == EINTR);
    } else {
        rc = -1;
    }
    if (rc != 0) {
        const int why = errno;
        if (created)
            ::unlink(name.constData());
        else if (::ftruncate(fd, before.st_size) == 0)
            ::fdatasync(fd);
        ::close(fd);
        return reportErrno(error, why, path, false);
    }
    if (::close(fd) != 0 && errno != EINTR)
        return reportErrno(error, errno, path, false);
    return true;
}

bool MakeFolder(const QString &path, FileError *error, int mode)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(absolute).isDir())
        return true;
    const QString parent = folderOf(absolute);
    if (parent != absolute && !MakeFolder(parent, error, mode))
        return false;
    if (::mkdir(encoded(absolute).constData(), mode_t(mode)) != 0 && errno != EEXIST)
        return reportErrno(error, errno, absolute, true);
    if (!QFileInfo(absolute).isDir())
        return reportErrno(error, ENOTDIR, absolute + QStringLiteral("/"), false);
    return true;
}

FileError WriteFailureOf(const QString &path)
{
    const QByteArray name = encoded(path);
    int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    if (errno != ENOENT)
        return FileError::fromErrno(errno, path, false);
    fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return FileError::fromErrno(errno, path, true);
    ::close(fd);
    ::unlink(name.constData());
    return {};
}

QString PartFileName(const QString &target)
{
    const QFileInfo info(target);
    RemoveUnfinishedParts(info.absolutePath(), [name = info.fileName()](const QString &n) { return n == name; });
    static std::atomic<int> counter{0};
    for (;;) {
        const QString candidate = QStringLiteral("%1.part-%2-%3").arg(target).arg(qint64(::getpid())).arg(++counter);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

void RemoveUnfinishedParts(const QString &folder, const std::function<bool(const QString &)> &isTarget)
{
    // "<target>.part-<process>-<n>", the rollback journal SQLite keeps beside a database and the
    // lock file its writers take turns on.
    static const QRegularExpression part(QStringLiteral("^(.+)\\.part-(\\d{1,9})-\\d+(-journal|\\.lock)?$"));
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = part.match(name);
        if (!m.hasMatch() || !isTarget(m.captured(1)))
            continue;
        const pid_t process = pid_t(m.captured(2).toLong());
        const bool running = process == ::getpid() || ::kill(process, 0) == 0 || errno == EPERM;
        if (!running)
            QFile::remove(dir.filePath(name));
    }
}
