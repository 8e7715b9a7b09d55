#pragma once

#include "platform/vb/Clock.h"

#include <QDateTime>

// A clock that stands still until the test moves it. While it lives it is the process-wide clock
// behind Now, Date, Time and Timer; the clock installed before it comes back afterwards.
//     FixedClock clock(QDateTime(QDate(2026, 12, 26), QTime(9, 30)));
//     clock.advanceSeconds(90);   // Now() is 26/12/2026 09:31:30
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime &now = QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    ~FixedClock() override;
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;

    QDateTime now() const override { return m_now; }

    void set(const QDateTime &now) { m_now = now; }
    void set(const QDate &date, const QTime &time) { m_now = QDateTime(date, time); }
    void advanceMilliseconds(qint64 ms) { m_now = m_now.addMSecs(ms); }
    void advanceSeconds(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    void advanceDays(qint64 days) { m_now = m_now.addDays(days); }

private:
    QDateTime m_now;
    const Clock *m_previous = nullptr;
};
