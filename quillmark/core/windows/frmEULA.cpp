#include "quillmark/core/windows/frmEULA.h"

#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/interaction/EndProgram.h"
#include "platform/registry/Settings.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/clsFile.h"

#include <QPlainTextEdit>
#include <QPushButton>

frmEULA::frmEULA()
{
    setObjectName(QStringLiteral("frmEULA"));
    setCaption(QStringLiteral("EULA"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setStartUpPosition(vbStartUpScreen);
    Move(0, 0, 6525, 5655);
    setFixedSize(size());

    txt = PlaceControl(new QPlainTextEdit(this), QStringLiteral("txt"), 0, 0, 6495, 4815);
    txt->setReadOnly(true);
    txt->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txt->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Command2 =
        PlaceControl(new QPushButton(QStringLiteral("Disagree"), this), QStringLiteral("Command2"), 0, 4920, 3135, 735);
    Command2->setToolTip(QStringLiteral("Close program."));

    Command1 = PlaceControl(new QPushButton(QStringLiteral("I Agree"), this), QStringLiteral("Command1"), 3240, 4920,
                            3255, 735);
    Command1->setToolTip(QStringLiteral("You concent to the term stated above."));

    connect(Command1, &QPushButton::clicked, this, &frmEULA::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmEULA::Command2_Click);
}

void frmEULA::Form_Load()
{
    QString text;
    try {
        text = clsFile().ReadTextFileContents(ProgramFile(QStringLiteral("License.txt")));
    } catch (const VbError &) {
        // Without its text the window does not appear; the agreement is asked for again next time.
        Unload();
        return;
    }
    txt->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmEULA::Command1_Click()
{
    SaveSetting(QStringLiteral("Tovani"), QStringLiteral("Agree"), QStringLiteral("0"), QStringLiteral("1"));
    Unload();
}

void frmEULA::Command2_Click()
{
    EndProgram();
}
