#include "chronal/layout/GimbrelCtrl.h"

#include "LayoutTest.h"
#include "platform/forms/Keys.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/net/Winsock.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

class GimbrelCtrlTest : public LayoutTest
{
};

QFont sized(float points)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    return font;
}

} // namespace

// Each kind of control rescales the attributes its kind allows: zoomed by 2 across, 3 down and
// 1.5 for fonts, from Left 1000, Top 2000, Width 1200, Height 900 and a font of 8 points.
TEST_F(GimbrelCtrlTest, ControlsRescaleWhatTheirKindAllows)
{
    struct Case
    {
        const char *name;
        std::function<QWidget *()> make;
        const char *typeName;
        bool left, top, width, height;
    };
    auto statusBar = [this](int align) {
        auto *bar = place<StatusBar>(QStringLiteral("sbStatus"), 1000, 2000, 1200, 900);
        bar->setAlign(align);
        return bar;
    };
    const Case cases[] = {
        {"label", [this] { return place<QLabel>(QStringLiteral("lblTime"), 1000, 2000, 1200, 900); }, "Label", true,
         true, true, true},
        {"auto-sized label",
         [this] {
             auto *label = place<QLabel>(QStringLiteral("lblTime"), 1000, 2000, 1200, 900);
             label->setProperty("AutoSize", true);
             return label;
         },
         "Label", true, true, false, false},
        {"image",
         [this] {
             auto *image = place<QLabel>(QStringLiteral("imgLogo"), 1000, 2000, 1200, 900);
             image->setProperty("IsImage", true);
             return image;
         },
         "Image", true, true, true, true},
        {"picture box", [this] { return place<PictureBox>(QStringLiteral("picClock"), 1000, 2000, 1200, 900); },
         "PictureBox", true, true, true, true},
        {"command button", [this] { return place<QPushButton>(QStringLiteral("cmdSync"), 1000, 2000, 1200, 900); },
         "CommandButton", true, true, true, true},
        {"combo box", [this] { return place<QComboBox>(QStringLiteral("cmbZone"), 1000, 2000, 1200, 900); }, "ComboBox",
         true, true, true, false},
        {"status bar at the bottom", [&] { return statusBar(vbAlignBottom); }, "StatusBar", false, false, false, true},
        {"status bar at the top", [&] { return statusBar(vbAlignTop); }, "StatusBar", false, false, false, true},
        {"status bar on the left", [&] { return statusBar(vbAlignLeft); }, "StatusBar", false, false, true, false},
        {"status bar on the right", [&] { return statusBar(vbAlignRight); }, "StatusBar", false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *control = c.make();
        control->setFont(sized(8));
        GimbrelCtrl ctrl(*wrapper, control, 1);
        EXPECT_EQ(ctrl.TypeName(), QString::fromLatin1(c.typeName));
        EXPECT_TRUE(ctrl.Resizable());

        ctrl.Resize(2, 3, 1.5);
        EXPECT_EQ(TwipsLeft(control), c.left ? 2000 : 1000);
        EXPECT_EQ(TwipsTop(control), c.top ? 6000 : 2000);
        EXPECT_EQ(TwipsWidth(control), c.width ? 2400 : 1200);
        EXPECT_EQ(TwipsHeight(control), c.height ? 2700 : 900);
        EXPECT_DOUBLE_EQ(control->font().pointSizeF(), 12);
        EXPECT_FLOAT_EQ(ctrl.OrigLeft(), 1000);
        EXPECT_FLOAT_EQ(ctrl.OrigFontSize(), 8);
        delete control;
    }
}

TEST_F(GimbrelCtrlTest, TimersSocketsDialogsAndMenusAreNotResizable)
{
    QTimer timer(form.get());
    timer.setObjectName(QStringLiteral("timAuto"));
    Winsock socket(form.get());
    auto *menu = new QMenu(form.get());
    auto *label = place<QLabel>(QStringLiteral("lblFixed"), 0, 0, 600, 300);
    label->setProperty("AutoSize", true);
    const std::pair<QObject *, const char *> controls[] = {{&timer, "Timer"}, {&socket, "WinSock"}, {menu, "Menu"}};
    for (const auto &[control, typeName] : controls) {
        GimbrelCtrl ctrl(*wrapper, control, 1);
        EXPECT_EQ(ctrl.TypeName(), QString::fromLatin1(typeName));
        EXPECT_FALSE(ctrl.Resizable()) << typeName;
    }
    // A label that sizes itself still moves and zooms its font.
    EXPECT_TRUE(GimbrelCtrl(*wrapper, label, 2).Resizable());
}

TEST_F(GimbrelCtrlTest, AccessControlsStayAtTheTopRightCorner)
{
    auto *pic = place<PictureBox>(QStringLiteral("picAccess"), 3000, 2000, 600, 450);
    pic->Tag = QStringLiteral("AcCeSs");
    auto *button = place<QPushButton>(QStringLiteral("cmdAccess"), 3000, 2000, 600, 450);
    button->setProperty("Tag", QStringLiteral("access"));
    auto *image = place<QLabel>(QStringLiteral("imgAccess"), 3000, 2000, 600, 450);
    image->setProperty("IsImage", true);
    image->setProperty("Tag", QStringLiteral("ACCESS"));
    auto *other = place<PictureBox>(QStringLiteral("picOther"), 3000, 2000, 600, 450);
    other->Tag = QStringLiteral("ACCESS2");

    GimbrelCtrl picCtrl(*wrapper, pic, 1);
    GimbrelCtrl buttonCtrl(*wrapper, button, 2);
    GimbrelCtrl imageCtrl(*wrapper, image, 3);
    GimbrelCtrl otherCtrl(*wrapper, other, 4);
    EXPECT_TRUE(picCtrl.IsAccessPictureBox());
    EXPECT_TRUE(buttonCtrl.IsAccessButton());
    EXPECT_TRUE(imageCtrl.IsAccessImage());
    EXPECT_FALSE(otherCtrl.IsAccessCtrl());
    EXPECT_FALSE(picCtrl.IsAccessButton());

    for (float zoom : {1.5f, 0.5f}) {
        picCtrl.Resize(zoom, zoom, zoom);
        buttonCtrl.Resize(zoom, zoom, zoom);
        EXPECT_EQ(TwipsLeft(pic), 12000 - 600 - 60);
        EXPECT_EQ(TwipsTop(pic), 30);
        EXPECT_EQ(TwipsWidth(pic), 600);
        EXPECT_EQ(TwipsHeight(pic), 450);
        // Only the picture box keeps its size.
        EXPECT_EQ(TwipsLeft(button), 12000 - 600 - 60);
        EXPECT_EQ(TwipsTop(button), 30);
        EXPECT_EQ(TwipsWidth(button), int(600 * zoom));
    }
}

TEST_F(GimbrelCtrlTest, ParkedControlsRememberWhereTheyWouldBe)
{
    auto *text = place<QLineEdit>(QStringLiteral("txtServer"), -74000, 500, 2000, 300);
    GimbrelCtrl ctrl(*wrapper, text, 1);
    EXPECT_FLOAT_EQ(ctrl.OrigLeft(), 1000);

    ctrl.Resize(1.5, 1, 1);
    EXPECT_EQ(TwipsLeft(text), -73500); // still parked
    EXPECT_FLOAT_EQ(ctrl.Left(), -73500);

    SetTwipsLeft(text, 1000); // its tab is shown
    ctrl.Resize(1.5, 1, 1);
    EXPECT_EQ(TwipsLeft(text), 1500);

    // Re-based while parked: the Left it would have.
    SetTwipsLeft(text, -73500);
    float h = 1.5, v = 1, f = 1;
    ctrl.ReInit(h, v, f);
    EXPECT_FLOAT_EQ(ctrl.OrigLeft(), 1000);
}

TEST_F(GimbrelCtrlTest, ReInitRebasesOnThePresentLayoutAtTheFormsFactors)
{
    auto *text = place<QLineEdit>(QStringLiteral("txtServer"), 1000, 500, 2000, 300);
    text->setFont(sized(8));
    GimbrelCtrl ctrl(*wrapper, text, 1);
    wrapper->setScaleHorz(2);
    wrapper->setScaleVert(1.5);
    wrapper->setScaleFont(1.25);

    // Something else moved and sized the control at that zoom.
    setTwipsGeometry(text, 3000, 1500, 5000, 600);
    text->setFont(sized(15));
    float h = -1, v = -1, f = -1;
    ctrl.ReInit(h, v, f);
    EXPECT_FLOAT_EQ(h, 2);
    EXPECT_FLOAT_EQ(v, 1.5);
    EXPECT_FLOAT_EQ(f, 1.25);
    EXPECT_FLOAT_EQ(ctrl.OrigLeft(), 1500);
    EXPECT_FLOAT_EQ(ctrl.OrigTop(), 1000);
    EXPECT_FLOAT_EQ(ctrl.OrigWidth(), 2500);
    EXPECT_FLOAT_EQ(ctrl.OrigHeight(), 400);
    EXPECT_FLOAT_EQ(ctrl.OrigFontSize(), 12);
    EXPECT_FLOAT_EQ(ctrl.Width(), 5000);

    // A factor given is used as it is.
    float one = 1;
    ctrl.ReInit(one, one, one);
    EXPECT_FLOAT_EQ(ctrl.OrigWidth(), 5000);

    // Back at scale 1 the re-based layout holds.
    ctrl.Resize(0.5, 1, 1);
    EXPECT_EQ(TwipsLeft(text), 1500);
    EXPECT_EQ(TwipsWidth(text), 2500);
}

TEST_F(GimbrelCtrlTest, TabbedDialogsRescaleTheirTabHeight)
{
    auto *tabs = place<QTabWidget>(QStringLiteral("tabOptions"), 0, 0, 6000, 4000);
    tabs->addTab(new QWidget, QStringLiteral("Client"));
    GimbrelCtrl ctrl(*wrapper, tabs, 1);
    const float tabHeight = ctrl.OrigTabHeight();
    ASSERT_GT(tabHeight, 0);

    ctrl.Resize(1, 2, 1);
    EXPECT_FLOAT_EQ(ctrl.TabHeight(), tabHeight * 2);
    EXPECT_EQ(tabs->tabBar()->sizeHint().height(), TwipsToPixels(tabHeight * 2));
}

TEST_F(GimbrelCtrlTest, TextReadsTheTextElseTheCaption)
{
    auto *text = place<QLineEdit>(QStringLiteral("txtHost"), 0, 0, 1000, 300);
    text->setText(QStringLiteral("pool.ntp.org"));
    auto *label = place<QLabel>(QStringLiteral("lblHost"), 0, 0, 1000, 300);
    label->setText(QStringLiteral("Host"));
    auto *pic = place<PictureBox>(QStringLiteral("picNone"), 0, 0, 1000, 300);
    pic->setToolTip(QStringLiteral("Tip"));

    GimbrelCtrl textCtrl(*wrapper, text, 1);
    GimbrelCtrl labelCtrl(*wrapper, label, 2);
    GimbrelCtrl picCtrl(*wrapper, pic, 3);
    EXPECT_EQ(textCtrl.Text(), QStringLiteral("pool.ntp.org"));
    EXPECT_EQ(labelCtrl.Text(), QStringLiteral("Host"));
    EXPECT_EQ(picCtrl.Text(), QString());
    EXPECT_EQ(picCtrl.ToolTipText(), QStringLiteral("Tip"));

    textCtrl.setText(QStringLiteral("time.example"));
    labelCtrl.setText(QStringLiteral("Server"));
    picCtrl.setText(QStringLiteral("ignored"));
    EXPECT_EQ(text->text(), QStringLiteral("time.example"));
    EXPECT_EQ(label->text(), QStringLiteral("Server"));
    EXPECT_EQ(picCtrl.Text(), QString());

    // The empty text never clears a caption or a text.
    labelCtrl.setText(QString());
    textCtrl.setText(QString());
    EXPECT_EQ(label->text(), QStringLiteral("Server"));
    EXPECT_EQ(text->text(), QStringLiteral("time.example"));
}

TEST_F(GimbrelCtrlTest, NamesIndexesAndContainers)
{
    auto *frame = place<QFrame>(QStringLiteral("fraClient"), 0, 0, 4000, 3000);
    auto *inFrame = PlaceControl(new QLabel(frame), QStringLiteral("lblZone(2)"), 100, 100, 1000, 300);
    auto *onForm = place<QLabel>(QStringLiteral("lblZone"), 0, 0, 1000, 300);

    GimbrelCtrl element(*wrapper, inFrame, 1);
    GimbrelCtrl plain(*wrapper, onForm, 2);
    EXPECT_EQ(element.Name(), QStringLiteral("lblZone(2)"));
    EXPECT_EQ(element.Index(), 2);
    EXPECT_EQ(element.Container(), frame);
    EXPECT_EQ(plain.Name(), QStringLiteral("lblZone"));
    EXPECT_EQ(plain.Index(), -1);
    EXPECT_EQ(plain.Container(), form.get());
    EXPECT_EQ(plain.hWnd(), nullptr); // a label has no window of its own
}

TEST_F(GimbrelCtrlTest, FocusRectangleInvertsAndASecondDrawErasesIt)
{
    auto *pic = place<PictureBox>(QStringLiteral("picAccess"), 1500, 1500, 900, 600);
    form->show();
    GimbrelCtrl ctrl(*wrapper, pic, 1);
    const QImage before = form->grab().toImage();

    ctrl.DrawFocusRect();
    EXPECT_TRUE(ctrl.HasFocusRect());
    const QImage drawn = form->grab().toImage();
    // The corner one pixel outside the control is inverted; the control itself is untouched.
    const QPoint corner = pic->geometry().topLeft() - QPoint(1, 1);
    EXPECT_EQ(drawn.pixel(corner), before.pixel(corner) ^ 0x00FFFFFFu);
    EXPECT_EQ(drawn.pixel(pic->geometry().center()), before.pixel(pic->geometry().center()));

    ctrl.DrawFocusRect();
    EXPECT_FALSE(ctrl.HasFocusRect());
    EXPECT_EQ(form->grab().toImage(), before);
}

TEST_F(GimbrelCtrlTest, RescaleErasesTheFocusRectangleAndSaysWhetherItWasDrawn)
{
    auto *pic = place<PictureBox>(QStringLiteral("picAccess"), 1500, 1500, 900, 600);
    form->show();
    GimbrelCtrl ctrl(*wrapper, pic, 1);

    ctrl.DrawFocusRect();
    ctrl.Resize(2, 2, 1);
    EXPECT_TRUE(ctrl.NeedsFocusRect());
    EXPECT_FALSE(ctrl.HasFocusRect());
    EXPECT_EQ(form->findChild<QWidget *>(QStringLiteral("FocusRect")), nullptr);

    ctrl.Resize(1, 1, 1);
    EXPECT_FALSE(ctrl.NeedsFocusRect());
}

TEST_F(GimbrelCtrlTest, StatusBarPanelsRemeasureAfterTheFontChanges)
{
    auto *bar = place<StatusBar>(QStringLiteral("sbStatus"), 0, 8600, 12000, 400);
    bar->setFont(sized(8));
    StatusBarPanel &text = bar->AddPanel(sbrText, QStringLiteral("Synchronised with pool.ntp.org"), sbrContents);
    StatusBarPanel &date = bar->AddPanel(sbrDate, QString(), sbrContents);
    StatusBarPanel &fixed = bar->AddPanel(sbrText, QStringLiteral("Fixed"), sbrNoAutoSize);
    fixed.setWidth(1500);
    const int textWidth = text.Width();
    const int dateWidth = date.Width();

    // The bar on its own keeps the widths measured in the old font.
    bar->setFont(sized(16));
    EXPECT_EQ(text.Width(), textWidth);
    bar->setFont(sized(8));

    GimbrelCtrl ctrl(*wrapper, bar, 1);
    ctrl.setFontSize(16);
    EXPECT_GT(text.Width(), textWidth * 3 / 2);
    EXPECT_GT(date.Width(), dateWidth);
    EXPECT_EQ(text.Text(), QStringLiteral("Synchronised with pool.ntp.org"));
    EXPECT_EQ(fixed.Width(), 1500);

    // A rescale back to the designed font measures them again.
    ctrl.Resize(1, 1, 1);
    EXPECT_EQ(text.Width(), textWidth);
}

TEST_F(GimbrelCtrlTest, PictureBoxEventsReachTheWrapperByReference)
{
    auto *pic = place<PictureBox>(QStringLiteral("picClock"), 0, 0, 1500, 1500);
    GimbrelCtrl ctrl(*wrapper, pic, 1);
    QObject::connect(&ctrl, &GimbrelCtrl::KeyDown, [](int &KeyCode, int &) { KeyCode = 0; });
    int seenByTheBox = -1;
    QObject::connect(pic, &PictureBox::KeyDown, [&](int &KeyCode, int &) { seenByTheBox = KeyCode; });
    float x = -1, y = -1;
    int button = 0;
    QObject::connect(&ctrl, &GimbrelCtrl::MouseDown, [&](int &Button, int &, float &X, float &Y) {
        button = Button;
        x = X;
        y = Y;
    });

    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(pic, &key);
    EXPECT_EQ(seenByTheBox, 0);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(10, 20), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(pic, &press);
    EXPECT_EQ(button, vbLeftButton);
    EXPECT_FLOAT_EQ(x, 150);
    EXPECT_FLOAT_EQ(y, 300);
}
