#include "chronal/layout/TrayIcon.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <vector>

namespace {

// Receives the icon's reports as a form wrapper does.
class Home : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void TrayEvent(int TrayID, int Action) { events.push_back({TrayID, Action}); }
    std::vector<std::pair<int, int>> events;
};

struct Sent
{
    int message;
    NotifyIconData data;
};

// An empty table and a shell that records what it is sent.
class TrayIconTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        while (TrayIconCount() > 0)
            RemoveTrayIcon(TrayIconCount(), true);
        SetTrayShell([this](int message, const NotifyIconData &data) {
            sent.push_back({message, data});
            return true;
        });
    }
    void TearDown() override
    {
        while (TrayIconCount() > 0)
            RemoveTrayIcon(TrayIconCount(), true);
        SetTrayShell({});
    }

    Home home;
    std::vector<Sent> sent;
};

TEST_F(TrayIconTest, AddNumbersFromOneAndCaptionsTheTrayWindow)
{
    EXPECT_EQ(AddTrayIcon(nullptr, "Tip"), -1);
    EXPECT_TRUE(sent.empty());

    EXPECT_EQ(AddTrayIcon(&home, "Show Clock"), 1);
    const TrayIconRecord *record = TrayIconAt(1);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->TrayWindow, nullptr);
    EXPECT_TRUE(record->TrayWindow->Caption().endsWith(" - System Tray Icon 1"));
    EXPECT_FALSE(record->TrayWindow->isVisible());
    EXPECT_TRUE(record->Shown);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, NIM_ADD);
    EXPECT_EQ(sent[0].data.uID, 1);
    EXPECT_EQ(sent[0].data.uCallbackMessage, 512);
    EXPECT_EQ(sent[0].data.uFlags, NIF_MESSAGE | NIF_TIP);
    EXPECT_EQ(sent[0].data.szTip, "Show Clock");
    EXPECT_EQ(AddTrayIcon(&home), 2);
}

TEST_F(TrayIconTest, TipIsSentOnlyWhenGivenAndCutTo63Characters)
{
    AddTrayIcon(&home);
    AddTrayIcon(&home, QString(70, QLatin1Char('x')));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[0].data.uFlags & NIF_TIP);
    EXPECT_TRUE(sent[1].data.uFlags & NIF_TIP);
    EXPECT_EQ(sent[1].data.szTip.size(), 63);
}

TEST_F(TrayIconTest, RemoveOutsideTheTableFailsAndTheLastRemovalFreesID1)
{
    AddTrayIcon(&home);
    AddTrayIcon(&home);
    EXPECT_EQ(RemoveTrayIcon(0, true), -1);
    EXPECT_EQ(RemoveTrayIcon(5, true), -1);
    EXPECT_EQ(TrayIconCount(), 2);

    EXPECT_EQ(RemoveTrayIcon(2, true), 0);
    EXPECT_EQ(RemoveTrayIcon(1, true), 0);
    EXPECT_EQ(TrayIconCount(), 0);
    EXPECT_EQ(sent.back().message, NIM_DELETE);
    EXPECT_EQ(AddTrayIcon(&home), 1);
}

TEST_F(TrayIconTest, HideTakesTheIconOutOnceAndKeepsItsRecord)
{
    AddTrayIcon(&home, "Tip");
    HideTrayIcon(1);
    HideTrayIcon(1);
    HideTrayIcon(3);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].message, NIM_DELETE);
    EXPECT_FALSE(TrayIconAt(1)->Shown);
    EXPECT_EQ(TrayIconAt(1)->Tip, "Tip");
    EXPECT_EQ(RemoveTrayIcon(1, true), 0);
    EXPECT_EQ(sent.size(), 2u); // nothing more to take out
}

TEST_F(TrayIconTest, ShellReportsReachTheOwnerOnlyWithYZero)
{
    AddTrayIcon(&home);
    frmTray *window = TrayIconAt(1)->TrayWindow;
    window->MouseMove(0, 0, 513, 0);
    window->MouseMove(0, 0, 516, 0);
    window->MouseMove(1, 0, 40, 12); // a real movement over the window
    EXPECT_EQ(home.events, (std::vector<std::pair<int, int>>{{1, 513}, {1, 516}}));
}

} // namespace

#include "TrayIconTest.moc"
