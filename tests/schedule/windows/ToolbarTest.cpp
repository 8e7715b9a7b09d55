#include "MainWindowFixture.h"
#include "ScheduleLinkStubs.h"

#include "quillmark/core/SkinColours.h"
#include "quillmark/core/Skins.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

// The Blue skin's test pictures: plain buttons blue, highlighted ones amber.
class ToolbarTest : public MainWindowTest
{
protected:
    frmMain &openDay()
    {
        exec(QStringLiteral("DELETE FROM tblEmployees"));
        addResource(1, QStringLiteral("Ann"), 1);
        addResource(2, QStringLiteral("Bob"), 2);
        gintBaseCellHeight = 240;
        gintBaseCellWidth = 1935;
        return open();
    }
    static bool highlighted(frmMain &w, int i)
    {
        return w.ImaMenu(i)->pixmap().toImage().pixelColor(1, 1) == QColor(255, 200, 0);
    }
    static QList<int> paints(frmMain &w)
    {
        QList<int> out;
        for (int i = 0; i < 8; ++i)
            out << w.ButtonPaints(i);
        return out;
    }
    static void press(QWidget *target, int twipsX, int twipsY)
    {
        const QPointF pos(twipsX / 15.0, twipsY / 15.0);
        QMouseEvent e(QEvent::MouseButtonPress, pos, target->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }

    ScheduleLinkStubs stubs;
};

TEST_F(ToolbarTest, HitTestFindsTheButtonByItsBounds)
{
    frmMain &w = openDay();
    ASSERT_EQ(w.HoverIndex(), 0);
    ASSERT_TRUE(highlighted(w, 0));
    ASSERT_TRUE(highlighted(w, 5));
    struct Point
    {
        float x, y;
        int hover; // -1 off the buttons; 9 a view button, which changes nothing
    };
    const Point points[] = {
        {920, 400, -1},  {920.5, 400, 0},    {2180, 400, 0},   {2185, 400, 1}, {3460, 400, 1}, {3461, 400, 2},
        {4735, 400, 2},  {4736, 400, 3},     {6015, 400, 3},   {6016, 400, 4}, {7290, 400, 4}, {7291, 400, 9},
        {11118, 400, 9}, {11118.1, 400, -1}, {3000, 89.9, -1}, {3000, 90, 1},  {3000, 570, 1}, {3000, 570.1, -1},
    };
    for (const Point &p : points) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(p.x).arg(p.y).toStdString());
        // Start off the buttons for a button, on button 2 for a point off them.
        w.imaTB_MouseMove(0, 0, p.hover == -1 ? 4000 : 500, 400);
        const int before = w.HoverIndex();
        w.imaTB_MouseMove(0, 0, p.x, p.y);
        EXPECT_EQ(w.HoverIndex(), p.hover == 9 ? before : p.hover);
        if (p.hover >= 0 && p.hover <= 4) {
            EXPECT_TRUE(highlighted(w, p.hover));
        }
    }
    // A point between 2180 and 2190 lies over button 0's image but is button 1.
    w.ImaMenu_MouseMove(0, 1, 0, 2185 - 920, 400 - 90);
    EXPECT_EQ(w.HoverIndex(), 1);
    EXPECT_FALSE(highlighted(w, 0));
}

TEST_F(ToolbarTest, HoverRepaintsTheWindowButtonsOnlyWhenTheButtonChanges)
{
    frmMain &w = openDay();
    w.imaTB_MouseMove(0, 0, 500, 400); // off
    QList<int> before = paints(w);
    w.imaTB_MouseMove(0, 0, 3000, 400); // onto button 1: 0 to 4 plain, then 1 highlighted
    w.imaTB_MouseMove(0, 0, 3100, 400); // still on it: nothing
    EXPECT_EQ(paints(w), (QList<int>{before[0] + 1, before[1] + 2, before[2] + 1, before[3] + 1, before[4] + 1,
                                     before[5], before[6], before[7]}));
    before = paints(w);
    w.imaTB_MouseMove(0, 0, 500, 400); // off: repainted, and again as the hover index changes
    EXPECT_EQ(paints(w), (QList<int>{before[0] + 2, before[1] + 2, before[2] + 2, before[3] + 2, before[4] + 2,
                                     before[5], before[6], before[7]}));
    EXPECT_FALSE(highlighted(w, 1));
    before = paints(w);
    w.imaTB_MouseMove(0, 0, 500, 400); // off again: once
    EXPECT_EQ(paints(w)[0], before[0] + 1);

    // Moving from button 2 onto the day button leaves button 2 highlighted until the strip is left.
    w.imaTB_MouseMove(0, 0, 4000, 400);
    w.ImaMenu_MouseMove(5, 0, 0, 100, 100);
    EXPECT_EQ(w.HoverIndex(), 2);
    EXPECT_TRUE(highlighted(w, 2));
    w.imaTB_MouseMove(0, 0, 4000, 800);
    EXPECT_FALSE(highlighted(w, 2));
    EXPECT_TRUE(highlighted(w, 5)) << "the view button keeps its look";
}

