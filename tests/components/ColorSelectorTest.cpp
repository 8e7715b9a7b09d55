#include "quillmark/components/ColorSelector.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct ClickCounter
{
    explicit ClickCounter(ColorSelector &c) { QObject::connect(&c, &ColorSelector::Click, [this] { ++n; }); }
    int count() const { return n; }
    int n = 0;
};

class ColorSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.resize(300, 200);
        m_selector = new ColorSelector(&m_host);
        m_selector->setGeometry(10, 10, 100, 21);
        m_host.show();
        m_selector->picSelection->setFocus();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(m_selector->picSelection, &press);
    }
    void PressList(QPoint pos, Qt::MouseButton button)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), m_selector->picList->mapToGlobal(QPointF(pos)), button,
                          button, Qt::NoModifier);
        QApplication::sendEvent(m_selector->picList, &press);
    }
    QWidget m_host;
    ColorSelector *m_selector = nullptr;
};

} // namespace

TEST_F(ColorSelectorTest, PropertiesKeepToThePalette)
{
    ColorSelector &c = *m_selector;
    EXPECT_EQ(c.SelectedColor(), 0);
    EXPECT_EQ(c.Color(), 0) << "index 0 is black although drawn cream";
    EXPECT_EQ(ColorSelector::SwatchColor(0), QColor(248, 223, 182));
    for (int invalid : {16, -1}) {
        c.setSelectedColor(invalid);
        c.setListIndex(invalid);
        EXPECT_EQ(c.SelectedColor(), 0);
    }
    c.setColor(255);
    EXPECT_EQ(c.SelectedColor(), 12);
    EXPECT_EQ(c.ListIndex(), 12);
    c.setColor(0x123456);
    EXPECT_EQ(c.SelectedColor(), 12);
    c.setListIndex(7);
    EXPECT_EQ(c.Color(), 192 + 192 * 256 + 192 * 65536);
    EXPECT_EQ(ColorSelector::PaletteColor(1), 128 * 65536) << "blue in the top byte";

    c.setEnabled(false);
    EXPECT_FALSE(c.cmdDropDown->isEnabled());
    EXPECT_FALSE(c.picSelection->isEnabled());
    c.setEnabled(true);
    EXPECT_TRUE(c.cmdDropDown->isEnabled() && c.picSelection->isEnabled());
}

TEST_F(ColorSelectorTest, ArrowKeysStepAndAltTogglesTheList)
{
    ColorSelector &c = *m_selector;
    ClickCounter clicks(c);
    Key(Qt::Key_Up);
    EXPECT_EQ(c.SelectedColor(), 0);
    EXPECT_EQ(clicks.count(), 0);

    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(c.IsListOpen());
    EXPECT_EQ(c.SelectedColor(), 0);
    Key(Qt::Key_Down); // steps also while the list is open
    EXPECT_EQ(c.SelectedColor(), 1);
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(c.IsListOpen());
    Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_TRUE(c.IsListOpen());
    Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(c.IsListOpen());

    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(c.SelectedColor(), 3);
    EXPECT_FALSE(c.IsListOpen());
    EXPECT_EQ(clicks.count(), 3);

    c.setSelectedColor(15);
    Key(Qt::Key_Down);
    EXPECT_EQ(c.SelectedColor(), 15);
    EXPECT_EQ(clicks.count(), 3);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Up);
    EXPECT_EQ(c.SelectedColor(), 14);
}

TEST_F(ColorSelectorTest, MousePicksWithTheLeftButtonOnly)
{
    ColorSelector &c = *m_selector;
    ClickCounter clicks(c);
    c.cmdDropDown->click();
    ASSERT_TRUE(c.IsListOpen());
    const int rowHeight = (c.picList->height() - 2) / 16;

    PressList(QPoint(20, 1 + rowHeight * 5 + rowHeight / 2), Qt::RightButton);
    EXPECT_TRUE(c.IsListOpen());
    EXPECT_EQ(c.SelectedColor(), 0);

    PressList(QPoint(20, 1 + rowHeight * 5 + rowHeight / 2), Qt::LeftButton);
    EXPECT_FALSE(c.IsListOpen());
    EXPECT_EQ(c.SelectedColor(), 5);
    EXPECT_EQ(clicks.count(), 1);

    c.cmdDropDown->click();
    PressList(QPoint(-5, 30), Qt::LeftButton); // outside: closes, no change
    EXPECT_FALSE(c.IsListOpen());
    EXPECT_EQ(c.SelectedColor(), 5);
    EXPECT_EQ(clicks.count(), 1);

    c.cmdDropDown->click();
    c.cmdDropDown->click();
    EXPECT_FALSE(c.IsListOpen());
    EXPECT_EQ(c.picList->width(), c.width());
}

TEST_F(ColorSelectorTest, ListStaysOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    const QSize list(100, 216);
    struct Case
    {
        const char *what;
        QRect control;
        QSize list;
        QPoint expected;
    } cases[] = {
        {"below", QRect(50, 100, 100, 21), list, QPoint(50, 121)},
        {"near the bottom: above", QRect(50, 700, 100, 21), list, QPoint(50, 484)},
        {"just fits below", QRect(50, 531, 100, 21), list, QPoint(50, 552)},
        {"right edge: moved left", QRect(980, 100, 100, 21), list, QPoint(924, 121)},
        {"left of the screen", QRect(-30, 100, 100, 21), list, QPoint(0, 121)},
        {"narrower list: right-aligned", QRect(50, 100, 200, 21), list, QPoint(150, 121)},
        {"narrower list past the right edge", QRect(900, 100, 200, 21), list, QPoint(924, 121)},
        {"narrower list never left of 0", QRect(-150, 100, 200, 21), list, QPoint(0, 121)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColorSelector::PopupPosition(c.control, c.list, screen), c.expected) << c.what;
}
