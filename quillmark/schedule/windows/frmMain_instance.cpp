// Create Instance: a second copy of the program beside this one, with its own database.

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/files/FileNames.h"
#include "platform/files/FileWrite.h"
#include "platform/files/ProgramFolder.h"
#include "platform/interaction/MsgBox.h"
#include "platform/shell/Shell.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsFile.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Copies a file over whatever is there; false when it cannot.
bool CopyOver(const QString &from, const QString &to)
{
    if (!QFileInfo(from).isFile())
        return false;
    QDir().mkpath(QFileInfo(to).absolutePath());
    return CopyFile(from, to, true);
}

// A path of Instance.txt names a file inside the program folder: relative, no step up.
bool InsideProgramFolder(const QString &name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('\\')))
        return false;
    const QStringList steps = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !steps.contains(QStringLiteral(".."));
}

} // namespace

QString frmMain::InstanceFolderName(const QString &answer)
{
    QString name;
    for (const QChar c : ClsBusLogic().BadFolderCharacters(answer))
        if (c.category() != QChar::Other_Control)
            name += c;
    return name;
}

void frmMain::mnuIntance_Click()
{
    const QString N =
        InstanceFolderName(InputBox(QStringLiteral("Please specifiy a  name for the new program instance."), QString(),
                                    QStringLiteral("Quillmark for ...")));
    if (N.isEmpty())
        return;
    // The name becomes one folder beside the program folder, never a way out of it.
    if (N.contains(QStringLiteral(".."))) {
        MsgBox(QStringLiteral("The name ") + N + QStringLiteral(" cannot be used for a program folder."),
               vbExclamation);
        return;
    }
    const QString program = ProgramFolder();
    const QString P = program.left(program.lastIndexOf(QLatin1Char('/')) + 1);
    const QString folder = P + N;
    if (MsgBox(QStringLiteral("You have choosen the name: ") + N + QStringLiteral("\r\n\r\n")
                   + QStringLiteral("A new program will be now created in ") + folder,
               vbQuestion + vbOKCancel)
        == vbCancel)
        return;
    if (QFileInfo::exists(folder)) {
        MsgBox(QStringLiteral("The folder ") + folder
                   + QStringLiteral(" already exists. Please choose another name for the new program instance."),
               vbExclamation);
        return;
    }
    if (!QDir().mkpath(folder)) {
        MsgBox(QStringLiteral("The folder ") + folder + QStringLiteral(" could not be created."), vbExclamation);
        return;
    }
    QStringList missing;
    auto copy = [&](const QString &from, const QString &name) {
        if (!CopyOver(from, folder + QLatin1Char('/') + name))
            missing << name;
    };
    // The executable under the instance's name, so that its layout record is its own.
    copy(AppExePath(), N);
    const QString templateDb = JoinPath(program, QStringLiteral("Orig db.resources"));
    copy(templateDb, QStringLiteral("db.resources"));
    copy(templateDb, QStringLiteral("Orig db.resources"));
    QString dbPath = folder + QStringLiteral("/db.resources");
    clsFile().WriteTextFile(dbPath, folder + QStringLiteral("/DBPath.txt"), false);
    if (dbPath == QLatin1String("-1"))
        missing << QStringLiteral("DBPath.txt");
    const QString list = JoinPath(program, QStringLiteral("Instance.txt"));
    QString listed;
    if (FileExists(list))
        tryStep([&] { listed = clsFile().ReadTextFileContents(list); });
    else
        missing << QStringLiteral("Instance.txt");
    for (const QString &line : listed.split(QStringLiteral("\r\n"))) {
        if (line.isEmpty())
            continue;
        const QString name = line.section(QLatin1Char(','), 0, 0);
        if (!InsideProgramFolder(name)) {
            missing << name;
            continue;
        }
        copy(JoinPath(program, name), name);
    }
    if (!missing.isEmpty()) {
        MsgBox(QStringLiteral("The new program instance in ") + folder
                   + QStringLiteral(" is incomplete: these files could not be copied:\r\n\r\n")
                   + missing.join(QStringLiteral("\r\n")),
               vbExclamation);
        return;
    }
    MsgBox(QStringLiteral("Sucessful Duplication.\r\n\r\n")
               + QStringLiteral("The new program instance is fresh and runs independently of this one, with a "
                                "database of its own.\r\n\r\n")
               + QStringLiteral("Its ready-to-use right now, you may wish to create a shortcut to your desktop by ")
               + QStringLiteral("right clicking on: ").toUpper() + N
               + QStringLiteral(", selecting SEND TO, then clicking Create Shortcut or Show On Desktop"),
           vbExclamation);
    // The folder is shown in the file browser; no keystroke is sent to it.
    ShellOpen(folder);
}
