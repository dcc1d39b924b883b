/*
 * Derives both clock readings from frame counts in virtual mode and from the steady clock in real
 * mode.
 */
#include "engine/timing/clock.h"

namespace engine {

Clock::Clock(ClockMode mode) : m_mode(mode), m_start(std::chrono::steady_clock::now()) {}

double Clock::wallMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
}

double Clock::nowMs() const {
    return m_mode == ClockMode::Virtual || m_suspended ? m_frameMs : wallMs() - m_heldMs;
}

void Clock::beginFrame() {
    ++m_frame;
    if (m_mode == ClockMode::Virtual) {
        m_wallFrameMs = static_cast<double>(m_frame) * 1000.0 / kFramesPerSecond;
        // With three frames awake, two suspended and one awake, the wall reads 200 ms and the app
        // clock 133.3 ms.
        if (!m_suspended) {
            ++m_appFrames;
            m_frameMs = static_cast<double>(m_appFrames) * 1000.0 / kFramesPerSecond;
        }
        return;
    }
    m_wallFrameMs = wallMs();
    if (!m_suspended) m_frameMs = m_wallFrameMs - m_heldMs;
}

void Clock::suspend() {
    m_suspended = true;
    m_suspendedAtMs = wallMs();
}

// Suspended at 5000 and resumed at 8000, the clock holds back 3000, so wall time 9000 reads as
// 6000.
void Clock::resume() {
    m_suspended = false;
    m_heldMs += wallMs() - m_suspendedAtMs;
}

}  // namespace engine
