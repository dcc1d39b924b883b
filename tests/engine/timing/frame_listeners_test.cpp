/*
 * Checks when frame listeners are called and what happens when the list changes while they run.
 * One test drives a bare FrameListeners by hand, calling beginFrame and then dispatch, and the
 * others step a whole engine through the harness.
 */
#include "engine/timing/frame_listeners.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/harness.h"

using engine::FrameEvent;
using engine::FrameListenerHandle;
using engine::testing::Harness;

TEST(FrameListeners, EventCarriesTheClockTime) {
    Harness h;
    std::vector<double> times;
    h.engine().frameListeners().add([&](const FrameEvent& e) { times.push_back(e.timeMs); });
    h.step(3);
    EXPECT_EQ(times, (std::vector<double>{1000.0 / 30, 2000.0 / 30, 100.0}));
}

TEST(FrameListeners, ChangesDuringDispatchSkipNoneAndCallNoneTwice) {
    engine::FrameListeners listeners;
    std::vector<std::string> log;
    // Declared before the callbacks, which capture them by reference. Each handle is filled in
    // when add returns, well before the first dispatch reads it.
    FrameListenerHandle a, b, c, d, added;
    a = listeners.add([&](const FrameEvent& e) {
        log.push_back("a" + std::to_string(e.frame));
        if (e.frame == 1) {
            listeners.remove(a);  // itself
            listeners.remove(c);  // one not yet called this frame
            added =
                listeners.add([&](const FrameEvent& ev) { log.push_back("new" + std::to_string(ev.frame)); });
        }
    });
    b = listeners.add([&](const FrameEvent& e) { log.push_back("b" + std::to_string(e.frame)); });
    c = listeners.add([&](const FrameEvent& e) { log.push_back("c" + std::to_string(e.frame)); });
    d = listeners.add([&](const FrameEvent& e) {
        log.push_back("d" + std::to_string(e.frame));
        if (e.frame == 2) listeners.remove(b);  // one already called this frame
    });
    for (std::uint64_t frame = 1; frame <= 3; ++frame) {
        listeners.beginFrame();
        // The time is zero because these callbacks read only the frame number.
        listeners.dispatch({0, frame});
    }
    // In frame 1, a removes itself and c, yet b and d still run, and the new listener waits. In
    // frame 2, d removes b after b has run.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "d1", "b2", "d2", "new2", "d3", "new3"}));
    EXPECT_FALSE(listeners.contains(a));
    EXPECT_FALSE(listeners.remove(c));
    EXPECT_TRUE(listeners.contains(added));
    // Only d and the listener added in frame 1 are left.
    EXPECT_EQ(listeners.size(), 2u);
}

TEST(FrameListeners, OneAddedEarlierInTheFrameStartsInTheNextFrame) {
    Harness h;
    std::vector<std::uint64_t> frames;
    h.engine().timers().performWithDelay(100, [&](const engine::TimerEvent&) {
        h.engine().frameListeners().add([&](const FrameEvent& e) { frames.push_back(e.frame); });
    });
    h.step(5);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{4, 5}));  // the timer fired in frame 3
}
