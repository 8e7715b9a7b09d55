#include "chronal/sync/API.h"

#include "chronal/sync/Utilities.h"
#include "platform/files/DirListing.h"
#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <sys/utsname.h>

namespace {

struct ApiState
{
    bool initialised = false;
    API::ApiCapabilities flags;
    OSVersion version;
    QString helpFilePath;
    bool helpFileExists = false;
    qint32 lastApiError = 0;
    qint32 lastSystemError = 0; // errno after the most recent failing system call
    std::function<quint32()> tickSource;
};

ApiState &state()
{
    static ApiState s;
    return s;
}

void ensureInitialised()
{
    if (!state().initialised)
        API::InitApiServices();
}

// 100-nanosecond intervals between 1 January 1601 and 1 January 1970.
constexpr quint64 kEpochDifference = 116444736000000000ULL;

bool hasWildcards(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// The local path the file functions see: "\" turned into "/", names found without regard to case.
QString localPath(const QString &path)
{
    return ResolvePath(ToNativeSeparators(path));
}

void recordSystemError(int error)
{
    state().lastSystemError = error;
    errno = error;
}

quint32 systemTicks()
{
    timespec ts {};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return quint32(quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u);
}

void fileTimeHalves(const QDateTime &time, quint32 &low, quint32 &high)
{
    const quint64 raw = time.isValid()
                            ? quint64(time.toMSecsSinceEpoch()) * 10000u + kEpochDifference
                            : 0;
    low = quint32(raw & 0xFFFFFFFFu);
    high = quint32(raw >> 32);
}

} // namespace

namespace API {

void InitApiServices()
{
    ApiState &s = state();
    s.initialised = true;
    s.version = DetectOSVersion();
    s.flags.WideApi = s.version.WideApi;
    s.flags.CompressedFileSize = true;
    s.flags.ShortPathName = false;
    s.flags.InitCommonControls = ProcedureExists(QStringLiteral("comctl32.dll"), QStringLiteral("InitCommonControls"));
    s.flags.NT = s.version.IsNT;
    s.helpFilePath = ProgramFolder() + QLatin1Char('/') + QLatin1String(ProgramTitle) + QStringLiteral(".hlp");
    s.helpFileExists = API::FileExists(s.helpFilePath);
}

void ResetApiServices()
{
    ApiState &s = state();
    auto ticks = std::move(s.tickSource);
    s = ApiState();
    s.tickSource = std::move(ticks);
}

ApiCapabilities ApiCapabilityFlags()
{
    ensureInitialised();
    return state().flags;
}

bool HelpFileExists()
{
    ensureInitialised();
    return state().helpFileExists;
}

OSVersion OSVersionFor(qint32 major, qint32 minor, qint32 build, qint32 platformId, const QString &csdVersion)
{
    OSVersion v;
    v.Major = major;
    v.Minor = minor;
    v.Build = build;
    v.PlatformId = platformId;
    v.CSDVersion = TrimAtNul(csdVersion).trimmed();

    v.IsWin9x = platformId == 1;
    v.IsNT = platformId == 2;
    v.WideApi = platformId == 2;
    v.IsWin32s = major == 3 && !v.IsNT;
    v.IsWin95 = major == 4 && minor == 0 && !v.IsNT;
    v.IsWin95OSR2 = v.IsWin95 && v.CSDVersion.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
    v.IsWin98 = major == 4 && minor == 10;
    v.IsWin98SE = v.IsWin98 && v.CSDVersion.compare(QLatin1String("uba"), Qt::CaseInsensitive) == 0;
    v.IsWinMe = major == 4 && minor == 90;
    v.IsWin9xNotMe = v.IsWin9x && !v.IsWinMe;
    v.IsNT3 = major == 3 && v.IsNT;
    v.IsNT40 = major == 4 && minor == 0 && v.IsNT;
    v.IsNT40SP6 = v.IsNT40 && build >= 1381;
    v.IsNT4 = major == 4 && v.IsNT;
    v.IsWin2000 = major == 5 && minor == 0;
    v.IsWinXP = major == 5 && minor == 1;
    v.IsWin2003 = major == 5 && minor == 2;

    QString name;
    if (major == 3) {
        name = v.IsNT ? QStringLiteral("Windows NT") : QStringLiteral("Windows Win32s");
    } else if (major == 4) {
        if (v.IsNT)
            name = minor != 0 ? QStringLiteral("Windows NT") : QStringLiteral("Windows NT 4.0");
        else if (minor == 0 && v.IsWin95OSR2)
            name = QStringLiteral("Windows 95 OSR2");
        else if (minor == 10 && v.IsWin98SE)
            name = QStringLiteral("Windows 98 SE");
        else if (minor == 90)
            name = QStringLiteral("Windows Me");
    } else if (major == 5) {
        if (minor == 0)
            name = QStringLiteral("Windows 2000");
        else if (minor == 1)
            name = QStringLiteral("Windows XP");
        else if (minor == 2)
            name = QStringLiteral("Windows 2003");
    }
    v.Text = name + QStringLiteral(" v") + QString::number(major) + QLatin1Char('.') + QString::number(minor);
    if (v.IsNT40SP6)
        v.Text += QStringLiteral(" SP6");

    v.Version = major * 100 + minor;
    if (v.IsWin9x || v.IsNT3)
        v.Version = 400;
    if (v.IsNT40SP6)
        v.Version = 401;

    if (v.IsNT4)
        v.NTVersion = 400;
    else if (v.IsWin2000)
        v.NTVersion = 500;
    else if (v.IsWinXP)
        v.NTVersion = 501;
    else if (v.IsWin2003)
        v.NTVersion = 502;

    if (v.IsWin95)
        v.Win9xVersion = 400;
    else if (v.IsWin98)
        v.Win9xVersion = 410;
    else if (v.IsWinMe)
        v.Win9xVersion = 490;
    return v;
}

OSVersion DetectOSVersion()
{
    qint32 numbers[3] = {0, 0, 0};
    utsname name {};
    if (uname(&name) == 0) {
        // "6.1.0-18-amd64": major, minor and patch level, the last standing for the build.
        const QString release = QString::fromLocal8Bit(name.release);
        int n = 0;
        qsizetype i = 0;
        while (n < 3 && i < release.size()) {
            qsizetype j = i;
            while (j < release.size() && release[j].isDigit())
                ++j;
            if (j == i)
                break;
            numbers[n++] = release.mid(i, j - i).toInt();
            if (j >= release.size() || release[j] != QLatin1Char('.'))
                break;
            i = j + 1;
        }
    } else {
        CaptureLastError(QString(), QString());
    }
    OSVersion v = OSVersionFor(numbers[0], numbers[1], numbers[2], 2, QString());
    state().lastApiError = 0;
    return v;
}

OSVersion OSVersionInfo()
{
    ensureInitialised();
    return state().version;
}

qint64 TickCount()
{
    const auto &source = state().tickSource;
    return UnsignedToDecimal(qint32(source ? source() : systemTicks()));
}

qint64 TicksSince(qint64 start)
{
    qint64 now = TickCount();
    if (now < start)
        now += 4294967296LL;
    return now - start;
}

void SetTickSource(std::function<quint32()> source)
{
    state().tickSource = std::move(source);
}

QByteArray LongPathForm(const QString &path)
{
    QString text = path.startsWith(QLatin1String("\\\\"))
                       ? QStringLiteral("\\\\?\\UNC\\") + path.mid(2)
                       : QStringLiteral("\\\\?\\") + path;
    text.append(QChar(0));
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

bool InDevelopmentEnvironment()
{
    return false;
}

qint32 FileAttributes(const QString &path)
{
    ensureInitialised();
    const QString local = localPath(path);
    struct stat st {};
    if (local.isEmpty() || ::stat(QFile::encodeName(local).constData(), &st) != 0) {
        recordSystemError(local.isEmpty() ? ENOENT : errno);
        CaptureLastError(QString(), QString());
        return -1;
    }
    qint32 attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FileAttribute::Directory;
    if (!QFileInfo(local).isWritable())
        attributes |= FileAttribute::ReadOnly;
    if (FileNamePart(local).startsWith(QLatin1Char('.')))
        attributes |= FileAttribute::Hidden;
    if (attributes == 0)
        attributes = FileAttribute::Normal;
    state().lastApiError = 0;
    return attributes;
}

void ParseFolder(FileInfo &info)
{
    const QString &path = info.Path;
    if (path.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) {
        info.PathKind = 3;
        return;
    }
    info.PathKind = path.startsWith(QLatin1String("\\\\")) ? 2 : 1;
    // The last separator before the final character (a trailing one does not count).
    qsizetype last = -1;
    for (qsizetype i = path.size() - 2; i >= 0; --i) {
        if (isSeparator(path[i])) {
            last = i;
            break;
        }
    }
    if (info.PathKind == 2 && last < 2)
        last = -1;
    info.Folder = last < 0 ? QString() : path.left(last + 1);
}

void ParseNameParts(FileInfo &info)
{
    if (info.Name.isEmpty()) {
        QString full = info.FullPath;
        if (!full.isEmpty() && isSeparator(full.back()))
            full.chop(1);
        qsizetype last = -1;
        for (qsizetype i = full.size() - 1; i >= 0; --i)
            if (isSeparator(full[i])) {
                last = i;
                break;
            }
        info.Name = full.mid(last + 1);
    }
    const qsizetype dot = info.Name.lastIndexOf(QLatin1Char('.'));
    info.Extension = dot < 0 ? QString() : info.Name.mid(dot + 1);
    info.FullPath = info.Folder + info.Name;
    if (info.ShortName.isEmpty())
        info.ShortName = info.Name;
}

void ClassifyEntry(FileInfo &info)
{
    info.IsFolder = (info.Attributes & FileAttribute::Directory) != 0;
    info.IsFile = !info.IsFolder;
}

void ConvertFileTime(quint32 low, quint32 high, FileTimeInfo &target)
{
    const quint64 raw = quint64(low) | (quint64(high) << 32);
    target.Raw = raw;
    if (raw == 0) {
        target.ConversionFailed = true;
        target.Time = QDateTime();
        return;
    }
    const qint64 secs = (qint64(raw) - qint64(kEpochDifference)) / 10000000;
    target.Time = QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
    target.ConversionFailed = !target.Time.isValid();
}

void FillFileSizes(quint32 low, quint32 high, FileInfo &info)
{
    if (info.IsFolder) {
        info.Size = 0;
        info.CompressedSize = 0;
        return;
    }
    info.Size = Unsigned64ToDecimal(qint32(low), qint32(high));
    info.CompressedSize = (info.Attributes & FileAttribute::Compressed) ? CompressedFileSize(info) : info.Size;
}

qint32 FindFileInfo(const QString &path, FileInfo &info)
{
    ensureInitialised();
    info = FileInfo();
    info.Path = path;
    ParseFolder(info);
    if (info.PathKind == 3) {
        info.FindHandle = 0;
        return 0;
    }

    QString found; // the local path of the first matching entry
    const QString local = ToNativeSeparators(path);
    const QString pattern = FileNamePart(local);
    if (hasWildcards(pattern)) {
        const QString folder = ResolvePath(FolderPart(local));
        const QStringList names = DirEntries(
            JoinPath(folder.isEmpty() ? QStringLiteral(".") : folder, pattern),
            FileAttr::Directory | FileAttr::Hidden | FileAttr::ReadOnly | FileAttr::Archive);
        if (!names.isEmpty())
            found = JoinPath(folder.isEmpty() ? QStringLiteral(".") : folder, names.first());
    } else {
        QString resolved = ResolvePath(local);
        while (resolved.size() > 1 && resolved.endsWith(QLatin1Char('/')))
            resolved.chop(1);
        if (!resolved.isEmpty() && QFileInfo::exists(resolved))
            found = resolved;
    }

    if (found.isEmpty()) {
        recordSystemError(ENOENT);
        CaptureLastError(QString(), QString());
        info.Found = false;
        info.Error = true;
        info.ErrorCode = ENOENT;
        info.FindHandle = -1;
        return -1;
    }

    const QFileInfo entry(found);
    info.Name = entry.fileName();
    ParseNameParts(info);
    info.Attributes = FileAttributes(found);
    ClassifyEntry(info);
    quint32 low = 0;
    quint32 high = 0;
    fileTimeHalves(entry.birthTime().isValid() ? entry.birthTime() : entry.lastModified(), low, high);
    ConvertFileTime(low, high, info.Created);
    fileTimeHalves(entry.lastRead(), low, high);
    ConvertFileTime(low, high, info.LastAccessed);
    fileTimeHalves(entry.lastModified(), low, high);
    ConvertFileTime(low, high, info.LastWritten);
    const quint64 size = entry.isDir() ? 0 : quint64(entry.size());
    FillFileSizes(quint32(size & 0xFFFFFFFFu), quint32(size >> 32), info);

    state().lastApiError = 0;
    info.Found = true;
    info.Error = false;
    info.ErrorCode = 0;
    info.FindHandle = 1;
    return 1;
}

bool FileExists(const QString &path)
{
    const qint32 attributes = FileAttributes(path);
    bool exists = attributes != -1 && !(attributes & FileAttribute::Directory);
    if (!exists) {
        FileInfo info;
        // An ftp address gives handle 0: nothing was looked at, so nothing exists.
        if (FindFileInfo(path, info) > 0)
            exists = !info.IsFolder;
    }
    state().lastApiError = 0;
    return exists;
}

quint64 CompressedFileSize(FileInfo &info)
{
    ensureInitialised();
    info.CompressedSize = info.Size;
    struct stat st {};
    const QString local = localPath(info.FullPath);
    if (::stat(QFile::encodeName(local).constData(), &st) != 0) {
        recordSystemError(errno);
        CaptureLastError(QString(), QString());
        return info.CompressedSize;
    }
    // The room the file takes on disk, which is less than its size when it is compressed or sparse.
    const quint64 allocated = quint64(st.st_blocks) * 512u;
    if (allocated < info.Size)
        info.CompressedSize = allocated;
    return info.CompressedSize;
}

qint32 LastApiError()
{
    return state().lastApiError;
}

QString CaptureLastError(const QString &a, const QString &b)
{
    ApiState &s = state();
    s.lastApiError = s.lastSystemError != 0 ? s.lastSystemError : errno;
    if (s.lastApiError == 0)
        s.lastApiError = -1;
    return a + QStringLiteral(" (") + SystemErrorText(s.lastApiError) + QStringLiteral("): ") + b;
}

QString SystemErrorText(qint32 code)
{
    if (code == 0)
        code = state().lastSystemError != 0 ? state().lastSystemError : errno;
    if (code == 0)
        return QStringLiteral("Error - File Possibly In Use/Locked");
    char buffer[256] = {};
    const char *message = strerror_r(code, buffer, sizeof buffer);
    QString text = message ? QString::fromLocal8Bit(message) : QString();
    text.remove(QChar(0));
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text = text.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Error ") + QString::number(code) + QStringLiteral(" - unknown error.");
    return QStringLiteral("Error ") + QString::number(code) + QStringLiteral(" - ") + text;
}

void EnsureCommonControls()
{
    ensureInitialised();
    // The widgets need no initialisation here; comctl32 never exists, so nothing is called.
}

} // namespace API
