#include "chronal/layout/GimbrelForm.h"

#include "LayoutTest.h"
#include "chronal/layout/GimbrelCtrl.h"
#include "chronal/layout/GimbrelMenu.h"
#include "chronal/layout/GimbrelSplit.h"
#include "chronal/layout/TrayIcon.h"
#include "platform/forms/Keys.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString kTestKey = QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Test");

QSize screenTwips()
{
    return QGuiApplication::primaryScreen()->geometry().size() * TwipsPerPixel;
}

// The test window (12000 by 9000 twips) with a text box and an access button.
class GimbrelFormTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        text = place<QLineEdit>(QStringLiteral("txtName"), 600, 600, 3000, 300);
        SetLastMenuItemID(0);
    }
    void TearDown() override
    {
        SetMenuRunner({});
        SetTrayShell({});
        LayoutTest::TearDown();
    }

    QVariant stored(const char *name) const
    {
        return const_cast<Registry &>(registry).ReadValue(QString::fromLatin1(name), QVariant(), kTestKey,
                                                          HKEY_CURRENT_USER);
    }
    void store(const char *name, const QVariant &value)
    {
        registry.WriteValue(QString::fromLatin1(name), value, kTestKey, HKEY_CURRENT_USER);
    }
    // Constructs and restores as a window's load does, and makes the wrapper ready.
    void load() { wrapper->ConstructorEx(QStringLiteral("Test"), 0.5f, 0.5f, 1); }
    // Chooses the options-menu entry with that caption when the menu is next shown, and keeps
    // what the menu showed.
    void chooseOnMenu(const QString &caption)
    {
        SetMenuRunner([this, caption](QMenu &menu, const QPoint &, const QRect &) {
            shownMenu.clear();
            QAction *chosen = nullptr;
            std::function<void(QMenu &)> walk = [&](QMenu &m) {
                for (QAction *action : m.actions()) {
                    if (action->menu()) {
                        walk(*action->menu());
                        continue;
                    }
                    QString mark = action->isChecked() ? QStringLiteral("*") : QString();
                    if (m.defaultAction() == action)
                        mark += QStringLiteral("D");
                    if (!action->isEnabled())
                        mark += QStringLiteral("-");
                    if (!action->isSeparator())
                        shownMenu << action->text() + mark;
                    if (action->text() == caption)
                        chosen = action;
                }
            };
            walk(menu);
            return chosen;
        });
    }

    QLineEdit *text = nullptr;
    QStringList shownMenu;
};

TEST_F(GimbrelFormTest, SubKeyDropsOnlyALowerCaseFrm)
{
    const QList<std::pair<QString, QString>> cases = {
        {"frmOptions", "Options"}, {"Options", "Options"}, {"FRMOptions", "FRMOptions"}};
    for (const auto &[name, key] : cases) {
        Form other;
        other.setObjectName(name);
        GimbrelForm wrap(other, registry);
        wrap.Constructor(1, 1, 0);
        EXPECT_EQ(wrap.SubKey(), "Software\\Oxtavel\\Gimbrel\\Sync\\" + key) << name.toStdString();
    }
}

TEST_F(GimbrelFormTest, RememberOffAppliesNothingAndSavesOnlyTheOptions)
{
    store("Remember", false);
    store("AutoScale", true);
    store("Width", 5000.0f);
    store("MinToSysTray", true);
    load();
    EXPECT_FALSE(wrapper->Remember());
    EXPECT_FALSE(wrapper->AutoScale());
    EXPECT_TRUE(wrapper->MinToSysTray());
    EXPECT_EQ(form->Width(), 12000);

    registry.DeleteKey(kTestKey, HKEY_CURRENT_USER);
    wrapper->Save();
    EXPECT_FALSE(stored("Remember").toBool());
    EXPECT_TRUE(stored("MinToSysTray").toBool());
    EXPECT_TRUE(stored("AutoScale").isValid());
    EXPECT_FALSE(stored("WindowState").isValid());
    EXPECT_FALSE(stored("Width").isValid());
}

