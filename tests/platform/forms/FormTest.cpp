#include "platform/forms/ControlArray.h"
#include "platform/interaction/EndProgram.h"
#include "platform/forms/Form.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "support/MsgBoxTest.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// What the windows of these tests went through, in order.
QStringList g_log;

class frmChild : public PredeclaredForm<frmChild>
{
    Q_OBJECT
public:
    frmChild() { setObjectName(QStringLiteral("frmChild")); }

protected:
    void Form_Load() override { g_log << QStringLiteral("child Load"); }
    void Form_Activate() override { g_log << QStringLiteral("child Activate"); }
    void Form_Unload(int &) override { g_log << QStringLiteral("child Unload"); }
};

class frmParent : public PredeclaredForm<frmParent>
{
    Q_OBJECT
public:
    frmParent()
    {
        txtName.setObjectName(QStringLiteral("txtName"));
        txtName.setText(QStringLiteral("designed"));
    }

    QLineEdit txtName{this};
    int cancelQuery = 0;
    int cancelUnload = 0;
    QList<int> unloadModes;
    static inline int LoadCount = 0; // kept from one loading to the next

    void OpenChild() { frmChild::instance().ShowModal(this); }

protected:
    void Form_Load() override
    {
        ++LoadCount;
        g_log << QStringLiteral("Load");
    }
    void Form_Activate() override { g_log << QStringLiteral("Activate"); }
    void QueryUnload(int &cancel, int unloadMode) override
    {
        unloadModes << unloadMode;
        g_log << QStringLiteral("QueryUnload");
        cancel = cancelQuery;
    }
    void Form_Unload(int &cancel) override
    {
        g_log << QStringLiteral("Unload");
        cancel = cancelUnload;
    }
};

// Counts the paint events of the window it watches.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(int &paints) : m_paints(paints) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    int &m_paints;
};

class FormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        frmParent::LoadCount = 0;
    }
};

TEST_F(FormTest, LoadRunsOnceAndActivateOnShowAndAfterModalChildButNotAfterMessageBox)
{
    MsgBoxScript script;
    script.expect("Saved", vbOK);
    script.onModal("frmChild", [](Form &child) {
        EXPECT_TRUE(child.Visible());
        child.Unload();
    });

    frmParent &parent = frmParent::instance();
    parent.Load();
    parent.Load();
    parent.Show();
    parent.Show(); // already visible: no second activation
    MsgBox("Saved");
    parent.OpenChild();
    parent.Hide();
    parent.Show();

    EXPECT_EQ(g_log, (QStringList{"Load", "Activate", "child Load", "child Activate",
                                  "child Unload", "Activate", "Activate"}));
    EXPECT_EQ(script.modalsShown(), QStringList{"frmChild"});
}

TEST_F(FormTest, ModalWithoutOwnerHandsActivationBackToTheActiveWindow)
{
    MsgBoxScript script;
    script.onModal("frmChild", [](Form &child) { child.Hide(); });
    frmParent::instance().Show();
    g_log.clear();

    frmChild::instance().ShowModal();

    EXPECT_EQ(g_log, (QStringList{"child Load", "child Activate", "Activate"}));
    EXPECT_TRUE(frmChild::isLoaded()); // hidden, not unloaded
}

TEST_F(FormTest, CancelInQueryUnloadOrUnloadKeepsTheWindow)
{
    frmParent &parent = frmParent::instance();
    parent.Show();

    parent.cancelQuery = 1;
    EXPECT_FALSE(parent.Unload());
    parent.close(); // the window's X
    parent.cancelQuery = 0;
    parent.cancelUnload = 1;
    EXPECT_FALSE(parent.Unload());

    EXPECT_TRUE(parent.IsLoaded());
    EXPECT_TRUE(parent.Visible());
    EXPECT_TRUE(frmParent::exists());
    EXPECT_EQ(parent.unloadModes, (QList<int>{vbFormCode, vbFormControlMenu, vbFormCode}));
    // A cancelled QueryUnload skips Form_Unload.
    EXPECT_EQ(g_log.count(QStringLiteral("Unload")), 1);
}

TEST_F(FormTest, ClosingWithTheXUnloadsThroughTheSamePath)
{
    frmParent &parent = frmParent::instance();
    parent.Show();
    parent.close();
    EXPECT_FALSE(parent.Visible());
    EXPECT_FALSE(frmParent::exists());
    EXPECT_EQ(g_log.mid(2), (QStringList{"QueryUnload", "Unload"}));
}

