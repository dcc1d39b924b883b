#pragma once
/// The engine context: one object that owns the clock, timers, transitions, per-frame listeners,
/// the stage and the scene manager, and runs the frame loop. Game code reaches it by reference
/// (passed into scene factories); there is no global instance.
///
/// One frame, in this order (30 frames per second):
///   1. the clock begins the frame (virtual mode: + 1000/30 ms exactly);
///   2. Input hook: queued input events are dispatched;
///   3. Physics hook: the world steps once by 1/30 s;
///   4. Collisions hook: contacts collected during the step are dispatched (handlers may create
///      and remove bodies);
///   5. due timers fire;
///   6. transitions advance;
///   7. per-frame listeners run;
///   8. service updates run (audio fades, sprite animation), in the order added;
///   9. wall-clock updates run (the ad simulators), in the order added;
///  10. scene requests made so far are applied and scene effects advance;
///  11. Draw hook: the frame is drawn.
/// So a timer callback sees the transitions as the previous frame left them, a per-frame listener
/// added anywhere in a frame is first called in the next one, and a scene change requested anywhere
/// in the frame is on the stage when the frame is drawn.
///
/// Suspension: while a full-screen ad covers it, the app stands still as a phone app does. A
/// frame that begins suspended runs only steps 2, 9 and 11, and its app clock does not advance;
/// a suspension that begins inside a frame (an input handler shows an ad) skips what is left of
/// steps 3 to 8 and 10 in it. After the last resume everything goes on from where it stood, from
/// the next frame on.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/scene/scene_manager.h"
#include "engine/scene/stage.h"
#include "engine/timing/clock.h"
#include "engine/timing/frame_listeners.h"
#include "engine/timing/timers.h"
#include "engine/timing/transitions.h"

namespace engine {

/// The steps of the frame that the engine leaves to other services, each run by one hook.
enum class FramePhase { Input, Physics, Collisions, Draw };

using ServiceUpdateHandle = FrameListenerHandle;

class Engine {
public:
    explicit Engine(ClockMode mode = ClockMode::Real);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& clock() { return m_clock; }
    const Clock& clock() const { return m_clock; }
    Timers& timers() { return m_timers; }
    Transitions& transitions() { return m_transitions; }
    FrameListeners& frameListeners() { return m_frameListeners; }
    Stage& stage() { return m_stage; }
    SceneManager& scenes() { return m_scenes; }

    /// Sets (or with an empty function clears) the one function run at that step of every frame.
    void setPhaseHook(FramePhase phase, std::function<void()> fn);
    /// Adds a service update, run once a frame at step 8 with the frame's event.
    ServiceUpdateHandle addServiceUpdate(FrameCallback fn) { return m_services.add(std::move(fn)); }
    bool removeServiceUpdate(ServiceUpdateHandle handle) { return m_services.remove(handle); }
    /// Adds an update run at step 9 of every frame, suspended ones too, with the frame's wall
    /// clock (Clock::wallFrameTimeMs) as the event's time.
    ServiceUpdateHandle addWallClockUpdate(FrameCallback fn) { return m_wallUpdates.add(std::move(fn)); }
    bool removeWallClockUpdate(ServiceUpdateHandle handle) { return m_wallUpdates.remove(handle); }

    /// Suspends the app (see above); counted, each suspend needs its resume.
    void suspend();
    void resume();
    bool isSuspended() const { return m_suspensions > 0; }

    /// Seeds the game's random generator: from the wall clock in whole seconds, or with the fixed
    /// seed when one is set (the test harness sets one, so start-up code seeds the same way in both).
    void seedRandom();
    void setFixedSeed(std::uint64_t seed) { m_fixedSeed = seed; }

    /// Runs one frame (the order above).
    void stepFrame();
    /// Runs frames at 30 per second, sleeping between them, until quit is requested.
    void run();
    /// Makes run() return after the frame under way; callable from any hook or callback.
    void requestQuit() { m_quit = true; }
    bool quitRequested() const { return m_quit; }

private:
    void runHook(FramePhase phase);

    Clock m_clock;
    Stage m_stage;
    Timers m_timers;
    Transitions m_transitions;
    FrameListeners m_frameListeners;
    FrameListeners m_services;
    FrameListeners m_wallUpdates;
    int m_suspensions = 0;
    SceneManager m_scenes;
    std::function<void()> m_hooks[4];
    bool m_quit = false;
    std::optional<std::uint64_t> m_fixedSeed;
};

}  // namespace engine
