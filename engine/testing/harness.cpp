/*
 * Steps an engine by hand and gathers console output into whichever harness captures at the
 * moment. Living harnesses form a chain through m_previous, with g_capturing at its newest end.
 */
#include "engine/testing/harness.h"

#include <algorithm>

#include "engine/core/console.h"

namespace engine::testing {

namespace {
Harness* g_capturing = nullptr;  // the harness that receives console lines now
}  // namespace

// m_previous must take g_capturing before capture() overwrites it, or the chain back to the older
// harness is lost.
Harness::Harness(std::uint64_t seed) : m_engine(ClockMode::Virtual), m_previous(g_capturing) {
    m_engine.setFixedSeed(seed);
    m_engine.seedRandom();
    capture();
}

// Harnesses must end in reverse order of creation, because m_previous is a plain pointer followed
// here.
Harness::~Harness() {
    if (g_capturing != this) return;
    if (m_previous) {
        m_previous->capture();
    } else {
        g_capturing = nullptr;
        console::setCapture(nullptr);
    }
}

void Harness::capture() {
    g_capturing = this;
    console::setCapture([this](const std::string& line) { m_lines.push_back(line); });
}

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