TEST_F(FormTest, OneInstancePerClassAndAFreshOneAfterUnload)
{
    frmParent &first = frmParent::instance();
    EXPECT_EQ(&first, &frmParent::instance());
    EXPECT_FALSE(first.IsLoaded()); // reaching the instance does not load it
    frmParent::loaded().txtName.setText(QStringLiteral("typed"));
    EXPECT_EQ(frmParent::LoadCount, 1);

    QPointer<frmParent> old(&first);
    ASSERT_TRUE(first.Unload());
    EXPECT_FALSE(frmParent::exists());
    EXPECT_FALSE(Form::Forms().contains(old.data()));

    frmParent &second = frmParent::loaded();
    EXPECT_TRUE(frmParent::isLoaded());
    EXPECT_EQ(second.findChild<QLineEdit *>("txtName")->text(), QStringLiteral("designed"));
    EXPECT_EQ(frmParent::LoadCount, 2);

    flushDeletedWindows();
    EXPECT_TRUE(old.isNull()); // the unloaded window is deleted once back in the event loop
}

TEST_F(FormTest, ShowModalReturnsWhenTheWindowHidesOrUnloads)
{
    // No script: a real modal loop, ended from inside it.
    frmChild &child = frmChild::instance();
    QTimer::singleShot(0, &child, [&child] { child.Hide(); });
    child.ShowModal();
    EXPECT_FALSE(child.Visible());
    EXPECT_TRUE(child.IsLoaded());

    QPointer<frmChild> guard(&child);
    QTimer::singleShot(0, &child, [&child] { child.Unload(); });
    child.ShowModal();
    ASSERT_FALSE(guard.isNull()); // still alive while ShowModal returns
    EXPECT_FALSE(frmChild::exists());
    flushDeletedWindows();
    EXPECT_TRUE(guard.isNull());
}

TEST_F(FormTest, UnexpectedModalWindowFailsInsteadOfHanging)
{
    MsgBoxScript script;
    EXPECT_NONFATAL_FAILURE(frmChild::instance().ShowModal(), "Unexpected modal window frmChild");
    EXPECT_FALSE(frmChild::instance().Visible());
}

TEST_F(FormTest, ModalHookThatLeavesTheWindowOpenFails)
{
    MsgBoxScript script;
    script.onModal("frmChild", [](Form &) {});
    EXPECT_NONFATAL_FAILURE(frmChild::instance().ShowModal(), "left open by its hook");
    EXPECT_FALSE(frmChild::instance().Visible());
}

TEST_F(FormTest, EndProgramTakesEveryWindowAwayWithoutHandlers)
{
    EndProgramCatcher catcher;
    frmParent::instance().Show();
    frmChild::instance().Load();
    g_log.clear();

    EndProgram();

    EXPECT_TRUE(catcher.called());
    EXPECT_TRUE(g_log.isEmpty()); // no QueryUnload, no Form_Unload
    EXPECT_FALSE(frmParent::exists());
    EXPECT_FALSE(frmChild::exists());
    EXPECT_TRUE(Form::Forms().isEmpty());
}

TEST_F(FormTest, EndProgramInsideAModalWindowReturnsFromTheModalShow)
{
    EndProgramCatcher catcher;
    MsgBoxScript script;
    script.onModal("frmChild", [](Form &) { EndProgram(); });
    frmParent::instance().Show();
    frmParent::instance().OpenChild();
    EXPECT_EQ(catcher.count(), 1);
    EXPECT_FALSE(frmParent::exists());
}

TEST_F(FormTest, GeometryInTwipsReadsBackAsSet)
{
    frmParent &parent = frmParent::instance();
    parent.Move(300, 200, 8250, 4100);
    EXPECT_EQ(parent.Left(), 300);
    EXPECT_EQ(parent.Top(), 200);
    EXPECT_EQ(parent.Width(), 8250);
    EXPECT_EQ(parent.Height(), 4100);
    EXPECT_EQ(parent.height(), 273); // 4100 / 15 = 273.3
    parent.resize(400, 300);         // the user resized it
    EXPECT_EQ(parent.Height(), 4500);

    QLineEdit *box = parent.findChild<QLineEdit *>("txtName");
    setTwipsGeometry(box, 120, 240, 1500, 285);
    EXPECT_EQ(box->geometry(), QRect(8, 16, 100, 19));
}

// Refresh paints a shown window at once, without a return to the event loop; a hidden one stays
// hidden and unpainted.
TEST_F(FormTest, RefreshPaintsAShownWindowAtOnce)
{
    frmParent &parent = frmParent::instance();
    int paints = 0;
    PaintCounter counter(paints);
    parent.installEventFilter(&counter);
    parent.Load();
    parent.Refresh();
    EXPECT_FALSE(parent.isVisible());
    EXPECT_EQ(paints, 0);
    parent.Show();
    parent.Refresh();
    ASSERT_TRUE(parent.windowHandle());
    EXPECT_TRUE(parent.windowHandle()->isExposed());
    EXPECT_GT(paints, 0);
    parent.removeEventFilter(&counter);
}

