#include "chronal/sync/Global.h"
#include "chronal/sync/Utilities.h"
#include "platform/vb/VbError.h"
#include "tests/support/FixedClock.h"

#include "platform/locale/RegionalSettings.h"
#include <QCoreApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The main window's activity log: an empty row-text column, then the three columns.
class ActivityLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lvAutoLog.setColumnCount(4);
        lvAutoLog.setHeaderLabels({QString(), QStringLiteral("Event Time"), QStringLiteral("Protocol"),
                                   QStringLiteral("Details")});
        SetMainActivityLog(&lvAutoLog);
    }
    void TearDown() override { SetMainActivityLog(nullptr); }

    QTreeWidget lvAutoLog;
};

SYSTEMTIME stamp(int y, int mo, int d, int h, int mi, int s, int ms)
{
    SYSTEMTIME t;
    t.wYear = quint16(y);
    t.wMonth = quint16(mo);
    t.wDay = quint16(d);
    t.wHour = quint16(h);
    t.wMinute = quint16(mi);
    t.wSecond = quint16(s);
    t.wMilliseconds = quint16(ms);
    return t;
}

} // namespace

TEST_F(ActivityLogTest, KeepsTheNewestHundredRows)
{
    LocaleOverride us(QStringLiteral("en_US"));
    FixedClock clock(QDateTime(QDate(2007, 5, 20), QTime(17, 55, 50, 123)));
    lvAutoLog.resize(400, 120);
    lvAutoLog.show();
    for (int i = 1; i <= 100; ++i)
        LogActivity(RequestFlags::MainWindowSntp, QStringLiteral("row %1").arg(i));
    ASSERT_EQ(lvAutoLog.topLevelItemCount(), 100);
    LogActivity(RequestFlags::MainWindowSntp, QStringLiteral("row 101"));
    ASSERT_EQ(lvAutoLog.topLevelItemCount(), 100);
    EXPECT_EQ(lvAutoLog.topLevelItem(0)->text(3), QStringLiteral("row 2"));
    QTreeWidgetItem *last = lvAutoLog.topLevelItem(99);
    EXPECT_EQ(last->text(3), QStringLiteral("row 101"));
    EXPECT_EQ(last->text(0), QString());
    EXPECT_EQ(last->text(2), QStringLiteral("SNTP"));
    EXPECT_EQ(last->text(1), QStringLiteral("5/20/2007 5:55:50 PM"));
    EXPECT_EQ(lvAutoLog.currentItem(), last);
    EXPECT_TRUE(last->isSelected());
    // The new row is scrolled into view, the oldest rows out of it.
    QCoreApplication::processEvents();
    const QRect shown = lvAutoLog.viewport()->rect();
    const QRect lastRow = lvAutoLog.visualItemRect(last);
    EXPECT_TRUE(lastRow.top() >= shown.top() && lastRow.bottom() <= shown.bottom());
    EXPECT_LT(lvAutoLog.visualItemRect(lvAutoLog.topLevelItem(0)).bottom(), shown.top());
}

TEST_F(ActivityLogTest, ProtocolColumnAndTargets)
{
    LogActivity(RequestFlags::MainWindowSntp, QStringLiteral("a"), QStringLiteral(" "));
    LogActivity(0x10800, QStringLiteral("b"));
    LogActivity(RequestFlags::MainWindowSntp, QStringLiteral("Error:"), QStringLiteral("  Overflow (6) "));
    LogActivity(0x30000, QStringLiteral("not shown"));
    LogActivity(RequestFlags::SntpResponder, QStringLiteral("not shown"));
    ASSERT_EQ(lvAutoLog.topLevelItemCount(), 3);
    EXPECT_EQ(lvAutoLog.topLevelItem(0)->text(2), QStringLiteral("SNTP"));
    EXPECT_EQ(lvAutoLog.topLevelItem(1)->text(2), QStringLiteral("Server Details"));
    EXPECT_EQ(lvAutoLog.topLevelItem(2)->text(2), QStringLiteral("Overflow (6)"));

    EXPECT_EQ(LogTarget(0x10201), &lvAutoLog);
    EXPECT_EQ(LogTarget(0x30000), nullptr);
    EXPECT_EQ(LogTarget(0x40202), nullptr);
    lvAutoLog.setColumnWidth(1, 600);
    ResizeLogColumns(0x30000);
    EXPECT_EQ(lvAutoLog.columnWidth(1), 600);
    ResizeLogColumns(0x10201);
    EXPECT_LT(lvAutoLog.columnWidth(1), 600);
}

