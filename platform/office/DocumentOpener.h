#pragma once

#include <QString>

// Opening what the exports write: a document with the desktop's program for its kind (what
// Word, Excel and the browser are here), a text file in a text editor. Both go through
// platform/shell, so tests see what would be opened instead of a program starting.
class DocumentOpener
{
public:
    // Opens the file with the desktop's application for it; false when none took it.
    static bool OpenDocument(const QString &path);
    // Starts editor (a program name or path, "xdg-open" when empty) with the file as its one
    // argument; false when it could not be started.
    static bool OpenInTextEditor(const QString &path, const QString &editor);
};
