// The attachments of an entry: files and web links listed until the save stores them.
#include "quillmark/appointments/windows/frmNote.h"

#include "platform/interaction/MsgBox.h"
#include "platform/shell/Shell.h"
#include "quillmark/components/CommDlgOpen.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

namespace {

// What the web-link box offers to start from.
const QString kWebLinkStart = QStringLiteral("https://");

} // namespace

void frmNote::cmdFindAttach_Click()
{
    CommDlgOpen dialog;
    dialog.SetFolderStartPath(QDir::rootPath());
    const QString path = dialog.SetFilePath(QStringLiteral("All Files (*.*)|*.*"));
    if (!path.isEmpty())
        lstAttach->addItem(path);
}

void frmNote::cmdAttachLink_Click()
{
    const QString link = InputBox(QStringLiteral("Please paste or type in the web link."),
                                  QStringLiteral("Specify Web Link"), kWebLinkStart);
    if (!link.isEmpty())
        lstAttach->addItem(link);
}

void frmNote::lstAttach_DblClick()
{
    const QListWidgetItem *item = lstAttach->currentItem();
    if (!item || !item->isSelected())
        return;
    // The desktop opens a file, a folder or a link with its own program; a missing one opens
    // nothing, without a message.
    ShellOpen(item->text());
}

void frmNote::cmdDeleteAttach_Click()
{
    const QListWidgetItem *item = lstAttach->currentItem();
    if (!item || !item->isSelected()) {
        MsgBox(QStringLiteral("You must select an Attachment to delete."), vbInformation);
        return;
    }
    delete lstAttach->takeItem(lstAttach->currentRow());
}
