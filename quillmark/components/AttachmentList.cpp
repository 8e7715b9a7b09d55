#include "quillmark/components/AttachmentList.h"

#include "platform/interaction/MsgBox.h"
#include "platform/shell/Shell.h"
#include "platform/vb/Vb.h"
#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/components/frmWebLinks.h"
#include "quillmark/core/ModVariables.h"

#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

// The list's Delete key, with any shift state.
class DeleteKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            DeleteAttachment(*static_cast<QListWidget *>(watched));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QString AttachmentListText(const QListWidget &lstAttach)
{
    QString text;
    for (int i = 0; i < lstAttach.count(); ++i)
        text += QStringLiteral("**_**") + lstAttach.item(i)->text();
    if (!text.isEmpty())
        text.remove(0, 5);
    return text;
}

void WireAttachmentList(QWidget &owner, QListWidget &lstAttach, QPushButton &cmdAttachLink, QPushButton &cmdFindAttach,
                        QPushButton &cmdDeleteAttach)
{
    QListWidget *list = &lstAttach;
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [](QListWidgetItem *item) {
        if (item)
            OpenAttachment(item->text());
    });
    list->installEventFilter(new DeleteKeyFilter(list));
    QObject::connect(&cmdDeleteAttach, &QPushButton::clicked, list, [list] { DeleteAttachment(*list); });
    QObject::connect(&cmdFindAttach, &QPushButton::clicked, list, [list] { AttachFile(*list); });
    QWidget *o = &owner;
    QObject::connect(&cmdAttachLink, &QPushButton::clicked, list, [o, list] { AttachWebLink(o, *list); });
}

void OpenAttachment(const QString &entry)
{
    const qsizetype p = std::max(entry.lastIndexOf(QLatin1Char('\\')), entry.lastIndexOf(QLatin1Char('/')));
    const bool isFile = entry.contains(QLatin1Char('\\')) || entry.startsWith(QLatin1Char('/'));
    if (!isFile) {
        ShellOpen(entry);
        return;
    }
    // The folder's window, not the file's program.
    const QString folder = entry.left(p);
    ShellOpen(folder.isEmpty() ? QStringLiteral("/") : folder);
}

void AttachFile(QListWidget &lstAttach)
{
    CommDlgOpen dialog;
    // The root folder of the program's drive.
    dialog.SetFolderStartPath(QDir::rootPath());
    const QString path = dialog.SetFilePath(QStringLiteral("All Files (*.*)|*.*"));
    if (!path.isEmpty())
        lstAttach.addItem(path);
}

void AttachWebLink(QWidget *owner, QListWidget &lstAttach)
{
    gblnWebLinkBusy = true;
    QString link;
    if (gblnWebLinkDialog)
        link = frmWebLinks::AskForLink(owner);
    else
        link = InputBox(QStringLiteral("Please paste or type in the web link."), QStringLiteral("Specify Web Link"),
                        QStringLiteral("http://"));
    if (!link.isEmpty())
        lstAttach.addItem(link);
    DoEvents();
    gblnWebLinkBusy = false;
}

void DeleteAttachment(QListWidget &lstAttach)
{
    QListWidgetItem *item = lstAttach.currentItem();
    if (!item || !item->isSelected()) {
        MsgBox(QStringLiteral("You must select an Attachment to delete."), vbInformation);
        return;
    }
    delete lstAttach.takeItem(lstAttach.row(item));
}
