#include "engine/timing/timers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/harness.h"

using engine::TimerEvent;
using engine::TimerHandle;
using engine::testing::Harness;

namespace {
// Frame numbers at which a timer fired.
struct Shots {
    std::vector<std::uint64_t> frames;
    std::vector<int> counts;
};

TimerHandle record(Harness& h, Shots& shots, double delayMs, int iterations) {
    return h.engine().timers().performWithDelay(
        delayMs,
        [&h, &shots](const TimerEvent& e) {
            shots.frames.push_back(h.engine().clock().frameNumber());
            shots.counts.push_back(e.count);
        },
        iterations);
}
}  // namespace

TEST(Timers, FireOnTheFirstFrameWhoseClockReachesTheDueTime) {
    struct Case {
        double delayMs;
        std::uint64_t frame;
    };
    // Frame n runs at n * 1000/30 ms; a due time exactly on a frame's time fires on that frame.
    const Case cases[] = {{0, 1},   {1000.0 / 30, 1}, {34, 2},    {50, 2},
                          {100, 3}, {100.5, 4},       {1000, 30}, {4500, 135}};
    for (const Case& c : cases) {
        Harness h;
        Shots shots;
        record(h, shots, c.delayMs, 1);
        h.step(200);
        EXPECT_EQ(shots.frames, std::vector<std::uint64_t>{c.frame}) << "delay " << c.delayMs;
    }
}

TEST(Timers, RepeatedShotsAccumulateFromTheScheduleTime) {
    Harness h;
    h.step(1);  // schedule at 33.33 ms
    Shots shots;
    record(h, shots, 50, 4);
    h.step(20);
    // Due at 83.3, 133.3, 183.3, 233.3: frames at 100, 133.3 (exactly), 200, 233.3. Counting from the
    // firing frame instead would give 100, 150 (frame 5), ...
    EXPECT_EQ(shots.frames, (std::vector<std::uint64_t>{3, 4, 6, 7}));
    EXPECT_EQ(shots.counts, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(h.engine().timers().pendingCount(), 0u);
}

TEST(Timers, FifteenShotBurstAndEndlessTimers) {
    Harness h;
    Shots burst, endlessZero, endlessMinus;
    record(h, burst, 100, 15);
    const TimerHandle zero = record(h, endlessZero, 100, 0);
    const TimerHandle minus = record(h, endlessMinus, 100, -1);
    h.step(60);  // 2000 ms
    ASSERT_EQ(burst.frames.size(), 15u);
    for (std::size_t i = 0; i < burst.frames.size(); ++i) EXPECT_EQ(burst.frames[i], 3 * (i + 1));
    EXPECT_EQ(endlessZero.counts.size(), 20u);
    EXPECT_EQ(endlessMinus.counts.back(), 20);
    EXPECT_TRUE(h.engine().timers().cancel(zero));
    EXPECT_TRUE(h.engine().timers().cancel(minus));
    EXPECT_FALSE(h.engine().timers().cancel(minus));
    h.step(30);
    EXPECT_EQ(endlessZero.counts.size(), 20u);
    EXPECT_EQ(endlessMinus.counts.size(), 20u);
}

TEST(Timers, SeveralDueTimesInOneFrameEachFire) {
    Harness h;
    Shots shots;
    record(h, shots, 10, 5);
    h.step(2);
    // 10, 20, 30 ms are reached by frame 1 (33.3 ms); 40 and 50 by frame 2.
    EXPECT_EQ(shots.frames, (std::vector<std::uint64_t>{1, 1, 1, 2, 2}));
}

TEST(Timers, ZeroDelayRepeatsOncePerFrame) {
    Harness h;
    Shots shots;
    record(h, shots, 0, -1);
    h.step(3);
    EXPECT_EQ(shots.frames, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST(Timers, CallbacksMayCancelAndScheduleTimers) {
    Harness h;
    auto& timers = h.engine().timers();
    std::vector<std::string> log;
    TimerHandle self, victim;
    self = timers.performWithDelay(
        100,
        [&](const TimerEvent& e) {
            log.push_back("self " + std::to_string(e.count));
            EXPECT_EQ(e.source, self);
            if (e.count == 2) {
                EXPECT_TRUE(timers.cancel(self));
            }
            timers.cancel(victim);
            // Scheduled during the phase: considered from the next frame even with no delay.
            timers.performWithDelay(0, [&](const TimerEvent&) { log.push_back("child"); });
        },
        0);
    victim = timers.performWithDelay(100, [&](const TimerEvent&) { log.push_back("victim"); });
    h.step(2);
    EXPECT_TRUE(log.empty());
    h.step(1);  // 100 ms: self fires first (scheduled first) and cancels the victim due in the same frame
    EXPECT_EQ(log, (std::vector<std::string>{"self 1"}));
    h.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"self 1", "child"}));
    h.step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"self 1", "child", "self 2", "child"}));
    EXPECT_FALSE(timers.isPending(self));
    EXPECT_EQ(timers.pendingCount(), 0u);
}
