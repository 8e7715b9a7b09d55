#pragma once

#include <QString>
#include <QStringList>

#include <sys/resource.h>
#include <sys/types.h>

// Ways a test makes the file system refuse writes in its own process, each undone when the object
// goes: a file-size limit, a small disk filled to the last byte, a folder that may not be written.

// Files cannot grow beyond `bytes` (RLIMIT_FSIZE) while it lives; SIGXFSZ is ignored meanwhile,
// so a write past the limit fails with EFBIG instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    struct rlimit m_old
    {
    };
    void (*m_oldHandler)(int) = nullptr;
};

// A tmpfs of `bytes` mounted on a new folder under `parent`, in a mount namespace of the calling
// thread alone (other processes never see it, and it goes with the process). Needs the right to
// mount: isValid() is false with the system's reason in why() where it is refused.
class SmallDisk
{
public:
    SmallDisk(const QString &parent, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isValid() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_path; }
    // Fills the disk to the last byte with a file of its own; false when it could not.
    bool fill();

private:
    QString m_path;
    QString m_why;
    bool m_mounted = false;
};

// Takes the write permission of `folder` away (mode 0555) while it lives. Root passes permission
// bits, so for root the calling thread also gives up that override (CAP_DAC_OVERRIDE) meanwhile;
// isValid() is false with the reason in why() when the folder can still be written.
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString &folder);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;

    bool isValid() const { return m_valid; }
    QString why() const { return m_why; }

private:
    QString m_folder;
    QString m_why;
    mode_t m_oldMode = 0755;
    bool m_valid = false;
    bool m_droppedOverride = false;
};

// The texts of qWarning and qCritical while it lives.
class WarningLog
{
public:
    WarningLog();
    ~WarningLog();
    WarningLog(const WarningLog &) = delete;
    WarningLog &operator=(const WarningLog &) = delete;

    QStringList lines() const;
};
