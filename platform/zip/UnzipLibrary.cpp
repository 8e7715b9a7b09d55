#include "platform/zip/UnzipLibrary.h"

#include "platform/files/FileError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr UnzipVersionNumber InterfaceVersion{1, 0, 0, 0};

struct ArchiveCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryFile = std::unique_ptr<zip_file_t, EntryCloser>;

QString fromLocal(const QByteArray &bytes)
{
    return QString::fromLocal8Bit(bytes);
}

QString methodText(quint16 method)
{
    switch (method) {
    case ZIP_CM_STORE: return QStringLiteral("Stored");
    case ZIP_CM_DEFLATE: return QStringLiteral("Deflated");
    case ZIP_CM_DEFLATE64: return QStringLiteral("Deflate64");
    case ZIP_CM_BZIP2: return QStringLiteral("BZip2");
    case ZIP_CM_LZMA: return QStringLiteral("LZMA");
    case ZIP_CM_XZ: return QStringLiteral("XZ");
    default: return QStringLiteral("Unk:%1").arg(method, 3, 10, QLatin1Char('0'));
    }
}

// A name list turned into matchers, with a record of which names matched something.
class NameMatcher
{
public:
    NameMatcher(int count, const char *const *names, bool caseSensitive)
    {
        for (int i = 0; i < count && names; ++i) {
            if (!names[i])
                continue;
            const QString pattern = fromLocal(QByteArray(names[i])).replace(QLatin1Char('\\'), QLatin1Char('/'));
            QString rx;
            for (const QChar c : pattern) {
                if (c == QLatin1Char('*'))
                    rx += QStringLiteral(".*");
                else if (c == QLatin1Char('?'))
                    rx += QLatin1Char('.');
                else
                    rx += QRegularExpression::escape(QString(c));
            }
            QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                                  caseSensitive ? QRegularExpression::NoPatternOption
                                                : QRegularExpression::CaseInsensitiveOption);
            m_patterns.append({pattern, re, false});
        }
    }

    bool isEmpty() const { return m_patterns.isEmpty(); }

    bool matches(const QString &name)
    {
        bool any = false;
        for (Pattern &p : m_patterns) {
            if (p.re.match(name).hasMatch()) {
                p.used = true;
                any = true;
            }
        }
        return any;
    }

    QStringList unmatched() const
    {
        QStringList names;
        for (const Pattern &p : m_patterns)
            if (!p.used)
                names << p.text;
        return names;
    }

private:
    struct Pattern
    {
        QString text;
        QRegularExpression re;
        bool used;
    };
    QList<Pattern> m_patterns;
};

// Splits an entry name into its folder components; empty when the name is unsafe to extract
// (absolute, a drive letter, or a ".." component).
QStringList safeComponents(const QString &entryName, bool *unsafe)
{
    *unsafe = false;
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')) || (name.size() >= 2 && name.at(1) == QLatin1Char(':'))) {
        *unsafe = true;
        return {};
    }
    QStringList parts;
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))  {
            *unsafe = true;
            return {};
        }
        if (part != QLatin1String("."))
            parts << part;
    }
    return parts;
}

// Line ends of a text written as CR LF, piece by piece: a LF that the piece before ended
// with a CR for stays as it is.
class CrLfConverter
{
public:
    QByteArray convert(const char *data, qsizetype size)
    {
        QByteArray out;
        out.reserve(size + size / 16 + 1);
        for (qsizetype i = 0; i < size; ++i) {
            const char c = data[i];
            if (c == '\n' && !m_afterCr)
                out += '\r';
            out += c;
            m_afterCr = c == '\r';
        }
        return out;
    }

private:
    bool m_afterCr = false;
};

// A file descriptor closed with its owner.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    Fd(Fd &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd &operator=(Fd &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Why a folder below the extraction folder could not be reached.
enum class FolderFailure { None, Link, NotAFolder, CannotCreate };

