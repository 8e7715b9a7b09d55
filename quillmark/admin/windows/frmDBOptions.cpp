#include "quillmark/admin/windows/frmDBOptions.h"

#include "platform/db/Connection.h"
#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/interaction/Screen.h"
#include "platform/shell/Shell.h"
#include "platform/vb/Clock.h"
#include "quillmark/admin/DatabaseBackUp.h"
#include "quillmark/admin/DatabaseCleaning.h"
#include "quillmark/admin/DatabaseCollation.h"
#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/core/ModSys.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/components/WindowSkin.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

frmDBOptions::frmDBOptions()
{
    setObjectName(QStringLiteral("frmDBOptions"));
    setCaption(QStringLiteral("Database Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *cleaning = PlaceControl(new QGroupBox(QStringLiteral("Database Cleaning"), this),
                                  QStringLiteral("fraCleaning"), 120, 120, 6735, 5175);
    struct Box
    {
        QCheckBox *&box;
        const char *name;
        const char *caption;
        bool ticked;
    };
    const Box boxes[] = {{chkRemoveData, "chkRemoveData", "Remove Appointments and Sales", false},
                         {chkRemoveCustomers, "chkRemoveCustomers", "Remove Customers", false},
                         {chkRemoveInActCusts, "chkRemoveInActCusts", "Remove Inactive Customers", true},
                         {chkRemoveResources, "chkRemoveResources", "Remove Resources", false},
                         {chkRemoveInActempl, "chkRemoveInActempl", "Remove Inactive Resources", true},
                         {chkRemoveGS, "chkRemoveGS", "Remove Goods/Services", false},
                         {chkRemoveInActGS, "chkRemoveInActGS", "Remove Inactive Goods/Services", true},
                         {chkRemoveSMSs, "chkRemoveSMSs", "Remove SMSs", false},
                         {chkMedia, "chkMedia", "Remove Media List", false},
                         {chkDailyNotes, "chkDailyNotes", "Remove Daily Notes", true}};
    int i = 0;
    for (const Box &b : boxes) {
        b.box = PlaceControl(new QCheckBox(QString::fromLatin1(b.caption), cleaning), QString::fromLatin1(b.name),
                             120 + (i % 2) * 3300, 1320 + (i / 2) * 330, 3285, 285);
        b.box->setChecked(b.ticked);
        ++i;
    }
    auto *warning = PlaceControl(
        new QLabel(
            QStringLiteral("WARNING: If you wish to delete the DEMO data and start of with a fresh database, goto "
                           "Extra Menu > Backup/Restore and restore the FRESH database. Note: You cannot Delete "
                           "the Sample Resource, the Unspecified Customer or Unspecified Good and Service. You "
                           "can DeActivate these default items."),
            cleaning),
        QStringLiteral("lblWarning"), 120, 240, 6495, 1065);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: red"));
    auto *note = PlaceControl(
        new QLabel(
            QStringLiteral("Use of the Clean features is not recommended, unless you have been running Quillmark "
                           "for a long period and wish to reduce the copious amount of information being "
                           "displayed. Make a backup before attempting to use the Clean features as they may "
                           "produce undesired results."),
            cleaning),
        QStringLiteral("lblNote"), 120, 3060, 6495, 1065);
    note->setWordWrap(true);
    cmdClean = PlaceControl(new QPushButton(QStringLiteral("Clean and Compact Database"), cleaning),
                            QStringLiteral("cmdClean"), 1800, 4200, 3135, 435);
    connect(cmdClean, &QPushButton::clicked, this, [this] { cmdClean_Click(); });

    auto *components = PlaceControl(new QGroupBox(QStringLiteral("Data Report Components"), this),
                                    QStringLiteral("fraComponents"), 120, 5400, 6735, 855);
    cmdDLLRegister = PlaceControl(new QPushButton(QStringLiteral("Maintenace and upgrade"), components),
                                  QStringLiteral("cmdDLLRegister"), 1800, 270, 3135, 435);
    connect(cmdDLLRegister, &QPushButton::clicked, this, [this] { cmdDLLRegister_Click(); });

    // The collation group lies beyond the window's right edge.
    auto *collation = PlaceControl(new QGroupBox(QStringLiteral("Database Collation"), this),
                                   QStringLiteral("fraCollation"), 9720, 120, 6735, 5175);
    lstDbs = PlaceControl(new QListWidget(collation), QStringLiteral("lstDbs"), 120, 240, 6495, 1815);
    lstDbs->installEventFilter(this);
    cmdFind = PlaceControl(new QPushButton(QStringLiteral("Find Databases"), collation), QStringLiteral("cmdFind"), 120,
                           2160, 2000, 375);
    cmdDeleteDB = PlaceControl(new QPushButton(QStringLiteral("Delete Database"), collation),
                               QStringLiteral("cmdDeleteDB"), 2280, 2160, 2000, 375);
    chkMapCust = PlaceControl(
        new QCheckBox(QStringLiteral("Prompt me for similar Customers (to avoid customer duplication)"), collation),
        QStringLiteral("chkMapCust"), 120, 2640, 6495, 285);
    chkMapEmpl = PlaceControl(
        new QCheckBox(QStringLiteral("Prompt me for similar Resources (to avoid resource duplication)"), collation),
        QStringLiteral("chkMapEmpl"), 120, 2970, 6495, 285);
    chkMapGS =
        PlaceControl(new QCheckBox(QStringLiteral("Prompt me for similar GS (to avoid GS duplication)"), collation),
                     QStringLiteral("chkMapGS"), 120, 3300, 6495, 285);
    for (QCheckBox *box : {chkMapCust, chkMapEmpl, chkMapGS})
        box->setChecked(true);
    PlaceControl(new QLabel(QStringLiteral("Collated Database Name"), collation), QStringLiteral("lblCollateDBName"),
                 120, 3720, 2400, 255);
    txtCollateDBName =
        PlaceControl(new QLineEdit(collation), QStringLiteral("txtCollateDBName"), 2580, 3690, 4035, 315);
    cmdDBCollate = PlaceControl(new QPushButton(QStringLiteral("Collate Listed Databases"), collation),
                                QStringLiteral("cmdDBCollate"), 2280, 4200, 2400, 435);
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdDeleteDB, &QPushButton::clicked, this, [this] { cmdDeleteDB_Click(); });
    connect(cmdDBCollate, &QPushButton::clicked, this, [this] { cmdDBCollate_Click(); });
    PlaceControl(new QLabel(QStringLiteral("Specify at least two Databases to Collate"), collation),
                 QStringLiteral("lblCollateHint"), 120, 4740, 6495, 255);

    pb = PlaceControl(new QProgressBar(this), QStringLiteral("pb"), 120, 6360, 5280, 255);
    pb->setTextVisible(false);
    cmdOk = PlaceControl(new QPushButton(QStringLiteral("DONE"), this), QStringLiteral("cmdOk"), 5520, 6330, 1335, 375);
    connect(cmdOk, &QPushButton::clicked, this, [this] { hide(); });

    setWidth(6975);
    setHeight(7230);
}

