#pragma once
/// The engine clock: milliseconds since the app started, on two readings.
///
/// The app clock is what the game, timers, transitions and per-frame listeners see. It stands
/// still while the app is suspended (a full-screen ad covers it) and goes on from there after.
/// The wall clock runs on through suspensions; the ad card itself keeps time by it.
///
/// Real mode reads a monotonic wall clock. Virtual mode (the test harness) depends on no wall time:
/// wall frame n runs at exactly n * 1000 / 30 ms, and the app clock at k * 1000 / 30 ms after k
/// frames that began with the app awake, computed from the frame counts so that whole-ms frame
/// times (frame 3 at 100 ms) come out exact instead of drifting by repeated addition.

#include <chrono>
#include <cstdint>

namespace engine {

enum class ClockMode { Real, Virtual };

class Clock {
public:
    static constexpr int kFramesPerSecond = 30;
    static constexpr double kFrameMs = 1000.0 / kFramesPerSecond;
    /// A due time at most this far after a frame's time counts as reached on that frame. It absorbs
    /// rounding in sums like 1000/30 + 100, so a time exactly on a frame boundary fires on that frame.
    static constexpr double kToleranceMs = 1e-6;

    explicit Clock(ClockMode mode);

    ClockMode mode() const { return m_mode; }

    /// Now on the app clock, in ms since start. Virtual, or while suspended: the time of the
    /// current frame. Real: the wall clock now, less the time spent suspended.
    double nowMs() const;
    /// The app clock of the frame being run, sampled when it began (0 before the first frame).
    double frameTimeMs() const { return m_frameMs; }
    /// The wall clock of the frame being run, sampled when it began; it counts suspended time too.
    double wallFrameTimeMs() const { return m_wallFrameMs; }
    /// Frames begun so far, suspended ones included; the first frame is 1.
    std::uint64_t frameNumber() const { return m_frame; }

    /// Begins the next frame; only the engine's frame loop calls this.
    void beginFrame();
    /// The app clock stops now (real mode) or from the next frame (virtual mode); only the engine
    /// calls these, once per suspension.
    void suspend();
    void resume();
    bool isSuspended() const { return m_suspended; }

    /// true when `dueMs` is reached at time `nowMs`, within the tolerance.
    static bool reached(double dueMs, double nowMs) { return dueMs <= nowMs + kToleranceMs; }

private:
    double wallMs() const;

    ClockMode m_mode;
    std::chrono::steady_clock::time_point m_start;
    std::uint64_t m_frame = 0;
    std::uint64_t m_appFrames = 0;
    double m_frameMs = 0;
    double m_wallFrameMs = 0;
    bool m_suspended = false;
    double m_suspendedAtMs = 0;  ///< real mode: the wall clock when the suspension began
    double m_heldMs = 0;         ///< real mode: wall time spent suspended, before the current suspension
};

}  // namespace engine