TEST_F(ToolbarTest, ViewButtonsSwitchTheViewAndFit)
{
    frmMain &w = openDay();
    const SceneElement *marker = w.PicScaleSurface.element(QStringLiteral("ShaScale"), 0);
    w.ImaMenu_MouseDown(6, 1, 0, 100, 100);
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_EQ(marker->FillColor, SkinRGB(0, 255, 0));
    EXPECT_EQ(headers(w).size(), 7);
    EXPECT_EQ(w.HoverIndex(), 6);
    EXPECT_TRUE(highlighted(w, 6));
    EXPECT_FALSE(highlighted(w, 5));

    // Again: no picture, but the fit runs again.
    const int paints6 = w.ButtonPaints(6);
    CellWidth = 500;
    w.ImaMenu_MouseDown(6, 1, 0, 100, 100);
    EXPECT_EQ(w.ButtonPaints(6), paints6);
    EXPECT_NE(CellWidth, 500);

    // Month: the zoom's left-button handling at x 145, y 615 / 4.
    w.ImaMenu_MouseDown(7, 1, 0, 100, 100);
    EXPECT_TRUE(w.Check1->isChecked());
    EXPECT_EQ(marker->FillColor, SkinRGB(255, 255, 0));
    EXPECT_EQ(CellWidth, 346);
    EXPECT_EQ(CellHeight, 108);

    w.ImaMenu_MouseDown(5, 1, 0, 100, 100);
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_EQ(marker->FillColor, SkinRGB(0, 255, 0));
    EXPECT_EQ(headers(w), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    EXPECT_TRUE(highlighted(w, 5));
}

TEST_F(ToolbarTest, WindowButtonsOpenTheirWindows)
{
    frmMain &w = openDay();
    MsgBoxScript script;
    for (const char *name : {"frmClient", "frmGS", "frmEmployee", "frmApps", "frmSales"})
        script.onModal(QString::fromLatin1(name), [](Form &f) { f.Hide(); });
    for (int i = 0; i <= 4; ++i)
        w.ImaMenu_MouseDown(i, 1, 0, 100, 100);
    ASSERT_EQ(stubs.names(),
              (QStringList{QStringLiteral("frmClient"), QStringLiteral("frmGS"), QStringLiteral("frmEmployee"),
                           QStringLiteral("frmApps"), QStringLiteral("frmSales")}));
    EXPECT_EQ(stubs.opened.last().link.resources, w.GetResources());
    for (int i = 0; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const bool loaded = stubs.windows.at(i) && stubs.windows.at(i)->IsLoaded();
        EXPECT_EQ(loaded, i >= 3) << "customers, goods and resources are unloaded after they close";
    }
    EXPECT_EQ(w.HoverIndex(), 4);
}

TEST_F(ToolbarTest, ViewOnlyUsersReachNeitherTheEditingButtonsNorTheMenuCommands)
{
    gintUserPermission = 4;
    frmMain &w = openDay();
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmApps"), [](Form &f) { f.Hide(); });
    for (int i : {0, 1, 2, 4})
        press(w.ImaMenu(i), 300, 200);
    press(w.ImaMenu(3), 300, 200);
    EXPECT_EQ(stubs.names(), QStringList{QStringLiteral("frmApps")});
    for (QMenu *m : {w.mnuFile, w.mnuWindows, w.mnuExtras, w.mnuHelp})
        for (QAction *a : m->actions())
            EXPECT_FALSE(a->isEnabled()) << qPrintable(a->objectName());
}

TEST_F(ToolbarTest, MissingHighlightLeavesTheButtonPlainAndItStillOpens)
{
    QFile::remove(programFolder() + QStringLiteral("/Skins/Blue/1Sales.gif"));
    frmMain &w = openDay();
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmSales"), [](Form &f) { f.Hide(); });
    w.imaTB_MouseMove(0, 0, 6500, 400);
    EXPECT_EQ(w.HoverIndex(), 4);
    EXPECT_FALSE(highlighted(w, 4));
    EXPECT_FALSE(highlighted(w, 0));
    w.ImaMenu_MouseDown(4, 1, 0, 100, 100);
    EXPECT_EQ(stubs.names(), QStringList{QStringLiteral("frmSales")});
}

TEST_F(ToolbarTest, SkinColoursThePanesAndHighlightsTheCustomersButton)
{
    frmMain &w = openDay();
    w.imaTB_MouseMove(0, 0, 500, 400);
    ASSERT_EQ(w.HoverIndex(), -1);
    gstrSkin = QStringLiteral("Orange");
    WriteSkinPictures(programFolder(), gstrSkin);
    w.SetFormMainSkin();
    const std::uint32_t light = SkinColToLong(gstrSkin, false), dark = SkinColToLong(gstrSkin, true);
    EXPECT_EQ(w.PicMarginSurface.BackColor, light);
    EXPECT_EQ(w.PicHeaderSurface.BackColor, light);
    EXPECT_EQ(w.PicScaleSurface.BackColor, light);
    EXPECT_EQ(w.PicSurface.element(QStringLiteral("LineTime"), 0)->BorderColor, dark);
    EXPECT_EQ(w.lblDetailHeader->palette().color(QPalette::Window), VbColor(dark));
    EXPECT_EQ(w.HoverIndex(), 0);
    EXPECT_TRUE(highlighted(w, 0));
}

TEST_F(ToolbarTest, MenuItemsGetTheirPicturesByPosition)
{
    struct Item
    {
        const char *name;
        const char *key;
    };
    const Item items[] = {
        {"mnuImport", "Import"},
        {"mnuExport", "Save"},
        {"mnuNetwork", "Network"},
        {"mnuIntance", "Instance"},
        {"mnuExit", "Exit"},
        {"mnuWaitingList", "WaitList"},
        {"mnuReports", "Report"},
        {"mnuMarketing", "Instance"},
        {"mnuSMSTracking", "Instance"},
        {"mnuSickDay", "Network"},
        {"mnuOverlappings", "Network"},
        {"mnuPermissions", "Padlock"},
        {"mnSettings", "Settings"},
        {"mnuOrder", "List"},
        {"mnuLetterHead", "LetterHead"},
        {"mnuSpeech", "sine"},
        {"mnuSounds", "Sound"},
        {"mnuSyncClock", "Clock"},
        {"mnuCalc", "Calc"},
        {"mnuBackUp", "Save"},
        {"mnuDatabaseOptions", "db"},
        {"mnuUpdate", "Update"},
        {"mnuHelpDoc", "Help"},
        {"mnuTour", "Tips"},
        {"mnuTips", "Tour"},
        {"mnuAbout", "About"},
    };
    for (bool report : {false, true}) {
        SCOPED_TRACE(report);
        if (report)
            QFile(programFolder() + QStringLiteral("/Report.exe")).open(QIODevice::WriteOnly);
        frmMain &w = openDay();
        for (const Item &i : items) {
            const QAction *a = w.findChild<QAction *>(QString::fromLatin1(i.name));
            ASSERT_NE(a, nullptr) << i.name;
            EXPECT_EQ(a->property("MenuPicture").toString(), QString::fromLatin1(i.key)) << i.name;
            EXPECT_FALSE(a->icon().isNull()) << i.name;
        }
        EXPECT_EQ(w.mnuExtraReport->property("MenuPicture").toString(), report ? QStringLiteral("List") : QString());
        Form::DiscardAll();
        flushDeletedWindows();
    }
}