void frmDBOptions::Form_Load()
{
    SetSkin(*this);
    EnableCollDB();
    pb->setValue(pb->maximum());
}

void frmDBOptions::EnableCollDB()
{
    const bool several = lstDbs->count() > 1;
    for (QWidget *w : std::initializer_list<QWidget *>{chkMapCust, chkMapEmpl, chkMapGS, cmdDBCollate})
        w->setEnabled(several);
}

void frmDBOptions::cmdClean_Click()
{
    if (MsgBox(QStringLiteral("ARE YOU SURE?"), vbQuestion + vbYesNo) == vbNo)
        return;
    QString error;
    const QString name = DatabaseCleaning::BeforeCleanName(Date().date());
    bool copied;
    {
        BusyPointer busy; // the window repaints with it while the copy is made and checked
        copied = DatabaseBackUp::Copy(gstrDBPath, name.chopped(int(qstrlen(".resources"))), &error);
    }
    if (!copied) {
        // Without the way back nothing is deleted.
        MsgBox(QStringLiteral("The back up before cleaning could not be made: ") + error, vbExclamation);
        return;
    }
    MsgBox(QStringLiteral("A back up has been saved should you wish to revert back to or archive previous "
                          "information.\r\n\r\nPlease select Extra > BackUp to BackUp or Restore a database."),
           vbInformation);
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    DatabaseCleaning::Choices c;
    c.removeData = chkRemoveData->isChecked();
    c.removeCustomers = chkRemoveCustomers->isChecked();
    c.removeInactiveCustomers = chkRemoveInActCusts->isChecked();
    c.removeResources = chkRemoveResources->isChecked();
    c.removeInactiveResources = chkRemoveInActempl->isChecked();
    c.removeGS = chkRemoveGS->isChecked();
    c.removeInactiveGS = chkRemoveInActGS->isChecked();
    c.removeSMSs = chkRemoveSMSs->isChecked();
    c.removeMedia = chkMedia->isChecked();
    c.removeDailyNotes = chkDailyNotes->isChecked();
    if (c.removeResources && !c.removeData)
        MsgBox(QStringLiteral("By removing all employees you will assign all appointments & sales to the Unspecified "
                              "Resource."),
               vbInformation);
    pb->setMaximum(20);
    pb->setValue(1);
    const auto result = DatabaseCleaning::Clean(*cn, c, [this](int step) { pb->setValue(step); });
    if (!result.ok) {
        MsgBox(QStringLiteral("The database could not be cleaned, nothing was removed: ") + result.error,
               vbExclamation);
        return;
    }
    if (!gblnNoHelpfulPrompts)
        for (int i = 0; i < result.reassignedKinds; ++i)
            MsgBox(QStringLiteral("Done."), vbInformation);
    pb->setValue(18);
    QApplication::processEvents();
    pb->setValue(19);
    cn->Close();
    pb->setValue(pb->maximum());
    {
        BusyPointer busy; // the window repaints with it while the compacted copy is made and checked
        clsADOfuncts().CompactDB(gstrDBPath);
    }
    MsgBox(QStringLiteral("Successful Cleaning, Repairing and Compacting."), vbInformation);
    if (c.removeResources || c.removeData) {
        MsgBox(QStringLiteral("You will need to re-start the program for the changes to take affect."), vbInformation);
        EndProgram();
        return;
    }
}

