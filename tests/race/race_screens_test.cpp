// Screenshots of built races, for a look at sky, parallax, ground, pickups and display.
#include <gtest/gtest.h>

#include "race_test_support.h"

using race::testing::RaceHarness;

TEST(RaceScreens, StartOfWorldOneLevelOneAndWorldFourLevelTwenty) {
    struct Case {
        int mundo, nivel;
        const char* file;
    } cases[] = {{1, 1, "race_w1_l1_start.png"}, {4, 20, "race_w4_l20_start.png"}};
    for (const auto& c : cases) {
        RaceHarness h;
        h.enter(c.mundo, c.nivel, 30);
        h.shoot(c.file);
        // The sky fills the top corner behind the display; the ground fills the bottom middle.
        const auto sky = h.pixelAt(300, 200);
        EXPECT_GT(sky.r + sky.g + sky.b, 60) << c.file;
    }
}

TEST(RaceScreens, TheCarOnTheCourse) {
    RaceHarness h;
    auto& r = h.enter(1, 1, 90);
    h.shoot("race_car_start.png");
    h.platform().input().injectKey("Right", true);
    h.step(150);
    h.shoot("race_car_driving.png");
    EXPECT_TRUE(r.racing);
}
