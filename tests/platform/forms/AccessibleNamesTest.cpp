#include "platform/forms/Form.h"
#include "platform/forms/KeyboardConventions.h"
#include "platform/forms/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString heard(QWidget *control, QAccessible::Text text = QAccessible::Name)
{
    return QAccessible::queryAccessibleInterface(control)->text(text);
}

template <class T>
T *place(T *control, int left, int top, int width, int height)
{
    setTwipsGeometry(control, left, top, width, height);
    return control;
}

QLabel *label(const char *text, QWidget *parent, int left, int top, int width = 1200)
{
    return place(new QLabel(QString::fromLatin1(text), parent), left, top, width, 255);
}

} // namespace

TEST(AccessibleNames, ControlsAreHeardByTheCaptionBeforeThemAndDuplicatesByTheirRows)
{
    Form form;
    auto *customer = place(new QGroupBox(QStringLiteral("3."), &form), 120, 120, 6000, 2400);
    label("First Name:", customer, 120, 300);
    auto *first = place(new QLineEdit(customer), 1440, 270, 2000, 315);
    label("Surname:", customer, 120, 690);
    auto *surname = place(new QLineEdit(customer), 1440, 660, 2000, 315);
    label("Start Time:", customer, 3600, 1050, 1200);
    auto *start = place(new QComboBox(customer), 3600, 1320, 1500, 315); // its label above
    start->addItems({QStringLiteral("9:00 AM"), QStringLiteral("9:15 AM")});
    auto *single = place(new QRadioButton(QStringLiteral("Single Date"), customer), 120, 1320, 1300, 255);
    auto *date = place(new QLineEdit(customer), 1440, 1290, 1500, 315); // an option button before it
    auto *tipped = place(new QLineEdit(customer), 3600, 1800, 1500, 315);
    tipped->setToolTip(QStringLiteral("Price"));
    label("Customer(s):", customer, 120, 2100);
    auto *findCustomer = place(new QPushButton(QStringLiteral("Find"), customer), 1440, 2040, 700, 330);
    label("Goods:", customer, 3000, 2100, 900);
    auto *newGoods = place(new QPushButton(QStringLiteral("New"), customer), 3960, 2040, 700, 330);
    auto *findGoods = place(new QPushButton(QStringLiteral("Find"), customer), 4700, 2040, 700, 330);
    auto *history = place(new QGroupBox(QStringLiteral("History"), &form), 120, 2640, 6000, 1500);
    auto *grid = place(new QTableWidget(history), 120, 270, 5700, 1100);
    auto *given = place(new QLineEdit(&form), 120, 4300, 1500, 315);
    given->setAccessibleName(QStringLiteral("Given"));
    label("Ignored:", &form, 120, 4330, 1200);
    form.Show();

    const struct
    {
        QWidget *control;
        const char *name;
    } cases[] = {
        {first, "First Name"},                // the label on its left, without the colon
        {surname, "Surname"},                 // not the frame's caption
        {start, "Start Time"},                // the label above it, not the entry shown
        {date, "Single Date"},                // the option button before it
        {tipped, "Price"},                    // no label: its tool tip
        {grid, "History"},                    // alone in its frame
        {given, "Given"},                     // a name the window gave stays
        {newGoods, "New"},                    // a caption heard once stays as it is
        {findCustomer, "Find (Customer(s))"}, // two "Find": each by the label of its row
        {findGoods, "Find (Goods)"},
        {single, "Single Date"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(heard(c.control), QString::fromLatin1(c.name)) << c.name;
    EXPECT_EQ(heard(start, QAccessible::Value), QStringLiteral("9:00 AM")) << "a combo box's value is its entry";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(start)->role(), QAccessible::ComboBox);
}

TEST(AccessibleNames, APictureButtonIsAButtonThatPassesTabByWhileItMayNotBeUsed)
{
    Form form;
    auto *before = place(new QLineEdit(&form), 0, 0, 1500, 315);
    auto *picture = place(new QLabel(&form), 0, 600, 1275, 480);
    QPixmap look(20, 20);
    look.fill(Qt::blue);
    picture->setPixmap(look);
    picture->setToolTip(QStringLiteral("Search for sales."));
    auto *after = place(new QLineEdit(&form), 0, 1200, 1500, 315);
    int pressed = 0;
    MakeKeyboardButton(picture, [&pressed] { ++pressed; });
    form.Show();
    QApplication::setActiveWindow(&form);

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(picture);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Search for sales.")) << "named by its tool tip";
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed, 1);

    SetKeyboardButtonUsable(picture, false);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "Tab passes the unusable picture by";
    EXPECT_TRUE(face->state().disabled);
    EXPECT_FALSE(face->state().focusable);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed, 1);

    SetKeyboardButtonUsable(picture, true);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), picture);
    QTest::keyClick(picture, Qt::Key_Space);
    EXPECT_EQ(pressed, 2);
}

TEST(TabOrder, TabRunsTopToBottomAndLeftToRightFrameByFrame)
{
    // Built out of order: the Tab order follows the places, not the building.
    Form form;
    auto *contact = place(new QGroupBox(QStringLiteral("Contact"), &form), 4500, 0, 4000, 1500);
    auto *name = place(new QGroupBox(QStringLiteral("Name"), &form), 120, 0, 4000, 1500);
    auto *ok = place(new QPushButton(QStringLiteral("OK"), &form), 120, 1800, 1200, 400);
    auto *phone = place(new QLineEdit(contact), 1440, 270, 2000, 315);
    auto *surname = place(new QLineEdit(name), 1440, 660, 2000, 315);
    auto *first = place(new QLineEdit(name), 1440, 270, 2000, 315);
    auto *state = place(new QLineEdit(name), 1440, 1050, 1000, 315);
    auto *postCode = place(new QLineEdit(name), 2600, 1080, 1000, 315); // a little lower, the same row
    auto *hidden = place(new QLineEdit(name), 120, 100, 500, 315);
    hidden->hide();
    form.Show();
    QApplication::setActiveWindow(&form);
    first->setFocus();
    QList<QWidget *> seen;
    for (int i = 0; i < 6; ++i) {
        seen << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(seen, (QList<QWidget *>{first, surname, state, postCode, phone, ok}));
    EXPECT_EQ(QApplication::focusWidget(), first) << "and round again";
}
