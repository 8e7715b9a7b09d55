#include "quillmark/core/windows/frmStart.h"

#include "platform/db/Connection.h"
#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/interaction/MsgBox.h"
#include "platform/interaction/Screen.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/DatabasePathFile.h"
#include "quillmark/core/ModSys.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/windows/StartupHandOver.h"
#include "quillmark/core/clsFile.h"
#include "quillmark/core/windows/frmEULA.h"
#include "quillmark/rules/cUnzip.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPointer>

namespace {

const QString AppKey = QStringLiteral("Tovani");
const QString CrLf = QStringLiteral("\r\n");

QString programPath(const QString &name)
{
    return JoinPath(ProgramFolder(), name);
}

// A registration flag: set when its text reads as True.
bool flagSet(const QString &section)
{
    const QString value = GetSetting(AppKey, section, QStringLiteral("0"), QStringLiteral("0"));
    try {
        return CBool(value);
    } catch (const VbError &) {
        return false;
    }
}

void buildConnString()
{
    gstrConnString = Connection::ConnectionStringFor(gstrDBPath);
}

// Copies a file over another; the target is replaced whole or left as it was.
bool copyFileOverwriting(const QString &source, const QString &target)
{
    const auto bytes = ReadBinaryFile(source);
    return bytes && WriteBinaryFile(target, *bytes);
}

bool holdsAnEntry(const QString &folder)
{
    const QString path = ResolvePath(folder);
    return !QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
}

// Lets the event loop run until `ms` milliseconds have passed since `timer` started.
void yieldUntil(const QElapsedTimer &timer, qint64 ms)
{
    while (timer.elapsed() <= ms)
        DoEvents();
}

} // namespace

frmStart::frmStart()
{
    setObjectName(QStringLiteral("frmStart"));
    setCaption(QStringLiteral("Quillmark"));
}

frmStart::~frmStart() = default;

const QStringList &frmStart::SkinNames()
{
    static const QStringList names{QStringLiteral("White"), QStringLiteral("Orange"), QStringLiteral("Blue"),
                                   QStringLiteral("Cyan"),  QStringLiteral("Green"),  QStringLiteral("Lavendar"),
                                   QStringLiteral("Metal"), QStringLiteral("Grey (TS)")};
    return names;
}

QString frmStart::DefaultLetterhead()
{
    return QStringLiteral("Demo Company ") + CrLf + QStringLiteral("Street Address") + CrLf + QStringLiteral("State")
           + CrLf + QStringLiteral("Post Code") + CrLf + QStringLiteral("Ph: 1234 5678");
}

void frmStart::Form_Load()
{
    QPointer<frmStart> self(this);
    RegisterComponents();
    RegisterSMSComponents();
    ReadDBPath();
    m_cUnzip = new cUnzip(this);
    if (!FolderExists(programPath(QStringLiteral("Skins"))))
        FirstRun();
    Screen::setMousePointer(vbDefault);
    AskForAgreement();
    if (!self || isDiscarded() || !IsLoaded())
        return; // the user refused the agreement: the program has ended
    RestoreMissingDatabase();
    HandOverToLogin();
}

void frmStart::RegisterComponents()
{
    if (flagSet(QStringLiteral("IsWin2k3")))
        return;
    const QString system = SystemDirectory();
    for (const char *component : {"MSDBRPTR.DLL", "MSDBRPT.DLL", "MSDATREP.OCX", "MSBIND.DLL"})
        RegisterComponent(QStringLiteral("regsvr32 ") + JoinPath(system, QLatin1String(component)) + QStringLiteral(" /s"));
    RegisterComponent(QStringLiteral("regsvr32 %SystemRoot%\\SPEECH\\xvoice.DLL /s"));
    SaveSetting(AppKey, QStringLiteral("IsWin2k3"), QStringLiteral("0"), QStringLiteral("1"));
}

void frmStart::RegisterSMSComponents()
{
    if (flagSet(QStringLiteral("IsSMSReg")))
        return;
    for (const char *component : {"Paxtel.DLL", "CSHttpClient.DLL"})
        RegisterComponent(QStringLiteral("regsvr32 \"") + programPath(QLatin1String(component)) + QStringLiteral("\" /s"));
    SaveSetting(AppKey, QStringLiteral("IsSMSReg"), QStringLiteral("0"), QStringLiteral("1"));
}

void frmStart::ReadDBPath()
{
    const QString file = programPath(QStringLiteral("DBPath.txt"));
    QString path;
    if (!FileExists(file)) {
        path = programPath(QStringLiteral("db.resources"));
        QString text = path;
        clsFile().WriteTextFile(text, file, false);
    } else {
        try {
            path = DatabasePathFile::PathIn(clsFile().ReadTextFileContents(file));
        } catch (const VbError &) {
            path.clear(); // an unreadable file gives an empty path: the restore below takes over
        }
    }
    gstrDBPath = path;
    buildConnString();
}

void frmStart::MakeFolder(const QString &path)
{
    QDir().mkdir(path);
}

