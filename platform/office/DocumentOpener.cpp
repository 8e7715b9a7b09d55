#include "platform/office/DocumentOpener.h"

#include "platform/shell/Shell.h"

#include <QFileInfo>

bool DocumentOpener::OpenDocument(const QString &path)
{
    return ShellOpen(QFileInfo(path).absoluteFilePath());
}

bool DocumentOpener::OpenInTextEditor(const QString &path, const QString &editor)
{
    const QString program = editor.trimmed().isEmpty() ? QStringLiteral("xdg-open") : editor.trimmed();
    return StartProgram(program, {QFileInfo(path).absoluteFilePath()}, vbNormalFocus);
}
