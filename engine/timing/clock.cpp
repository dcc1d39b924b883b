#include "engine/timing/clock.h"

namespace engine {

Clock::Clock(ClockMode mode) : m_mode(mode), m_start(std::chrono::steady_clock::now()) {}

double Clock::wallMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
}

double Clock::nowMs() const {
    return m_mode == ClockMode::Virtual ? m_frameMs : wallMs();
}

void Clock::beginFrame() {
    ++m_frame;
    m_frameMs =
        m_mode == ClockMode::Virtual ? static_cast<double>(m_frame) * 1000.0 / kFramesPerSecond : wallMs();
}

}  // namespace engine