TEST_F(GimbrelFormTest, SavedSizeAndPositionComeBackAndAMaximisedWindowSavesOnlyItsState)
{
    load();
    form->Move(1500, 1200, 9000, 6000);
    wrapper->Save();
    EXPECT_FLOAT_EQ(stored("Width").toFloat(), 9000);
    EXPECT_FLOAT_EQ(stored("Top").toFloat(), 1200);

    Form again;
    again.setObjectName("frmTest");
    again.Move(0, 0, 12000, 9000);
    GimbrelForm rewrap(again, registry);
    rewrap.ConstructorEx("Test", 0.5f, 0.5f, 1);
    EXPECT_EQ(again.Width(), 9000);
    EXPECT_EQ(again.Height(), 6000);
    EXPECT_EQ(again.Left(), 1500);
    EXPECT_EQ(again.Top(), 1200);
    EXPECT_TRUE(again.Caption().endsWith(" - Test"));

    registry.DeleteKey(kTestKey, HKEY_CURRENT_USER);
    again.setWindowState(Qt::WindowMaximized);
    rewrap.Save();
    EXPECT_EQ(stored("WindowState").toInt(), 2);
    EXPECT_TRUE(stored("BorderStyle").isValid());
    for (const char *name : {"Height", "Width", "Top", "Left"})
        EXPECT_FALSE(stored(name).isValid()) << name;
}

TEST_F(GimbrelFormTest, AStoredSizeThatIsNoNumberLeavesTheDesignSize)
{
    store("Width", QStringLiteral("wide"));
    store("Height", 6000.0f);
    load();
    EXPECT_EQ(form->Width(), 12000);
    EXPECT_EQ(form->Height(), 6000);
}

TEST_F(GimbrelFormTest, StoredTopOffTheScreenIsCentred)
{
    const int screenHeight = screenTwips().height();
    const QList<std::pair<float, float>> cases = {{-100.0f, float(screenHeight - 9000) / 2},
                                                  {float(screenHeight), float(screenHeight - 9000) / 2},
                                                  {float(screenHeight - 300), float(screenHeight - 300)},
                                                  {450.0f, 450.0f}};
    for (const auto &[top, expected] : cases) {
        store("Top", top);
        GimbrelForm wrap(*form, registry);
        wrap.Constructor(1, 1, 0);
        wrap.Restore();
        EXPECT_NEAR(form->Top(), expected, 15) << top;
    }
}

TEST_F(GimbrelFormTest, FixedBorderAndCentredStartUpKeepDesignSizeAndPlace)
{
    store("Width", 5000.0f);
    store("Height", 4000.0f);
    store("Top", 3000.0f);
    form->setProperty("BorderStyle", vbFixedSingle);
    form->setStartUpPosition(vbStartUpScreen);
    form->Move(600, 450, 12000, 9000);
    load();
    EXPECT_EQ(form->Width(), 12000);
    EXPECT_EQ(form->Height(), 9000);
    EXPECT_EQ(form->Top(), 450);

    registry.DeleteKey(kTestKey, HKEY_CURRENT_USER);
    wrapper->Save();
    EXPECT_TRUE(stored("Width").isValid());
    EXPECT_FALSE(stored("Top").isValid());
}

TEST_F(GimbrelFormTest, StretchedWidthIsLeftOutOfTheSavedSizeAndTheScale)
{
    load();
    wrapper->setAutoScale(true);
    float width = 600;
    float height = 300;
    wrapper->Stretch(width, height);
    EXPECT_EQ(width, 600);
    EXPECT_EQ(form->Width(), 12600);
    EXPECT_EQ(form->Height(), 9300);
    wrapper->Resize(true);
    EXPECT_FLOAT_EQ(wrapper->ScaleVert(), 1);
    EXPECT_FLOAT_EQ(wrapper->ScaleHorz(), 1);
    wrapper->Save();
    EXPECT_FLOAT_EQ(stored("Width").toFloat(), 12000);
    EXPECT_FLOAT_EQ(stored("Height").toFloat(), 9000);
}

