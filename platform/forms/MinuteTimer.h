#pragma once

#include <QObject>

#include <functional>

class QTimer;

// A timer whose job runs once in every minute of the clock (Clock::current()), at the start of
// the minute: a job that should see "the current minute" sees the minute that has just begun.
//
// It waits for the next minute in steps of at most CheckMs, reading the clock after each step,
// so a clock that was set forward or back is followed within a step. The job runs once for each
// minute the clock enters: a wake-up that comes early (still in the minute already run) only waits
// again; a clock set back to a minute already run waits for the minute after it; a job that runs
// into the next minute is followed at once by that minute's run. The next wait is armed only after
// the job returns, so a job that lets events run is never entered twice.
class MinuteTimer : public QObject
{
    Q_OBJECT

public:
    // The longest wait between two readings of the clock.
    static constexpr int CheckMs = 5000;

    explicit MinuteTimer(QObject *parent = nullptr);

    // What runs at the start of each minute.
    void setJob(std::function<void()> job) { m_job = std::move(job); }

    // Starts waiting for the next minute; the minute the clock stands in counts as run.
    void start();
    void stop();
    bool isActive() const;
    // The wait armed now, in milliseconds (-1 when stopped).
    int interval() const;

    // What the timer does when its wait ends: runs the job when the clock has entered a minute
    // not yet run, then waits for the next one.
    void wake();

private:
    static qint64 minuteOfClock(qint64 msecsSinceEpoch) { return msecsSinceEpoch / 60000; }
    void arm();

    QTimer *m_timer;
    std::function<void()> m_job;
    qint64 m_lastMinute = 0;
    bool m_running = false;
};
