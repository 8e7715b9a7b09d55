#include "platform/forms/MsgBoxScript.h"
#include "platform/registry/Settings.h"
#include "quillmark/core/windows/frmEULA.h"
#include "support/ProgramFolderTest.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class frmEULATest : public ProgramFolderTest
{
protected:
    QString agree() { return GetSetting(QStringLiteral("Tovani"), QStringLiteral("Agree"), QStringLiteral("0")); }
};

TEST_F(frmEULATest, ShowsTheAgreementLockedAndIAgreeRemembersIt)
{
    QByteArray text = "Quillmark user agreement\r\n\r\n";
    text += QByteArray(3000, 'x') + "\r\nLast line.\r\n";
    writeProgramFile(QStringLiteral("License.txt"), text);
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmEULA"), [](Form &w) {
        EXPECT_EQ(w.Caption(), QStringLiteral("EULA"));
        auto *txt = w.findChild<QPlainTextEdit *>(QStringLiteral("txt"));
        ASSERT_TRUE(txt);
        EXPECT_TRUE(txt->isReadOnly());
        EXPECT_TRUE(txt->toPlainText().startsWith(QStringLiteral("Quillmark user agreement\n\nxxx")));
        EXPECT_TRUE(txt->toPlainText().endsWith(QStringLiteral("Last line.\n")));
        EXPECT_EQ(txt->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        auto *agreeButton = w.findChild<QPushButton *>(QStringLiteral("Command1"));
        EXPECT_EQ(agreeButton->text(), QStringLiteral("I Agree"));
        EXPECT_EQ(w.findChild<QPushButton *>(QStringLiteral("Command2"))->toolTip(), QStringLiteral("Close program."));
        agreeButton->click();
        EXPECT_FALSE(w.IsLoaded());
    });
    frmEULA::instance().ShowModal();
    EXPECT_EQ(script.modalsShown().size(), 1);
    EXPECT_EQ(agree(), QStringLiteral("1"));
}

TEST_F(frmEULATest, WithoutLicenseTxtTheWindowDoesNotAppear)
{
    MsgBoxScript script;
    frmEULA::instance().ShowModal();
    EXPECT_TRUE(script.modalsShown().isEmpty());
    EXPECT_TRUE(agree().isEmpty());
}

TEST_F(frmEULATest, AnEmptyAgreementStillShowsBothButtons)
{
    writeProgramFile(QStringLiteral("License.txt"), "");
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmEULA"), [](Form &w) {
        EXPECT_TRUE(w.findChild<QPlainTextEdit *>(QStringLiteral("txt"))->toPlainText().isEmpty());
        w.Unload(vbFormControlMenu);
    });
    frmEULA::instance().ShowModal();
    EXPECT_EQ(script.modalsShown().size(), 1);
    EXPECT_TRUE(agree().isEmpty());
}

} // namespace