// Odd twips (not whole pixels) read back exactly from the control, whichever way they were set,
// until something else moves or sizes it.
TEST(TwipsTest, AControlsTwipsReadBackExactlyUntilItsPixelsChange)
{
    QWidget parent;
    for (int twips : {1234, 7, 8, 22, 23, 37, 1001, 14999, -1234, 0}) {
        SCOPED_TRACE(twips);
        auto *placed =
            PlaceControl(new QWidget(&parent), QStringLiteral("box"), twips, twips + 1, twips + 2, twips + 3);
        EXPECT_EQ(TwipsLeft(placed), twips);
        EXPECT_EQ(TwipsTop(placed), twips + 1);
        EXPECT_EQ(TwipsWidth(placed), twips + 2); // a negative size keeps its twips though the widget has 0 pixels
        EXPECT_EQ(TwipsHeight(placed), twips + 3);
        auto *set = new QWidget(&parent);
        SetTwipsLeft(set, twips);
        SetTwipsWidth(set, twips + 2);
        EXPECT_EQ(TwipsLeft(set), twips);
        EXPECT_EQ(TwipsWidth(set), twips + 2);
        EXPECT_EQ(TwipsTop(set), 0); // never set: its pixels
    }
    auto *box = PlaceControl(new QWidget(&parent), QStringLiteral("box"), 1234, 1234, 1234, 1234);
    box->move(box->x() + 1, box->y()); // moved by something else: its pixels count
    EXPECT_EQ(TwipsLeft(box), PixelsToTwips(box->x()));
    EXPECT_EQ(TwipsTop(box), 1234);
    box->resize(10, box->height());
    EXPECT_EQ(TwipsWidth(box), 150);
    EXPECT_EQ(TwipsHeight(box), 1234);
}

TEST(TwipsTest, PixelsRoundToTheNearestHalvesToEven)
{
    const struct { double twips; int pixels; } cases[] = {
        {0, 0}, {15, 1}, {22.5, 2}, {37.5, 2}, {52.5, 4}, {7, 0}, {8, 1}, {-22.5, -2}, {8250, 550},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(PixelsToTwips(550), 8250);
}

TEST(VbColorTest, ValuesAreRedGreenBlueFromTheLowByte)
{
    EXPECT_EQ(VbColor(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(VbColor(0x00B6DFF8), QColor(0xF8, 0xDF, 0xB6));
    EXPECT_EQ(ToVbColor(QColor(0, 179, 252)), 0u + 0 + 179 * 256 + 252 * 65536);
    EXPECT_EQ(ToVbColor(VbColor(0x00C0C0C0)), 0x00C0C0C0u);
    EXPECT_EQ(VbColor(vbButtonFace), QGuiApplication::palette().color(QPalette::Button));
}

TEST(ControlArrayTest, ElementsAreNamedByIndexAndFoundByName)
{
    QWidget window;
    ControlArray<QLineEdit> lblApp("lblApp");
    EXPECT_TRUE(lblApp.add(0, new QLineEdit(&window)));
    EXPECT_TRUE(lblApp.add(3, new QLineEdit(&window)));
    EXPECT_FALSE(lblApp.add(3, new QLineEdit(&window))); // the index is taken
    EXPECT_EQ(window.findChild<QLineEdit *>("lblApp(3)"), lblApp(3));
    EXPECT_EQ(lblApp.indexes(), (QList<int>{0, 3}));
    EXPECT_EQ(lblApp.UBound(), 3);
    EXPECT_TRUE(lblApp.remove(3));
    EXPECT_FALSE(lblApp.remove(3)); // already gone
    EXPECT_EQ(window.findChild<QLineEdit *>("lblApp(3)"), nullptr);
    EXPECT_EQ(ControlArrayName("ImaMenu", 3), QStringLiteral("ImaMenu(3)"));
}

} // namespace

#include "FormTest.moc"

TEST_F(FormTest, EnterPressesTheDefaultButtonAndEscTheCancelButtonWhileTheyAreUsable)
{
    Form w;
    auto *box = new QLineEdit(&w);
    auto *ok = new QPushButton(QStringLiteral("OK"), &w);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), &w);
    w.setDefaultButton(ok);
    w.setCancelButton(cancel);
    int oks = 0, cancels = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++oks; });
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
    w.Show();
    auto press = [&](int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &down);
    };
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 1);
    ok->setEnabled(false);
    cancel->hide();
    press(Qt::Key_Enter);
    press(Qt::Key_Escape);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 1);
    w.Unload();
}
