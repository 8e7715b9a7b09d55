#include "chronal/layout/GimbrelMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

namespace {

// Each test starts as a program that has built no menu, and chooses entries through the runner.
class GimbrelMenuTest : public ::testing::Test
{
protected:
    void SetUp() override { SetLastMenuItemID(0); }
    void TearDown() override { SetMenuRunner({}); }

    // Chooses the action with that ID wherever it is in the menu tree.
    static void choose(int id)
    {
        SetMenuRunner([id](QMenu &menu, const QPoint &, const QRect &) { return find(menu, id); });
    }
    static QAction *find(QMenu &menu, int id)
    {
        for (QAction *action : menu.actions()) {
            if (action->menu()) {
                if (QAction *inner = find(*action->menu(), id))
                    return inner;
            } else if (MenuActionID(action) == id) {
                return action;
            }
        }
        return nullptr;
    }
};

TEST_F(GimbrelMenuTest, ItemIDsComeFromOneProgramWideCounter)
{
    GimbrelMenu first;
    EXPECT_EQ(first.AddChoice("One")->ID(), 1);
    EXPECT_EQ(first.AddChoice("Two")->ID(), 2);
    first.AddSeparator();
    EXPECT_EQ(first.AddChoice("Four")->ID(), 4);
    EXPECT_EQ(first.AddChoice("Explicit", 100)->ID(), 100);

    GimbrelMenu second;
    EXPECT_EQ(second.AddChoice("Five")->ID(), 5);
    EXPECT_EQ(first.ItemCount(), 4);
    EXPECT_EQ(first.MenuItem(-1), nullptr);
    EXPECT_EQ(first.MenuItem(4), nullptr);
    EXPECT_EQ(first.MenuItem(3)->Caption(), "Explicit");
}

TEST_F(GimbrelMenuTest, CounterOverflowLeavesTheMenuUnchanged)
{
    SetLastMenuItemID(std::numeric_limits<int>::max());
    GimbrelMenu menu;
    EXPECT_ANY_THROW(menu.AddChoice("Too far"));
    EXPECT_EQ(menu.ItemCount(), 0);
    EXPECT_TRUE(menu.MenuHandle()->actions().isEmpty());
}

TEST_F(GimbrelMenuTest, UnconstructedItemRaisesCantFindWindowHandle)
{
    GimbrelMenuItem item;
    try {
        (void)item.Caption();
        FAIL() << "no error";
    } catch (const MenuError &error) {
        EXPECT_EQ(unsigned(error.number()), 0x80040067u);
        EXPECT_EQ(error.description(), "Can't Find Window Handle");
        EXPECT_EQ(error.source(), "GimbrelMenuItem");
    }
    EXPECT_THROW(item.setChecked(true), MenuError);
    EXPECT_THROW(item.Click(), MenuError);

    QMenu menu;
    item.ConstructChoice(&menu, 7, "Bound", false);
    try {
        item.ConstructSeparator(&menu, 8);
        FAIL() << "no error";
    } catch (const MenuError &error) {
        EXPECT_EQ(unsigned(error.number()), 0x80040068u);
        EXPECT_EQ(error.description(), "Menu Item has already been constructed");
    }
    EXPECT_EQ(item.ID(), 7);
    EXPECT_EQ(menu.actions().size(), 1);
}

TEST_F(GimbrelMenuTest, UnknownErrorNumberNamesItself)
{
    try {
        RaiseMenuError(42);
    } catch (const MenuError &error) {
        EXPECT_EQ(error.description(), "Unknown Error (42)");
        EXPECT_EQ(error.source(), "GimbrelMenu");
    }
}

TEST_F(GimbrelMenuTest, ShortcutIsShownAfterATabAndMarksReadBackAsAssigned)
{
    GimbrelMenu menu;
    GimbrelMenuItem *item = menu.AddChoice("Auto");
    GimbrelMenuItem *other = menu.AddChoice("Other");
    EXPECT_FALSE(item->Enabled());
    EXPECT_FALSE(item->Visible());
    EXPECT_TRUE(item->action()->isEnabled());

    item->setShortcut("F2");
    EXPECT_EQ(item->action()->text(), "Auto\tF2");
    EXPECT_EQ(item->Caption(), "Auto");
    EXPECT_TRUE(item->action()->shortcut().isEmpty());

    other->setCheckedRadio(true);
    item->setCheckedRadio(true);
    EXPECT_TRUE(other->action()->isChecked());
    EXPECT_TRUE(item->action()->isChecked());
    item->setCheckedRadio(false);
    EXPECT_FALSE(item->action()->isChecked());
    EXPECT_TRUE(other->CheckedRadio());

    EXPECT_FALSE(item->Default());
    item->setDefault(true);
    EXPECT_TRUE(item->Default());
    EXPECT_FALSE(other->Default());
    other->setDefault(false);
    EXPECT_FALSE(item->Default());

    item->setID(50);
    EXPECT_EQ(MenuActionID(item->action()), 50);
}

TEST_F(GimbrelMenuTest, DispPopupRaisesClickedOnThisMenuAndItsDirectSubmenusOnly)
{
    GimbrelMenu top, sub, subsub;
    GimbrelMenuItem *own = top.AddChoice("Own");
    sub.setCaption("Sub");
    GimbrelMenuItem *inSub = sub.AddChoice("In sub");
    GimbrelMenuItem *deep = subsub.AddChoice("Deep");
    sub.AddSubMenu(&subsub);
    top.AddSubMenu(&sub);

    QList<int> clicked;
    for (GimbrelMenuItem *item : {own, inSub, deep})
        QObject::connect(item, &GimbrelMenuItem::Clicked,
                         [&clicked](int id, const QString &, bool) { clicked.append(id); });
    inSub->setChecked(true);
    bool checkedFlag = false;
    QObject::connect(inSub, &GimbrelMenuItem::Clicked, [&](int, const QString &, bool c) { checkedFlag = c; });

    choose(own->ID());
    EXPECT_EQ(top.DispPopup(), own->ID());
    choose(inSub->ID());
    EXPECT_EQ(top.DispPopup(), inSub->ID());
    EXPECT_TRUE(checkedFlag);
    choose(deep->ID());
    EXPECT_EQ(top.DispPopup(), deep->ID());
    EXPECT_EQ(clicked, (QList<int>{own->ID(), inSub->ID()}));

    choose(0); // dismissed
    EXPECT_EQ(top.DispPopup(), 0);
    EXPECT_EQ(clicked.size(), 2);
    EXPECT_EQ(top.MenuHandle()->actions().at(1)->text(), "Sub");
}

TEST_F(GimbrelMenuTest, DispPopupWithoutChoicesShowsNothing)
{
    bool shown = false;
    SetMenuRunner([&](QMenu &, const QPoint &, const QRect &) -> QAction * {
        shown = true;
        return nullptr;
    });
    GimbrelMenu empty, onlySub, sub;
    sub.AddChoice("Inner");
    onlySub.AddSubMenu(&sub);
    EXPECT_EQ(empty.DispPopup(), -1);
    EXPECT_EQ(onlySub.DispPopup(), -1);
    EXPECT_FALSE(shown);
}

TEST_F(GimbrelMenuTest, DispPopupKeepsClearOfTheControlGrownByFourPixels)
{
    QWidget control;
    control.setGeometry(100, 100, 50, 20);
    control.show();
    QRect exclude;
    QPoint pos;
    SetMenuRunner([&](QMenu &, const QPoint &p, const QRect &r) -> QAction * {
        pos = p;
        exclude = r;
        return nullptr;
    });
    GimbrelMenu menu;
    menu.AddChoice("One");
    menu.DispPopup(&control, 110, 105);
    const QPoint origin = control.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(exclude, QRect(origin - QPoint(4, 4), control.size() + QSize(8, 8)));
    EXPECT_EQ(pos, QPoint(110, 105));
}

} // namespace
