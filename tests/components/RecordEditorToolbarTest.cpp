#include "support/ProgramFolderTest.h"
#include "support/SkinPictures.h"

#include "quillmark/components/RecordEditorToolbar.h"
#include "quillmark/core/ModVariables.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

namespace {

using TB = RecordEditorToolbar;

class RecordEditorToolbarTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gstrSkin = QStringLiteral("Blue");
        QDir().mkpath(inProgramFolder("Skins/Blue"));
        // The skin's files in lower case, as the shipped archives hold "activate" pictures.
        for (const char *name : {"Search", "New", "Edit", "Save", "activate", "Deactivate", "Cancel"}) {
            const QString base = QString::fromLatin1(name).toLower();
            for (const QString &file : {base + ".gif", base + "0.gif", "1" + base + ".gif"})
                writeProgramFile("Skins/Blue/" + file, SolidPicture(Qt::blue));
        }
        owner = std::make_unique<QWidget>();
        bar = new TB(*owner);
        for (int i = 0; i < TB::ButtonCount; ++i)
            bar->setAction(i, [this, i] { ran << i; });
    }
    void TearDown() override
    {
        owner.reset();
        gstrSkin.clear();
        ProgramFolderTest::TearDown();
    }

    // The browse state: every flag on but Save and Cancel.
    void browse()
    {
        for (int b : {TB::New, TB::Edit, TB::Fourth})
            bar->setFlag(b, true);
        for (int b : {TB::Save, TB::Cancel})
            bar->setFlag(b, false);
    }

    std::unique_ptr<QWidget> owner;
    TB *bar = nullptr;
    QList<int> ran;
};

} // namespace

TEST_F(RecordEditorToolbarTest, PointerPicksTheButtonByStrictRanges)
{
    for (int b = 1; b < TB::ButtonCount; ++b)
        bar->setFlag(b, true);
    const struct
    {
        double x, y;
        int button; // -1: none
    } cases[] = {
        {920, 300, -1},          {921, 300, TB::Find},    {2180, 300, TB::Find},   {2181, 300, TB::New},
        {3460, 300, TB::New},    {3461, 300, TB::Edit},   {4735, 300, TB::Edit},   {4736, 300, TB::Save},
        {6015, 300, TB::Save},   {6016, 300, TB::Fourth}, {7290, 300, TB::Fourth}, {7291, 300, TB::Cancel},
        {8568, 300, TB::Cancel}, {8569, 300, -1},         {3000, 89.9, -1},        {3000, 90, TB::New},
        {3000, 570, TB::New},    {3000, 570.1, -1},
    };
    for (const auto &c : cases) {
        ran.clear();
        bar->Pointer(1, c.x, c.y);
        const QList<int> expected = c.button < 0           ? QList<int>()
                                    : c.button == TB::Find ? QList<int>{TB::Cancel, TB::Find}
                                                           : QList<int>{c.button};
        EXPECT_EQ(ran, expected) << c.x << "," << c.y;
    }
}

