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

void Engine::suspend() {
    if (m_suspensions++ == 0) m_clock.suspend();
}

void Engine::resume() {
    if (m_suspensions == 0) return;
    if (--m_suspensions == 0) m_clock.resume();
}

void Engine::stepFrame() {
    const bool awake = !isSuspended();
    m_clock.beginFrame();
    m_frameListeners.beginFrame();
    m_services.beginFrame();
    m_wallUpdates.beginFrame();
    const FrameEvent event{m_clock.frameTimeMs(), m_clock.frameNumber()};
    // A resume inside a frame lets the app run from the next one: this frame's clock stood still.
    const auto appRuns = [&] { return awake && !isSuspended(); };
    runHook(FramePhase::Input);
    if (appRuns()) runHook(FramePhase::Physics);
    if (appRuns()) runHook(FramePhase::Collisions);
    if (appRuns()) m_timers.fireDue(event.timeMs);
    if (appRuns()) m_transitions.advance(event.timeMs);
    if (appRuns()) m_frameListeners.dispatch(event);
    if (appRuns()) m_services.dispatch(event);
    m_wallUpdates.dispatch(FrameEvent{m_clock.wallFrameTimeMs(), m_clock.frameNumber()});
    if (appRuns()) m_scenes.update(event.timeMs);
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
