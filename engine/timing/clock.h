#pragma once
/// The engine clock: milliseconds since the app started.
///
/// Real mode reads a monotonic wall clock. Virtual mode (the test harness) depends on no wall time:
/// frame n runs at exactly n * 1000 / 30 ms, computed from the frame number so that whole-ms frame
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

    /// Now, in ms since start. Virtual: the time of the current frame. Real: the wall clock now.
    double nowMs() const;
    /// The time of the frame being run, sampled when it began (0 before the first frame).
    double frameTimeMs() const { return m_frameMs; }
    /// Frames begun so far; the first frame is 1.
    std::uint64_t frameNumber() const { return m_frame; }

    /// Begins the next frame; only the engine's frame loop calls this.
    void beginFrame();

    /// true when `dueMs` is reached at time `nowMs`, within the tolerance.
    static bool reached(double dueMs, double nowMs) { return dueMs <= nowMs + kToleranceMs; }

private:
    double wallMs() const;

    ClockMode m_mode;
    std::chrono::steady_clock::time_point m_start;
    std::uint64_t m_frame = 0;
    double m_frameMs = 0;
};

}  // namespace engine
