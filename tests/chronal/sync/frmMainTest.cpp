#include "chronal/sync/frmMain.h"

#include "chronal/sync/API.h"
#include "chronal/sync/Global.h"
#include "chronal/sync/Registry.h"
#include "chronal/sync/SockHelper.h"
#include "chronal/sync/TimeClient.h"
#include "chronal/sync/TimeResponders.h"
#include "chronal/sync/TimeServer.h"
#include "chronal/sync/TimeServerList.h"
#include "chronal/sync/TimeZone.h"
#include "chronal/sync/Utilities.h"

#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/VbColor.h"
#include "platform/forms/WholeTextTips.h"
#include "platform/locale/RegionalSettings.h"
#include "support/QtPrinters.h"
#include "platform/net/EventWait.h"
#include "platform/net/HostLookup.h"
#include "platform/net/Winsock.h"
#include "platform/registry/Settings.h"
#include "support/FakeSntpServer.h"
#include "support/FakeSystemClock.h"
#include "support/MsgBoxTest.h"
#include "support/ProgramFolderTest.h"
#include "support/TextFit.h"

#include <QCheckBox>
#include <QFile>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <optional>

namespace {

struct ServerEntry
{
    QString country;
    QString state;
    QString host;
    bool enabled = true;
    bool sntp = true;
};

QString ServerLine(const ServerEntry &entry)
{
    TimeServer s;
    s.setCountry(entry.country);
    s.setState(entry.state);
    s.setHostName(entry.host);
    s.setEnabled(entry.enabled);
    s.setSntpSupported(entry.sntp);
    s.setTimeSupported(!entry.sntp);
    s.setStratum(2);
    s.setPolicy(QStringLiteral("Open"));
    s.setContact(QStringLiteral("ops@") + entry.host);
    s.setCoords(QStringLiteral("40N 105W"));
    return s.Serialize(0);
}

class frmMainTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        API::ResetApiServices();
        // A round trip of no time, whatever the machine's load: the differences the log shows come
        // from the fake server's and the fake clock's times alone.
        API::SetTickSource([] { return quint32(1000); });
        ASSERT_TRUE(server.listen());
        ports.emplace(QMap<quint16, quint16> {{SntpPort, server.port()}});
        frmMain::CommandLine.clear();
    }
    void TearDown() override
    {
        frmMain::CommandLine.clear();
        API::SetTickSource({});
        ProgramFolderTest::TearDown();
    }

    void writeServers(const QList<ServerEntry> &entries)
    {
        QStringList lines;
        for (const ServerEntry &entry : entries)
            lines << ServerLine(entry);
        writeProgramFile(QStringLiteral("TimeServers.txt"), (lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
    }
    void writeSetting(const QString &subKey, const QString &name, const QVariant &value)
    {
        Registry registry;
        registry.WriteValue(name, value, registry.DefaultKey() + subKey);
    }
    QVariant readSetting(const QString &subKey, const QString &name)
    {
        Registry registry;
        return registry.ReadValue(name, QVariant(), registry.DefaultKey() + subKey);
    }

    frmMain &load()
    {
        frmMain &window = frmMain::instance();
        window.Load();
        return window;
    }
    QStringList logRows(const frmMain &window) const
    {
        QStringList out;
        for (int i = 0; i < window.lvAutoLog->topLevelItemCount(); ++i)
            out << window.lvAutoLog->topLevelItem(i)->text(3);
        return out;
    }
    static QTreeWidgetItem *node(const frmMain &window, const QString &text)
    {
        const auto found = window.tvAuto->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.first() : nullptr;
    }
    static QStringList details(const frmMain &window)
    {
        QStringList out;
        for (int i = 0; i < window.lvAuto->topLevelItemCount(); ++i)
            out << window.lvAuto->topLevelItem(i)->text(1) + QLatin1Char(' ') + window.lvAuto->topLevelItem(i)->text(2);
        return out;
    }
    bool waitUntil(const std::function<bool()> &done) { return WaitUntil(done, QDeadlineTimer(3000)); }

    LocaleOverride us {QStringLiteral("en_US")};
    HostTableOverride hosts {{{QStringLiteral("time.test"), {QStringLiteral("127.0.0.1")}},
                              {QStringLiteral("other.test"), {QStringLiteral("127.0.0.1")}}}};
    FakeSystemClock clock {QDateTime(QDate(2007, 11, 13), QTime(0, 25, 19, 750), Qt::UTC)};
    FakeSntpServer server;
    std::optional<ServicePortOverride> ports;
};

} // namespace