TEST(ActivityLog, NothingIsLoggedWithoutTheMainWindowsList)
{
    SetMainActivityLog(nullptr);
    LogActivity(RequestFlags::MainWindowSntp, QStringLiteral("x")); // no list: nothing happens
    {
        QTreeWidget list;
        SetMainActivityLog(&list);
    }
    EXPECT_EQ(LogTarget(RequestFlags::MainWindowSntp), nullptr); // the destroyed list is forgotten
}

TEST(ProtocolName, ByFlags)
{
    struct Case { qint32 flags; const char *name; };
    const Case cases[] = {{0x10201, "SNTP"}, {0x40202, "TIME"}, {0x40204, "DAYTIME"}, {0x10208, ""},
                          {0x10800, "Server Details"}, {0x10801, "Server Details"}, {0x10A01, "SNTP"}};
    for (const Case &c : cases)
        EXPECT_EQ(ProtocolName(c.flags), QString::fromLatin1(c.name)) << std::hex << c.flags;
}

TEST(SocketTag, MadeAndParsed)
{
    EXPECT_EQ(MakeSocketTag(5, RequestFlags::MainWindowSntp), QStringLiteral("5\t66049"));
    qint32 seconds = 0;
    qint32 flags = 0;
    ParseSocketTag(QStringLiteral("4\t66049"), seconds, flags);
    EXPECT_EQ(seconds, 4);
    EXPECT_EQ(flags, 0x10201);
    ParseSocketTag(MakeSocketTag(-1, 0x40204), seconds, flags);
    EXPECT_EQ(seconds, -1);
    EXPECT_EQ(flags, 0x40204);
    EXPECT_THROW(ParseSocketTag(QString(), seconds, flags), VbError);
    EXPECT_THROW(ParseSocketTag(QStringLiteral("5"), seconds, flags), VbError);
    EXPECT_THROW(ParseSocketTag(QStringLiteral("x\t1"), seconds, flags), VbError);
}

TEST(FormatTimeMs, MillisecondsAfterTheSeconds)
{
    {
        LocaleOverride us(QStringLiteral("en_US"));
        EXPECT_EQ(FormatTimeMs(stamp(2007, 5, 20, 5, 55, 50, 123)), QStringLiteral("5/20/2007 5:55:50.123 AM"));
        // The seconds 05 are looked for as "05", not in the month.
        EXPECT_EQ(FormatTimeMs(stamp(2005, 5, 5, 17, 5, 5, 7)), QStringLiteral("5/5/2005 5:05:05.007 PM"));
        EXPECT_EQ(FormatTimeMs(stamp(2007, 5, 20, 0, 0, 0, 450)), QStringLiteral("5/20/2007 12:00:00.450 AM"));
        EXPECT_EQ(FormatTimeMs(stamp(2007, 5, 20, 12, 0, 0, 0)), QStringLiteral("5/20/2007 12:00:00.000 PM"));
    }
    {
        LocaleOverride gb(QStringLiteral("en_GB"));
        EXPECT_EQ(FormatTimeMs(stamp(2007, 5, 20, 5, 55, 50, 123)), QStringLiteral("20/05/2007 05:55:50.123"));
        EXPECT_EQ(FormatTimeMs(stamp(2000, 1, 1, 0, 0, 0, 9)), QStringLiteral("01/01/2000 00:00:00.009"));
    }
}

TEST(IsHostNode, ByKeyPrefix)
{
    QTreeWidgetItem host;
    host.setData(0, TreeNodeKeyRole, QStringLiteral("XHpool.ntp.org"));
    QTreeWidgetItem country;
    country.setData(0, TreeNodeKeyRole, QStringLiteral("XCAustralia"));
    EXPECT_TRUE(IsHostNode(&host));
    EXPECT_FALSE(IsHostNode(&country));
    EXPECT_FALSE(IsHostNode(nullptr));
}

TEST(AlignLabel, CentresTheShorterOne)
{
    QWidget window;
    QWidget label(&window);
    QWidget control(&window);
    label.setGeometry(0, 10, 50, 20);
    control.setGeometry(60, 30, 50, 40);
    AlignLabel(&label, &control);
    EXPECT_EQ(label.y(), 40);
    label.setGeometry(0, 10, 50, 60);
    control.setGeometry(60, 30, 50, 20);
    AlignLabel(&label, &control);
    EXPECT_EQ(control.y(), 30);
    label.setGeometry(0, 10, 50, 20);
    AlignLabel(&label, &control);
    EXPECT_EQ(label.y(), control.y());
}