// The folder `parts` below `root`, each component made when missing and none of them followed
// when it is a symbolic link: a link on the way (to a folder outside or anywhere else) is a
// failure, so nothing is ever created or written outside the extraction folder.
Fd openFolder(int root, const QStringList &parts, bool create, FolderFailure *failure)
{
    *failure = FolderFailure::None;
    Fd folder(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    for (const QString &part : parts) {
        if (!folder.isOpen()) {
            *failure = FolderFailure::CannotCreate;
            return Fd();
        }
        const QByteArray name = QFile::encodeName(part);
        const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int next = ::openat(folder.get(), name.constData(), flags);
        if (next < 0 && errno == ENOENT && create) {
            if (::mkdirat(folder.get(), name.constData(), 0777) != 0 && errno != EEXIST) {
                *failure = FolderFailure::CannotCreate;
                return Fd();
            }
            next = ::openat(folder.get(), name.constData(), flags);
        }
        if (next < 0) {
            struct stat st {};
            if (::fstatat(folder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                *failure = S_ISLNK(st.st_mode) ? FolderFailure::Link : FolderFailure::NotAFolder;
            else
                *failure = FolderFailure::CannotCreate;
            return Fd();
        }
        folder = Fd(next);
    }
    return folder;
}

// A file written as the file `name` of a folder: into a new temporary file beside it, piece by
// piece, then renamed over the name. A link of that name is replaced, never followed; a file of
// that name keeps its permissions. A file that is not finished (a failed write, a failed read of
// the entry) is removed, so no partial file is ever left behind.
class TargetFile
{
public:
    TargetFile(int folder, const QString &name) : m_folder(folder), m_target(QFile::encodeName(name))
    {
        struct stat existing {};
        const bool replacesFile = ::fstatat(folder, m_target.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(existing.st_mode);
        for (int attempt = 0; attempt < 100 && !m_out.isOpen(); ++attempt) {
            m_temporary = QFile::encodeName(QStringLiteral(".%1.%2.unzip").arg(name.left(40)).arg(
                QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
            m_out = Fd(::openat(folder, m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                0666));
            if (!m_out.isOpen() && errno != EEXIST)
                break;
        }
        if (!m_out.isOpen()) {
            m_error = errno ? errno : EIO;
            return;
        }
        m_created = true;
        if (replacesFile && ::fchmod(m_out.get(), existing.st_mode & 07777) != 0)
            fail();
    }
    ~TargetFile()
    {
        m_out = Fd();
        if (m_created && !m_done)
            ::unlinkat(m_folder, m_temporary.constData(), 0);
    }
    TargetFile(const TargetFile &) = delete;
    TargetFile &operator=(const TargetFile &) = delete;

    bool isOpen() const { return m_out.isOpen() && m_error == 0; }

    bool write(const char *data, qsizetype size)
    {
        for (qsizetype done = 0; isOpen() && done < size;) {
            const ssize_t n = ::write(m_out.get(), data + done, size_t(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n == 0)
                    errno = ENOSPC;
                fail();
                break;
            }
            done += n;
        }
        return isOpen();
    }

    // Puts the file in place with the entry's time stamp (none when modified is null).
    bool finish(const qint64 *modified)
    {
        if (!isOpen())
            return false;
        if (modified) {
            struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(*modified), 0}};
            ::futimens(m_out.get(), times);
        }
        const bool synced = ::fdatasync(m_out.get()) == 0;
        if (!synced)
            fail();
        if (::close(m_out.release()) != 0)
            fail();
        if (m_error != 0)
            return false;
        if (::renameat(m_folder, m_temporary.constData(), m_folder, m_target.constData()) != 0) {
            fail();
            return false;
        }
        m_done = true;
        return true;
    }

    // Why the file could not be written, as the user reads it ("the disk is full"); `path` is
    // the file as the user knows it.
    QString reason(const QString &path) const
    {
        return FileError::fromErrno(m_error ? m_error : EIO, path, !m_created).reason;
    }

private:
    void fail()
    {
        if (m_error == 0)
            m_error = errno ? errno : EIO;
    }

    int m_folder;
    QByteArray m_target;
    QByteArray m_temporary;
    Fd m_out;
    int m_error = 0;
    bool m_created = false;
    bool m_done = false;
};

class Run
{
public:
    Run(UnzipOptions &options, const UnzipCallbacks &callbacks) : m_options(options), m_callbacks(callbacks) {}
    ~Run() { m_password.fill('\0'); }

    int execute(NameMatcher &includes, NameMatcher &excludes);

private:
    void message(const QString &text, bool important = false)
    {
        if (!m_callbacks.print || m_options.quietLevel >= 2 || (m_options.quietLevel == 1 && !important))
            return;
        const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
        m_callbacks.print(bytes.constData(), static_cast<unsigned long>(bytes.size()));
    }
    void worsen(int code) { m_result = std::max(m_result, code); }

    void listEntry(const zip_stat_t &st, const QByteArray &rawName);
    EntryFile openEntry(zip_uint64_t index, const zip_stat_t &st, const QString &name);
    // What reading an entry came to: read whole, failed (its message given), or stopped by the
    // piece's receiver.
    enum class ReadResult { Whole, Failed, Stopped };
    ReadResult readEntry(zip_uint64_t index, const zip_stat_t &st, const QString &name,
                         const std::function<bool(const char *, qsizetype)> &piece);
    void extractEntry(zip_uint64_t index, const zip_stat_t &st, const QString &name);
    bool mayReplace(const QString &target, qint64 existingModified, const zip_stat_t &st);

    UnzipOptions &m_options;
    const UnzipCallbacks &m_callbacks;
    Archive m_archive;
    QString m_folder;
    Fd m_root; // the extraction folder
    int m_result = UnzipResult::Ok;
    int m_replaceAll = 0; // UnzipReplace::All or ::None once answered so
    QByteArray m_password; // the last password that opened an entry
};

void Run::listEntry(const zip_stat_t &st, const QByteArray &rawName)
{
    if (!m_callbacks.listing)
        return;
    const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(st.mtime));
    const QDate d = when.date();
    const QTime t = when.time();
    unsigned factor = 0;
    if (st.size > 0 && st.comp_size < st.size)
        factor = unsigned(((st.size - st.comp_size) * 100 + st.size / 2) / st.size);
    const QByteArray method = methodText(st.comp_method).toLocal8Bit();
    const bool encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    m_callbacks.listing(static_cast<unsigned long>(st.size), static_cast<unsigned long>(st.comp_size), factor,
                        unsigned(d.month()), unsigned(d.day()), unsigned(d.year()), unsigned(t.hour()),
                        unsigned(t.minute()), ' ', rawName.constData(), method.constData(),
                        static_cast<unsigned long>(st.crc), encrypted ? 'E' : ' ');
}

// The entry opened for reading; an encrypted one with the password of the run or the one the
// callback gives. Null after a message when it cannot be opened.
EntryFile Run::openEntry(zip_uint64_t index, const zip_stat_t &st, const QString &name)
{
    const bool encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    EntryFile file;
    if (!encrypted) {
        file.reset(zip_fopen_index(m_archive.get(), index, 0));
    } else if (!zip_encryption_method_supported(st.encryption_method, 0)) {
        message(QStringLiteral("   skipping: %1  unsupported encryption method").arg(name), true);
        worsen(UnzipResult::Unsupported);
        return nullptr;
    } else {
        // An encrypted entry is opened only with a password: libzip's failing open without one
        // does not give back all it took.
        const QByteArray rawName = name.toLocal8Bit();
        const QByteArray prompt = QStringLiteral("%1 password: ").arg(name).toLocal8Bit();
        // The password that opened an earlier entry of this run is tried first.
        if (!m_password.isEmpty())
            file.reset(zip_fopen_index_encrypted(m_archive.get(), index, 0, m_password.constData()));
        for (int attempt = 0; attempt < 3 && !file; ++attempt) {
            char buffer[256] = {};
            if (!m_callbacks.password
                || m_callbacks.password(buffer, int(sizeof buffer), prompt.constData(), rawName.constData()) != 0) {
                break;
            }
            buffer[sizeof buffer - 1] = '\0';
            if (buffer[0] == '\0')
                break; // an empty password is a refusal
            file.reset(zip_fopen_index_encrypted(m_archive.get(), index, 0, buffer));
            if (file)
                m_password = QByteArray(buffer);
            std::memset(buffer, 0, sizeof buffer);
        }
        if (!file) {
            message(QStringLiteral("   skipping: %1  incorrect password").arg(name), true);
            worsen(UnzipResult::BadPassword);
            return nullptr;
        }
    }
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(m_archive.get()));
        message(QStringLiteral("   skipping: %1  %2").arg(name, QString::fromLocal8Bit(zip_strerror(m_archive.get()))), true);
        worsen(code == ZIP_ER_COMPNOTSUPP || code == ZIP_ER_ENCRNOTSUPP ? UnzipResult::Unsupported : UnzipResult::Error);
    }
    return file;
}

// Reads the entry in pieces of 64 KiB, whatever its size, and hands each to `piece`.
Run::ReadResult Run::readEntry(zip_uint64_t index, const zip_stat_t &st, const QString &name,
                               const std::function<bool(const char *, qsizetype)> &piece)
{
    const EntryFile file = openEntry(index, st, name);
    if (!file)
        return ReadResult::Failed;
    std::vector<char> chunk(65536);
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), chunk.data(), chunk.size());
        if (n < 0) {
            message(QStringLiteral("  error:  %1  %2").arg(name, QString::fromLocal8Bit(zip_file_strerror(file.get()))), true);
            worsen(UnzipResult::Error);
            return ReadResult::Failed;
        }
        if (n == 0)
            return ReadResult::Whole;
        if (!piece(chunk.data(), qsizetype(n)))
            return ReadResult::Stopped;
    }
}