void frmStart::UnpackArchive(const QString &zipFile, const QString &folder)
{
    try {
        m_cUnzip->setZipFile(zipFile);
        m_cUnzip->setUnzipFolder(folder);
        m_cUnzip->Unzip();
    } catch (const VbError &) {
        // A missing or broken archive is not reported; the set-up goes on.
    }
}

void frmStart::FirstRun()
{
    const QString folder = ProgramFolder() + QLatin1Char('/');
    MakeFolder(programPath(QStringLiteral("BackUp")));
    DoEvents();
    UnpackArchive(programPath(QStringLiteral("Extra.zip")), folder);
    DoEvents();

    const QString letterhead = programPath(QStringLiteral("Co.txt"));
    if (!FileExists(letterhead)) {
        QString text = DefaultLetterhead();
        clsFile().WriteTextFile(text, letterhead, false);
    }
    if (FileExists(programPath(QStringLiteral("DB.zip"))))
        UnpackArchive(programPath(QStringLiteral("DB.zip")), folder);
    DoEvents();

    copyFileOverwriting(ProgramFile(QStringLiteral("Orig db.resources")),
                        programPath(QStringLiteral("BackUp/FRESH.resources")));
    DoEvents();

    MakeFolder(programPath(QStringLiteral("Skins")));
    for (const QString &skin : SkinNames()) {
        const QString skinFolder = programPath(QStringLiteral("Skins/") + skin);
        MakeFolder(skinFolder);
        UnpackArchive(programPath(skin + QStringLiteral(".zip")), skinFolder);
        DoEvents();
    }

    MakeFolder(programPath(QStringLiteral("Tips")));
    UnpackArchive(programPath(QStringLiteral("Tips.zip")), programPath(QStringLiteral("Tips")));
    DoEvents();

    WaitForUnpacking();

    MsgBox(QStringLiteral("We welcome you to Quillmark.") + CrLf + CrLf
               + QStringLiteral("The quickiest and easiest way to book appointments.") + CrLf + CrLf
               + QStringLiteral("Demo data is supplied and we encourage you to restore a fresh database by clicking "
                                "Extra > Backup (please BackUp the demo data before you Restore).")
               + CrLf + CrLf
               + QStringLiteral("To import your Employees, Customers & Products click on the File > Import Menu.")
               + CrLf + CrLf + QStringLiteral("Thanks for using Quillmark."),
           vbInformation);

    QElapsedTimer pause;
    pause.start();
    yieldUntil(pause, 1000);
}

void frmStart::WaitForUnpacking()
{
    Screen::setMousePointer(vbHourglass);
    QElapsedTimer timer;
    timer.start();
    const QString tips = programPath(QStringLiteral("Tips"));
    const QString metal = programPath(QStringLiteral("Skins/Metal"));
    while (timer.elapsed() <= 5000) {
        if (holdsAnEntry(tips) && holdsAnEntry(metal))
            break;
        DoEvents();
    }
    yieldUntil(timer, 1000);
    Screen::setMousePointer(vbDefault);
}

void frmStart::AskForAgreement()
{
    if (GetSetting(AppKey, QStringLiteral("Agree"), QStringLiteral("0")) == QStringLiteral("1"))
        return;
    frmEULA::instance().ShowModal(this);
}

void frmStart::RestoreMissingDatabase()
{
    if (!gstrDBPath.isEmpty() && FileExists(gstrDBPath))
        return;

    const QString look = QStringLiteral("Please click on Extra > BackUp / Restore menu to find and restore the "
                                        "missing database you were using.");
    MsgBox(QStringLiteral("The database you were using no longer exists at location specified in the DBPath.txt "
                          "file.")
               + CrLf + CrLf + QStringLiteral("The program will now restore a fresh database.") + CrLf + CrLf + look,
           vbExclamation);

    QString restored;
    for (int n = 0;; ++n) {
        restored = programPath(QStringLiteral("dbRestoredDueToMissingDB%1.resources").arg(n));
        if (!FileExists(restored))
            break;
    }
    if (!copyFileOverwriting(ProgramFile(QStringLiteral("Orig db.resources")), restored)) {
        // Without a copy there is nothing to point DBPath.txt at: it keeps naming the missing
        // database, so the connection can still find it should it come back.
        MsgBox(QStringLiteral("A fresh database could not be restored (the file \"Orig db.resources\" is missing "
                              "or the program folder cannot be written).")
                   + CrLf + CrLf + look,
               vbExclamation);
        return;
    }
    gstrDBPath = restored;

    // The new DBPath.txt replaces the old one only once it is whole: should it not be written, the
    // old one keeps naming the database that was configured (a share that is down comes back).
    const QString pathFile = programPath(QStringLiteral("DBPath.txt"));
    QString text = gstrDBPath;
    clsFile().WriteTextFile(text, pathFile, false);
    buildConnString();

    MsgBox(QStringLiteral("Temporary database restore successful.") + CrLf + CrLf + look, vbInformation);
}

void frmStart::HandOverToLogin()
{
    ShowLogin();
    Hide();
}