TEST_F(RecordEditorToolbarTest, ButtonEventsAreTranslatedIntoTheHeader)
{
    browse();
    // ImaMenu(2)'s own point (10, 10) is the header's (3470, 100): Edit.
    bar->ImaMenu_MouseDown(2, 1, 0, 10, 10);
    EXPECT_EQ(ran, QList<int>{TB::Edit});
    // A real right-button press on the Save picture: its flag is off, so nothing runs; on Edit it runs.
    ran.clear();
    QLabel *save = bar->ImaMenu(TB::Save);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), save->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(save, &press);
    EXPECT_TRUE(ran.isEmpty());
    QLabel *edit = bar->ImaMenu(TB::Edit);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &right);
    EXPECT_EQ(ran, QList<int>{TB::Edit});
    // Moving with the left button held runs the action once per move event, on the header too.
    ran.clear();
    for (int x : {3500, 3600, 3700})
        bar->imaTB_MouseMove(1, 0, x, 300);
    EXPECT_EQ(ran, (QList<int>{TB::Edit, TB::Edit, TB::Edit}));
    // A plain move runs nothing.
    ran.clear();
    bar->imaTB_MouseMove(0, 0, 3500, 300);
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(RecordEditorToolbarTest, HighlightFollowsThePointerAndStaysWhenItLeaves)
{
    browse();
    bar->Pointer(0, 2500, 300); // onto New
    EXPECT_EQ(bar->HoverIndex(), TB::New);
    EXPECT_EQ(bar->PictureName(TB::New), "1New.gif");
    EXPECT_FALSE(bar->ImaMenu(TB::New)->pixmap().isNull());
    // Moving within the button loads nothing again.
    bar->LoadPicture(TB::Edit, "marker.gif");
    bar->Pointer(0, 2600, 400);
    EXPECT_EQ(bar->PictureName(TB::Edit), "marker.gif");
    // Onto the disabled Save: New's highlight goes, Save keeps its disabled look.
    bar->Pointer(0, 5000, 300);
    EXPECT_EQ(bar->HoverIndex(), TB::Save);
    EXPECT_EQ(bar->PictureName(TB::New), "New.gif");
    EXPECT_EQ(bar->PictureName(TB::Save), "Save0.gif");
    EXPECT_EQ(bar->PictureName(TB::Fourth), "activate.gif");
    // Onto the fourth button and off the toolbar: its highlight stays.
    bar->Prefix = "De";
    bar->Pointer(0, 6500, 300);
    EXPECT_EQ(bar->PictureName(TB::Fourth), "1Deactivate.gif");
    bar->Pointer(0, 6500, 800);
    bar->imaTB_MouseMove(0, 0, 100, 300);
    EXPECT_EQ(bar->PictureName(TB::Fourth), "1Deactivate.gif");
    EXPECT_EQ(bar->HoverIndex(), TB::Fourth);
}

TEST_F(RecordEditorToolbarTest, FlagsChoosePicturesAndAddingNew)
{
    browse();
    EXPECT_FALSE(bar->IsAddingNew());
    bar->setFlag(TB::Save, true);
    EXPECT_TRUE(bar->IsAddingNew());
    bar->setFlag(TB::New, false);
    EXPECT_FALSE(bar->IsAddingNew());
    bar->ResetMenu();
    const QStringList expected{"Search.gif", "New0.gif", "Edit.gif", "Save.gif", "activate.gif", "Cancel0.gif"};
    for (int i = 0; i < TB::ButtonCount; ++i)
        EXPECT_EQ(bar->PictureName(i), expected.at(i));
    // Names are found without regard to case: the skin holds "activate0.gif".
    bar->LoadPicture(TB::Fourth, "Activate0.gif");
    EXPECT_FALSE(bar->ImaMenu(TB::Fourth)->pixmap().isNull());
}

TEST_F(RecordEditorToolbarTest, FindCanBeBarredAndAMissingPictureShowsTheCaption)
{
    bool findUsable = false;
    bar->setFindUsable([&findUsable] { return findUsable; });
    bar->ResetMenu();
    EXPECT_EQ(bar->PictureName(TB::Find), "Search0.gif");
    bar->setHoverIndex(TB::New);
    bar->Pointer(1, 1500, 300);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(bar->HoverIndex(), TB::New);
    findUsable = true;
    bar->Pointer(1, 1500, 300);
    EXPECT_EQ(ran, (QList<int>{TB::Cancel, TB::Find}));
    EXPECT_EQ(bar->PictureName(TB::Find), "1Search.gif");

    gstrSkin = "Metal"; // no pictures at all
    bar->ResetMenu();
    EXPECT_TRUE(bar->ImaMenu(TB::New)->pixmap().isNull());
    EXPECT_EQ(bar->ImaMenu(TB::New)->text(), "New");
    ran.clear();
    bar->setFlag(TB::New, true);
    bar->Pointer(1, 2500, 300);
    EXPECT_EQ(ran, QList<int>{TB::New});
}