bool Run::mayReplace(const QString &target, qint64 existingModified, const zip_stat_t &st)
{
    if (m_options.overwrite)
        return true;
    if (m_options.extractOnlyNewer)
        return qint64(st.mtime) > existingModified;
    if (m_replaceAll == UnzipReplace::All)
        return true;
    if (m_replaceAll == UnzipReplace::None || !m_options.promptToOverwrite || !m_callbacks.replace)
        return false;
    const int answer = m_callbacks.replace(QDir::toNativeSeparators(target).toLocal8Bit().constData());
    if (answer == UnzipReplace::All || answer == UnzipReplace::None)
        m_replaceAll = answer;
    return answer == UnzipReplace::Yes || answer == UnzipReplace::All;
}

void Run::extractEntry(zip_uint64_t index, const zip_stat_t &st, const QString &name)
{
    bool unsafe = false;
    QStringList parts = safeComponents(name, &unsafe);
    if (unsafe) {
        message(QStringLiteral("   skipping: %1  (name outside the extraction folder)").arg(name), true);
        worsen(UnzipResult::Warning);
        return;
    }
    const bool isFolder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
    if (parts.isEmpty())
        return;
    if (m_options.spaceToUnderscore)
        for (QString &p : parts)
            p.replace(QLatin1Char(' '), QLatin1Char('_'));

    if (m_options.testOnly) {
        if (!isFolder && readEntry(index, st, name, [](const char *, qsizetype) { return true; }) == ReadResult::Whole)
            message(QStringLiteral("    testing: %1   OK").arg(name));
        return;
    }
    if (isFolder && !m_options.useFolderNames)
        return;

    // The entry's folder, reached without following a link.
    const QStringList folders = m_options.useFolderNames ? (isFolder ? parts : parts.mid(0, parts.size() - 1))
                                                         : QStringList();
    FolderFailure failure = FolderFailure::None;
    const Fd folder = openFolder(m_root.get(), folders, true, &failure);
    if (!folder.isOpen()) {
        if (failure == FolderFailure::Link) {
            message(QStringLiteral("   skipping: %1  (a link is in its path)").arg(name), true);
            worsen(UnzipResult::Warning);
        } else if (failure == FolderFailure::NotAFolder) {
            message(QStringLiteral("   skipping: %1  (a file is in its path)").arg(name), true);
            worsen(UnzipResult::Warning);
        } else {
            message(QStringLiteral("error:  cannot create %1").arg(m_folder + folders.join(QLatin1Char('/'))), true);
            worsen(UnzipResult::WriteError);
        }
        return;
    }
    if (isFolder) {
        message(QStringLiteral("   creating: %1/").arg(parts.join(QLatin1Char('/'))));
        return;
    }

    const QString relative = m_options.useFolderNames ? parts.join(QLatin1Char('/')) : parts.last();
    const QString target = m_folder + relative;
    // What stands at the target now, the link itself rather than what it points to.
    struct stat existing {};
    if (::fstatat(folder.get(), QFile::encodeName(parts.last()).constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            message(QStringLiteral("   skipping: %1  (a folder of that name exists)").arg(name), true);
            worsen(UnzipResult::Warning);
            return;
        }
        if (!mayReplace(target, qint64(existing.st_mtim.tv_sec), st)) {
            message(QStringLiteral("   skipping: %1  (file exists)").arg(name));
            return;
        }
    }
    // Line ends are converted in text entries only: those without a NUL byte, which a first
    // reading tells.
    bool convert = m_options.convertLineEnds != 0;
    if (convert) {
        bool binary = false;
        const ReadResult scanned = readEntry(index, st, name, [&](const char *data, qsizetype size) {
            binary = std::memchr(data, '\0', size_t(size)) != nullptr;
            return !binary;
        });
        if (scanned == ReadResult::Failed)
            return;
        convert = !binary;
    }

    TargetFile file(folder.get(), parts.last());
    CrLfConverter lineEnds;
    const ReadResult read = !file.isOpen() ? ReadResult::Stopped
                          : readEntry(index, st, name, [&](const char *data, qsizetype size) {
                                if (!convert)
                                    return file.write(data, size);
                                const QByteArray converted = lineEnds.convert(data, size);
                                return file.write(converted.constData(), converted.size());
                            });
    if (read == ReadResult::Failed)
        return;
    const std::optional<qint64> modified = (st.valid & ZIP_STAT_MTIME) ? std::optional<qint64>(qint64(st.mtime))
                                                                       : std::nullopt;
    if (read == ReadResult::Stopped || !file.finish(modified ? &*modified : nullptr)) {
        message(QStringLiteral("error:  cannot write %1: %2").arg(target, file.reason(target)), true);
        worsen(UnzipResult::WriteError);
        return;
    }
    message(QStringLiteral("%1: %2").arg(st.comp_method == ZIP_CM_STORE ? QStringLiteral(" extracting")
                                                                          : QStringLiteral("  inflating"),
                                         relative));
}

