/*
 * Holds pending timers by id and, in each phase, fires the reached ones one shot at a time.
 */
#include "engine/timing/timers.h"

namespace engine {

TimerHandle Timers::performWithDelay(double delayMs, TimerCallback fn, int iterations) {
    const std::uint64_t id = m_nextId++;
    Entry e;
    e.delayMs = delayMs;
    e.dueMs = m_clock.nowMs() + delayMs;
    e.remaining = iterations <= 0 ? 0 : iterations;
    e.fn = std::make_shared<TimerCallback>(std::move(fn));
    m_timers.emplace(id, std::move(e));
    return TimerHandle{id};
}

bool Timers::cancel(TimerHandle handle) {
    return m_timers.erase(handle.id) != 0;
}

void Timers::fireDue(double nowMs) {
    ++m_phase;
    const std::uint64_t limit = m_nextId;
    // Searches afresh after each shot, as callbacks may change the map. A repeating timer with
    // delay 10 and due at 10 fires for 10, 20 and 30 at time 33.3, then waits for 40.
    for (;;) {
        // The earliest reached shot among the timers that existed when the phase began.
        auto best = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end() && it->first < limit; ++it) {
            const Entry& e = it->second;
            if (!Clock::reached(e.dueMs, nowMs)) continue;
            // Without this a zero-delay repeating timer would stay due and the loop would never
            // end.
            if (e.delayMs <= 0 && e.lastPhase == m_phase) continue;
            // The strict comparison leaves ties to the lower id.
            if (best == m_timers.end() || e.dueMs < best->second.dueMs) best = it;
        }
        if (best == m_timers.end()) return;

        const TimerHandle handle{best->first};
        Entry& e = best->second;
        TimerEvent event{++e.count, handle};
        auto fn = e.fn;  // keeps the callback alive if it cancels its own timer
        e.lastPhase = m_phase;
        // The entry is updated or erased before the call, because the callback may cancel this
        // timer and leave e dangling.
        if (e.remaining > 0 && --e.remaining == 0) {
            m_timers.erase(best);
        } else {
            e.dueMs += e.delayMs;
        }
        (*fn)(event);
    }
}

}  // namespace engine
