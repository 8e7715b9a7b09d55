#include "quillmark/core/windows/frmDBPath.h"

#include "platform/forms/OptionButton.h"

#include "platform/db/Connection.h"
#include "platform/files/FileError.h"
#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/DatabasePathFile.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/SettingsRows.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/core/clsFile.h"
#include "quillmark/components/CommDlgOpen.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kSaved = QStringLiteral("Refresh rate settings saved. You will need to restart program for changes to take effect.");
const QString kNotNumeric = QStringLiteral(
    "The seconds entered for the Refresh Rate is NOT numeric. A default value of 60 seconds will be saved.");
const QString kIncorrectTime = QStringLiteral("Incorrect Time in seconds.");
const QString kNoData = QStringLiteral("Sorry the database path is correct but the data can't be accessed.");

QString TimerFile()
{
    return ProgramFile(QStringLiteral("timer.txt"));
}

QString DBPathFile()
{
    return ProgramFile(QStringLiteral("DBPath.txt"));
}

} // namespace

frmDBPath::frmDBPath()
{
    setObjectName(QStringLiteral("frmDBPath"));
    setCaption(QStringLiteral("Set File Path for Shared Database"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    fraNetworking = PlaceControl(new QGroupBox(QStringLiteral("Networking"), this), QStringLiteral("fraNetworking"), 120, 120, 7440, 3000);
    lblHints = PlaceControl(new QLabel(fraNetworking), QStringLiteral("lblHints"), 120, 270, 7200, 1320);
    lblHints->setWordWrap(true);
    lblHints->setText(
        QStringLiteral("1. If this program is running in a Terminal Server setup, you dont need to change the Shared Path.") + kCrLf +
        QStringLiteral("2. If you are working in a LAN setup choose one PC to host the Database, preferably the main user and "
                       "\"Map Network Drives.\"") + kCrLf +
        QStringLiteral("3. If you are working in a Peer2Peer setup choose one PC as the host, preferably the main user."));
    lblDB = PlaceControl(new QLabel(QStringLiteral("Shared Database File Path"), fraNetworking), QStringLiteral("lblDB"), 120, 1650, 7200, 270);
    txtDB = PlaceControl(new QLineEdit(fraNetworking), QStringLiteral("txtDB"), 120, 1920, 7200, 315);
    lblDB->setBuddy(txtDB);
    cmdFind = PlaceControl(new QPushButton(QStringLiteral("Locate Shared Database File"), fraNetworking), QStringLiteral("cmdFind"),
                    120, 2310, 3600, 390);
    QFont bold = cmdFind->font();
    bold.setBold(true);
    cmdFind->setFont(bold);
    lblDateHint = PlaceControl(new QLabel(QStringLiteral("PCs sharing the same Database must have the same Date Settings."), fraNetworking),
                        QStringLiteral("lblDateHint"), 3840, 2280, 3480, 675);
    lblDateHint->setFont(bold);
    lblDateHint->setAlignment(Qt::AlignCenter);
    lblDateHint->setWordWrap(true);

    fraRefresh = PlaceControl(new QGroupBox(QStringLiteral("Refresh Rate"), this), QStringLiteral("fraRefresh"), 120, 3240, 7440, 2160);
    // The captions run onto a second line, as the designed option buttons' do.
    auto *defaultOption = PlaceControl(new OptionButton(fraRefresh), ControlArrayName(QStringLiteral("OptTiming"), 0), 120, 270, 7200, 660);
    defaultOption->setWordWrap(true);
    defaultOption->setText(QStringLiteral("DEFAULT: Updates occur each minute via Timer Control. This consumes many computing "
                                          "resources but doesn't have a constant impact on the CPU."));
    auto *multitask = PlaceControl(new OptionButton(QStringLiteral("MULTITASK: Updates occur each"), fraRefresh),
                            ControlArrayName(QStringLiteral("OptTiming"), 1), 120, 990, 3240, 300);
    OptTiming << defaultOption << multitask;
    txtSecs = PlaceControl(new QLineEdit(QStringLiteral("60"), fraRefresh), QStringLiteral("txtSecs"), 3420, 975, 600, 315);
    lblSecondsAfter = PlaceControl(new QLabel(fraRefresh), QStringLiteral("lblSecondsAfter"), 4080, 990, 3240, 1080);
    lblSecondsAfter->setWordWrap(true);
    lblSecondsAfter->setText(QStringLiteral("seconds via an event loop. This constantly consumes the CPU in times when it is not "
                                            "needed, yet it gives priority to other running programs."));
    defaultOption->setChecked(true);

    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 4920, 5520, 1260, 390);
    cmdCancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 6300, 5520, 1260, 390);
    setCancelButton(cmdCancel);

    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    for (int i = 0; i < OptTiming.size(); ++i) {
        // The option action runs only for a click while the window is visible, not for the
        // selection made when the window loads.
        connect(OptTiming[i], &QRadioButton::clicked, this, [this, i] {
            if (isVisible())
                OptTiming_Click(i);
        });
    }
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    setWidth(7680);
    setHeight(6030);
}

