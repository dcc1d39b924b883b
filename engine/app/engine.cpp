#include "engine/app/engine.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "engine/core/random.h"

namespace engine {

Engine::Engine(ClockMode mode)
    : m_clock(mode), m_timers(m_clock), m_transitions(m_clock, m_stage.root()), m_scenes(m_stage) {}

void Engine::setPhaseHook(FramePhase phase, std::function<void()> fn) {
    m_hooks[static_cast<int>(phase)] = std::move(fn);
}

void Engine::runHook(FramePhase phase) {
    // A copy, so a hook may replace itself while it runs.
    if (auto fn = m_hooks[static_cast<int>(phase)]) fn();
}

void Engine::seedRandom() {
    random::seed(m_fixedSeed ? *m_fixedSeed : static_cast<std::uint64_t>(std::time(nullptr)));
}

void Engine::stepFrame() {
    m_clock.beginFrame();
    m_frameListeners.beginFrame();
    m_services.beginFrame();
    const FrameEvent event{m_clock.frameTimeMs(), m_clock.frameNumber()};
    runHook(FramePhase::Input);
    runHook(FramePhase::Physics);
    runHook(FramePhase::Collisions);
    m_timers.fireDue(event.timeMs);
    m_transitions.advance(event.timeMs);
    m_frameListeners.dispatch(event);
    m_services.dispatch(event);
    m_scenes.update(event.timeMs);
    runHook(FramePhase::Draw);
}

void Engine::run() {
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double, std::milli>(Clock::kFrameMs));
    auto next = clock::now();
    while (!m_quit) {
        stepFrame();
        next += frame;
        const auto now = clock::now();
        if (now < next) {
            std::this_thread::sleep_until(next);
        } else if (now - next > 4 * frame) {
            next = now;  // after a long stall, resume the pace instead of racing to catch up
        }
    }
}

}  // namespace engine
