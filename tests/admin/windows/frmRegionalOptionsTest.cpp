#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/RegionalSettingsWindow.h"
#include "platform/locale/RegionalSettings.h"
#include "quillmark/admin/windows/frmRegionalOptions.h"
#include "support/ProgramFolderTest.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using frmRegionalOptionsTest = ProgramFolderTest;

// Where a control of a shown window lies on the screen.
QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

TEST_F(frmRegionalOptionsTest, RegionalSettingsOpenBesideTheInstructionsAndTheirPictures)
{
    LocaleOverride locale("de_DE");
    QRect settings, pictures, screen;
    MsgBoxScript script;
    script.onModal("frmRegionalOptions", [](Form &f) {
        auto &w = static_cast<frmRegionalOptions &>(f);
        w.cmdRegionalSettings->click();
        w.Command1->click();
    });
    script.onModal("RegionalSettingsWindow", [&](Form &f) {
        auto &w = frmRegionalOptions::instance();
        settings = f.frameGeometry();
        pictures = onScreen(w.Image1) | onScreen(w.Ima2);
        screen = f.screen()->availableGeometry();
        f.Hide();
    });
    frmRegionalOptions &w = frmRegionalOptions::instance();
    w.MyFormInit(false);
    w.ShowModal();
    ASSERT_TRUE(settings.isValid());
    EXPECT_FALSE(settings.intersects(pictures)) << settings.x() << " " << pictures.right();
    EXPECT_TRUE(screen.contains(settings));
    w.Unload();
}

TEST_F(frmRegionalOptionsTest, TabGoesAlongTheButtonsAsTheyStand)
{
    frmRegionalOptions &w = frmRegionalOptions::instance();
    w.Show();
    QApplication::setActiveWindow(&w);
    w.Command1->setFocus();
    QStringList order{w.focusWidget()->objectName()};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        order << w.focusWidget()->objectName();
    }
    EXPECT_EQ(order, QStringList({"Command1", "cmdRegionalSettings", "Command2", "Command1"}));
    w.Unload();
}
