#pragma once
/// Delayed and repeated calls (`performWithDelay`), fired in the timer phase of the frame.
///
/// A timer scheduled at clock time t with delay d is due at t + d, t + 2d, ...: due times accumulate
/// from the schedule time, not from the frame that fired the previous shot. In each frame every
/// reached due time fires once, earliest first (ties in scheduling order); a timer with a delay of 0
/// or less fires at most once a frame. Timers scheduled while the timer phase runs are first
/// considered in the next frame. Callbacks may schedule and cancel timers, their own included.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/timing/clock.h"
#include "engine/timing/handle.h"

namespace engine {

using TimerHandle = Handle<struct TimerTag>;

struct TimerEvent {
    int count = 0;       ///< 1 at the first shot
    TimerHandle source;  ///< the timer that fired
};

using TimerCallback = std::function<void(const TimerEvent&)>;

class Timers {
public:
    explicit Timers(const Clock& clock) : m_clock(clock) {}

    /// Calls `fn` after `delayMs` (from the clock now), `iterations` times; 0 or -1 repeat for ever.
    TimerHandle performWithDelay(double delayMs, TimerCallback fn, int iterations = 1);
    /// Stops a pending timer; returns false when it had already ended or was cancelled.
    bool cancel(TimerHandle handle);
    bool isPending(TimerHandle handle) const { return m_timers.count(handle.id) != 0; }
    std::size_t pendingCount() const { return m_timers.size(); }

    /// The timer phase of a frame at time `nowMs`; only the frame loop calls this.
    void fireDue(double nowMs);

private:
    struct Entry {
        double delayMs = 0;
        double dueMs = 0;
        int remaining = 1;  ///< shots left; <= 0 means for ever
        int count = 0;
        std::uint64_t lastPhase = 0;
        std::shared_ptr<TimerCallback> fn;
    };

    const Clock& m_clock;
    std::map<std::uint64_t, Entry> m_timers;  // ordered by id: scheduling order
    std::uint64_t m_nextId = 1;
    std::uint64_t m_phase = 0;
};

}  // namespace engine
