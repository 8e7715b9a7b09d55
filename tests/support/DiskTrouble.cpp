#include "DiskTrouble.h"

#include <QDir>
#include <QFile>
#include <QMutex>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The calling thread's capability sets (version 3: two words each).
struct Capabilities
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};

    bool read() { return ::syscall(SYS_capget, &header, data) == 0; }
    bool write() { return ::syscall(SYS_capset, &header, data) == 0; }
};

bool setEffective(int capability, bool on)
{
    Capabilities caps;
    if (!caps.read())
        return false;
    const __u32 bit = 1u << (capability % 32);
    if (on)
        caps.data[capability / 32].effective |= bit;
    else
        caps.data[capability / 32].effective &= ~bit;
    return caps.write();
}

QMutex g_logMutex;
QStringList *g_log = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker locker(&g_logMutex);
        if (g_log && (type == QtWarningMsg || type == QtCriticalMsg))
            g_log->append(text);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    struct rlimit limit = m_old;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

SmallDisk::SmallDisk(const QString &parent, qint64 bytes) : m_path(parent + QStringLiteral("/disk"))
{
    // The namespace stays with the thread; the mount is made private so that it reaches no one
    // else.
    static thread_local bool ownNamespace = false;
    if (!ownNamespace) {
        if (::unshare(CLONE_NEWNS) != 0) {
            m_why = QStringLiteral("no mount namespace of its own: ") + systemReason();
            return;
        }
        ownNamespace = true;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            m_why = QStringLiteral("the mounts cannot be made private: ") + systemReason();
            return;
        }
    }
    if (!QDir().mkpath(m_path)) {
        m_why = QStringLiteral("no folder for the disk");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
        != 0) {
        m_why = QStringLiteral("a tmpfs cannot be mounted: ") + systemReason();
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    QDir().rmdir(m_path);
}

bool SmallDisk::fill()
{
    const int fd = ::open(QFile::encodeName(m_path + QStringLiteral("/.filler")).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    for (qsizetype size = block.size(); size > 0; size /= 2)
        while (::write(fd, block.constData(), size_t(size)) == ssize_t(size)) {
        }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

UnwritableFolder::UnwritableFolder(const QString &folder) : m_folder(folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat st
    {
    };
    if (::stat(name.constData(), &st) == 0)
        m_oldMode = st.st_mode & 07777;
    if (::chmod(name.constData(), 0555) != 0) {
        m_why = QStringLiteral("the folder's mode cannot be changed: ") + systemReason();
        return;
    }
    if (::geteuid() == 0) {
        m_droppedOverride = setEffective(CAP_DAC_OVERRIDE, false);
        if (!m_droppedOverride) {
            m_why = QStringLiteral("running as root, which writes past permissions: ") + systemReason();
            return;
        }
    }
    const QByteArray probe = name + "/.probe";
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.constData());
        m_why = QStringLiteral("the folder can still be written");
        return;
    }
    m_valid = true;
}

UnwritableFolder::~UnwritableFolder()
{
    if (m_droppedOverride)
        setEffective(CAP_DAC_OVERRIDE, true);
    ::chmod(QFile::encodeName(m_folder).constData(), m_oldMode);
}

WarningLog::WarningLog()
{
    QMutexLocker locker(&g_logMutex);
    g_log = new QStringList;
    g_previousHandler = qInstallMessageHandler(recordMessage);
}

WarningLog::~WarningLog()
{
    qInstallMessageHandler(g_previousHandler);
    QMutexLocker locker(&g_logMutex);
    delete g_log;
    g_log = nullptr;
}

QStringList WarningLog::lines() const
{
    QMutexLocker locker(&g_logMutex);
    return g_log ? *g_log : QStringList();
}
