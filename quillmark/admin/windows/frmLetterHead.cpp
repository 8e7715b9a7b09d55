#include "quillmark/admin/windows/frmLetterHead.h"

#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"
#include "quillmark/admin/Letterhead.h"
#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/core/clsFile.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/core/windows/frmStart.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

frmLetterHead::frmLetterHead()
{
    setObjectName(QStringLiteral("frmLetterHead"));
    setCaption(QStringLiteral("LetterHead"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    const char *captions[] = {"Text", "Image"};
    for (int i = 0; i < 2; ++i) {
        auto *option = PlaceControl(new QRadioButton(QString::fromLatin1(captions[i]), this),
                                    ControlArrayName(QStringLiteral("Opt"), i), 120 + i * 1200, 120, 1095, 255);
        Opt << option;
        connect(option, &QRadioButton::clicked, this, [this, i] { Opt_Click(i); });
    }
    txt = PlaceControl(new QPlainTextEdit(this), QStringLiteral("txt"), 120, 480, 5760, 2760);
    txt->setLineWrapMode(QPlainTextEdit::NoWrap);
    PicLH = PlaceControl(new QLabel(this), QStringLiteral("PicLH"), 120, 480, 5760, 2760);
    PicLH->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PicLH->setAutoFillBackground(true);
    QPalette white = PicLH->palette();
    white.setColor(QPalette::Window, Qt::white);
    PicLH->setPalette(white);
    PicLH->setVisible(false);
    cmdFind =
        PlaceControl(new QPushButton(QStringLiteral("Find"), this), QStringLiteral("cmdFind"), 120, 3360, 1215, 375);
    cmdFind->setVisible(false);
    cmdSave = PlaceControl(new QPushButton(QStringLiteral("Save Company LetterHead"), this), QStringLiteral("cmdSave"),
                           3360, 3360, 2520, 375);
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });

    setWidth(6000);
    setHeight(3855);
}

void frmLetterHead::Form_Load()
{
    SetSkin(*this);
    // The picture box stays white whatever the skin.
    QPalette white = PicLH->palette();
    white.setColor(QPalette::Window, Qt::white);
    PicLH->setPalette(white);

    const QString file = Letterhead::FilePath();
    clsFile io;
    if (!FileExists(file)) {
        QString text = frmStart::DefaultLetterhead();
        io.WriteTextFile(text, file, false);
    }
    QString content;
    try {
        content = io.ReadTextFileContents(file);
    } catch (const VbError &error) {
        MsgBox(QStringLiteral("The letterhead file Co.txt could not be read: ") + error.description(), vbExclamation);
    }
    if (Letterhead::IsPictureForm(content)) {
        m_picturePath = Letterhead::PicturePathOf(content);
        txt->clear();
        Opt[1]->setChecked(true);
        Opt_Click(1);
    } else {
        Opt[0]->setChecked(true);
        Opt_Click(0);
        txt->setPlainText(Letterhead::TextOf(content));
    }
}

void frmLetterHead::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel);
    m_picturePath.clear();
}

void frmLetterHead::Opt_Click(int Index)
{
    const bool image = Index == 1;
    cmdFind->setVisible(image);
    PicLH->setVisible(image);
    txt->setVisible(!image);
    if (image && !m_picturePath.isEmpty() && !ShowPicture(m_picturePath))
        MsgBox(QStringLiteral("The Invoice Letter File is either missing or you do not have permission to access it."),
               vbInformation);
}

bool frmLetterHead::ShowPicture(const QString &path)
{
    const QString file = ResolvePath(ToNativeSeparators(path));
    if (!FileExists(file))
        return true; // no such file: Image without a picture and without a message
    QPixmap picture;
    if (!picture.load(file))
        return false;
    PicLH->setPixmap(picture);
    return true;
}

void frmLetterHead::cmdFind_Click()
{
    m_picturePath.clear();
    CommDlgOpen dialog;
    dialog.SetFolderStartPath(ProgramFolder());
    m_picturePath = dialog.SetFilePath(QStringLiteral("3"));
    if (!m_picturePath.isEmpty())
        ShowPicture(m_picturePath);
}

void frmLetterHead::cmdSave_Click()
{
    QString text =
        Opt[1]->isChecked() ? Letterhead::PictureContent(m_picturePath) : Letterhead::TextContent(txt->toPlainText());
    clsFile().WriteTextFile(text, Letterhead::FilePath(), false);
    if (text == QStringLiteral("-1")) {
        MsgBox(QStringLiteral("The letterhead could not be saved to Co.txt."), vbExclamation);
        return;
    }
    Unload();
}
