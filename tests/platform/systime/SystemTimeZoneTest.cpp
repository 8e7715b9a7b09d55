// The system's zone is set through systemd-timedated on the system bus. Here a message bus of the
// test's own (dbus-daemon) stands in for the system's, with a stand-in of timedated on it, so the
// machine's zone is never touched; the test main keeps every other test away from the service.

#include "platform/systime/SystemTimeZone.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kFakeConnection = QStringLiteral("fake-timedated");

// Answers SetTimezone as timedated does, or refuses as told; records each request.
class FakeTimedated : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.timedate1")

public:
    QStringList requests()
    {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }
    void refuseWith(const QString &message)
    {
        QMutexLocker lock(&m_mutex);
        m_refusal = message;
    }

public Q_SLOTS:
    void SetTimezone(const QString &timezone, bool interactive)
    {
        QMutexLocker lock(&m_mutex);
        m_requests << QStringLiteral("%1, interactive %2, may ask %3")
                          .arg(timezone, interactive ? QStringLiteral("yes") : QStringLiteral("no"),
                               message().isInteractiveAuthorizationAllowed() ? QStringLiteral("yes")
                                                                               : QStringLiteral("no"));
        if (!m_refusal.isEmpty())
            sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), m_refusal);
    }

private:
    QMutex m_mutex;
    QStringList m_requests;
    QString m_refusal;
};

class SystemTimeZoneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                                  "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                  "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                  "<auth>EXTERNAL</auth><policy context=\"default\">"
                                  "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                  "<allow own=\"*\"/></policy></busconfig>\n")
                       .arg(m_dir.path())
                       .toUtf8());
        file.close();
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_daemon.waitForStarted(10000)) << "the tests need dbus-daemon";
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        ASSERT_FALSE(m_address.isEmpty()) << m_daemon.readAllStandardError().constData();
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());

        m_service.moveToThread(&m_thread);
        m_thread.start();
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(kFakeConnection);
        m_thread.quit();
        m_thread.wait();
        m_daemon.terminate();
        m_daemon.waitForFinished(10000);
        qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
    // Puts the stand-in on the bus under timedated's name.
    void offerService()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, kFakeConnection);
        ASSERT_TRUE(bus.isConnected());
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/timedate1"), &m_service,
                                       QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.timedate1")));
    }
    // Takes the stand-in off the bus and waits until the bus no longer names it: the connection
    // is closed in Qt's bus thread, so a call made at once could still reach the stand-in.
    void takeServiceOffBus()
    {
        QDBusConnection::disconnectFromBus(kFakeConnection);
        const QString observer = QStringLiteral("observer");
        {
            QDBusConnection bus = QDBusConnection::connectToBus(m_address, observer);
            ASSERT_TRUE(bus.isConnected());
            for (int tries = 0;
                 tries < 1000 && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.timedate1"));
                 ++tries)
                QThread::msleep(10);
            EXPECT_FALSE(bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.timedate1")).value());
        }
        QDBusConnection::disconnectFromBus(observer);
    }

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QThread m_thread;
    FakeTimedated m_service;
};

} // namespace

TEST_F(SystemTimeZoneTest, AsksTimedatedLettingTheUserAuthoriseTheChange)
{
    offerService();
    QString reason = QStringLiteral("stale");
    EXPECT_TRUE(ZoneService::system().setZone(QStringLiteral("Europe/Berlin"), reason));
    EXPECT_TRUE(reason.isEmpty());
    EXPECT_EQ(m_service.requests(), QStringList({QStringLiteral("Europe/Berlin, interactive yes, may ask yes")}));
}

TEST_F(SystemTimeZoneTest, ARefusalAMissingServiceOrBusGiveTheReason)
{
    offerService();
    m_service.refuseWith(QStringLiteral("Permission denied"));
    QString reason;
    EXPECT_FALSE(ZoneService::system().setZone(QStringLiteral("Europe/Berlin"), reason));
    EXPECT_EQ(reason.toStdString(), "the time-zone service did not set Europe/Berlin: Permission denied "
                                    "(org.freedesktop.DBus.Error.AccessDenied)");

    takeServiceOffBus();
    EXPECT_FALSE(ZoneService::system().setZone(QStringLiteral("Europe/Berlin"), reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"))) << reason.toStdString();

    qputenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + m_dir.filePath(QStringLiteral("no-bus"))).toUtf8());
    EXPECT_FALSE(ZoneService::system().setZone(QStringLiteral("Europe/Berlin"), reason));
    EXPECT_TRUE(reason.startsWith(QStringLiteral("the system's message bus cannot be reached"))) << reason.toStdString();
    EXPECT_EQ(m_service.requests().size(), 1);
}

#include "SystemTimeZoneTest.moc"
