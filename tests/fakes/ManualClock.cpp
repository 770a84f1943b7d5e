// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fakes/ManualClock.h"

#include <algorithm>
#include <limits>

namespace fakes {

// A timer registers itself in its clock on construction and removes itself on destruction; the
// clock detaches the timers still alive when it is destroyed, so their later destruction does not
// touch it.
class ManualClock::ManualTimer : public platform::Timer {
public:
    explicit ManualTimer(ManualClock& clock)
        : m_clock(&clock)
    {
        clock.m_timers.push_back(this);
    }
    ~ManualTimer() override
    {
        if (m_clock)
            std::erase(m_clock->m_timers, this);
    }
    void setInterval(int milliseconds) override
    {
        // Zero or a negative value stops the timer; a positive value restarts it from now, so its
        // first tick comes one interval later.
        m_interval = milliseconds > 0 ? milliseconds : 0;
        if (m_interval > 0 && m_clock)
            m_due = m_clock->m_now + m_interval;
    }
    int interval() const override { return m_interval; }
    void fire()
    {
        // The next due time is set before tick(), so a handler that calls setInterval() restarts
        // the timer from now without being overwritten.
        m_due += m_interval;
        tick();
    }
    void detach() { m_clock = nullptr; }

    ManualClock* m_clock;
    int m_interval = 0;
    std::int64_t m_due = 0;
};

ManualClock::ManualClock() = default;

ManualClock::~ManualClock()
{
    for (ManualTimer* t : m_timers)
        t->detach();
}

std::unique_ptr<platform::Timer> ManualClock::createTimer()
{
    return std::make_unique<ManualTimer>(*this);
}

void ManualClock::advance(std::int64_t ms)
{
    const std::int64_t end = m_now + ms;
    // Each round fires the single earliest due timer; the strict < keeps creation order among
    // timers due at the same moment.
    for (;;) {
        ManualTimer* next = nullptr;
        for (ManualTimer* t : m_timers)
            if (t->m_interval > 0 && t->m_due <= end && (!next || t->m_due < next->m_due))
                next = t;
        if (!next)
            break;
        // now() reads the tick's own time inside the handler, not the end of the advance.
        m_now = next->m_due;
        next->fire();
    }
    // Time always ends at m_now + ms, even when no timer ticked.
    m_now = end;
}

std::int64_t ManualClock::runUntilIdle(std::int64_t limit)
{
    const std::int64_t start = m_now;
    // Jumps from tick to tick: a 100 ms timer with a limit of 250 advances to 100, 200, then 250,
    // and 250 is returned if it still runs.
    while (runningTimers() > 0 && m_now - start < limit) {
        std::int64_t due = std::numeric_limits<std::int64_t>::max();
        for (ManualTimer* t : m_timers)
            if (t->m_interval > 0)
                due = std::min(due, t->m_due);
        // Never moves past start + limit, so the loop ends at the limit.
        advance(std::min(due, start + limit) - m_now);
    }
    return m_now - start;
}

int ManualClock::runningTimers() const
{
    return static_cast<int>(std::count_if(m_timers.begin(), m_timers.end(), [](const ManualTimer* t) { return t->m_interval > 0; }));
}

} // namespace fakes