void frmDBPath::Form_Load()
{
    clsFile file;
    if (FileExists(TimerFile())) {
        try {
            txtSecs->setText(file.ReadTextFileContents(TimerFile()).remove(kCrLf));
            OptTiming[1]->setChecked(true);
        } catch (const VbError &) {
            // an unreadable timer.txt leaves the designed choice
        }
    }
    SetSkin(*this);
    try {
        txtDB->setText(DatabasePathFile::PathIn(file.ReadTextFileContents(DBPathFile())));
    } catch (const VbError &) {
        txtDB->clear(); // DBPath.txt gone since start-up: the box starts empty
    }
}

void frmDBPath::cmdFind_Click()
{
    CommDlgOpen dialog;
    dialog.SetFolderStartPath(ProgramFolder());
    const QString path = dialog.SetFilePath(QStringLiteral("Resource Files (*.resources)|*.resources"));
    if (!path.isEmpty())
        txtDB->setText(path);
}

void frmDBPath::OptTiming_Click(int Index)
{
    if (Index == 0) {
        QFile::remove(TimerFile());
        MsgBox(kSaved, vbInformation);
        return;
    }
    QString description;
    if (SaveSeconds(&description) == SecondsResult::Saved) {
        MsgBox(kSaved, vbInformation);
        return;
    }
    MsgBox(kIncorrectTime, vbInformation);
    SelectDefault();
}

void frmDBPath::SelectDefault()
{
    OptTiming[0]->setChecked(true);
    OptTiming_Click(0);
}

frmDBPath::SecondsResult frmDBPath::SaveSeconds(QString *errorDescription)
{
    if (!IsNumeric(txtSecs->text())) {
        MsgBox(kNotNumeric, vbInformation);
        txtSecs->setText(QStringLiteral("60"));
    }
    qint32 seconds = 0;
    try {
        seconds = CLng(txtSecs->text());
    } catch (const VbError &error) {
        *errorDescription = error.description();
        return SecondsResult::OutOfRange;
    }
    // The main window waits that many seconds between refreshes: less than one second would
    // make it refresh without pause.
    if (seconds < 1)
        return SecondsResult::Unusable;
    QString text = QString::number(seconds);
    clsFile().WriteTextFile(text, TimerFile(), false);
    return SecondsResult::Saved;
}

bool frmDBPath::TestDatabase(const QString &path)
{
    Connection cn;
    if (!cn.Open(Connection::ConnectionStringFor(path))) {
        MsgBox(QStringLiteral("Sorry could connect to database, most likely a incorrect path issue.") + kCrLf + kCrLf +
                   cn.LastError(),
               vbInformation);
        return false;
    }
    if (!SettingsRows::All(cn)) {
        MsgBox(kNoData + kCrLf + kCrLf + cn.LastError(), vbInformation);
        return false;
    }
    cn.Close();
    return true;
}

void frmDBPath::cmdOK_Click()
{
    const QString path = txtDB->text();
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("Please type or locate the path of the shared database file."), vbInformation);
        txtDB->setFocus();
        return;
    }
    if (!TestDatabase(path))
        return;

    if (OptTiming[1]->isChecked()) {
        QString description;
        switch (SaveSeconds(&description)) {
        case SecondsResult::Saved:
            break;
        case SecondsResult::OutOfRange:
            MsgBox(kNoData + kCrLf + kCrLf + description, vbInformation);
            return;
        case SecondsResult::Unusable:
            MsgBox(kIncorrectTime, vbInformation);
            txtSecs->setFocus();
            return;
        }
    }

    // Overwriting the file is the delete and write in one; a failed write keeps the old path and
    // says so rather than reporting a success the next start would not see.
    QString text = path;
    FileError failure;
    clsFile().WriteTextFile(text, DBPathFile(), false, &failure);
    if (text == QStringLiteral("-1")) {
        MsgBox(failure.message(QStringLiteral("The database path in DBPath.txt")), vbExclamation);
        return;
    }
    gstrConnString = Connection::ConnectionStringFor(path);
    gstrDBPath = path;
    MsgBox(QStringLiteral("Success") + kCrLf + kCrLf +
               QStringLiteral("You will need to restart the program for changes to take affect."),
           vbExclamation);
    EndProgram();
}

void frmDBPath::cmdCancel_Click()
{
    Unload();
}

