/*
 * Runs the intro from start-up on the harness clock and checks its timeline: fade, jingle, idling
 * car, drive-off and the change to the menu. The tests read channels and resting position from the
 * Splashscreen object itself, and the car from the display. Times count from start-up, so the 100
 * ms fade comes on top of the intro's own 4500 ms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "screens/splashscreen.h"
#include "tests/screens/screens_harness.h"

using screens::Splashscreen;
using screens::testing::ScreensHarness;

namespace {

// Null when the scene is not loaded, so callers check it before use.
Splashscreen* intro(ScreensHarness& h) {
    return dynamic_cast<Splashscreen*>(h.scenes().loadedScene("splashscreen"));
}

}  // namespace

TEST(Splashscreen, RunsItsTimelineWithItsSoundsWhateverTheSwitchesSay) {
    struct Case {
        bool soundOn, musiOn;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        ScreensHarness h;
        startup::startUp(h.game);
        // Set before the test steps its first frame, so the whole timeline runs under these
        // switches; both cases must give the same sounds.
        h.game.g.soundOn = c.soundOn;
        h.game.g.musiOn = c.musiOn;
        h.step();
        Splashscreen* s = intro(h);
        ASSERT_NE(s, nullptr);
        auto& audio = h.platform().audio();
        EXPECT_TRUE(audio.isChannelPlaying(s->engineChannel()));
        for (const char* line :
             {"ANCHO=1136", "ALTO=640", "ANCHOt=1136", "ALTOt=640", "LEFT=0", "RIGHT=1136"})
            EXPECT_EQ(std::count(h.lines().begin(), h.lines().end(), line), 2)
                << "printed again by the intro";

        ASSERT_TRUE(h.runUntil([&] { return s->jingleChannel() != 0; }, 10));
        EXPECT_NEAR(h.nowMs(), 100, 40) << "the jingle comes when the 100 ms fade is over";
        EXPECT_TRUE(audio.isChannelPlaying(s->jingleChannel()));

        // Idling: the car shakes on whole pixels within 2 px of its resting y, x still.
        const engine::DisplayObject* coche = h.find("coche");
        bool moved = false;
        // Stops 50 ms short of the drive-off at 3500 ms, so the rev channel must still be 0 after
        // the loop.
        while (h.nowMs() < 3450) {
            h.step();
            const double dy = coche->y - s->restY();
            EXPECT_LE(std::abs(dy), 2.0 + 1e-9);
            EXPECT_DOUBLE_EQ(coche->x, s->restX());
            moved = moved || dy != 0;
        }
        // Without this, a car that never shook would pass the range checks above.
        EXPECT_TRUE(moved);
        EXPECT_EQ(s->revChannel(), 0) << "no rev before the drive-off";

        ASSERT_TRUE(h.runUntil([&] { return s->revChannel() != 0; }, 5));
        EXPECT_NEAR(h.nowMs(), 3500, 40);
        EXPECT_TRUE(audio.isChannelPlaying(s->revChannel()));
        h.runUntil([&] { return h.nowMs() >= 4050; }, 30);
        // The drive-off is over by now and has left the car outside the 1136 by 640 content area,
        // past its left and bottom edges.
        EXPECT_DOUBLE_EQ(coche->x, -400);
        EXPECT_DOUBLE_EQ(coche->y, 750);

        ASSERT_TRUE(h.runUntil([&] { return h.current() == "menu"; }, 40));
        EXPECT_NEAR(h.nowMs(), 4600, 40) << "4500 ms after the intro was shown";
        // The scene object is still read after the menu has taken over, so it must stay loaded
        // when hidden.
        EXPECT_TRUE(h.runUntil([&] { return !audio.isChannelPlaying(s->engineChannel()); }, 17))
            << "the engine loop fades out in 500 ms on hide";
    }
}

TEST(Splashscreen, TheLateHandOverLeavesAScreenReachedThroughTheBackKey) {
    ScreensHarness h;
    startup::startUp(h.game);
    h.step(10);
    h.pressKey("back");
    ASSERT_TRUE(h.runUntil([&] { return h.current() == "menu"; }, 10));
    h.step(30);
    h.tapOn("pol1");  // into world 1's level path before the intro's 4500 ms are up
    ASSERT_TRUE(h.runUntil([&] { return h.current() == "levelselect"; }, 30));
    // The intro's own change is due at about 4600 ms. Being here before 4000 makes sure the wait
    // below crosses that moment with the level path on screen.
    ASSERT_LT(h.nowMs(), 4000);
    h.runUntil([&] { return h.nowMs() > 6000; }, 100);
    EXPECT_EQ(h.current(), "levelselect");
    EXPECT_FALSE(h.scenes().isChanging());
}

TEST(Splashscreen, Screenshot) {
    ScreensHarness h;
    startup::startUp(h.game);
    // 2000 ms lies in the idling stretch, after the fade and before the drive-off.
    h.runUntil([&] { return h.nowMs() >= 2000; }, 80);
    h.shoot("splashscreen.png");
}
