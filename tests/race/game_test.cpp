// The race scene: its state at load, the race display and the clean-up when it is left.
#include <gtest/gtest.h>

#include "engine/display/text.h"
#include "race/game.h"
#include "race_test_support.h"
#include "startup/record_store.h"

using namespace race;
using race::testing::RaceHarness;
using startup::at1;

TEST(RaceScene, StateAtLoadForAFreshRace) {
    RaceHarness h;
    h.game.g.numMonedas = 1234.5;
    h.game.g.mundo = 2;
    GameScene r(h.game);
    EXPECT_TRUE(h.hasLine("CARGANDO mundo .. 2"));
    EXPECT_TRUE(h.hasLine("zoomBase=1.5"));
    EXPECT_FALSE(r.racing);
    EXPECT_TRUE(r.cameraFollows);
    EXPECT_EQ(r.fuel, 100);
    EXPECT_FALSE(r.shielded);
    EXPECT_FALSE(r.overturned);
    EXPECT_EQ(r.flipCount, 0);
    EXPECT_EQ(r.pedal, 0);
    EXPECT_EQ(r.startTime, 0);
    EXPECT_EQ(r.raceCoins, 1234.5);
    EXPECT_EQ(r.shownCoins, 1234.5);
    EXPECT_EQ(r.cameraAnchorX, 350);
    EXPECT_EQ(r.cameraAnchorY, 350);
    EXPECT_EQ(r.zoomBase, 1.5);
    EXPECT_EQ(r.zoomTarget, 1.5);
    EXPECT_EQ(r.zoomLast, 1);
    EXPECT_EQ(r.enginePitch, 0.7);
    EXPECT_EQ(r.stripWidth, 16);
    EXPECT_EQ(r.shadowStripWidth, 32);
    EXPECT_EQ(r.torpedoCount, 0);
    EXPECT_TRUE(r.heightTable.empty());
    EXPECT_TRUE(r.obstacleXs.empty());
    EXPECT_TRUE(r.raceProfile.x.empty());
    EXPECT_EQ(r.tuning.terrainFriction, 1);  // world 2
    EXPECT_EQ(r.tuning.driveTorque, 180);    // car 1 at engine level 1
}

TEST(RaceScene, AnUnownedCarIsRacedAsCarOneAndGodModeStartsShielded) {
    RaceHarness h;
    auto& g = h.game.g;
    g.Ncoche = 4;
    g.TablaSettings.Ncoche = 4;
    at1(g.motores, 1) = 3;
    g.modoDIOS = true;
    g.LEFT = 90;
    GameScene r(h.game);
    EXPECT_EQ(g.Ncoche, 1);
    EXPECT_EQ(g.TablaSettings.Ncoche, 4) << "the record keeps the chosen car";
    EXPECT_EQ(r.tuning.driveTorque, 160 + 15 * 3 + 5 * 1) << "car 1's tuning with car 1's levels";
    EXPECT_TRUE(r.shielded);
    EXPECT_DOUBLE_EQ(r.cameraAnchorX, 350 + 30);
    EXPECT_DOUBLE_EQ(r.zoomBase, 1.4);
    EXPECT_TRUE(h.hasLine("zoomBase=1.4"));
}

TEST(RaceScene, ShowsTheDisplayAndLogsItsPhases) {
    RaceHarness h;
    GameScene& r = h.enter(1, 1);
    for (const char* line : {"scene create", "show will", "show did", "nPtos = 453", "long carrera = 23641"})
        EXPECT_TRUE(h.hasLine(line)) << line;
    EXPECT_EQ(r.levelText->text(), "Level : 01");
    EXPECT_EQ(r.coinText->text(), "000000");
    EXPECT_FALSE(r.racing) << "the countdown runs";
    EXPECT_NE(h.find("gasButton"), nullptr);
    EXPECT_NE(h.find("brakeButton"), nullptr);
    EXPECT_NE(h.find("pauseButton"), nullptr);
}