TEST(frmMainCommandLine, FindsSyncAndExitAnywhereInAnyCase)
{
    struct Case
    {
        const char *line;
        bool sync;
        bool exit;
    };
    const Case cases[] = {
        {"", false, false},           {"/exit", true, true},         {"x/SYNCx", true, false},
        {"\"/Sync\"", true, false},   {"  \"/Exit\"  ", true, true}, {"/Sync /eXiT", true, true},
        {"/Syn c", false, false},     {"-sync", false, false},
    };
    for (const Case &c : cases) {
        bool sync = false;
        bool exit = false;
        frmMain::ReadCommandLine(QString::fromLatin1(c.line), sync, exit);
        EXPECT_EQ(sync, c.sync) << c.line;
        EXPECT_EQ(exit, c.exit) << c.line;
    }
}

TEST_F(frmMainTest, TreeShowsEachHostOnceByCountryAndState)
{
    writeServers({
        {QStringLiteral("United States"), QStringLiteral("Colorado"), QStringLiteral("b.test")},
        {QStringLiteral("United States"), QStringLiteral("Colorado"), QStringLiteral("B.TEST")},
        {QStringLiteral("Canada"), QStringLiteral("Colorado"), QStringLiteral("a.test")},
        {QStringLiteral("Australia"), QString(), QStringLiteral("c.test")},
        {QStringLiteral("Australia"), QString(), QStringLiteral("off.test"), false},
        {QStringLiteral("Australia"), QString(), QStringLiteral("time-only.test"), true, false},
    });
    writeSetting(QStringLiteral("\\Auto"), QStringLiteral("HostName"), QStringLiteral("A.test"));
    frmMain &w = load();

    QTreeWidgetItem *root = w.tvAuto->topLevelItem(0);
    ASSERT_EQ(w.tvAuto->topLevelItemCount(), 1);
    EXPECT_EQ(root->text(0), QStringLiteral("Time Servers"));
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Australia"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("Canada"));
    EXPECT_EQ(root->child(1)->childCount(), 0) << "its state node is the first record's, under United States";
    EXPECT_EQ(root->child(2)->text(0), QStringLiteral("United States"));
    QTreeWidgetItem *colorado = root->child(2)->child(0);
    ASSERT_EQ(colorado->childCount(), 2);
    EXPECT_EQ(colorado->child(0)->text(0), QStringLiteral("a.test"));
    EXPECT_EQ(colorado->child(1)->text(0), QStringLiteral("b.test"));
    EXPECT_EQ(colorado->child(1)->data(0, TreeNodeTagRole).toString(), QStringLiteral("0"));
    EXPECT_EQ(root->child(0)->childCount(), 1) << "disabled and TIME-only servers are left out";
    EXPECT_EQ(node(w, QStringLiteral("B.TEST")), nullptr);

    // The remembered host is selected (found without regard to case) and its details shown.
    EXPECT_EQ(w.tvAuto->currentItem(), colorado->child(0));
    EXPECT_EQ(SelectedServer, TimeServerList.at(2));
    EXPECT_EQ(details(w), (QStringList {QStringLiteral("Service Area: Canada"), QStringLiteral("Policy: Open"),
                                        QStringLiteral("Contact: ops@a.test"), QStringLiteral("Stratum: 2"),
                                        QStringLiteral("Location: Canada"),
                                        QStringLiteral("Coordinates: 40N 105W")}));
    EXPECT_TRUE(w.btnAutoSync->isEnabled());
    EXPECT_EQ(w.chkAuto->text(), QStringLiteral("Automatically Sync my clock to \"a.test\" every:"));
    EXPECT_EQ(CurrentTimeZone->SntpServer(), QStringLiteral("A.test"));
    EXPECT_TRUE(logRows(w).isEmpty()) << "the schedule is off: nothing of it is logged";

    // A country clears the details and disables Sync; a host brings them back.
    w.tvAuto->setCurrentItem(root->child(0));
    EXPECT_TRUE(details(w).isEmpty());
    EXPECT_FALSE(w.btnAutoSync->isEnabled());
    EXPECT_EQ(SelectedServer, nullptr);
    w.tvAuto->setCurrentItem(node(w, QStringLiteral("c.test")));
    EXPECT_EQ(SelectedServer, TimeServerList.at(3));
    EXPECT_TRUE(w.btnAutoSync->isEnabled());
    EXPECT_EQ(details(w).at(2), QStringLiteral("Contact: ops@c.test"));
}

