#include "platform/forms/MinuteTimer.h"

#include "support/FixedClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// A clock that runs from a set time at the pace of the machine's own.
class RunningClock : public Clock
{
public:
    explicit RunningClock(const QDateTime &start) : m_start(start), m_previous(Clock::install(this))
    {
        m_elapsed.start();
    }
    ~RunningClock() override { Clock::install(m_previous); }
    QDateTime now() const override { return m_start.addMSecs(m_elapsed.elapsed()); }

private:
    QDateTime m_start;
    QElapsedTimer m_elapsed;
    const Clock *m_previous;
};

const QDate kDay(2026, 1, 7);

} // namespace

TEST(MinuteTimer, HalfASecondBeforeTheMinuteRunsAtItsStartOnce)
{
    RunningClock clock(QDateTime(kDay, QTime(10, 24, 59, 500)));
    MinuteTimer timer;
    QList<QDateTime> runs;
    timer.setJob([&] { runs << clock.now(); });
    timer.start();
    EXPECT_NEAR(timer.interval(), 500, 20);

    const QDateTime until(kDay, QTime(10, 25, 1, 200));
    while (clock.now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    ASSERT_EQ(runs.size(), 1);
    EXPECT_GE(runs[0], QDateTime(kDay, QTime(10, 25)));
    EXPECT_LT(runs[0], QDateTime(kDay, QTime(10, 25, 1))) << "a busy machine may be late, not a minute late";
    EXPECT_EQ(timer.interval(), MinuteTimer::CheckMs);
}

TEST(MinuteTimer, RunsOnceInEachMinuteTheClockEnters)
{
    FixedClock clock(QDateTime(kDay, QTime(10, 24, 10)));
    MinuteTimer timer;
    QStringList runs;
    std::function<void()> during;
    timer.setJob([&] {
        runs << clock.now().toString("HH:mm:ss.zzz");
        EXPECT_EQ(timer.interval(), -1) << "no wait is armed while the job runs";
        if (during)
            during();
    });
    timer.start();
    EXPECT_EQ(timer.interval(), MinuteTimer::CheckMs) << "50 s to go, read in steps";

    struct Step
    {
        QTime at;
        int wait;        // the wait armed afterwards
        int runsSoFar;
    };
    const Step steps[] = {
        {QTime(10, 24, 57, 0), 3000, 0},
        {QTime(10, 24, 59, 998), 2, 0},     // a wake-up a little early: only waits again
        {QTime(10, 25, 0, 1), 5000, 1},     // the minute's run
        {QTime(10, 25, 0, 3), 5000, 1},     // a second wake-up in the same minute
        {QTime(10, 25, 58, 500), 1500, 1},
        {QTime(10, 31, 20, 0), 5000, 2},    // the clock set forward: one run, for 10:31
        {QTime(10, 20, 10, 0), 5000, 2},    // set back: 10:20 counts as run
        {QTime(10, 20, 59, 0), 1000, 2},
        {QTime(10, 21, 0, 0), 5000, 3},
    };
    for (const Step &step : steps) {
        clock.set(kDay, step.at);
        timer.wake();
        EXPECT_EQ(timer.interval(), step.wait) << step.at.toString("HH:mm:ss.zzz").toStdString();
        EXPECT_EQ(runs.size(), step.runsSoFar) << step.at.toString("HH:mm:ss.zzz").toStdString();
    }

    // A job that runs into the next minute: that minute's run follows at once, then the wait.
    during = [&] {
        during = nullptr;
        clock.set(kDay, QTime(10, 23, 0, 400));
    };
    clock.set(kDay, QTime(10, 22, 0, 0));
    timer.wake();
    EXPECT_EQ(timer.interval(), 0);
    timer.wake();
    EXPECT_EQ(runs, (QStringList {"10:25:00.001", "10:31:20.000", "10:21:00.000", "10:22:00.000", "10:23:00.400"}));
    EXPECT_EQ(timer.interval(), MinuteTimer::CheckMs);

    timer.stop();
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.interval(), -1);
}
