#include "quillmark/components/CommDlgOpen.h"

#include "platform/vb/Conversion.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace {

// The one dialog of the main program: its start folder stays as its last use left it.
QString s_startFolder;
CommDlgOpen::OpenDialog s_openDialog;

QString ShowOpenDialog(const QString &startFolder, const QStringList &nameFilters)
{
    if (s_openDialog)
        return s_openDialog(startFolder, nameFilters);
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!startFolder.isEmpty())
        dialog.setDirectory(startFolder);
    if (!nameFilters.isEmpty())
        dialog.setNameFilters(nameFilters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

void CommDlgOpen::SetFolderStartPath(const QString &TheDir)
{
    s_startFolder = TheDir;
}

QString CommDlgOpen::SetFilePath(const QString &IntFile_Genre)
{
    const std::optional<QStringList> filters = QtNameFilters(SetFileFilterTypes(IntFile_Genre));
    if (!filters)
        return QString(); // the stored path keeps its value
    m_filePath = ShowOpenDialog(s_startFolder, *filters);
    return m_filePath;
}

QString CommDlgOpen::SetFileFilterTypes(const QString &IntFile_Genre)
{
    if (!IsNumeric(IntFile_Genre))
        return IntFile_Genre;
    static const QStringList genres = {
        QStringLiteral("All Files (*.*)|*.*"),
        QStringLiteral("Microsoft Access Files (*.mdb)|*.mdb|") + QStringLiteral("Data Text Files (*.dat)|*.dat|") +
            QStringLiteral("All Files (*.*)|*.*"),
        QStringLiteral("Text Files (*.txt)|*.txt|") + QStringLiteral("Rich Text Files (*.rtf)|*.rtf|") +
            QStringLiteral("All Files (*.*)|*.*"),
        QStringLiteral("Graphic Files|*.bmp;*.gif;*.jpg;*.jpeg;*|") + QStringLiteral("Bitmaps (*.bmp)|*.bmp|") +
            QStringLiteral("GIFs (*.gif)|*.gif|") + QStringLiteral("JPEGs (*.jpg)|*.jpg;*.jpeg"),
        QStringLiteral("Wave files (*.wav)|*.wav|") + QStringLiteral("All Files (*.*)|*.*"),
        QStringLiteral("Windows Video files (*.avi)|*.avi|") + QStringLiteral("MPEG Video files (*.mpg)|*.mpg|") +
            QStringLiteral("All Files (*.*)|*.*"),
        QStringLiteral("MP3 Audio files (*.mp3)|*.mp3|") + QStringLiteral("Wave Audio files (*.wav)|*.wav|") +
            QStringLiteral("Windows Video files (*.avi)|*.avi|") + QStringLiteral("QuickTime Video files (*.mov)|*.mov|") +
            QStringLiteral("MPEG Video files (*.mpg)|*.mpg|") + QStringLiteral("All Files (*.*)|*.*"),
    };
    for (int i = 0; i < genres.size(); ++i) {
        if (IntFile_Genre == QString::number(i))
            return genres.at(i);
    }
    return QString();
}

std::optional<QStringList> CommDlgOpen::QtNameFilters(const QString &filterText)
{
    QStringList parts = filterText.split(QLatin1Char('|'));
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast(); // a closing bar
    if (parts.size() % 2 != 0)
        return std::nullopt;
    static const QRegularExpression trailingMasks(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList filters;
    for (int i = 0; i < parts.size(); i += 2) {
        QString description = parts.at(i);
        description.remove(trailingMasks);
        QStringList masks;
        for (const QString &mask : parts.at(i + 1).split(QLatin1Char(';'))) {
            const QString trimmed = mask.trimmed();
            // "*.*" is every file on Windows, also one without a dot
            if (!trimmed.isEmpty())
                masks.append(trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
        }
        if (masks.isEmpty())
            return std::nullopt;
        filters.append(description.trimmed() + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters;
}

void CommDlgOpen::setOpenDialogForTests(OpenDialog dialog)
{
    s_openDialog = std::move(dialog);
}
