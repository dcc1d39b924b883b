/*
 * Pins down what one engine frame does and in which order, by letting hooks, timers, transitions,
 * listeners, services and scenes write to a log or read shared state. The Harness steps a clock of
 * 30 frames a second, so times are exact multiples of 1000/30 ms; one test uses the real clock
 * instead to check the pacing. The last test covers suspension, where app time stops while wall
 * time and drawing go on.
 */
#include "engine/app/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/testing/harness.h"

using engine::DisplayObject;
using engine::FrameEvent;
using engine::FramePhase;
using engine::Prop;
using engine::Scene;
using engine::SceneEvent;
using engine::ScenePhase;
using engine::testing::Harness;

namespace {
// Writes to the test's own log, held by reference, and only in the Did phase, so that a scene
// change leaves a single entry.
struct LoggingScene : Scene {
    std::vector<std::string>& log;
    explicit LoggingScene(std::vector<std::string>& l) : log(l) {}
    void show(const SceneEvent& e) override {
        if (e.phase == ScenePhase::Did) log.push_back("scene");
    }
};
}  // namespace

TEST(EngineFrame, StepsRunInTheDocumentedOrder) {
    Harness h;
    auto& eng = h.engine();
    std::vector<std::string> log;
    eng.setPhaseHook(FramePhase::Input, [&] { log.push_back("input"); });
    eng.setPhaseHook(FramePhase::Physics, [&] { log.push_back("physics"); });
    eng.setPhaseHook(FramePhase::Collisions, [&] { log.push_back("collisions"); });
    eng.setPhaseHook(FramePhase::Draw, [&] { log.push_back("draw"); });
    // A delay of 0 does not run the callback here: it waits for the timer step of the next frame,
    // after the collisions.
    eng.timers().performWithDelay(0, [&](const engine::TimerEvent&) { log.push_back("timer"); });
    auto obj = std::make_shared<DisplayObject>();
    eng.stage().scenes().insert(obj);
    engine::TransitionOptions o;
    o.onStart = [&](DisplayObject&) { log.push_back("transition"); };
    eng.transitions().to(obj, {{Prop::X, 1}}, o);
    eng.frameListeners().add([&](const FrameEvent&) { log.push_back("listener"); });
    eng.addServiceUpdate([&](const FrameEvent&) { log.push_back("service"); });
    eng.scenes().registerScene("s", [&] { return std::make_unique<LoggingScene>(log); });
    // The change is only requested here; the scene is shown near the end of the frame, after the
    // service updates and before the draw.
    eng.scenes().gotoScene("s");
    h.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "physics", "collisions", "timer", "transition",
                                             "listener", "service", "scene", "draw"}));
}

// The transition moves 1 px a millisecond and the 100 ms timer falls due in frame 3. Timers run
// before transitions, so the timer still sees x at 66.7, while the listener, which runs after
// them, sees 100.
TEST(EngineFrame, TimersSeeLastFramesTransitionsAndListenersSeeThisFrames) {
    Harness h;
    auto& eng = h.engine();
    auto obj = std::make_shared<DisplayObject>();
    eng.stage().scenes().insert(obj);
    engine::TransitionOptions o;
    o.timeMs = 300;
    eng.transitions().to(obj, {{Prop::X, 300}}, o);
    double seenByTimer = -1, seenByListener = -1;
    eng.timers().performWithDelay(100, [&](const engine::TimerEvent&) { seenByTimer = obj->x; });
    eng.frameListeners().add([&](const FrameEvent& e) {
        if (e.frame == 3) seenByListener = obj->x;
    });
    h.step(3);
    EXPECT_NEAR(seenByTimer, 200.0 / 3, 1e-9);  // as frame 2 left it
    EXPECT_NEAR(seenByListener, 100, 1e-9);
}

