#include "support/ProgramFolderTest.h"
#include "core/GifFile.h"

#include "platform/forms/Form.h"
#include "platform/forms/VbColor.h"
#include "platform/grid/FlexGrid.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/components/WindowSkin.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr std::uint32_t RGB(int r, int g, int b)
{
    return std::uint32_t(r) + 256u * std::uint32_t(g) + 65536u * std::uint32_t(b);
}

class SetSkinTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
    }
    void TearDown() override
    {
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(SetSkinTest, ColoursControlsByTheirNames)
{
    gstrSkin = QStringLiteral("Green");
    Form form;
    auto *grid = new FlexGrid(&form);
    grid->setObjectName("Grid");
    grid->setBackColor(RGB(255, 255, 255));
    auto *txtName = new QLineEdit(&form);
    txtName->setObjectName("txtName");
    auto *lblTitle = new QLabel("Title", &form);
    lblTitle->setObjectName("lblTitle");
    auto *cmdOK = new QPushButton("OK", &form);
    cmdOK->setObjectName("cmdOK");
    // Combo and list boxes keep their own colours by name, whatever kind of control they are.
    auto *cmbTitle = new QComboBox(&form);
    cmbTitle->setObjectName("cmbTitle");
    auto *lstKinds = new QComboBox(&form);
    lstKinds->setObjectName("lstKinds");
    const QColor textBefore = txtName->palette().color(QPalette::Base);

    SetSkin(form); // no imaTB or ImaCalBg: still coloured

    EXPECT_EQ(grid->BackColorFixed(), RGB(106, 186, 151));
    EXPECT_EQ(grid->BackColor(), RGB(255, 255, 255));
    EXPECT_EQ(txtName->palette().color(QPalette::Base), textBefore);
    EXPECT_FALSE(txtName->autoFillBackground());
    for (QComboBox *box : {cmbTitle, lstKinds}) {
        EXPECT_FALSE(box->testAttribute(Qt::WA_SetPalette)) << box->objectName().toStdString();
        EXPECT_FALSE(box->autoFillBackground()) << box->objectName().toStdString();
    }
    EXPECT_EQ(lblTitle->palette().color(QPalette::Window), QColor(133, 202, 183));
    EXPECT_EQ(cmdOK->palette().color(QPalette::Button), QColor(133, 202, 183));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(133, 202, 183));
}

TEST_F(SetSkinTest, LoadsTheSkinsPicturesWithoutRegardToCase)
{
    gstrSkin = QStringLiteral("Blue");
    ASSERT_TRUE(QDir().mkpath(inProgramFolder("skins/blue")));
    writeProgramFile("skins/blue/Header.GIF", SolidGif(40, 10, QColor(0, 0, 255)));
    Form form;
    auto *imaTB = new QLabel(&form);
    imaTB->setObjectName("imaTB");
    imaTB->setProperty("IsImage", true);
    auto *ImaCalBg = new QLabel(&form);
    ImaCalBg->setObjectName("ImaCalBg");
    ImaCalBg->setProperty("IsImage", true);

    SetSkin(form);

    ASSERT_FALSE(imaTB->pixmap().isNull());
    EXPECT_EQ(imaTB->pixmap().size(), QSize(40, 10));
    EXPECT_EQ(imaTB->pixmap().toImage().pixelColor(5, 5), QColor(0, 0, 255));
    EXPECT_TRUE(ImaCalBg->pixmap().isNull()); // LeftBg.gif is missing: left as designed
    EXPECT_FALSE(ImaCalBg->autoFillBackground());
}

} // namespace