TEST(RaceScene, CoinCountUpStepsAndTwoGains) {
    RaceHarness h;
    GameScene& r = h.enter(1, 1);
    r.racing = true;
    r.raceCoins += 10;
    r.showRaceCoins(r.raceCoins);
    h.step(3);
    EXPECT_EQ(r.coinText->text(), "000000") << "3 steps of 0.3";
    h.step(1);
    EXPECT_EQ(r.coinText->text(), "000001") << "4 steps of 0.3 give 1.2";
    // A second gain ends the first count-up and counts on from its target.
    r.raceCoins += 10;
    r.showRaceCoins(r.raceCoins);
    h.step(2);
    EXPECT_EQ(r.coinText->text(), "000010");
    h.step(40);
    EXPECT_EQ(r.coinText->text(), "000020");
    EXPECT_EQ(r.shownCoins, 20);
    // A count-up running when the race stops shows the total at the next frame.
    r.raceCoins += 100;
    r.showRaceCoins(r.raceCoins);
    h.step(3);
    r.racing = false;
    h.step(1);
    EXPECT_EQ(r.coinText->text(), "000120");
}

TEST(RaceScene, ClockAndFuelGauge) {
    RaceHarness h;
    GameScene& r = h.enter(1, 1);
    r.startTime = r.now() - (100 * 60000 + 5 * 1000 + 437);
    r.updateClock();
    EXPECT_EQ(r.clockMinutes->text(), "100");
    EXPECT_EQ(r.clockSeconds->text(), "05");
    EXPECT_EQ(r.clockHundredths->text(), "43");
    struct Case {
        double fuel, needle, maskX, maskRotation;
    } cases[] = {{100, 31, 94, 25}, {0, -33, -95, -25}};
    for (const auto& c : cases) {
        r.fuel = c.fuel;
        r.updateFuelGauge();
        EXPECT_DOUBLE_EQ(r.fuelNeedle->rotation, c.needle);
        EXPECT_DOUBLE_EQ(r.fuelGaugeFill->maskX, c.maskX);
        EXPECT_DOUBLE_EQ(r.fuelGaugeFill->maskRotation, c.maskRotation);
    }
}

TEST(RaceScene, DuringTheChangeTheRaceRunsAndFuelDrains) {
    RaceHarness h;
    h.game.g.mundo = 1, h.game.g.nivel = 1;
    h.engine().scenes().gotoScene("game", {engine::SceneEffect::Fade, 1000, {}});
    h.step(2);
    GameScene& r = h.race();
    EXPECT_TRUE(r.racing);
    EXPECT_LT(r.fuel, 100);
    EXPECT_NEAR(r.fuel, 100 - 0.01, 1e-9) << "one frame of the update so far";
}

TEST(RaceScene, HideCancelsTimersTransitionsAndTheFrameUpdate) {
    RaceHarness h;
    h.registerPlain("menu");
    GameScene& r = h.enter(1, 1);
    r.raceTimer = h.engine().timers().performWithDelay(5000, [](const engine::TimerEvent&) {});
    r.crashTimer = h.engine().timers().performWithDelay(5000, [](const engine::TimerEvent&) {});
    const auto raceTimer = r.raceTimer, crashTimer = r.crashTimer;
    r.raceCoins += 10;
    r.showRaceCoins(r.raceCoins);
    const auto countUp = r.countUpHandle, frame = r.onFrameHandle;
    EXPECT_GT(h.engine().transitions().count(), 0u);
    h.engine().scenes().gotoScene("menu");
    h.step(1);
    EXPECT_TRUE(h.hasLine("hide will"));
    EXPECT_FALSE(h.engine().timers().isPending(raceTimer));
    EXPECT_FALSE(h.engine().timers().isPending(crashTimer));
    EXPECT_FALSE(h.engine().frameListeners().contains(frame));
    EXPECT_FALSE(h.engine().frameListeners().contains(countUp));
    EXPECT_EQ(h.engine().transitions().count(), 0u);
    EXPECT_FALSE(r.hudGroup->isVisible);
}

TEST(RaceScene, HideReleasesTheMusicOnceItsChannelHasFadedOut) {
    RaceHarness h;
    h.registerPlain("menu");
    h.game.g.musiOn = true;
    GameScene& r = h.enter(1, 1);
    const auto music = r.musicSound;
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(h.platform().audio().isChannelPlaying(r.musicChannel));
    h.engine().scenes().gotoScene("menu");
    h.step(1);
    EXPECT_EQ(r.musicSound, nullptr);
    h.step(13);
    EXPECT_FALSE(music->isDisposed()) << "still fading out";
    EXPECT_TRUE(h.runUntil([&] { return music->isDisposed(); }, 3));
    EXPECT_FALSE(h.platform().audio().isChannelPlaying(r.musicChannel));
}