int Run::execute(NameMatcher &includes, NameMatcher &excludes)
{
    if (m_options.zipFileName.isEmpty())
        return UnzipResult::BadParameters;
    const QString zipPath = fromLocal(m_options.zipFileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    int errorCode = 0;
    m_archive.reset(zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &errorCode));
    if (!m_archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        if (errorCode == ZIP_ER_NOENT) {
            message(QStringLiteral("cannot find %1").arg(zipPath), true);
            return UnzipResult::NoArchive;
        }
        if (errorCode == ZIP_ER_OPEN || errorCode == ZIP_ER_READ) {
            message(QStringLiteral("cannot open %1: %2").arg(zipPath, why), true);
            return UnzipResult::NoArchive;
        }
        message(QStringLiteral("%1 is damaged or not a zip archive: %2").arg(zipPath, why), true);
        return errorCode == ZIP_ER_NOZIP ? UnzipResult::NoArchive : UnzipResult::BadArchive;
    }

    if (!m_options.listOnly && !m_options.testOnly) {
        m_folder = fromLocal(m_options.extractFolder).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (m_folder.isEmpty())
            m_folder = QStringLiteral(".");
        m_root = Fd(QDir().mkpath(m_folder)
                        ? ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                        : -1);
        if (!m_root.isOpen()) {
            message(QStringLiteral("error:  cannot create %1").arg(m_folder), true);
            return UnzipResult::WriteError;
        }
        if (!m_folder.endsWith(QLatin1Char('/')))
            m_folder += QLatin1Char('/');
    }

    const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const zip_uint64_t index = zip_uint64_t(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_archive.get(), index, ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            worsen(UnzipResult::BadArchive);
            continue;
        }
        const QByteArray rawName = QString::fromUtf8(st.name).toLocal8Bit();
        const QString name = fromLocal(rawName);
        QString matchName = name;
        matchName.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!includes.isEmpty() && !includes.matches(matchName))
            continue;
        if (excludes.matches(matchName))
            continue;
        if (m_callbacks.service && m_callbacks.service(rawName.constData(), static_cast<unsigned long>(rawName.size())) != 0)
            return UnzipResult::Cancelled;
        if (m_options.listOnly)
            listEntry(st, rawName);
        else
            extractEntry(index, st, name);
    }
    const QStringList unmatched = includes.unmatched();
    for (const QString &pattern : unmatched)
        message(QStringLiteral("caution: filename not matched:  %1").arg(pattern), true);
    if (!unmatched.isEmpty())
        worsen(UnzipResult::NotFound);
    return m_result;
}

