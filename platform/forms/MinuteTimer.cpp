#include "platform/forms/MinuteTimer.h"

#include "platform/vb/Clock.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

MinuteTimer::MinuteTimer(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    // A precise wait ends neither early nor late by more than a millisecond or so.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &MinuteTimer::wake);
}

void MinuteTimer::start()
{
    m_lastMinute = minuteOfClock(Clock::current().now().toMSecsSinceEpoch());
    m_running = true;
    arm();
}

void MinuteTimer::stop()
{
    m_running = false;
    m_timer->stop();
}

bool MinuteTimer::isActive() const
{
    return m_running;
}

int MinuteTimer::interval() const
{
    return m_timer->isActive() ? m_timer->interval() : -1;
}

void MinuteTimer::wake()
{
    if (!m_running)
        return;
    m_timer->stop();
    const qint64 minute = minuteOfClock(Clock::current().now().toMSecsSinceEpoch());
    if (minute > m_lastMinute) {
        m_lastMinute = minute;
        if (m_job) {
            QPointer<MinuteTimer> self(this);
            m_job();
            if (!self)
                return;
        }
    } else if (minute < m_lastMinute) {
        m_lastMinute = minute; // the clock was set back: this minute has had its run
    }
    if (m_running && !m_timer->isActive())
        arm();
}

void MinuteTimer::arm()
{
    const qint64 now = Clock::current().now().toMSecsSinceEpoch();
    // A job that ran into the next minute: that minute's run comes at once.
    const qint64 untilNext = minuteOfClock(now) > m_lastMinute ? 0 : 60000 - now % 60000;
    m_timer->start(int(std::min<qint64>(untilNext, CheckMs)));
}
