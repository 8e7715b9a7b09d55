#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Window styles of a started program (VB's Shell).
constexpr int vbHide = 0;
constexpr int vbNormalFocus = 1;
constexpr int vbMinimizedFocus = 2;
constexpr int vbMaximizedFocus = 3;
constexpr int vbNormalNoFocus = 4;
constexpr int vbMinimizedNoFocus = 6;

// Starting other programs and opening documents. A program is started from its path and an
// argument list, never through a shell command line, so no text in it can change what runs.

// Starts `program` with `arguments` without waiting for it. The window style is a wish the desktop
// may ignore. Returns whether the program was started.
bool StartProgram(const QString &program, const QStringList &arguments = {}, int windowStyle = vbNormalFocus);

// Opens a document, folder or web address with the desktop's application for it (ShellExecute's
// "open"). Returns whether the desktop took it.
bool ShellOpen(const QString &documentOrUrl);

// Component registration (what regsvr32 does on Windows): nothing here needs registering, so the
// request is only recorded, in the order given, for the rest of the run.
void RegisterComponent(const QString &commandLine);
QStringList RecordedComponentRegistrations();
void ClearRecordedComponentRegistrations();

// What a start or an open asked for; tests replace the launcher to see it instead.
struct ShellLaunch
{
    enum Kind { Program, Document };
    Kind kind = Program;
    QString target;
    QStringList arguments;
    int windowStyle = vbNormalFocus;
};
using ShellLauncher = std::function<bool(const ShellLaunch &)>;
// Replaces the real launcher (an empty function puts it back); returns the one in force.
ShellLauncher SetShellLauncher(ShellLauncher launcher);
