#include "engine/timing/clock.h"

#include <gtest/gtest.h>

#include <thread>

using engine::Clock;
using engine::ClockMode;

// The real clock: what passes while suspended is left out of the app clock, not of the wall.
TEST(Clock, RealTimeSpentSuspendedIsLeftOutOfTheAppClock) {
    Clock clock(ClockMode::Real);
    clock.beginFrame();
    const double app0 = clock.frameTimeMs(), wall0 = clock.wallFrameTimeMs();
    clock.suspend();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    clock.beginFrame();
    EXPECT_DOUBLE_EQ(clock.frameTimeMs(), app0);
    EXPECT_DOUBLE_EQ(clock.nowMs(), app0);
    EXPECT_GE(clock.wallFrameTimeMs() - wall0, 60);
    clock.resume();
    clock.beginFrame();
    EXPECT_GE(clock.frameTimeMs(), app0);
    EXPECT_LE(clock.frameTimeMs() - app0, clock.wallFrameTimeMs() - wall0 - 60);
    EXPECT_GE(clock.nowMs(), clock.frameTimeMs());
}
