#include "quillmark/core/Arrays.h"

#include <QListWidget>
#include <gtest/gtest.h>

TEST(Arrays, SelectedListItemsStartAtOne)
{
    QListWidget box;
    box.setSelectionMode(QAbstractItemView::MultiSelection);
    box.addItems({"one", "two", "three"});
    box.item(0)->setSelected(true);
    box.item(2)->setSelected(true);
    Arrays a;
    EXPECT_EQ(a.SelectedListItems(&box).ToList(), (QVariantList{"", "one", "three"}));
}
