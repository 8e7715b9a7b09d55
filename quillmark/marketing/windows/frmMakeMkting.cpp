#include "quillmark/marketing/windows/frmMakeMkting.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/marketing/LetterKeyWords.h"
#include "quillmark/marketing/LetterTemplates.h"
#include "quillmark/rules/ClsBusLogic.h"

#include "platform/db/Connection.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "platform/interaction/MsgBox.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const QString kEditing = QStringLiteral("Editing");

} // namespace

frmMakeMkting::frmMakeMkting()
{
    setObjectName(QStringLiteral("frmMakeMkting"));
    setCaption(QStringLiteral("New Marketing Message"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    Label2 = PlaceControl(new QLabel(QStringLiteral("Title:"), this), QStringLiteral("Label2"), 120, 165, 600, 255);
    txtTitle = PlaceControl(new QLineEdit(this), QStringLiteral("txtTitle"), 720, 120, 5280, 315);
    txt = PlaceControl(new RichTextBox(this), QStringLiteral("txt"), 120, 540, 5880, 3960);
    txt->setContextMenuPolicy(Qt::NoContextMenu); // the right button tells the shortcut keys instead
    txt->viewport()->installEventFilter(this);
    connect(txt, &QTextEdit::textChanged, this, [this] { txt_Change(); });
    lblChars = PlaceControl(new QLabel(this), QStringLiteral("lblChars"), 120, 4560, 2400, 255);
    Label4 = PlaceControl(new QLabel(QStringLiteral("Double click to insert Template Key Words"), this),
                          QStringLiteral("Label4"), 6120, 120, 2400, 435);
    Label4->setWordWrap(true);
    lstWords = PlaceControl(new QListWidget(this), QStringLiteral("lstWords"), 6120, 600, 2400, 3900);
    connect(lstWords, &QListWidget::itemDoubleClicked, this, [this] { lstWords_DblClick(); });
    lblUseWord = PlaceControl(
        new QLabel(QStringLiteral("After creating the Letter Template click here to add style to the letter using "
                                  "Microsoft Word (You can use any rich text editor, pictures are NOT supported)"),
                   this),
        QStringLiteral("lblUseWord"), 120, 4860, 5880, 720);
    lblUseWord->setWordWrap(true);
    QFont link = lblUseWord->font();
    link.setUnderline(true);
    lblUseWord->setFont(link);
    lblUseWord->setStyleSheet(QStringLiteral("color: #0000FF; background: transparent;"));
    lblUseWord->setCursor(Qt::PointingHandCursor);
    lblUseWord->installEventFilter(this);

    cmdOK =
        PlaceControl(new QPushButton(QStringLiteral("OK Save"), this), QStringLiteral("cmdOK"), 6120, 5160, 1140, 375);
    cmdCancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 7380, 5160,
                             1140, 375);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    setFixedSize(TwipsToPixels(8640), TwipsToPixels(5700));
}

void frmMakeMkting::Form_Load()
{
    SetSkin(*this);
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    // The key words the outputs fill, spelled as they replace them.
    lstWords->clear();
    lstWords->addItems(LetterKeyWordNames());
    cn->Close();
}

void frmMakeMkting::QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    if (unloadMode == vbFormControlMenu)
        Tag.clear(); // closed with the close box: the caller writes nothing
}

bool frmMakeMkting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == txt->viewport()) {
            txt_MouseDown(mouse->button());
        } else if (watched == lblUseWord && mouse->button() == Qt::LeftButton) {
            lblUseWord_Click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmMakeMkting::txt_Change()
{
    lblChars->setText(QString::number(txt->Text().size()) + QStringLiteral(" Chars"));
}

void frmMakeMkting::txt_MouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    MsgBox(QStringLiteral("To Paste press the  Ctrl + v  key. This is the windows shortcut key for the")
               + QStringLiteral(" paste command.  Ctrl + c  is the Copy command and Ctrl + x  is the windows")
               + QStringLiteral(" command for Cut."),
           vbOKOnly);
}

void frmMakeMkting::lstWords_DblClick()
{
    const QListWidgetItem *word = lstWords->currentItem();
    if (!word)
        return;
    // The key word becomes the letter's new last line: the document's end after its last
    // paragraph mark goes, the key word's paragraph and a new end follow. The line end before
    // the key word keeps its leading blank from being read as the end of the mark.
    QString rtf = txt->TextRTF();
    const qsizetype end = rtf.lastIndexOf(QLatin1Char('}'));
    if (end >= 0)
        rtf.truncate(end);
    if (!rtf.endsWith(QLatin1Char('\n')))
        rtf += QStringLiteral("\r\n");
    rtf += QStringLiteral(" <<") + word->text() + QStringLiteral(">> \r\n\\par }");
    txt->setTextRTF(rtf);
}

void frmMakeMkting::lblUseWord_Click()
{
    ClsBusLogic().ExportRTFToWord(txt->TextRTF());
}

void frmMakeMkting::cmdOK_Click()
{
    if (txt->Text().trimmed().isEmpty() || txtTitle->text().isEmpty()) {
        MsgBox(QStringLiteral("You must enter a Title and Content."), vbInformation);
        return;
    }
    if (Tag != kEditing && !SaveNewTemplate())
        return;
    Hide();
}

bool frmMakeMkting::SaveNewTemplate()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return false;
    txtTitle->setText(txtTitle->text().remove(QLatin1Char('\'')));
    if (!LetterTemplates::Add(*cn, txtTitle->text(), txt->TextRTF())) {
        MsgBox(QStringLiteral("The letter template could not be saved.\r\n") + cn->LastError(), vbExclamation);
        return false;
    }
    return true;
}

void frmMakeMkting::cmdCancel_Click()
{
    Tag.clear();
    Hide();
}
