/*
 * Opens the level path of a world in the real scene manager and checks where its levels stand, how
 * they look, how far the view is scrolled and what a tap does. The shared state is nivel: the path
 * reads it on entry to pick the looks and the scroll, and an accepted tap writes it before the
 * race loads. Two tests arrive through start-up and a tap on the map; the others open the path
 * directly. Taps need the entry scroll to be over, so each visit steps about 35 frames first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/line.h"
#include "screens/levelselect.h"
#include "tests/screens/screens_harness.h"

using screens::Levelselect;
using screens::testing::ScreensHarness;

namespace {

struct PathHarness : ScreensHarness {
    /// The path of `world` entered with `nivel`, its show-time scroll over.
    Levelselect& open(int world, int nivel) {
        startAt("levelselect", world, nivel);
        step(35);
        return *dynamic_cast<Levelselect*>(scenes().loadedScene("levelselect"));
    }
    engine::Button& level(int i) { return *dynamic_cast<engine::Button*>(find("level" + std::to_string(i))); }
    // Compares picture handles, not pixels, so it relies on the asset store giving equal handles
    // for the same file.
    bool looks(int i, const char* file) {
        return level(i).defaultImage().picture() == platform().assets().picture(file);
    }
    // A dash counts as coloured when its stroke differs from exact mid grey in at least one
    // channel. The index goes up by two because the dashes are named that way, and each name
    // visited must exist since the result of find is used unchecked.
    int colouredDashes() {
        int n = 0;
        for (int k = screens::kFirstDash; k <= screens::kLastDash; k += 2) {
            const auto& c = dynamic_cast<engine::Line*>(find("dash" + std::to_string(k)))->strokeColor;
            if (!(c.r == 0.5 && c.g == 0.5 && c.b == 0.5)) ++n;
        }
        return n;
    }
    // The tap goes to where the button is now, so the level must be scrolled into view first.
    void tapLevel(int i) {
        double x = 0, y = 0;
        centreOf(level(i), x, y);
        tap(x, y);
    }
};

}  // namespace

TEST(Levelselect, LevelsStandOnThePathCurve) {
    // Levels are 220 apart, so level 20 stands at x 4400. The heights are rounded to one decimal,
    // hence the 0.05 tolerance, while the buttons must match the curve function exactly.
    struct Case {
        int level;
        double x, y;
    } cases[] = {{1, 220, 224.1}, {2, 440, 296.2}, {3, 660, 321.1}, {20, 4400, 297.0}};
    PathHarness h;
    h.open(1, 1);
    for (const auto& c : cases) {
        EXPECT_NEAR(screens::pathY(c.x, 1, 640), c.y, 0.05) << c.level;
        EXPECT_DOUBLE_EQ(h.level(c.level).x, c.x);
        EXPECT_DOUBLE_EQ(h.level(c.level).y, screens::pathY(c.x, 1, 640));
    }
}

TEST(Levelselect, NivelOpensTheLevelsColoursThePathAndPlacesTheScroll) {
    // The expected scroll is 440 - 220 * nivel: 220 for nivel 1, -1760 for 10 and -4180 for 21.
    // The first and last lie outside the range a drag can reach, and they must be kept as they are
    // on entry.
    struct Case {
        int nivel;
        int colouredDashes;
        double scroll;
    } cases[] = {
        {1, 0, 220},  // before the start of the content
        {10, 68, -1760},
        {21, 143, -4180},  // beyond the farthest position inside the range, -3739
    };
    for (const auto& c : cases) {
        PathHarness h;
        Levelselect& path = h.open(2, c.nivel);
        for (int i = 1; i <= 20; ++i) {
            // With nivel 21 no level matches, so all twenty have the look of a passed level and
            // none pulses.
            const char* look = i < c.nivel    ? "images/button_level.png"
                               : i == c.nivel ? "images/button_levelr.png"
                                              : "images/button_levelg.png";
            EXPECT_TRUE(h.looks(i, look)) << "level " << i << " with nivel " << c.nivel;
            // The number of cancelled transitions tells whether the button was pulsing. The probe
            // stops the pulse, which is harmless here because each case has its own harness.
            const bool pulses = h.engine().transitions().cancelAll(h.level(i)) > 0;
            EXPECT_EQ(pulses, i == c.nivel) << "level " << i << " with nivel " << c.nivel;
        }
        EXPECT_EQ(h.colouredDashes(), c.colouredDashes) << c.nivel;
        EXPECT_DOUBLE_EQ(path.scrollTarget(), c.scroll);
        EXPECT_DOUBLE_EQ(path.scrollView().getContentPosition().x, c.scroll);
        if (c.nivel == 21) h.shoot("levelselect_end.png");
    }
}

// A world never played: level 1 stands clear of the character at the top left, the landscape
// fills the screen, and a drag brings the view back inside the scroll range.
TEST(Levelselect, TheFirstViewOfANewWorld) {
    PathHarness h;
    Levelselect& path = h.open(3, 1);
    h.step(10);
    h.shoot("levelselect_new_world.png");
    const auto level = h.find("level1")->contentBounds();
    const auto mascot = h.find("personaje")->contentBounds();
    EXPECT_TRUE(level.xMin > mascot.xMax || level.yMin > mascot.yMax) << "level 1 clear of the character";
    EXPECT_GT(level.xMin, 0);
    const auto edge = h.pixelAt(3, 400);
    EXPECT_GT(edge.r + edge.g + edge.b, 90) << "the landscape, not the empty stage";
    // The finger moves 560 - 600 = -40. Counted from the 220 that nivel 1 opens at, the view would
    // stand at 180; -40 shows that the drag starts from 0 instead.
    h.touch(engine::TouchPhase::Began, 600, 400);
    h.step();
    h.touch(engine::TouchPhase::Moved, 560, 400);
    h.step();
    EXPECT_DOUBLE_EQ(path.scrollView().getContentPosition().x, -40) << "from the start of the content";
    h.touch(engine::TouchPhase::Ended, 560, 400);
    // A second of frames after the release shows that the view neither glides on nor springs back.
    h.step(30);
    EXPECT_DOUBLE_EQ(path.scrollView().getContentPosition().x, -40);
}

TEST(Levelselect, TheCurrentLevelPulsesBetween14And12) {
    PathHarness h;
    h.open(1, 3);
    const auto& b = h.level(3);
    double lo = 9, hi = 0;
    for (int f = 0; f < 150; ++f) {
        h.step();
        // Scales before 3800 ms are left out, since a smaller one from the time before the pulse
        // settles would spoil lo. The 150 frames last about 5 seconds, which leaves time to see
        // both ends.
        if (h.nowMs() > 1400 + 2400) {
            lo = std::min(lo, b.xScale);
            hi = std::max(hi, b.xScale);
        }
    }
    EXPECT_NEAR(hi, 1.4, 0.01);
    EXPECT_NEAR(lo, 1.2, 0.01);
}

TEST(Levelselect, OneAcceptedReleasePerVisitAndNoneOnALockedLevel) {
    PathHarness h;
    // Music is switched off before the path opens, so that it takes no part in the channel counts
    // compared below.
    h.game.g.musiOn = false;
    h.open(1, 3);
    auto& audio = h.platform().audio();
    const int freeBefore = audio.freeChannelCount();
    h.tapLevel(5);
    // Fifteen frames are about 500 ms, longer than the 400 ms an accepted release takes to load
    // the race.
    h.step(15);
    EXPECT_EQ(h.game.g.nivel, 3) << "locked";
    EXPECT_EQ(h.find("glow"), nullptr);
    EXPECT_EQ(audio.freeChannelCount(), freeBefore) << "silent";

    h.tapLevel(2);
    const double released = h.nowMs();
    h.step();
    EXPECT_EQ(h.game.g.nivel, 2);
    EXPECT_NE(h.find("glow"), nullptr);
    EXPECT_EQ(audio.freeChannelCount(), freeBefore - 1) << "the level sound";
    // Level 1 is open, so it is the earlier release on level 2 that makes this one count for
    // nothing, not a lock.
    h.tapLevel(1);
    h.step();
    EXPECT_EQ(h.game.g.nivel, 2) << "a second release does nothing";
    EXPECT_EQ(audio.freeChannelCount(), freeBefore - 1);

    // The race module announces its world when it is loaded: once, 400 ms after the release.
    const std::string raceLoaded = "CARGANDO mundo .. 1";
    ASSERT_TRUE(h.runUntil([&] { return h.hasLine(raceLoaded); }, 30));
    // The tolerance of 70 ms is about two frames of 33 ms, as the line can only be noticed at a
    // frame's end.
    EXPECT_NEAR(h.nowMs() - released, 400, 70);
    h.step(30);
    EXPECT_EQ(std::count(h.lines().begin(), h.lines().end(), raceLoaded), 1);
}

TEST(Levelselect, AfterRacesThePathFollowsNivelNotTheRecord) {
    PathHarness h;
    startup::startUp(h.game);
    // The record says 10, and entering from the map copies it into nivel. From then on the two
    // differ, which is what the rest of the test depends on.
    startup::at1(h.game.g.niveles, 1) = 10;
    h.step(2);
    h.enter("menu");
    const auto* sign = h.find("pol1");
    h.tap(sign->x, sign->y + 60);
    ASSERT_TRUE(h.runUntil([&] { return h.current() == "levelselect" && !h.scenes().isChanging(); }, 40));
    h.step(35);
    EXPECT_TRUE(h.looks(10, "images/button_levelr.png"));
    EXPECT_TRUE(h.looks(11, "images/button_levelg.png"));
    // Entered at nivel 10 the view stands at -1760, which puts level 3 (x 660) at -1100, off the
    // screen. Scrolling to 0 brings it under the tap.
    dynamic_cast<Levelselect*>(h.scenes().loadedScene("levelselect"))
        ->scrollView()
        .scrollToPosition({.x = 0});
    h.tapLevel(3);
    h.step(20);
    EXPECT_EQ(h.game.g.nivel, 3);

    struct Case {
        const char* outcome;
        int nivelAfter;
    } cases[] = {{"lost", 3}, {"won", 4}};
    for (const auto& c : cases) {
        // No race is run: its result is written straight into nivel, while the record stays at 10.
        // Going by the menu makes the path be entered anew and read nivel again.
        h.game.g.nivel = c.nivelAfter;  // what the race leaves in nivel
        h.enter("menu");
        h.enter("levelselect");
        h.step(35);
        EXPECT_TRUE(h.looks(c.nivelAfter, "images/button_levelr.png")) << c.outcome;
        EXPECT_TRUE(h.looks(c.nivelAfter + 1, "images/button_levelg.png")) << c.outcome;
    }
}

TEST(Levelselect, BackAndCarButtons) {
    struct Case {
        const char* button;
        const char* scene;
    } cases[] = {{"back", "menu"}, {"car", "garage"}};
    for (const auto& c : cases) {
        PathHarness h;
        h.open(1, 4);
        h.tapOn(c.button);
        h.step(25);
        EXPECT_EQ(h.game.g.nivel, 4);
        EXPECT_EQ(h.current(), c.scene);
    }
}

TEST(Levelselect, EachWorldHasItsWeather) {
    for (int world = 1; world <= 4; ++world) {
        PathHarness h;
        h.open(world, 6);
        // World 2 is the one without a "tiempo" object.
        EXPECT_EQ(h.find("tiempo") != nullptr, world != 2) << world;
        EXPECT_TRUE(h.hasLine("mundo" + std::to_string(world)));
        h.step(30);
        h.shoot("levelselect_mundo" + std::to_string(world) + ".png");
    }
}

TEST(Levelselect, TheRoadFromTheIntroToARace) {
    PathHarness h;
    startup::startUp(h.game);
    // Nothing is entered by name here: the intro must lead to the menu by itself within 200
    // frames.
    ASSERT_TRUE(h.runUntil([&] { return h.current() == "menu" && !h.scenes().isChanging(); }, 200));
    const auto* sign = h.find("pol1");
    h.tap(sign->x, sign->y + 60);
    ASSERT_TRUE(h.runUntil([&] { return h.current() == "levelselect" && !h.scenes().isChanging(); }, 40));
    EXPECT_EQ(h.game.g.nivel, 1);
    h.step(35);
    h.tapLevel(1);
    EXPECT_TRUE(h.runUntil([&] { return h.current() == "game" && !h.scenes().isChanging(); }, 60));
    EXPECT_TRUE(h.hasLine("CARGANDO mundo .. 1"));
}