TEST_F(frmMainTest, ShippedServersHangUnderTheirContinentAndCountry)
{
    QFile shipped(QStringLiteral(QM_SOURCE_DIR "/assets/TimeServers.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeProgramFile(QStringLiteral("TimeServers.txt"), shipped.readAll());
    frmMain &w = load();

    const QStringList continents {QStringLiteral("Africa"),        QStringLiteral("Asia"),
                                  QStringLiteral("Europe"),        QStringLiteral("North America"),
                                  QStringLiteral("Oceania"),       QStringLiteral("South America"),
                                  QStringLiteral("Worldwide")};
    QTreeWidgetItem *root = w.tvAuto->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_GT(TimeServerList.size(), 0u);
    for (int i = 0; i < root->childCount(); ++i) {
        EXPECT_TRUE(continents.contains(root->child(i)->text(0))) << root->child(i)->text(0).toStdString();
        EXPECT_GT(root->child(i)->childCount(), 0) << "an empty region: " << root->child(i)->text(0).toStdString();
    }
    // Every server sits below its own continent, and below its own country where it names one.
    for (const auto &record : TimeServerList) {
        QTreeWidgetItem *host = node(w, record->HostName());
        ASSERT_NE(host, nullptr) << record->HostName().toStdString();
        QStringList path;
        for (QTreeWidgetItem *up = host->parent(); up && up != root; up = up->parent())
            path.prepend(up->text(0));
        QStringList expected {record->Country()};
        if (!record->State().isEmpty())
            expected << record->State();
        EXPECT_EQ(path, expected) << record->HostName().toStdString();
    }
    const auto path = [&](const QString &host) {
        QStringList out;
        for (QTreeWidgetItem *up = node(w, host)->parent(); up != root; up = up->parent())
            out.prepend(up->text(0));
        return out.join(QLatin1Char('/'));
    };
    EXPECT_EQ(path(QStringLiteral("de.pool.ntp.org")), QStringLiteral("Europe/Germany"));
    EXPECT_EQ(path(QStringLiteral("asia.pool.ntp.org")), QStringLiteral("Asia"));
    EXPECT_EQ(path(QStringLiteral("time.nist.gov")), QStringLiteral("North America/United States"));

    // A regional server can be chosen and synced from.
    w.tvAuto->setCurrentItem(node(w, QStringLiteral("au.pool.ntp.org")));
    EXPECT_EQ(SelectedServer->HostName(), QStringLiteral("au.pool.ntp.org"));
    EXPECT_TRUE(w.btnAutoSync->isEnabled());
}

TEST_F(frmMainTest, TheWindowShowsItsTextsWhole)
{
    QFile shipped(QStringLiteral(QM_SOURCE_DIR "/assets/TimeServers.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeProgramFile(QStringLiteral("TimeServers.txt"), shipped.readAll());
    writeSetting(QStringLiteral("\\Auto"), QStringLiteral("HostName"), QStringLiteral("north-america.pool.ntp.org"));
    frmMain &w = load();
    w.Show();
    // A row of the log, as a sync writes one, in a long date form.
    LocaleOverride uk {QStringLiteral("en_GB")};
    clock.set(QDateTime(QDate(2026, 12, 27), QTime(10, 25, 59)));
    LogActivity(RequestFlags::MainWindowSntp, QStringLiteral("Sent Request to north-america.pool.ntp.org"),
                QString());
    // The time of the row whole, not only as its tool tip.
    QTreeWidgetItem *row = w.lvAutoLog->topLevelItem(w.lvAutoLog->topLevelItemCount() - 1);
    const QModelIndex time = w.lvAutoLog->model()->index(w.lvAutoLog->indexOfTopLevelItem(row), 1);
    EXPECT_EQ(time.data().toString(), QStringLiteral("27/12/2026 10:25:59"));
    EXPECT_LE(NeededCellWidth(*w.lvAutoLog, time), w.lvAutoLog->columnWidth(1));
    QList<TextCut> cuts = TextCuts(w);
    // The layout component's access label: its access key drawn in the window's own colour, a
    // holder for the key, never meant to be read.
    cuts.removeIf([](const TextCut &c) { return c.control == QLatin1String("lblAccess"); });
    EXPECT_TRUE(cuts.isEmpty()) << qPrintable(Describe(QStringLiteral("frmMain"), cuts));
}

TEST_F(frmMainTest, ARememberedHostTheTreeDoesNotShowIsDropped)
{
    writeServers({{QStringLiteral("Australia"), QString(), QStringLiteral("c.test")},
                  {QStringLiteral("Australia"), QString(), QStringLiteral("off.test"), false}});
    writeSetting(QStringLiteral("\\Auto"), QStringLiteral("HostName"), QStringLiteral("off.test"));
    writeSetting(QStringLiteral("\\Auto"), QStringLiteral("Enabled"), true);
    frmMain &w = load();
    EXPECT_EQ(w.tvAuto->currentItem(), w.tvAuto->topLevelItem(0));
    EXPECT_TRUE(details(w).isEmpty());
    EXPECT_FALSE(w.btnAutoSync->isEnabled());
    EXPECT_EQ(SelectedServer, nullptr);

    EndProgramCatcher ended;
    w.btnExit->click();
    EXPECT_TRUE(ended.called());
    EXPECT_EQ(readSetting(QStringLiteral("\\Auto"), QStringLiteral("HostName")).toString(), QString());
    EXPECT_EQ(readSetting(QStringLiteral("\\Auto"), QStringLiteral("Startup")).toInt(), -1);
    EXPECT_EQ(readSetting(QStringLiteral("\\Auto"), QStringLiteral("Enabled")).toInt(), -1)
        << "the box stays checked while no server is chosen";
}

TEST_F(frmMainTest, ScheduleLogsItsStateOnceAndSyncsWhenTheCountdownEnds)
{
    writeServers({{QStringLiteral("Australia"), QString(), QStringLiteral("time.test")},
                  {QStringLiteral("Australia"), QString(), QStringLiteral("other.test")}});
    writeSetting(QStringLiteral("\\Auto"), QStringLiteral("HostName"), QStringLiteral("time.test"));
    writeSetting(QStringLiteral("\\Auto"), QStringLiteral("Secs"), qint32(86400));
    writeSetting(QStringLiteral("\\Auto"), QStringLiteral("Enabled"), true);
    frmMain &w = load();
    EXPECT_EQ(logRows(w), QStringList {QStringLiteral("Automatic Clock Adjustments ENABLED")});
    EXPECT_TRUE(w.timAuto->isActive());
    EXPECT_EQ(w.dtAuto->dateTime(), QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    EXPECT_EQ(w.lblAuto->text(), QStringLiteral("(Next Auto Sync in 1 day)"));

    // Another server restarts the countdown without a second ENABLED row.
    w.tvAuto->setCurrentItem(node(w, QStringLiteral("other.test")));
    w.tvAuto->setCurrentItem(node(w, QStringLiteral("time.test")));
    EXPECT_EQ(logRows(w).size(), 1);

    for (int i = 1; i < 86400; ++i)
        w.timAuto_Timer();
    EXPECT_EQ(w.lblAuto->text(), QStringLiteral("(Next Auto Sync in 1 sec)"));
    EXPECT_TRUE(server.requests().isEmpty());
    w.timAuto_Timer();
    // Read before waiting: the window's own one-second timer goes on counting while the reply comes.
    EXPECT_EQ(w.AutoSyncCountdown, 86400);
    ASSERT_TRUE(waitUntil([&] { return logRows(w).size() == 6; }));
    EXPECT_EQ(logRows(w).at(1), QStringLiteral("Connecting To time.test (127.0.0.1)"));
    EXPECT_EQ(clock.setTimes().size(), 1);

    // A country node stops the schedule.
    w.tvAuto->setCurrentItem(w.tvAuto->topLevelItem(0)->child(0));
    EXPECT_EQ(logRows(w).last(), QStringLiteral("Automatic Clock Adjustments DISABLED"));
    EXPECT_FALSE(w.timAuto->isActive());
    EXPECT_FALSE(w.btnAutoSync->isEnabled());
}

TEST_F(frmMainTest, StoredIntervalAndDaytimeFormatAreWrittenBackAsStored)
{
    struct Case
    {
        qint32 secs;
        QDateTime picker;
        bool enabled;
    };
    const Case cases[] = {
        {0, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), false},
        {90000, QDateTime(QDate(2001, 1, 1), QTime(1, 0)), true},
        {101 * 86400 + 120, QDateTime(QDate(2101, 1, 1), QTime(0, 2)), true},
    };
    writeServers({{QStringLiteral("Australia"), QString(), QStringLiteral("time.test")}});
    writeSetting(QStringLiteral("\\Auto"), QStringLiteral("HostName"), QStringLiteral("time.test"));
    writeSetting(QStringLiteral("\\Server"), QStringLiteral("DaytimeFormat"), qint32(3));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.secs);
        writeSetting(QStringLiteral("\\Auto"), QStringLiteral("Enabled"), true);
        writeSetting(QStringLiteral("\\Auto"), QStringLiteral("Secs"), c.secs);
        frmMain &w = load();
        EXPECT_EQ(w.dtAuto->dateTime(), c.picker);
        EXPECT_EQ(w.timAuto->isActive(), c.enabled);
        EXPECT_EQ(w.DaytimeFormat, 1);
        EndProgramCatcher ended;
        w.Unload();
        ASSERT_TRUE(ended.called());
        EXPECT_EQ(readSetting(QStringLiteral("\\Auto"), QStringLiteral("Secs")).toInt(), c.secs);
        EXPECT_EQ(readSetting(QStringLiteral("\\Auto"), QStringLiteral("Enabled")).toInt(), c.enabled ? -1 : 0);
        EXPECT_EQ(readSetting(QStringLiteral("\\Server"), QStringLiteral("DaytimeFormat")).toInt(), 1);
        EXPECT_EQ(readSetting(QStringLiteral("\\Auto"), QStringLiteral("HostName")).toString(), QStringLiteral("time.test"));
    }
}

TEST_F(frmMainTest, ExitEndsTheProgramOnlyAfterTheClockWasSet)
{
    writeServers({{QStringLiteral("Australia"), QString(), QStringLiteral("time.test")}});
    writeSetting(QStringLiteral("\\Auto"), QStringLiteral("HostName"), QStringLiteral("time.test"));

    // A good reply: the clock is set and the program ends.
    {
        frmMain::CommandLine = QStringLiteral("/exit");
        EndProgramCatcher ended;
        frmMain &w = load();
        EXPECT_EQ(logRows(w).first(), QStringLiteral("Connecting To time.test (127.0.0.1)"));
        ASSERT_TRUE(waitUntil([&] { return ended.called(); }));
        EXPECT_EQ(clock.setTimes().size(), 1);
        flushDeletedWindows();
    }
    // The clock refuses to be set: the window stays open and says why.
    {
        clock.refuse(QStringLiteral("Operation not permitted"));
        EndProgramCatcher ended;
        frmMain &w = load();
        ASSERT_TRUE(waitUntil([&] { return logRows(w).size() == 6; }));
        EXPECT_EQ(logRows(w).last(), QStringLiteral("Our Clock Was Not Set: Operation not permitted"));
        PumpEvents(50);
        EXPECT_FALSE(ended.called());
        EXPECT_TRUE(w.IsLoaded());
        Form::DiscardAll();
        flushDeletedWindows();
    }
    // No answer: the advice at the fifth second, and the window stays open.
    {
        clock.refuse(QString());
        server.silent = true;
        EndProgramCatcher ended;
        frmMain &w = load();
        for (int i = 0; i < 5; ++i)
            w.Client->timOutClient_Timer();
        EXPECT_TRUE(logRows(w).contains(QStringLiteral("Error: Connection Has Timed Out")));
        PumpEvents(50);
        EXPECT_FALSE(ended.called());
        EXPECT_TRUE(w.IsLoaded());
    }
}

TEST_F(frmMainTest, SyncWithoutAServerTellsTheUser)
{
    writeProgramFile(QStringLiteral("TimeServers.txt"), QByteArray());
    frmMain::CommandLine = QStringLiteral("/Sync");
    MsgBoxScript script;
    script.expect(QStringLiteral("Cannot Sync -- No Time Server Specified"), vbOK);
    frmMain &w = load();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().title, QStringLiteral("Quillmark"));
    EXPECT_EQ(w.tvAuto->topLevelItemCount(), 1);
    EXPECT_EQ(w.tvAuto->topLevelItem(0)->childCount(), 0);
    EXPECT_FALSE(w.btnAutoSync->isEnabled());
    EXPECT_FALSE(w.Client->ExitAfterSync);
    EXPECT_TRUE(logRows(w).isEmpty());
}

TEST_F(frmMainTest, SyncButtonSetsTheClockFromTheChosenServer)
{
    writeServers({{QStringLiteral("Australia"), QString(), QStringLiteral("time.test")}});
    writeSetting(QStringLiteral("\\Auto"), QStringLiteral("HostName"), QStringLiteral("time.test"));
    frmMain &w = load();
    w.btnAutoSync->click();
    EXPECT_TRUE(w.btnAutoSync->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return logRows(w).size() == 5; }));
    EXPECT_EQ(logRows(w).last(), QStringLiteral("Difference/Adjustment to Our Clock: +.250 secs"));
    EXPECT_EQ(clock.setTimes(), QList<QDateTime> {QDateTime(QDate(2007, 11, 13), QTime(0, 25, 20), Qt::UTC)});
}

