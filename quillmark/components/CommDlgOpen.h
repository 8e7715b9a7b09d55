#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The file picker of the main program: a caller creates its own instance, sets the start folder,
// asks for an existing file with a genre number or a filter text of its own ("Text Files
// (*.txt)|*.txt|All Files (*.*)|*.*") and reads the chosen path; an empty path is a choice not
// made. The dialog's start folder is shared by all instances and stays as its last use left it.
class CommDlgOpen
{
public:
    // The path chosen in this instance's last successful dialog; empty at first.
    QString GetFilePath() const { return m_filePath; }
    // The dialog's initial folder (not checked).
    void SetFolderStartPath(const QString &TheDir);
    // Sets the filter of a genre ("0" to "6") or the caller's own filter text, shows the modal
    // Open dialog and stores and returns the chosen file's full path; a cancel gives (and stores)
    // an empty text. A filter the dialog cannot take gives an empty text and keeps the stored path.
    QString SetFilePath(const QString &IntFile_Genre);
    // The filter text of a genre; a text that is not numeric is returned unchanged; a number that
    // is no genre ("7", "01", " 1") gives an empty text.
    QString SetFileFilterTypes(const QString &IntFile_Genre);

    // A filter text of description|pattern pairs as the name filters of a Qt file dialog: each
    // description keeps its text (less a trailing "(...)"), followed by its masks in brackets
    // ("*.*", every file on Windows, becomes "*").
    // nullopt when a description has no pattern. An empty text gives no filters.
    static std::optional<QStringList> QtNameFilters(const QString &filterText);

    // Test seam: what showing the Open dialog does. It gets the start folder and the name filters
    // and returns the chosen path, or an empty text for a cancel. Empty: the real QFileDialog.
    using OpenDialog = std::function<QString(const QString &startFolder, const QStringList &nameFilters)>;
    static void setOpenDialogForTests(OpenDialog dialog);

private:
    QString m_filePath;
};
