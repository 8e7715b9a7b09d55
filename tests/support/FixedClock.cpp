#include "support/FixedClock.h"

FixedClock::FixedClock(const QDateTime &now)
    : m_now(now)
{
    m_previous = Clock::install(this);
}

FixedClock::~FixedClock()
{
    Clock::install(m_previous);
}
