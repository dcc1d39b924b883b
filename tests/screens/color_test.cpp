/*
 * Tests the garage's paint overlay: its grid of nine hues, the storing of a touched one, closing
 * without a choice, and a series of screenshots. ColorHarness prepares the globals, opens the
 * garage and then the overlay on top; a test taps a picture or the close button, waits until the
 * overlay has closed and compares the globals with the stored record. The starting hue is put in
 * the globals alone, so a difference between the two shows whether anything was saved.
 */
#include <gtest/gtest.h>

#include "engine/display/fill_effect.h"
#include "engine/display/image.h"
#include "race/race_scene.h"
#include "screens/color.h"
#include "startup/saved_record.h"
#include "tests/screens/garage_harness.h"

using screens::testing::GarageHarness;
using startup::at1;

namespace {

struct ColorHarness : GarageHarness {
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; the overlay
    // must have loaded, as the cast is dereferenced.
    screens::Color& openAt(int car, double hue = 0) {
        open([&](startup::Globals& g) {
            g.Ncoche = car;
            at1(g.CocheHUE, car) = hue;
            g.numMonedas = 500;
        });
        EXPECT_TRUE(openOverlay("paint", "color"));
        return *dynamic_cast<screens::Color*>(scenes().loadedScene("color"));
    }
    double hueOf(const std::string& name) {
        return dynamic_cast<engine::Image*>(find(name))->fillEffect().angleDeg;
    }
};

}  // namespace

TEST(Color, NineHuesOfTheShownCarStandOnTheGrid) {
    // Three pictures to a row, with hues 40 degrees apart from 0: picture 4 opens the second row
    // at 3 × 40 = 120, picture 9 ends the third at 320.
    struct Case {
        int k;
        double x, y, angle;
    } cases[] = {{1, 361.33, 160, 0}, {2, 568, 160, 40}, {4, 361.33, 320, 120}, {9, 774.67, 480, 320}};
    ColorHarness h;
    screens::Color& color = h.openAt(5);
    for (const auto& c : cases) {
        EXPECT_NEAR(color.cell(c.k).x, c.x, 0.01) << c.k;
        EXPECT_NEAR(color.cell(c.k).y, c.y, 0.01) << c.k;
        auto* picture = dynamic_cast<engine::Image*>(h.find("paint" + std::to_string(c.k)));
        EXPECT_DOUBLE_EQ(picture->x, color.cell(c.k).x);
        EXPECT_DOUBLE_EQ(picture->xScale, 0.5);
        EXPECT_DOUBLE_EQ(h.hueOf("paint" + std::to_string(c.k)), c.angle);
        EXPECT_EQ(picture->picture(), h.platform().assets().picture("garage/coche5.png"));
    }
}

TEST(Color, ATouchOnAPictureStoresItsHueForFreeAndTheGarageBringsTheCarIn) {
    struct Case {
        int car, k;
        double from, stored;
    } cases[] = {{2, 4, 0, 120}, {1, 1, 200, 0}};  // car 2 is not owned; paint 1 is the car's own colours
    for (const auto& c : cases) {
        ColorHarness h;
        h.openAt(c.car, c.from);
        // Makes sure the "Ncoche=" line found below was logged after the tap.
        h.clearLines();
        ASSERT_TRUE(h.tapOn("paint" + std::to_string(c.k)));
        // 6 frames are 200 ms, so the fade is still running.
        h.step(6);
        EXPECT_EQ(h.scenes().overlayName(), "color");  // 300 ms fade
        ASSERT_TRUE(h.closed());
        EXPECT_DOUBLE_EQ(at1(h.game.g.CocheHUE, c.car), c.stored);
        EXPECT_DOUBLE_EQ(h.stored()["CocheHUE"][c.car - 1].get<double>(), c.stored);
        EXPECT_EQ(h.game.g.numMonedas, 500);
        EXPECT_TRUE(h.hasLine("Ncoche=" + std::to_string(c.car)));
        h.settle();
        EXPECT_DOUBLE_EQ(h.hueOf("coche" + std::to_string(c.car)), c.stored);
    }
}

TEST(Color, ClosingWithoutAChoiceStoresNothingButStillBringsTheCarIn) {
    ColorHarness h;
    h.openAt(1, 80);
    h.clearLines();
    // Counted beforehand, so the check is for exactly one more play.
    const int bars = h.plays("mp3/aceleron.mp3");
    ASSERT_TRUE(h.tapOn("close"));
    ASSERT_TRUE(h.closed());
    EXPECT_TRUE(h.hasLine("Ncoche=1"));
    h.step(12);
    EXPECT_EQ(h.plays("mp3/aceleron.mp3"), bars + 1);
    EXPECT_DOUBLE_EQ(at1(h.game.g.CocheHUE, 1), 80);
    EXPECT_DOUBLE_EQ(h.stored()["CocheHUE"][0].get<double>(), 0);  // never saved
}

// Follows one painted car through the garage, the upgrade overlay and into the race.
TEST(Color, Screenshots) {
    ColorHarness h;
    h.openAt(1);
    h.step(10);
    h.shoot("paint_overlay.png");
    ASSERT_TRUE(h.tapOn("paint4"));
    ASSERT_TRUE(h.closed());
    h.settle();
    h.shoot("garage_painted_120.png");
    ASSERT_TRUE(h.tapOn("row1"));
    ASSERT_TRUE(
        h.runUntil([&] { return h.scenes().overlayName() == "mejora" && !h.scenes().isChanging(); }, 30));
    h.step(10);
    h.shoot("upgrade_overlay.png");
    ASSERT_TRUE(h.tapOn("close"));
    ASSERT_TRUE(h.closed());
    ASSERT_TRUE(h.tapOn("start"));
    ASSERT_TRUE(h.runUntil([&] { return h.current() == "game" && !h.scenes().isChanging(); }, 60));
    // 120 frames, 4 s, take the race past its countdown.
    h.step(120);
    h.shoot("race_painted_120.png");
}
