/*
 * Checks the harness other tests rely on: a virtual clock that moves only when frames are stepped,
 * console capture, and a generator seeded the same way in each harness. Harnesses may nest, and
 * the inner one returns the console to the outer when destroyed.
 */
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include "engine/core/console.h"
#include "engine/core/random.h"

using engine::testing::Harness;

TEST(Harness, VirtualClockAdvancesOneThirtiethOfASecondPerFrame) {
    Harness h;
    EXPECT_EQ(h.nowMs(), 0);
    h.step(3);
    EXPECT_EQ(h.nowMs(), 100);
    h.step(27);
    // Compared exactly: 30 frames of 1000/30 ms must show no accumulated rounding.
    EXPECT_EQ(h.nowMs(), 1000);
    EXPECT_EQ(h.engine().clock().nowMs(), 1000);
}

TEST(Harness, RunUntilStopsWhenThePredicateHoldsOrFramesRunOut) {
    Harness h;
    EXPECT_TRUE(h.runUntil([&] { return h.nowMs() >= 500; }, 100));
    // Frame 15 is the first at 500 ms. The failed run then uses all its 10 frames, giving 25.
    EXPECT_EQ(h.engine().clock().frameNumber(), 15u);
    EXPECT_FALSE(h.runUntil([] { return false; }, 10));
    EXPECT_EQ(h.engine().clock().frameNumber(), 25u);
}

TEST(Harness, CapturesConsoleLinesAndSeedsTheGeneratorFixed) {
    std::vector<int> first, second;
    {
        Harness h;
        engine::console::print("ANCHO=1136");
        EXPECT_TRUE(h.hasLine("ANCHO=1136"));
        // A line has to match whole; a prefix is not enough.
        EXPECT_FALSE(h.hasLine("ANCHO="));
        h.clearLines();
        EXPECT_TRUE(h.lines().empty());
        for (int i = 0; i < 5; ++i) first.push_back(engine::random::random(1000));
    }
    Harness h;
    // Puts the generator off course, so the sequences can agree only if seedRandom really reseeds.
    engine::random::seed(1);
    h.engine().seedRandom();  // what start-up does: under the harness it reseeds with the fixed value
    for (int i = 0; i < 5; ++i) second.push_back(engine::random::random(1000));
    EXPECT_EQ(first, second);
}

TEST(Harness, AnInnerHarnessHandsTheConsoleBackWhenItEnds) {
    Harness outer;
    {
        Harness inner;
        engine::console::print("inner");
        EXPECT_TRUE(inner.hasLine("inner"));
    }
    engine::console::print("outer");
    EXPECT_TRUE(outer.hasLine("outer"));
    EXPECT_FALSE(outer.hasLine("inner"));
}