TEST_F(GimbrelFormTest, TagListAddsFramedTagsAndFindsThemInAnyCase)
{
    wrapper->Constructor(1, 1, 0);
    wrapper->TagAdd("Busy");
    wrapper->TagAdd("Busy");
    wrapper->TagAdd("Other");
    EXPECT_TRUE(wrapper->IsTagPresent("BUSY"));
    wrapper->TagRemove("busy");
    EXPECT_TRUE(wrapper->IsTagPresent("Busy"));
    wrapper->TagRemove("Busy");
    EXPECT_FALSE(wrapper->IsTagPresent("Busy"));
    EXPECT_EQ(form->Tag, "\tOther\t");
}

TEST_F(GimbrelFormTest, AutoScaleZoomsControlsFontAndAccessPanel)
{
    auto *bar = new StatusBar(form.get());
    bar->setObjectName("sbStatus");
    bar->AddPanel().setKey("access");
    setTwipsGeometry(bar, 0, 8600, 12000, 400);
    load();
    wrapper->setAutoScale(true);
    const float font = wrapper->OrigFontSize();

    form->setWidth(18000);
    form->setHeight(11250);
    wrapper->Resize(true);
    EXPECT_FLOAT_EQ(wrapper->ScaleHorz(), 1.5f);
    EXPECT_FLOAT_EQ(wrapper->ScaleVert(), 1.25f);
    EXPECT_FLOAT_EQ(wrapper->ScaleFont(), 1.25f);
    EXPECT_NEAR(form->font().pointSizeF(), font * 1.25, 0.01);
    EXPECT_EQ(TwipsLeft(text), 900);
    EXPECT_EQ(TwipsTop(text), 750);
    EXPECT_EQ(bar->Panels(1).Text(), " 125%h x 150%w ");
    EXPECT_EQ(bar->Panels(1).ToolTipText(), "Click Here to Adjust Window Options");
}

TEST_F(GimbrelFormTest, OutsideAutoScaleAResizeOnlyRaisesTheEvents)
{
    load();
    QStringList events;
    QObject::connect(wrapper.get(), &GimbrelForm::BeforeResize, [&](bool &) { events << "Before"; });
    QObject::connect(wrapper.get(), &GimbrelForm::Resized, [&] { events << "Resize"; });
    QObject::connect(wrapper.get(), &GimbrelForm::AfterResize, [&] { events << "After"; });
    form->setWidth(15000);
    wrapper->Form_Resize();
    EXPECT_EQ(events, (QStringList{"Before", "Resize", "After"}));
    EXPECT_EQ(TwipsWidth(text), 3000);

    events.clear();
    QObject::connect(wrapper.get(), &GimbrelForm::BeforeResize, [](bool &cancel) { cancel = true; });
    form->setWidth(16000);
    wrapper->Form_Resize();
    EXPECT_EQ(events, QStringList{"Before"});
}

TEST_F(GimbrelFormTest, MinimisedOrNoResizeWindowPutsThePassOff)
{
    load();
    wrapper->setAutoScale(true);
    wrapper->setNoResize(true);
    wrapper->setNoResize(true);
    wrapper->setNoResize(false);
    EXPECT_TRUE(wrapper->NoResize());
    form->setWidth(15000); // the window's own resize reports count as put off too
    const int before = wrapper->ResizeDeferred();
    wrapper->Resize(true);
    EXPECT_EQ(wrapper->ResizeDeferred(), before + 1);
    EXPECT_FLOAT_EQ(wrapper->ScaleHorz(), 1);
    wrapper->setNoResize(false);
    EXPECT_FALSE(wrapper->NoResize());

    form->setWindowState(Qt::WindowMinimized);
    const int minimised = wrapper->ResizeDeferred();
    wrapper->Resize(true);
    EXPECT_EQ(wrapper->ResizeDeferred(), minimised + 1);
    EXPECT_FLOAT_EQ(wrapper->ScaleHorz(), 1);
    form->setWindowState(Qt::WindowNoState);
    wrapper->Resize(true);
    EXPECT_EQ(wrapper->ResizeDeferred(), 0);
    EXPECT_FLOAT_EQ(wrapper->ScaleHorz(), 1.25f);
}

