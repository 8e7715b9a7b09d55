#include "quillmark/rules/cUnzip.h"

#include "platform/vb/VbError.h"
#include "quillmark/rules/mUnzip.h"

#include <QStringList>

#include <cstring>
#include <limits>

cUnzip::cUnzip(QObject *parent) : QObject(parent) {}

bool cUnzip::ExtractOnlyNewer() const { return m_options.extractOnlyNewer != 0; }
void cUnzip::setExtractOnlyNewer(bool bState) { m_options.extractOnlyNewer = bState ? 1 : 0; }
bool cUnzip::SpaceToUnderScore() const { return m_options.spaceToUnderscore != 0; }
void cUnzip::setSpaceToUnderScore(bool bState) { m_options.spaceToUnderscore = bState ? 1 : 0; }
bool cUnzip::PromptToOverwrite() const { return m_options.promptToOverwrite != 0; }
void cUnzip::setPromptToOverwrite(bool bState) { m_options.promptToOverwrite = bState ? 1 : 0; }
int cUnzip::MessageLevel() const { return m_options.quietLevel; }
void cUnzip::setMessageLevel(int eLevel) { m_options.quietLevel = eLevel; }
bool cUnzip::TestZip() const { return m_options.testOnly != 0; }
void cUnzip::setTestZip(bool bState) { m_options.testOnly = bState ? 1 : 0; }
bool cUnzip::UseFolderNames() const { return m_options.useFolderNames != 0; }
void cUnzip::setUseFolderNames(bool bState) { m_options.useFolderNames = bState ? 1 : 0; }
bool cUnzip::OverwriteExisting() const { return m_options.overwrite != 0; }
void cUnzip::setOverwriteExisting(bool bState) { m_options.overwrite = bState ? 1 : 0; }
bool cUnzip::ConvertCRToCRLF() const { return m_options.convertLineEnds != 0; }
void cUnzip::setConvertCRToCRLF(bool bState) { m_options.convertLineEnds = bState ? 1 : 0; }
bool cUnzip::CaseSensitiveFileNames() const { return m_options.caseSensitive != 0; }
void cUnzip::setCaseSensitiveFileNames(bool bState) { m_options.caseSensitive = bState ? 1 : 0; }

int cUnzip::FileCount() const
{
    return int(m_entries.size());
}

const cUnzip::Entry &cUnzip::entry(int lIndex) const
{
    if (lIndex < 1 || lIndex > m_entries.size())
        throw VbError(vbErrSubscriptOutOfRange, VbError::descriptionOf(vbErrSubscriptOutOfRange));
    return m_entries.at(lIndex - 1);
}

QString cUnzip::filename(int lIndex) const { return entry(lIndex).name; }
QString cUnzip::FileDirectory(int lIndex) const { return entry(lIndex).folder; }
int cUnzip::FileSize(int lIndex) const { return entry(lIndex).size; }

int cUnzip::FilePackedSize(int lIndex) const
{
    const Entry &e = entry(lIndex);
    const qint64 product = qint64(e.ratio) * qint64(e.size);
    if (product > std::numeric_limits<qint32>::max() || product < std::numeric_limits<qint32>::min())
        throw VbError(vbErrOverflow, VbError::descriptionOf(vbErrOverflow));
    return int(product / 100);
}

int cUnzip::FileCompressionRatio(int lIndex) const { return entry(lIndex).ratio; }
VbDate cUnzip::FileDate(int lIndex) const { return entry(lIndex).date; }
int cUnzip::FileCRC(int lIndex) const { return entry(lIndex).crc; }
QString cUnzip::FileCompressionMethod(int lIndex) const { return entry(lIndex).method; }
bool cUnzip::FileEncrypted(int lIndex) const { return entry(lIndex).encrypted; }
bool cUnzip::FileSelected(int lIndex) const { return entry(lIndex).selected; }

void cUnzip::setFileSelected(int lIndex, bool bState)
{
    entry(lIndex);
    m_entries[lIndex - 1].selected = bState;
}

int cUnzip::Directory()
{
    m_options.zipFileName = m_sZipFile.toLocal8Bit();
    m_options.extractFolder.clear();
    m_options.listOnly = 1;
    return mUnzip::RunUnzip(*this, m_options, 0, {}, 0, {});
}

bool cUnzip::Unzip()
{
    if (m_sZipFile.isEmpty())
        return false;
    QStringList names;
    bool all = true;
    for (const Entry &e : std::as_const(m_entries)) {
        if (!e.selected) {
            all = false;
            continue;
        }
        QString name = e.folder.isEmpty() ? e.name : e.folder + QLatin1Char('/') + e.name;
        names << name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    if (all)
        names.clear();
    // With a list in which nothing is selected there is nothing to extract: asking the library
    // with no names would unpack the whole archive instead.
    if (!m_entries.isEmpty() && names.isEmpty() && !all)
        return true;
    m_options.zipFileName = m_sZipFile.toLocal8Bit();
    m_options.extractFolder = m_sUnzipFolder.toLocal8Bit();
    m_options.listOnly = 0;
    const int result = mUnzip::RunUnzip(*this, m_options, int(names.size()), names, 0, {});
    return result == UnzipResult::Ok;
}

void cUnzip::setUnzipFolder(const QString &sFolder) { m_sUnzipFolder = sFolder; }
QString cUnzip::UnzipFolder() const { return m_sUnzipFolder; }
QString cUnzip::ZipFile() const { return m_sZipFile; }

void cUnzip::GetVersion(int &lMajor, int &lMinor, int &lRevision, VbDate &dDate, QString &sExtraInfo)
{
    Q_UNUSED(dDate)
    UnzipVersion version;
    version.structLength = 64;
    std::memset(version.betaLevel, ' ', sizeof version.betaLevel - 1);
    std::memset(version.date, ' ', sizeof version.date - 1);
    std::memset(version.compressionLibVersion, ' ', sizeof version.compressionLibVersion - 1);
    UnzipVersion2(version);
    lMajor = version.interfaceVersion.major;
    lMinor = version.interfaceVersion.minor;
    lRevision = version.interfaceVersion.patchLevel;
    const QString beta = QString::fromLocal8Bit(version.betaLevel, qsizetype(qstrnlen(version.betaLevel, sizeof version.betaLevel)));
    sExtraInfo = beta.leftJustified(10, QLatin1Char(' '));
}

void cUnzip::setZipFile(const QString &sFIle)
{
    m_sZipFile = sFIle;
    m_entries.clear();
}

void cUnzip::AddListEntry(const QString &sName, const QString &sFolder, const VbDate &dDate, int lSize, int lCRC,
                          bool bEncrypted, int lFactor, const QString &sType)
{
    Entry e;
    e.name = sName;
    e.folder = sFolder;
    e.date = dDate;
    e.size = lSize;
    e.crc = lCRC;
    e.encrypted = bEncrypted;
    e.ratio = lFactor;
    e.method = sType;
    e.selected = true;
    m_entries.append(e);
}

bool cUnzip::RaiseCancel(const QString &sMsg)
{
    bool bCancel = false;
    emit Cancel(sMsg, bCancel);
    return bCancel;
}

int cUnzip::RaiseOverwritePrompt(const QString &sFile)
{
    int eResponse = UnzipReplace::No;
    emit OverwritePrompt(sFile, eResponse);
    return eResponse;
}

bool cUnzip::RaisePasswordRequest(QString &sPassword)
{
    bool bCancel = false;
    sPassword.clear();
    emit PasswordRequest(sPassword, bCancel);
    return bCancel;
}

void cUnzip::RaiseProgress(const QString &sMsg)
{
    emit Progress(1, sMsg);
}
