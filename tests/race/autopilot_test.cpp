// The autopilot drives whole races through the pedal keys alone.
#include <gtest/gtest.h>

#include <cmath>

#include "race_test_support.h"
#include "tests/autopilot/autopilot.h"

using race::testing::Autopilot;
using race::testing::RaceHarness;
using race::testing::RaceWatch;

namespace {

struct Drive {
    RaceWatch watch;
    int frames = 0;
    bool finite = true;
};

// Races world `mundo` level `nivel` with the harness's car until the race ends or `maxFrames`.
Drive driveRace(RaceHarness& h, int mundo, int nivel, int maxFrames) {
    h.engine().setPhaseHook(engine::FramePhase::Draw, {});  // nothing here is looked at
    auto& race = h.enter(mundo, nivel, 1);
    Autopilot pilot(h.platform().input());
    Drive d;
    std::size_t seen = 0;
    while (!d.watch.ended() && d.frames < maxFrames) {
        pilot.drive(race);
        h.step(1);
        ++d.frames;
        for (; seen < h.lines().size(); ++seen) d.watch.see(h.lines()[seen]);
        if (race.rig.car && !(std::isfinite(race.rig.car->body->x) && std::isfinite(race.rig.car->body->y))) {
            d.finite = false;
            break;
        }
    }
    return d;
}

}  // namespace

TEST(Autopilot, FinishesTheFirstLevelsWithTheFirstCarAtItsStartingUpgrades) {
    for (int nivel : {1, 2, 3}) {
        RaceHarness h;  // a fresh record: car 1 with the upgrades it starts with
        ASSERT_EQ(h.game.g.Ncoche, 1);
        const Drive d = driveRace(h, 1, nivel, 4500);
        EXPECT_TRUE(d.finite) << "level " << nivel;
        EXPECT_EQ(d.watch.outcome, "victoria")
            << "level " << nivel << " after " << d.frames << " frames, lost by " << d.watch.why;
    }
}

TEST(Autopilot, HoldsToWhatAnEarlierTryTaught) {
    // On the level opening of world 4 level 18 (no obstacles there): from x 600 the car waits 60
    // frames where it comes to stand, then keeps under 150 px/s up to x 2200, and speeds up beyond.
    RaceHarness h;
    h.engine().setPhaseHook(engine::FramePhase::Draw, {});
    auto& race = h.enter(4, 18, 1);
    Autopilot pilot(h.platform().input(), {{.fromX = 600, .toX = 2200, .capPxS = 150, .waitFrames = 60}});
    int reached = -1;
    double waitLeastX = 1e9, waitMostX = 0, endOfWaitVx = 1e9, capped = 0, beyond = 0;
    for (int f = 0; f < 2400 && race.rig.car->body->x < 3200; ++f) {
        pilot.drive(race);
        h.step(1);
        const double x = race.rig.car->body->x;
        const double vx = engine::physics::bodyOf(*race.rig.car->body)->linearVelocity().x;
        if (reached < 0 && x >= 600) reached = f;
        if (reached >= 0 && f - reached < 60)
            waitLeastX = std::min(waitLeastX, x), waitMostX = std::max(waitMostX, x);
        if (reached >= 0 && f - reached == 59) endOfWaitVx = vx;
        if (reached >= 0 && f - reached > 90 && x < 2200) capped = std::max(capped, vx);
        if (x > 2600) beyond = std::max(beyond, vx);
    }
    ASSERT_GE(reached, 0);
    EXPECT_GE(waitLeastX, 560) << "held, not driven back";
    EXPECT_LT(waitMostX, 800) << "stopped soon";
    EXPECT_LT(std::abs(endOfWaitVx), 40);
    EXPECT_GT(capped, 100);
    EXPECT_LT(capped, 215);
    EXPECT_GT(beyond, 300);
}

TEST(Autopilot, UsesThePedalsOnly) {
    // Through the countdown the pedals rest; then the gas key reaches the race's gas button.
    RaceHarness h;
    h.engine().setPhaseHook(engine::FramePhase::Draw, {});
    auto& race = h.enter(1, 1, 1);
    Autopilot pilot(h.platform().input());
    ASSERT_TRUE(h.runUntil(
        [&] {
            pilot.drive(race);
            return race.running.racing();
        },
        120));
    EXPECT_EQ(race.running.pedal, 0);
    const double x0 = race.rig.car->body->x;
    pilot.drive(race);
    h.step(2);
    EXPECT_EQ(pilot.pedal(), Autopilot::Pedal::Gas);
    EXPECT_GT(race.running.pedal, 0) << "the gas key reached the race's gas button";
    for (int i = 0; i < 150; ++i) {
        pilot.drive(race);
        h.step(1);
    }
    EXPECT_GT(race.rig.car->body->x, x0 + 100);
    pilot.releaseAll();
    h.step(1);
    EXPECT_EQ(race.running.pedal, 0);
}

TEST(RaceWatch, ReadsTheEndAndItsCause) {
    struct Case {
        std::vector<std::string> lines;
        std::string outcome, why;
    };
    const std::string over = "================  GAME OVER  ==============";
    const Case cases[] = {
        {{"show did", "victoria"}, "victoria", ""},
        {{"Out of Fuel", over}, "perdido", "fuel"},
        {{"Rompecoche", "volcado\t120", over}, "perdido", "wreck"},
        {{"Rompecoche", "colision Sierra", over}, "perdido", "saw"},
        {{"volcado\t180", over}, "perdido", "overturned"},
        {{"Rompecoche", "resucita", "Out of Fuel", over}, "perdido", "fuel"},
        {{"Rompecoche"}, "", "wreck"},
    };
    for (const auto& c : cases) {
        RaceWatch w;
        for (const auto& l : c.lines) w.see(l);
        EXPECT_EQ(w.outcome, c.outcome) << c.lines.back();
        EXPECT_EQ(w.why, c.why) << c.lines.back();
    }
}