TEST_F(GimbrelFormTest, RevertSizesToFixedFactorsOfTheDesignedSize)
{
    form->Move(0, 0, 6000, 4000);
    load();
    wrapper->setAutoScale(true);
    EXPECT_EQ(wrapper->Revert(0.8f, 0.8f), "80.0%h x 80.0%w");
    EXPECT_EQ(form->Width(), 4800);
    EXPECT_EQ(form->Height(), 3200);
    EXPECT_FLOAT_EQ(wrapper->ScaleHorz(), 0.8f);
    EXPECT_EQ(wrapper->Revert(1.25f, 1.25f), "125.0%h x 125.0%w");
}

TEST_F(GimbrelFormTest, MinimumSizeWidensOnlyANarrowerWindow)
{
    load();
    wrapper->setMinWidth(8000);
    EXPECT_EQ(form->Width(), 12000);
    wrapper->setMinWidth(14000);
    EXPECT_EQ(form->Width(), 14000);
}

TEST_F(GimbrelFormTest, SetFontsHonoursTheNoSizeAndNoNameTags)
{
    auto *small = place<QLabel>("lblSmall", 600, 1200, 2000, 300);
    auto *keepName = place<QLabel>("lblName", 600, 1600, 2000, 300);
    QFont font("Courier");
    font.setPointSizeF(7);
    small->setFont(font);
    keepName->setFont(font);
    small->setProperty("Tag", "x nosize");
    keepName->setProperty("Tag", "NoName");
    keepName->setText("one\\Ntwo");
    wrapper->Constructor(1, 1, 0);
    wrapper->SetFonts("Arial", 9);
    EXPECT_FLOAT_EQ(float(small->font().pointSizeF()), 7);
    EXPECT_EQ(small->font().family(), "Arial");
    EXPECT_FLOAT_EQ(float(keepName->font().pointSizeF()), 9);
    EXPECT_EQ(keepName->font().family(), "Courier");
    EXPECT_EQ(keepName->text(), "one\r\ntwo");
}

TEST_F(GimbrelFormTest, OptionsMenuMarksTheZoomAndRunsTheChosenEntry)
{
    auto *access = place<QPushButton>("btnAccess", 11000, 30, 400, 400);
    access->setProperty("Tag", "Access");
    load();
    ASSERT_NE(wrapper->OptionsMenu(), nullptr);
    wrapper->setScaleHorz(1.25f);
    wrapper->setScaleVert(1.25f);
    chooseOnMenu("&Cancel");
    access->click();
    EXPECT_TRUE(shownMenu.contains("1&25%*"));
    EXPECT_TRUE(shownMenu.contains("Restore Window Size to &100%\tF3D"));
    EXPECT_TRUE(shownMenu.contains("&Recall Most Recent Window Settings Next Time Program Starts*"));
    EXPECT_TRUE(shownMenu.contains("&Auto-Scale On-Screen Items When Window is Resized\tF2"));
    EXPECT_FALSE(wrapper->AutoScale());
    EXPECT_EQ(form->Width(), 12000);

    wrapper->setScaleVert(1);
    wrapper->setScaleHorz(1);
    access->click();
    EXPECT_EQ(shownMenu.filter("*").size(), 2); // 100 % and Recall
    EXPECT_TRUE(shownMenu.contains("Restore Window Size to &100%\tF3-"));
    wrapper->setScaleHorz(1.25f);
    access->click();
    EXPECT_EQ(shownMenu.filter("%*").size(), 0);

    chooseOnMenu("&Auto-Scale On-Screen Items When Window is Resized\tF2");
    access->click();
    EXPECT_TRUE(wrapper->AutoScale());
    chooseOnMenu("&80%");
    access->click();
    EXPECT_EQ(form->Width(), 9600);
    chooseOnMenu("&Recall Most Recent Window Settings Next Time Program Starts");
    access->click();
    EXPECT_FALSE(wrapper->Remember());
}

