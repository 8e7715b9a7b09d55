#pragma once

#include "platform/systime/SystemTime.h"
#include "platform/vb/Clock.h"

#include <QDateTime>
#include <QList>
#include <QString>

// A PC clock that stands still until the test moves it or the program sets it. While it lives it
// is both the UTC clock of GetSystemTime/SetSystemTime and the local clock behind Now; the
// clocks installed before it come back afterwards.
//     FakeSystemClock clock(QDateTime(QDate(2007, 11, 13), QTime(0, 25, 20), Qt::UTC));
//     clock.refuse("Operation not permitted");   // SetSystemTime fails from now on
class FakeSystemClock : public UtcClock, public Clock
{
public:
    explicit FakeSystemClock(const QDateTime &utc);
    ~FakeSystemClock() override;
    FakeSystemClock(const FakeSystemClock &) = delete;
    FakeSystemClock &operator=(const FakeSystemClock &) = delete;

    QDateTime utcNow() const override { return m_utc; }
    bool setUtc(const QDateTime &utc, QString &reason) override;
    QDateTime now() const override { return m_utc.toLocalTime(); }

    void set(const QDateTime &utc) { m_utc = utc.toUTC(); }
    void advanceMilliseconds(qint64 ms) { m_utc = m_utc.addMSecs(ms); }
    // SetSystemTime is refused with this reason (empty: allowed again).
    void refuse(const QString &reason) { m_refusal = reason; }

    // The times the program set, in order (refused attempts are not among them).
    const QList<QDateTime> &setTimes() const { return m_sets; }

private:
    QDateTime m_utc;
    QString m_refusal;
    QList<QDateTime> m_sets;
    UtcClock *m_previousUtc = nullptr;
    const Clock *m_previousLocal = nullptr;
};

// Installed by the test main: the machine's clock and time zone are read, never set, by any test.
void installMachineClockGuard();
