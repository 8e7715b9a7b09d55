#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

QStringList &registrations()
{
    static QStringList list;
    return list;
}

ShellLauncher &launcher()
{
    static ShellLauncher current;
    return current;
}

bool launch(const ShellLaunch &request)
{
    if (launcher())
        return launcher()(request);
    if (request.kind == ShellLaunch::Program) {
        if (request.target.isEmpty())
            return false;
        return QProcess::startDetached(request.target, request.arguments);
    }
    if (request.target.isEmpty())
        return false;
    QUrl url(request.target, QUrl::StrictMode);
    // A plain path, or a Windows-style "C:\..." one, is a local file; a scheme makes it an address.
    if (!url.isValid() || url.scheme().size() <= 1 || QFileInfo::exists(request.target))
        url = QUrl::fromLocalFile(QFileInfo(request.target).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

} // namespace

bool StartProgram(const QString &program, const QStringList &arguments, int windowStyle)
{
    ShellLaunch request;
    request.kind = ShellLaunch::Program;
    request.target = program;
    request.arguments = arguments;
    request.windowStyle = windowStyle;
    return launch(request);
}

bool ShellOpen(const QString &documentOrUrl)
{
    ShellLaunch request;
    request.kind = ShellLaunch::Document;
    request.target = documentOrUrl;
    return launch(request);
}

void RegisterComponent(const QString &commandLine)
{
    registrations().append(commandLine);
}

QStringList RecordedComponentRegistrations()
{
    return registrations();
}

void ClearRecordedComponentRegistrations()
{
    registrations().clear();
}

ShellLauncher SetShellLauncher(ShellLauncher replacement)
{
    ShellLauncher previous = std::move(launcher());
    launcher() = std::move(replacement);
    return previous;
}