TEST_F(GimbrelFormTest, FunctionKeysToggleAutoScaleAndRestoreTheSize)
{
    load();
    int key = vbKeyF1 + 1;
    int shift = 0;
    int seen = 0;
    QObject::connect(wrapper.get(), &GimbrelForm::KeyDown, [&](int &code, int &) { seen = code; });
    wrapper->Form_KeyDown(key, shift);
    EXPECT_TRUE(wrapper->AutoScale());
    EXPECT_EQ(seen, vbKeyF1 + 1);
    form->setWidth(15000);
    wrapper->Resize(true);
    key = vbKeyF1 + 2;
    wrapper->Form_KeyDown(key, shift);
    EXPECT_EQ(form->Width(), 12000);
    EXPECT_FLOAT_EQ(wrapper->ScaleHorz(), 1);
    key = vbKeyF1;
    wrapper->Form_KeyDown(key, shift); // no help file: only the event
    EXPECT_EQ(seen, vbKeyF1);
}

TEST_F(GimbrelFormTest, AutoScaleMakesAFixedDialogSizableAndBack)
{
    form->setProperty("BorderStyle", vbFixedDialog);
    wrapper->Constructor(1, 1, 0);
    wrapper->setAutoScale(true);
    EXPECT_EQ(wrapper->BorderStyle(), vbSizable);
    EXPECT_TRUE(wrapper->AppliedStyle().style & WS_THICKFRAME);
    wrapper->setAutoScale(false);
    EXPECT_EQ(wrapper->BorderStyle(), vbFixedDialog);
    EXPECT_TRUE(form->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

TEST_F(GimbrelFormTest, ShapesMaskTheWindowAndTranslucencyNeedsANewerSystem)
{
    wrapper->Constructor(1, 1, 0);
    wrapper->MakeRound(5);
    EXPECT_FALSE(form->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(form->mask().contains(QPoint(400, 300)));

    wrapper->MakeGlass();
    EXPECT_TRUE(form->mask().contains(QPoint(45, 45))); // inside the text box
    EXPECT_FALSE(form->mask().contains(QPoint(400, 300)));

    OSVersion old;
    old.Major = 4;
    wrapper->setOSVersionRecord(old);
    wrapper->MakeXParent(128);
    EXPECT_DOUBLE_EQ(form->windowOpacity(), 1.0);
    OSVersion recent;
    recent.Major = 5;
    wrapper->setOSVersionRecord(recent);
    wrapper->MakeXParent(128);
    EXPECT_NEAR(form->windowOpacity(), 128 / 255.0, 0.01);
}

TEST_F(GimbrelFormTest, MinimisingToTheTrayHidesTheWindowUntilTheIconIsPressed)
{
    std::vector<std::pair<int, QString>> shell;
    SetTrayShell([&](int message, const NotifyIconData &data) {
        shell.push_back({message, data.szTip});
        return true;
    });
    load();
    form->show();
    QStringList events;
    QObject::connect(wrapper.get(), &GimbrelForm::TrayEventRaised,
                     [&](int &id, int &action) { events << QString("%1:%2").arg(id).arg(action); });

    form->setWindowState(Qt::WindowMinimized);
    wrapper->Form_Resize();
    EXPECT_TRUE(form->isVisible()); // tray off: an ordinary minimise
    EXPECT_TRUE(shell.empty());

    wrapper->setMinToSysTray(true);
    wrapper->Form_Resize();
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_EQ(shell[0], std::make_pair(NIM_ADD, "Show " + form->Caption()));
    const int id = wrapper->TrayID();
    ASSERT_GT(id, 0);

    TrayIconAt(id)->TrayWindow->MouseMove(0, 0, WM_RBUTTONDOWN, 0);
    EXPECT_FALSE(form->isVisible());
    TrayIconAt(id)->TrayWindow->MouseMove(0, 0, WM_LBUTTONDOWN, 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(wrapper->TrayID(), 0);
    EXPECT_TRUE(wrapper->MinToSysTray());
    EXPECT_EQ(shell.back().first, NIM_DELETE);
    EXPECT_EQ(events, (QStringList{QString("%1:516").arg(id), QString("%1:513").arg(id)}));
}

TEST_F(GimbrelFormTest, SplittersNeedHeldControls)
{
    Form bare;
    GimbrelForm empty(bare, registry);
    empty.Constructor(1, 1, 0);
    QObject stranger;
    EXPECT_EQ(empty.AddSplitter(&stranger, &stranger, &stranger), nullptr);

    auto *bar = place<PictureBox>("picSplit", 3600, 600, 60, 3000);
    auto *right = place<QLineEdit>("txtRight", 3660, 600, 3000, 300);
    wrapper->Constructor(1, 1, 0);
    EXPECT_ANY_THROW(wrapper->AddSplitter(text, bar, &stranger));
    GimbrelSplit *split = wrapper->AddSplitter(text, bar, right, "Names");
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->Name(), "Names");
    EXPECT_EQ(split->ID(), 1);
}

} // namespace

namespace {

TEST_F(GimbrelFormTest, RelaysTheWindowsUnloadSoAHandlerCanCancelIt)
{
    form->Load();
    wrapper->Constructor(1, 1, 0);
    QStringList events;
    QObject::connect(wrapper.get(), &GimbrelForm::QueryUnload,
                     [&](int &, int &mode) { events << QString("Query %1").arg(mode); });
    QObject::connect(wrapper.get(), &GimbrelForm::Unloading, [&](int &cancel) {
        events << "Unload";
        cancel = 1;
    });
    EXPECT_FALSE(form->Unload());
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_EQ(events, (QStringList{"Query 1", "Unload"}));
}

} // namespace

namespace {

TEST_F(GimbrelFormTest, AccessImageAndAccessPanelOpenTheMenu)
{
    auto *image = place<QLabel>("imgAccess", 11000, 30, 400, 400);
    image->setProperty("Tag", "access");
    image->setPixmap(QPixmap(4, 4));
    auto *bar = new StatusBar(form.get());
    bar->setObjectName("sbStatus");
    bar->AddPanel(sbrText, "Ready");
    bar->AddPanel().setKey("Access");
    load();
    int shown = 0;
    SetMenuRunner([&](QMenu &, const QPoint &, const QRect &) -> QAction * {
        ++shown;
        return nullptr;
    });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(image, &press);
    EXPECT_EQ(shown, 1);

    wrapper->Resize(true);
    emit bar->PanelClick(bar->Panels(1)); // "Ready" is not the zoom text
    EXPECT_EQ(shown, 1);
    emit bar->PanelClick(bar->Panels(2));
    EXPECT_EQ(shown, 2);
}

TEST_F(GimbrelFormTest, UnloadSavesAndLetsGoOfEverything)
{
    auto *access = place<QPushButton>("btnAccess", 11000, 30, 400, 400);
    access->setProperty("Tag", "Access");
    load();
    EXPECT_GT(wrapper->CtrlCount(), 0);
    form->setWidth(10000);
    wrapper->Unload();
    EXPECT_TRUE(wrapper->IsUnloaded());
    EXPECT_EQ(wrapper->CtrlCount(), 0);
    EXPECT_EQ(wrapper->OptionsMenu(), nullptr);
    EXPECT_FLOAT_EQ(stored("Width").toFloat(), 10000);
    int shown = 0;
    SetMenuRunner([&](QMenu &, const QPoint &, const QRect &) -> QAction * {
        ++shown;
        return nullptr;
    });
    access->click();
    EXPECT_EQ(shown, 0);
}

} // namespace

namespace {

TEST_F(GimbrelFormTest, APassOverVisibleControlsLeavesHiddenOnesForTheFullPass)
{
    auto *hidden = place<QLineEdit>("txtHidden", 600, 1200, 3000, 300);
    hidden->setVisible(false);
    form->show();
    load();
    wrapper->setAutoScale(true);
    wrapper->setResizeStrategy(0); // the window's own report rescales nothing
    form->setWidth(24000);
    EXPECT_EQ(TwipsWidth(text), 3000);
    wrapper->Resize(false);
    EXPECT_EQ(TwipsWidth(text), 6000);
    EXPECT_EQ(TwipsWidth(hidden), 3000);
    wrapper->Resize(true);
    EXPECT_EQ(TwipsWidth(hidden), 6000);
}

} // namespace
