#include "quillmark/admin/windows/frmBackUp.h"

#include "platform/files/FileError.h"
#include "platform/files/ProgramFolder.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/interaction/Screen.h"
#include "platform/shell/Shell.h"
#include "platform/vb/Clock.h"
#include "quillmark/admin/DatabaseBackUp.h"
#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/core/DatabaseFileCheck.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/components/WindowSkin.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kRestored =
    QStringLiteral("Restore Successful. You will need to restart this program for the changes to take affect.");

} // namespace

frmBackUp::frmBackUp()
{
    setObjectName(QStringLiteral("frmBackUp"));
    setCaption(QStringLiteral("BackUp"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    lblNote = PlaceControl(new QLabel(this), QStringLiteral("lblNote"), 120, 120, 7440, 660);
    lblNote->setWordWrap(true);
    QFont bold = lblNote->font();
    bold.setBold(true);
    lblNote->setFont(bold);

    fraName = PlaceControl(new QGroupBox(QStringLiteral("Back Up Name"), this), QStringLiteral("fraName"), 120, 900,
                           7440, 840);
    txtName = PlaceControl(new QLineEdit(fraName), QStringLiteral("txtName"), 120, 330, 5400, 315);
    cmdBackUp = PlaceControl(new QPushButton(QStringLiteral("Back Up"), fraName), QStringLiteral("cmdBackUp"), 5640,
                             300, 1680, 375);

    fraRestore = PlaceControl(new QGroupBox(QStringLiteral("Restore"), this), QStringLiteral("fraRestore"), 120, 1860,
                              7440, 3480);
    lst = PlaceControl(new QListWidget(fraRestore), QStringLiteral("lst"), 120, 300, 3960, 3000);
    cmdRestore = PlaceControl(new QPushButton(QStringLiteral("Restore From List"), fraRestore),
                              QStringLiteral("cmdRestore"), 4200, 300, 3120, 495);
    cmdRestoreFromFile = PlaceControl(new QPushButton(QStringLiteral("Restore Database From Location"), fraRestore),
                                      QStringLiteral("cmdRestoreFromFile"), 4200, 900, 3120, 495);
    cmdDelete = PlaceControl(new QPushButton(QStringLiteral("Delete Back Up"), fraRestore), QStringLiteral("cmdDelete"),
                             4200, 2805, 3120, 495);
    cmdDone =
        PlaceControl(new QPushButton(QStringLiteral("Done"), this), QStringLiteral("cmdDone"), 6120, 5460, 1440, 375);
    setDefaultButton(cmdDone);

    connect(cmdBackUp, &QPushButton::clicked, this, [this] { cmdBackUp_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdRestore, &QPushButton::clicked, this, [this] { cmdRestore_Click(); });
    connect(cmdRestoreFromFile, &QPushButton::clicked, this, [this] { cmdRestoreFromFile_Click(); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });

    setWidth(7680);
    setHeight(5955);
}

void frmBackUp::Form_Load()
{
    SetSkin(*this);
    ShowFolder();
}

void frmBackUp::ShowFolder()
{
    lblNote->setText(QStringLiteral("BURN BACKUP FILES TO CD REGULARLY. ALL BACK UP FILES ARE LOCATED AT: ")
                     + DatabaseBackUp::Folder());
    txtName->setText(DatabaseBackUp::DefaultName(Date().date()));
    lst->clear();
    lst->addItems(DatabaseBackUp::Entries());
}

void frmBackUp::cmdBackUp_Click()
{
    BackUp(false);
}

void frmBackUp::BackUp(bool onTheWayOfARestore)
{
    const QString name = DatabaseBackUp::TypedName(txtName->text());
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("You have not typed a name for this BackUp database."), vbInformation);
        return;
    }
    // "Jan.resources" stands for the file of "Jan"; made, it would be listed as an entry that
    // opens that file, so Copy refuses a name that ends in ".resources" (as the collation does).
    if (DatabaseBackUp::Exists(name)) {
        MsgBox(QStringLiteral("You already have a BackUp named: ") + DatabaseBackUp::FileNameOf(name)
                   + QStringLiteral(", please change the name."),
               vbInformation);
        return;
    }
    QString error;
    FileError failure;
    bool copied;
    {
        BusyPointer busy; // the window repaints with it while the copy is made and checked
        copied = DatabaseBackUp::Copy(gstrDBPath, name, &error, &failure);
    }
    if (!copied) {
        const QString subject = QStringLiteral("The back up of ") + name;
        MsgBox(failure.number ? failure.message(subject) : subject + QStringLiteral(" could not be made: ") + error,
               vbExclamation);
        return;
    }
    MsgBox(QStringLiteral("Successful back up of ") + name + QStringLiteral(" database."), vbInformation);
    if (!onTheWayOfARestore)
        ShowFolder();
}

QListWidgetItem *frmBackUp::ChosenEntry(const QString &refusal)
{
    QListWidgetItem *item = lst->currentItem();
    if (item && item->isSelected())
        return item;
    MsgBox(refusal, vbInformation);
    return nullptr;
}

void frmBackUp::cmdDelete_Click()
{
    QListWidgetItem *item = ChosenEntry(QStringLiteral("You must select the database backup to delete."));
    if (!item)
        return;
    const QString entry = item->text();
    if (MsgBox(QStringLiteral("Are you sure you wish to Delete the Back Up Database:") + entry, vbInformation + vbYesNo)
        == vbNo)
        return;
    if (!DatabaseBackUp::Remove(entry)) {
        MsgBox(QStringLiteral("Please manually delet the database in the Back Up folder, Delete UnSuccessful."),
               vbExclamation);
        return;
    }
    delete item;
    if (!gblnNoHelpfulPrompts)
        MsgBox(QStringLiteral("Back Up Database Deleted Successfully."), vbInformation);
}

void frmBackUp::cmdRestore_Click()
{
    QListWidgetItem *item = ChosenEntry(QStringLiteral("Select a Database file to restore."));
    if (!item)
        return;
    const QString entry = item->text();
    if (lst->count() < 2) {
        MsgBox(QStringLiteral("You have not backed up the demo data. A Back Up of the demo data will be created for "
                              "you, encase you wish to revert back for demonstration purposes."),
               vbInformation);
        txtName->setText(QStringLiteral("DEMO DATA"));
        BackUp(true);
        txtName->clear();
    }
    const QString file = DatabaseBackUp::EntryFile(entry);
    if (!clsADOfuncts().CheckDBVersonIs218(file)) {
        MsgBox(DatabaseUpdateMessage(), vbInformation);
        return;
    }
    if (MsgBox(QStringLiteral("This will restore the database: ") + entry
                   + QStringLiteral(", and overwrite existing information.") + kCrLf + kCrLf
                   + QStringLiteral("Are you sure ?"),
               vbQuestion + vbYesNo)
        == vbNo)
        return;
    RestoreFrom(file);
}

void frmBackUp::cmdRestoreFromFile_Click()
{
    CommDlgOpen dialog;
    dialog.SetFolderStartPath(ProgramFolder());
    const QString path = dialog.SetFilePath(QStringLiteral("Resource Files (*.resources)|*.resources"));
    if (path.isEmpty())
        return;
    if (MsgBox(QStringLiteral("Are you sure you wish to restore this database: ") + kCrLf + path + kCrLf + kCrLf
                   + QStringLiteral("  We recommend backing up your existing database first."),
               vbQuestion + vbYesNo)
        == vbNo)
        return;
    if (MsgBox(QStringLiteral("This will restore all data to: ") + path + QStringLiteral(", are you sure ?"),
               vbQuestion + vbYesNo)
        == vbNo)
        return;
    if (!clsADOfuncts().CheckDBVersonIs218(path)) {
        MsgBox(DatabaseUpdateMessage(), vbInformation);
        return;
    }
    RestoreFrom(path);
}

void frmBackUp::RestoreFrom(const QString &path)
{
    QString error;
    FileError failure;
    bool restored;
    {
        BusyPointer busy; // the window repaints with it while the copy is made and checked
        restored = DatabaseBackUp::Restore(path, &error, &failure);
    }
    if (!restored) {
        MsgBox(failure.number
                   ? failure.message(QStringLiteral("The database ") + DatabaseBackUp::RestoredDatabasePath())
                   : QStringLiteral("The database could not be restored: ") + error,
               vbExclamation);
        return;
    }
    MsgBox(kRestored, vbInformation);
    EndProgram();
}

void frmBackUp::cmdDone_Click()
{
    if (lst->count() > 10
        && MsgBox(QStringLiteral("You have over 10 backups.") + kCrLf + kCrLf
                      + QStringLiteral("Would you like to delete old BackUps ?"),
                  vbQuestion + vbYesNo)
               == vbYes)
        ShellOpen(DatabaseBackUp::Folder());
    Unload();
}