TEST_F(frmMainTest, SkinComesFromColourTxtThenFromTheMainProgramsSetting)
{
    writeProgramFile(QStringLiteral("TimeServers.txt"), QByteArray());
    writeProgramFile(QStringLiteral("Colour.txt"), "Blue\r\n");
    frmMain &w = frmMain::instance();
    EXPECT_EQ(gstrSkin, QStringLiteral("Blue"));
    EXPECT_EQ(w.Label8->palette().color(QPalette::Window), VbColor(w.SkinColToLong(QStringLiteral("Blue"), false)));

    SaveSetting(QStringLiteral("Tovani"), QStringLiteral("SkinColor"), QStringLiteral("0"), QStringLiteral("Orange"));
    w.Load();
    EXPECT_EQ(gstrSkin, QStringLiteral("Orange"));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(248, 223, 182));
    EXPECT_EQ(w.btnExit->palette().color(QPalette::Button), QColor(248, 223, 182));
    EXPECT_EQ(w.SkinColToLong(QStringLiteral("orange"), true), 0x808080u) << "names match with their case";
}

TEST_F(frmMainTest, RespondersListenOnlyWhenTurnedOnAndThenOnLoopback)
{
    writeProgramFile(QStringLiteral("TimeServers.txt"), QByteArray());
    ServicePortOverride responderPorts({{SntpPort, 0}, {TimePort, 0}, {DaytimePort, 0}});
    {
        frmMain &w = load();
        const QStringList names {QStringLiteral("sckSntp"), QStringLiteral("sckTimeUdp"), QStringLiteral("sckDaytimeUdp"),
                                 QStringLiteral("sckTimeTcp(0)"), QStringLiteral("sckDaytimeTcp(0)")};
        for (const QString &name : names) {
            const Winsock *socket = w.findChild<Winsock *>(name);
            ASSERT_NE(socket, nullptr) << name.toStdString();
            EXPECT_EQ(socket->state(), Winsock::sckClosed) << name.toStdString();
            EXPECT_EQ(socket->LocalPort(), 0) << name.toStdString();
        }
        EXPECT_FALSE(w.Responders->AnyOpen());
        EXPECT_FALSE(w.findChild<QTimer *>(QStringLiteral("timOutServer"))->isActive());
        Form::DiscardAll();
        flushDeletedWindows();
    }
    writeSetting(QStringLiteral("\\Server"), QStringLiteral("Responders"), true);
    frmMain &w = load();
    EXPECT_EQ(logRows(w), QStringList {QStringLiteral("Time Service Responders Listening on 127.0.0.1")});
    EXPECT_EQ(w.Responders->sckSntp->BoundIP(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(w.Responders->sckTimeTcp(0)->BoundIP(), QStringLiteral("127.0.0.1"));
    EndProgramCatcher ended;
    w.Unload();
    EXPECT_FALSE(w.Responders->AnyOpen());
}
