#include "quillmark/components/ListBoxAPI.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <gtest/gtest.h>

TEST(ListBoxAPITest, FindStringSearchesAfterTheStartAndWraps)
{
    QListWidget lb;
    lb.addItems({"Smith", "Smithers", "Jones", "smith"});
    QComboBox cb;
    cb.addItems({"Smith", "Smithers", "Jones", "smith"});
    struct Case
    {
        const char *search;
        int start;
        bool exact;
        int expected;
    } cases[] = {
        {"Sm", -1, false, 0},
        {"sM", -1, false, 0},       // without regard to case
        {"Sm", 0, false, 1},        // after item 0
        {"Sm", 1, false, 3},
        {"Sm", 3, false, 0},        // wraps round
        {"Jo", 2, false, 2},        // wraps round to the start item itself
        {"Sm", -1, true, -1},       // exact: no item is "Sm"
        {"SMITH", -1, true, 0},
        {"smith", 0, true, 3},
        {"Smithers", 1, true, 1},
        {"Brown", -1, false, -1},
        {"", -1, false, 0},
        {"Sm", 99, false, 0},       // a start beyond the list searches from the first
    };
    ListBoxAPI api;
    for (const Case &c : cases) {
        EXPECT_EQ(api.FindString(&lb, c.search, c.start, c.exact), c.expected) << c.search << " " << c.start;
        EXPECT_EQ(api.FindString(&cb, c.search, c.start, c.exact), c.expected) << "combo " << c.search << " " << c.start;
    }
    QListWidget empty;
    EXPECT_EQ(api.FindString(&empty, "a"), -1);
    QLineEdit text;
    EXPECT_EQ(api.FindString(&text, "a"), 0);
    EXPECT_EQ(api.GetItemHeight(&text), 0);
}

TEST(ListBoxAPITest, SelectionRangesAndSelectedItems)
{
    QListWidget lb;
    lb.addItems({"a", "b", "c", "d", "e"});
    lb.setSelectionMode(QAbstractItemView::MultiSelection);
    ListBoxAPI api;
    EXPECT_EQ(api.GetSelItems(&lb), QList<int>());
    int last = -1;
    api.SelItemRange(&lb, true, 2, last);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(api.GetSelItems(&lb), QList<int>({0, 2, 3, 4}));
    api.SelItemRange(&lb, false, 0);
    api.SelItemRange(&lb, true, 1, last = 1);
    lb.item(3)->setSelected(true);
    EXPECT_EQ(api.GetSelItems(&lb), QList<int>({0, 1, 3}));
}

TEST(ListBoxAPITest, ItemHeightVisibleItemsAndExtent)
{
    QListWidget lb;
    lb.setFrameShape(QFrame::NoFrame);
    lb.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lb.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < 20; ++i)
        lb.addItem(QString("item %1\tcolumn").arg(i));
    lb.resize(120, 100);
    lb.show();
    ListBoxAPI api;
    api.SetItemHeight(&lb, 13 + 0x10000); // the low 16 bits
    EXPECT_EQ(api.GetItemHeight(&lb), 13);
    EXPECT_EQ(api.VisibleItems(&lb), 7);

    EXPECT_EQ(api.GetHorizontalExtent(&lb), 0);
    lb.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    api.SetHorizontalExtent(&lb, 500);
    EXPECT_EQ(api.GetHorizontalExtent(&lb), 500);
    EXPECT_GT(lb.horizontalScrollBar()->maximum(), 0);
    api.LBSetTabStops(&lb, {40, 80});

    const int second = api.ItemFromPoint(&lb, 5, 13 + 2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(api.ItemFromPoint(&lb, 5, 500) >> 16, 1);

    QComboBox cb;
    cb.addItems({"one", "two"});
    api.SetItemHeight(&cb, 21);
    EXPECT_EQ(api.GetItemHeight(&cb), 21);
}

TEST(ListBoxAPITest, ComboDropDownWidthAndTextLimit)
{
    QComboBox cb;
    cb.setEditable(true);
    cb.addItems({"one", "two"});
    cb.resize(100, 24);
    cb.show();
    ListBoxAPI api;
    EXPECT_EQ(api.GetDroppedWidth(&cb), 100);
    api.SetDroppedWidth(&cb, 250);
    EXPECT_EQ(api.GetDroppedWidth(&cb), 250);
    int left = 0, top = 0, right = 0, bottom = 0;
    api.GetDroppedControlRect(&cb, left, top, right, bottom);
    EXPECT_EQ(right - left, 250);
    EXPECT_GT(bottom, top);

    EXPECT_FALSE(api.GetDroppedState(&cb));
    api.ShowDropDown(&cb, true);
    EXPECT_TRUE(api.GetDroppedState(&cb));
    api.ShowDropDown(&cb, false);
    EXPECT_FALSE(api.GetDroppedState(&cb));

    api.SetMaxLength(&cb, 3);
    EXPECT_EQ(cb.lineEdit()->maxLength(), 3);
}