void frmDBOptions::cmdFind_Click()
{
    CommDlgOpen dialog;
    dialog.SetFolderStartPath(DatabaseBackUp::Folder());
    const QString path = dialog.SetFilePath(QStringLiteral("Resource Files (*.resources)|*.resources"));
    if (!path.isEmpty())
        lstDbs->addItem(path);
    EnableCollDB();
}

void frmDBOptions::cmdDeleteDB_Click()
{
    if (lstDbs->currentRow() < 0) {
        MsgBox(QStringLiteral("You must select a database to delete from the list."), vbInformation);
        return;
    }
    delete lstDbs->takeItem(lstDbs->currentRow());
    EnableCollDB();
}

void frmDBOptions::lstDbs_KeyDown(int KeyCode)
{
    if (KeyCode == 46) {
        if (lstDbs->currentRow() < 0) {
            MsgBox(QStringLiteral("You must select an database to delete from the list."), vbInformation);
            return;
        }
        delete lstDbs->takeItem(lstDbs->currentRow());
    }
    EnableCollDB();
}

void frmDBOptions::cmdDBCollate_Click()
{
    const QString name = DatabaseBackUp::TypedName(txtCollateDBName->text());
    // A name that ends in ".resources" is refused like a name in use (DatabaseBackUp::IsFreeName).
    if (name.isEmpty() || !DatabaseBackUp::IsFreeName(name) || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\'))) {
        MsgBox(QStringLiteral("You need specify a unique name for the collated Database."), vbInformation);
        return;
    }
    const QString path = DatabaseBackUp::EntryFile(name);
    QStringList sources;
    for (int i = 0; i < lstDbs->count(); ++i)
        sources << lstDbs->item(i)->text();
    pb->setMaximum(int(sources.size()));
    QString error;
    if (!DatabaseCollation::Collate(
            JoinPath(ProgramFolder(), QStringLiteral("Orig db.resources")), sources, path,
            [this](int step) { pb->setValue(step); }, &error)) {
        MsgBox(QStringLiteral("The databases could not be collated: ") + error, vbExclamation);
        return;
    }
    if (chkMapCust->isChecked() || chkMapEmpl->isChecked() || chkMapGS->isChecked()) {
        MsgBox(QStringLiteral("Collation complete, now please confirm ALL duplicates."), vbInformation);
        ReviewCollatedDuplicates(path);
    }
    MsgBox(QStringLiteral("Success. You will now see the collated Database in the BackUp folder (You may implement it "
                          "by clicking Extra > BackUp/Restore)."),
           vbInformation);
}

void frmDBOptions::ReviewCollatedDuplicates(const QString &path)
{
    Connection cn;
    if (!cn.OpenFile(path))
        return;
    pb->setMaximum(3);
    if (chkMapCust->isChecked()) {
        cn.OpenReader(QStringLiteral("SELECT * FROM tblCustomers WHERE ID > 1"));
        pb->setValue(1);
    }
    cn.Close();
}

bool frmDBOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstDbs && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        lstDbs_KeyDown(key->key() == Qt::Key_Delete ? 46 : key->key());
        return key->key() == Qt::Key_Delete;
    }
    return PredeclaredForm<frmDBOptions>::eventFilter(watched, event);
}

void frmDBOptions::cmdDLLRegister_Click()
{
    const QString system = SystemDirectory();
    for (const char *component : {"MSDBRPTR.DLL", "MSDBRPT.DLL", "MSDATREP.OCX", "MSBIND.DLL"})
        RegisterComponent(QStringLiteral("regsvr32 ") + JoinPath(system, QLatin1String(component))
                          + QStringLiteral(" /s"));
    if (!gblnNoHelpfulPrompts)
        MsgBox(QStringLiteral("Done."), vbInformation);
}
