// The per-frame rules: broken car, overturn, zoom, parallax wrap, flips, engine pitch, weather.
#include <gtest/gtest.h>

#include "race/frame_update.h"
#include "race/race_scene.h"
#include "race_test_support.h"

using namespace race;
using race::testing::RaceHarness;

// Tests the per-frame rules in two ways. The broken-car, overturn, zoom and wrap rules are plain
// functions and get values on either side of their limits; flips, engine pitch and rain need a
// scene, because they change its running state, its sound or its display objects.
TEST(FrameRules, BrokenCarOverturnZoomAndWrap) {
    const double rest = 5608;
    // Distances are squared, and a difference of 1225 from rest is still allowed; 1226 breaks the
    // car, whether stretched or, as two lines below, compressed.
    EXPECT_FALSE(isBrokenCar(rest + 1225, rest, 5329, 5329, 0, 0));
    EXPECT_TRUE(isBrokenCar(rest + 1226, rest, 5329, 5329, 0, 0));
    EXPECT_TRUE(isBrokenCar(rest, rest, 5329 - 1226, 5329, 0.4, 0.5));
    EXPECT_FALSE(isBrokenCar(rest + 2000, rest, 5329, 5329, 0.5, 0.5)) << "not while it moves";
    // Whole turns are taken off first: 460 counts as 100 and is upright enough, -150 counts as 210
    // and is over.
    struct Case {
        double R;
        bool overturned;
    } cases[] = {{90, false}, {150, true}, {200, true}, {460, false}, {-150, true}};
    for (const auto& c : cases) EXPECT_EQ(isOverturned(0, 0, c.R), c.overturned) << c.R;
    EXPECT_FALSE(isOverturned(1, 0, 180));
    EXPECT_FALSE(isOverturned(0, 10, 180));
    EXPECT_DOUBLE_EQ(zoomTargetFor(1.5, 0), 1.5);
    EXPECT_DOUBLE_EQ(zoomTargetFor(1.5, 700), 1.0);
    EXPECT_DOUBLE_EQ(zoomTargetFor(1.5, -700), 1.0);
    EXPECT_EQ(wrappedOx(-2049, 0), 4096);
    EXPECT_EQ(wrappedOx(-2048, 0), 0);
    // Past the edge the offset moves by 4096: 2048.4 - 4096 = -2047.6, which becomes the whole
    // number -2048.
    EXPECT_EQ(wrappedOx(2049, 2048.4), -2048);
    EXPECT_EQ(wrappedOx(100, 7), 7);
}

TEST(FrameRules, FlipsCountWholeTurnsAndRockingCountsNothing) {
    RaceHarness h;
    GameScene& r = h.enter(1, 1);
    r.running.run();
    const double coins = r.running.raceCoins;
    // Reaching 360 counts one flip; swinging between 350 and 370 afterwards must not count it
    // again.
    for (double R : {100.0, 359.0, 360.0, 370.0, 350.0, 365.0, 355.0}) countFlips(r, R);
    EXPECT_EQ(r.running.flipCount, 1);
    countFlips(r, 720);
    EXPECT_EQ(r.running.flipCount, 2);
    countFlips(r, 200);
    EXPECT_EQ(r.running.flipCount, 1) << "at most one a frame";
    countFlips(r, 0);
    EXPECT_EQ(r.running.flipCount, 0);
    EXPECT_EQ(r.running.raceCoins, coins + 400);
    EXPECT_NE(h.find("flipReward"), nullptr);
}

TEST(FrameRules, EnginePitchFallsAndIsAppliedEveryThirdFrame) {
    RaceHarness h;
    GameScene& r = h.enter(1, 1, 100);
    r.sound.enginePitch = 1.5;
    r.sound.pitchFrameCount = 0;
    const double before = r.sound.enginePitch;
    // The third frame applies the pitch and sets the counter back to 0; the value itself falls
    // each frame, 1.5 to 1.41.
    h.step(3);
    EXPECT_NEAR(r.sound.enginePitch, before - 3 * 0.03, 1e-9) << "at rest it falls towards 1";
    EXPECT_EQ(r.sound.pitchFrameCount, 0);
    if (r.sound.engineChannel) {
        EXPECT_NEAR(r.sound.engineSource.pitch(), r.sound.enginePitch, 1e-6);
    }
}

TEST(FrameRules, RainInAboutOneRaceInSixInWorldOne) {
    RaceHarness h;
    int rainy = 0;
    const int races = 36;
    for (int i = 0; i < races; ++i) {
        h.enter(1, 1, 1);
        if (h.find("rain")) ++rainy;
    }
    // About 6 of 36 races are expected; the wide bounds keep chance from failing the test.
    EXPECT_GT(rainy, 1);
    EXPECT_LT(rainy, 14);
}
