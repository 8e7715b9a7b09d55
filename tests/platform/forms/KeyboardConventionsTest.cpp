#include "platform/forms/Form.h"
#include "platform/forms/KeyboardConventions.h"

#include <QApplication>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), k, modifiers);
}

// A window on a skin's colour, its controls in Tab order.
struct Window
{
    Form form;
    QLineEdit *box = new QLineEdit(&form);
    QPlainTextEdit *notes = new QPlainTextEdit(&form);
    QListWidget *list = new QListWidget(&form);
    QPushButton *other = new QPushButton(QStringLiteral("Other"), &form);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), &form);

    Window()
    {
        QPalette palette = form.palette();
        palette.setColor(QPalette::Window, QColor(0, 179, 252)); // the Blue skin
        form.setPalette(palette);
        form.setAutoFillBackground(true);
        form.resize(400, 400);
        int top = 10;
        for (QWidget *w : std::initializer_list<QWidget *>{box, notes, list, other, ok}) {
            w->setGeometry(20, top, 200, 50);
            top += 70;
        }
        list->addItems({QStringLiteral("Ann"), QStringLiteral("Bob")});
        form.setDefaultButton(ok);
        form.Show();
        QApplication::setActiveWindow(&form);
        box->setFocus();
    }
};

} // namespace

TEST(KeyboardConventions, TabLeavesAMultiLineBoxWithoutTypingATab)
{
    Window w;
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), w.notes);
    QTest::keyClicks(w.notes, QStringLiteral("one"));
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focused(), w.list);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), w.notes);
    key(Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(focused(), w.box);
    EXPECT_EQ(w.notes->toPlainText(), QStringLiteral("one"));
}

TEST(KeyboardConventions, FocusEnteringAListMakesNoEntryCurrentAndTheArrowsPick)
{
    Window w;
    QStringList picked;
    QObject::connect(w.list, &QListWidget::currentRowChanged,
                     [&](int row) { picked << (row < 0 ? QString() : w.list->item(row)->text()); });
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), w.list);
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_EQ(w.list->currentRow(), -1);
    key(Qt::Key_Down);
    EXPECT_EQ(picked, QStringList{QStringLiteral("Ann")});
}

TEST(KeyboardConventions, EnterClicksTheFocusedButtonAndElsewhereTheDefaultOne)
{
    Window w;
    int others = 0, oks = 0;
    QObject::connect(w.other, &QPushButton::clicked, [&] { ++others; });
    QObject::connect(w.ok, &QPushButton::clicked, [&] { ++oks; });
    key(Qt::Key_Return);
    EXPECT_EQ(oks, 1) << "from a text box: the default button";
    w.other->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(others, 1);
    EXPECT_EQ(oks, 1);
}

TEST(KeyboardConventions, AFocusMarkRingsTheFocusedControlWhileTheKeyboardIsInUse)
{
    Window w;
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), w.notes);
    auto *mark = w.form.findChild<QFocusFrame *>();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    const QImage shot = w.form.grab().toImage();
    // The ring just outside the box holds black and white, whatever the skin's colour.
    QSet<QRgb> ring;
    for (int x = w.notes->x(); x < w.notes->x() + 20; ++x)
        ring << shot.pixel(x, w.notes->y() - 1);
    EXPECT_TRUE(ring.contains(qRgb(0, 0, 0)));
    EXPECT_TRUE(ring.contains(qRgb(255, 255, 255)));

    // A mouse press puts the mark away until the next key.
    QTest::mouseClick(w.box, Qt::LeftButton);
    EXPECT_FALSE(mark->isVisible());
    key(Qt::Key_Tab);
    EXPECT_TRUE(mark->isVisible());
}

TEST(KeyboardConventions, APictureButtonTakesTheFocusAndAnswersSpaceAndEnter)
{
    Form form;
    auto *before = new QLineEdit(&form);
    auto *picture = new QLabel(QStringLiteral("Save"), &form);
    picture->move(0, 40);
    int pressed = 0;
    MakeKeyboardButton(picture, [&pressed] { ++pressed; });
    form.Show();
    QApplication::setActiveWindow(&form);
    before->setFocus();
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), picture);
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(picture->focusPolicy(), Qt::TabFocus) << "a click leaves the focus where it is";
}