void copyText(char *target, qsizetype size, const QByteArray &text)
{
    const qsizetype n = std::min<qsizetype>(text.size(), size - 1);
    std::memcpy(target, text.constData(), size_t(n));
    target[n] = '\0';
}

} // namespace

int UnzipSingleEntry(int includeCount, const char *const *includeNames, int excludeCount,
                     const char *const *excludeNames, UnzipOptions &options, const UnzipCallbacks &callbacks)
{
    const bool caseSensitive = options.caseSensitive != 0;
    NameMatcher includes(includeCount, includeNames, caseSensitive);
    NameMatcher excludes(excludeCount, excludeNames, caseSensitive);
    Run run(options, callbacks);
    return run.execute(includes, excludes);
}

void UnzipVersion2(UnzipVersion &version)
{
    if (version.structLength < sizeof(UnzipVersion))
        return;
    version.flag = 0;
    copyText(version.betaLevel, sizeof version.betaLevel, QByteArray());
    copyText(version.date, sizeof version.date, QByteArray());
    const QByteArray engine(zip_libzip_version());
    copyText(version.compressionLibVersion, sizeof version.compressionLibVersion, engine);
    const QList<QByteArray> parts = engine.split('.');
    auto part = [&](int i) { return quint8(i < parts.size() ? std::clamp(parts.at(i).toInt(), 0, 255) : 0); };
    version.engine = UnzipVersionNumber{part(0), part(1), part(2), 0};
    version.reserved1 = UnzipVersionNumber{};
    version.reserved2 = UnzipVersionNumber{};
    version.interfaceVersion = InterfaceVersion;
}