TEST(EngineFrame, ServiceUpdatesAndHooksCanBeRemoved) {
    Harness h;
    auto& eng = h.engine();
    int services = 0, inputs = 0;
    const auto handle = eng.addServiceUpdate([&](const FrameEvent&) { ++services; });
    eng.setPhaseHook(FramePhase::Input, [&] {
        // The hook is replaced while it is being called, so the engine must cope with a hook that
        // goes away during its own call.
        if (++inputs == 2) eng.setPhaseHook(FramePhase::Input, nullptr);  // a hook may clear itself
    });
    h.step(2);
    EXPECT_TRUE(eng.removeServiceUpdate(handle));
    h.step(2);
    EXPECT_EQ(services, 2);
    EXPECT_EQ(inputs, 2);
}

// On the real clock run blocks until a listener asks to quit, and the frame that asks is the last
// one. The lower bound on the time allows 1 ms of slack; there is no upper bound, as a busy
// machine may run late.
TEST(EngineFrame, RunPacesFramesUntilQuitIsRequested) {
    engine::Engine eng(engine::ClockMode::Real);
    eng.frameListeners().add([&](const FrameEvent& e) {
        if (e.frame == 6) eng.requestQuit();
    });
    eng.run();
    EXPECT_TRUE(eng.quitRequested());
    EXPECT_EQ(eng.clock().frameNumber(), 6u);
    // Six paced frames: the sixth begins five frame intervals after the first.
    EXPECT_GE(eng.clock().frameTimeMs(), 5 * engine::Clock::kFrameMs - 1);
}

TEST(EngineFrame, ASuspendedAppStandsStillAndGoesOnFromWhereItStood) {
    Harness h;
    auto& eng = h.engine();
    std::vector<std::string> log;
    eng.setPhaseHook(FramePhase::Input, [&] { log.push_back("input"); });
    eng.setPhaseHook(FramePhase::Physics, [&] { log.push_back("physics"); });
    eng.setPhaseHook(FramePhase::Draw, [&] { log.push_back("draw"); });
    eng.frameListeners().add([&](const FrameEvent&) { log.push_back("listener"); });
    eng.addServiceUpdate([&](const FrameEvent&) { log.push_back("service"); });
    std::vector<double> wall;
    eng.addWallClockUpdate([&](const FrameEvent& e) {
        log.push_back("wall");
        wall.push_back(e.timeMs);
    });
    double firedAt = -1;
    eng.timers().performWithDelay(100,
                                  [&](const engine::TimerEvent&) { firedAt = eng.clock().frameTimeMs(); });
    h.step(1);
    log.clear();

    // Suspended by an input handler: the rest of that frame's app steps wait.
    eng.setPhaseHook(FramePhase::Input, [&] {
        // The hook first swaps itself for one that only logs, or each later frame would suspend
        // the app once more and two resumes would not be enough.
        log.push_back("input");
        eng.suspend();
        eng.setPhaseHook(FramePhase::Input, [&] { log.push_back("input"); });
    });
    h.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "wall", "draw"}));
    const double heldAt = eng.clock().frameTimeMs();
    // The clock had already moved on to frame 2 when the input hook suspended the app, so it is
    // held at 66.7 ms and not at 33.3.
    EXPECT_DOUBLE_EQ(heldAt, 2000.0 / 30);
    eng.suspend();  // a second ad over the first: both must end
    log.clear();
    h.step(30);
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "listener"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "service"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "wall"), 30);
    EXPECT_DOUBLE_EQ(eng.clock().frameTimeMs(), heldAt);
    // Wall time counts the suspended frames as well: 1 + 1 + 30 = 32 frames so far.
    EXPECT_DOUBLE_EQ(wall.back(), 32000.0 / 30);
    EXPECT_LT(firedAt, 0);
    eng.resume();
    h.step(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics"), 0) << "one ad still covers it";
    eng.resume();
    h.step(1);
    // App time goes on by a single frame, to 100 ms, with no jump over the frames spent suspended.
    // That is also when the 100 ms timer falls due.
    EXPECT_DOUBLE_EQ(eng.clock().frameTimeMs(), heldAt + 1000.0 / 30);
    EXPECT_DOUBLE_EQ(firedAt, 100) << "due 100 ms of app time after it was set";
    // Counted since the log was cleared after the second suspend, so the one entry is the frame
    // after the last resume.
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics"), 1);
}
