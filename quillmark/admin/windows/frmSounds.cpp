#include "quillmark/admin/windows/frmSounds.h"

#include "platform/db/Connection.h"
#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Sounds.h"
#include "quillmark/components/WindowSkin.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

frmSounds::frmSounds()
{
    setObjectName(QStringLiteral("frmSounds"));
    setCaption(QStringLiteral("Video & Sound Media"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    Frame1 = PlaceControl(new QGroupBox(QStringLiteral("Media Files"), this), QStringLiteral("Frame1"), 120, 120, 4335,
                          1335);
    cmbSounds = PlaceControl(new QComboBox(Frame1), QStringLiteral("cmbSounds"), 120, 330, 4095, 315);
    const char *captions[2] = {"Add", "Delete"};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = PlaceControl(new QPushButton(QString::fromLatin1(captions[i]), Frame1),
                              ControlArrayName(QStringLiteral("cmd"), i), 120 + i * 1335, 825, 1215, 375);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 3240, 1575, 1215, 375);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    setWidth(4575);
    setHeight(2070);
}

void frmSounds::Form_Load()
{
    SetSkin(*this);
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto rows = Sounds::Listed(*cn);
    cn->Close();
    if (!rows)
        return;
    cmbSounds->clear();
    SoundIDs.clear();
    for (const Sounds::Row &row : *rows) {
        if (row.Sound.isNull())
            continue;
        // The file's name only, never its folder: "\" and "/" both end a folder.
        const QString name = FileNamePart(row.Sound.toString());
        if (name.isEmpty())
            continue;
        cmbSounds->addItem(name);
        SoundIDs << row.ID;
    }
    if (cmbSounds->count() > 0)
        cmbSounds->setCurrentIndex(0);
}

void frmSounds::cmd_Click(int Index)
{
    if (Index == 0)
        AddMedia();
    else
        DeleteMedia();
}

void frmSounds::AddMedia()
{
    CommDlgOpen dialog;
    dialog.SetFolderStartPath(ProgramFolder());
    const QString path = dialog.SetFilePath(QStringLiteral("6"));
    if (path.isEmpty())
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const bool added = Sounds::Add(*cn, path).has_value();
    cn->Close();
    if (!added)
        return;
    Form_Load();
    SelectLast();
}

void frmSounds::DeleteMedia()
{
    const int index = cmbSounds->currentIndex();
    if (index < 0 || index >= SoundIDs.size())
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const bool removed = Sounds::Remove(*cn, SoundIDs.at(index));
    cn->Close();
    if (!removed)
        return;
    Form_Load();
    SelectLast();
}

void frmSounds::SelectLast()
{
    cmbSounds->setCurrentIndex(cmbSounds->count() - 1);
}

void frmSounds::cmdOK_Click()
{
    Unload();
}
