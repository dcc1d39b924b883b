/*
 * Checks the pacing of ads by passing times in directly, with no clock. An interval runs from the
 * last granted pass, and each grant shortens the next one until it reaches about a minute.
 */
#include "startup/ad_pacing.h"

#include <gtest/gtest.h>

#include <cmath>

using startup::AdPacing;

TEST(AdPacing, IntervalsShrinkByThreeSecondsToJustUnderAMinute) {
    AdPacing p;
    p.setUp(1000);
    // 1.4 minutes are 84 s; eight steps of 3 s bring that to 60.
    const double expectSeconds[] = {84, 81, 78, 75, 72, 69, 66, 63, 60, 60, 60};
    double now = 1000;
    for (double s : expectSeconds) {
        const double threshold = p.thresholdMs();
        EXPECT_NEAR(threshold, s * 1000, 1e-6);
        std::string line;
        EXPECT_FALSE(p.pass(now + std::floor(threshold) - 1, true, &line));  // a hair too early
        EXPECT_FALSE(line.empty());
        now += threshold + 1;
        EXPECT_TRUE(p.pass(now, true, nullptr));
    }
    // After the eighth subtraction the interval no longer shrinks: it stays a hair under a minute.
    EXPECT_LE(p.minminutos, 1.0);
    EXPECT_GT(p.minminutos, 0.99);
}

TEST(AdPacing, WithoutAdvertisingNoPassEverAndTheLineNamesBothTimes) {
    AdPacing p;
    p.setUp(0);
    std::string line;
    EXPECT_FALSE(p.pass(83000, true, &line));
    EXPECT_EQ(line.substr(0, 6), "83000\t");
    EXPECT_FALSE(p.pass(10'000'000, false, &line));
    EXPECT_EQ(line.substr(0, 9), "10000000\t");
    EXPECT_EQ(p.minminutos, 1.4);
    EXPECT_TRUE(p.pass(85000, true, nullptr));
    // The grant at 85000 cut the interval to 81000 ms, so 80999 ms later is still too soon.
    EXPECT_FALSE(p.pass(85000 + 80999, true, nullptr));
}
