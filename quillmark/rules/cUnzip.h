#pragma once

#include "platform/vb/VbDate.h"
#include "platform/zip/UnzipLibrary.h"

#include <QList>
#include <QObject>
#include <QString>

namespace mUnzip {
struct Access;
}

// An archive to list or unpack: set ZipFile, UnzipFolder and the options, then Directory lists
// the archive into the file list (entries 1 to FileCount) and Unzip extracts the whole archive,
// or only the entries still selected in the list. The library's questions and messages arrive as
// the four events; unanswered, they keep their preset answers (keep existing files, refuse a
// password, go on, drop the message).
class cUnzip : public QObject
{
    Q_OBJECT

public:
    explicit cUnzip(QObject *parent = nullptr);

    bool ExtractOnlyNewer() const;
    void setExtractOnlyNewer(bool bState);
    bool SpaceToUnderScore() const;
    void setSpaceToUnderScore(bool bState);
    bool PromptToOverwrite() const;
    void setPromptToOverwrite(bool bState);
    int MessageLevel() const;
    void setMessageLevel(int eLevel);
    bool TestZip() const;
    void setTestZip(bool bState);
    bool UseFolderNames() const;
    void setUseFolderNames(bool bState);
    bool OverwriteExisting() const;
    void setOverwriteExisting(bool bState);
    bool ConvertCRToCRLF() const;
    void setConvertCRToCRLF(bool bState);
    bool CaseSensitiveFileNames() const;
    void setCaseSensitiveFileNames(bool bState);

    // The file list; an lIndex outside 1 to FileCount raises VbError 9.
    int FileCount() const;
    QString filename(int lIndex) const;
    QString FileDirectory(int lIndex) const; // folders joined with "\", empty at the top
    int FileSize(int lIndex) const;          // the compressed size
    int FilePackedSize(int lIndex) const;    // ratio × size / 100; VbError 6 beyond 32 bits
    int FileCompressionRatio(int lIndex) const;
    VbDate FileDate(int lIndex) const;
    int FileCRC(int lIndex) const;
    QString FileCompressionMethod(int lIndex) const;
    bool FileEncrypted(int lIndex) const;
    bool FileSelected(int lIndex) const;
    void setFileSelected(int lIndex, bool bState);

    // Lists the archive, appending to the list; returns the library's result code.
    int Directory();
    // Extracts into UnzipFolder; True when the library reports success. False without a call
    // when ZipFile is empty.
    bool Unzip();

    void setUnzipFolder(const QString &sFolder);
    QString UnzipFolder() const;
    QString ZipFile() const;
    // The library's interface version; dDate is left as passed.
    void GetVersion(int &lMajor, int &lMinor, int &lRevision, VbDate &dDate, QString &sExtraInfo);
    // Sets the archive and empties the file list.
    void setZipFile(const QString &sFIle);

signals:
    void Cancel(QString sMsg, bool &bCancel);
    void OverwritePrompt(QString sFIle, int &eResponse);
    void PasswordRequest(QString &sPassword, bool &bCancel);
    void Progress(int lCount, QString sMsg);

private:
    friend struct mUnzip::Access;

    struct Entry
    {
        QString name;
        QString folder;
        int size = 0;
        int ratio = 0;
        QString method;
        VbDate date;
        int crc = 0;
        bool encrypted = false;
        bool selected = true;
    };

    const Entry &entry(int lIndex) const;
    void AddListEntry(const QString &sName, const QString &sFolder, const VbDate &dDate, int lSize,
                      int lCRC, bool bEncrypted, int lFactor, const QString &sType);
    bool RaiseCancel(const QString &sMsg);
    int RaiseOverwritePrompt(const QString &sFile);
    bool RaisePasswordRequest(QString &sPassword);
    void RaiseProgress(const QString &sMsg);

    QString m_sZipFile;
    QString m_sUnzipFolder;
    QList<Entry> m_entries;
    UnzipOptions m_options;
};
