#include "engine/testing/harness.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/random.h"

namespace engine::testing {

Harness::Harness(std::uint64_t seed) : m_engine(ClockMode::Virtual) {
    random::seed(seed);
    console::setCapture([this](const std::string& line) { m_lines.push_back(line); });
}

Harness::~Harness() { console::setCapture(nullptr); }

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) m_engine.stepFrame();
}

bool Harness::runUntil(const std::function<bool()>& done, int maxFrames) {
    if (done()) return true;
    for (int i = 0; i < maxFrames; ++i) {
        m_engine.stepFrame();
        if (done()) return true;
    }
    return false;
}

bool Harness::hasLine(const std::string& text) const {
    return std::find(m_lines.begin(), m_lines.end(), text) != m_lines.end();
}

}  // namespace engine::testing
