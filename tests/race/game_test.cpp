// The race scene: its state at load, the race display and the clean-up when it is left.
#include <gtest/gtest.h>

#include "engine/display/text.h"
#include "race/race_scene.h"
#include "race_test_support.h"
#include "startup/record_store.h"

using namespace race;
using race::testing::RaceHarness;
using startup::at1;

// Follows the race scene through its life: the state its constructor leaves, the display while it
// runs, and what it lets go of when another scene takes over. The first tests construct the scene
// directly, so no course is built and no frame runs; the later ones enter it through the harness
// and step frames. Game globals such as world, car and music have to be set before either, because
// the scene takes its starting state from them.
TEST(RaceScene, StateAtLoadForAFreshRace) {
    RaceHarness h;
    h.game.g.numMonedas = 1234.5;
    h.game.g.mundo = 2;
    GameScene r(h.game);
    EXPECT_TRUE(h.hasLine("CARGANDO mundo .. 2"));
    EXPECT_TRUE(h.hasLine("zoomBase=1.5"));
    EXPECT_FALSE(r.running.racing());
    EXPECT_TRUE(r.camera.cameraFollows);
    EXPECT_EQ(r.running.fuel, 100);
    EXPECT_FALSE(r.running.shielded);
    EXPECT_FALSE(r.running.overturned);
    EXPECT_EQ(r.running.flipCount, 0);
    EXPECT_EQ(r.running.pedal, 0);
    EXPECT_EQ(r.running.startTime, 0);
    EXPECT_EQ(r.running.raceCoins, 1234.5);
    EXPECT_EQ(r.display.shownCoins, 1234.5);
    EXPECT_EQ(r.camera.cameraAnchorX, 350);
    EXPECT_EQ(r.camera.cameraAnchorY, 350);
    EXPECT_EQ(r.camera.zoomBase, 1.5);
    EXPECT_EQ(r.camera.zoomTarget, 1.5);
    EXPECT_EQ(r.camera.zoomLast, 1);
    EXPECT_EQ(r.sound.enginePitch, 0.7);
    // Only a starting value: once world 1 level 1 has been built the strip width is 6.
    EXPECT_EQ(r.level.stripWidth, 16);
    EXPECT_EQ(r.rig.shadowStripWidth, 32);
    EXPECT_EQ(r.level.torpedoCount, 0);
    // Construction alone builds no course, so these tables stay empty until the level builder has
    // run.
    EXPECT_TRUE(r.level.heightTable.empty());
    EXPECT_TRUE(r.level.obstacleXs.empty());
    EXPECT_TRUE(r.level.raceProfile.x.empty());
    EXPECT_EQ(r.rig.tuning.terrainFriction, 1);  // world 2
    EXPECT_EQ(r.rig.tuning.driveTorque, 180);    // car 1 at engine level 1
}

TEST(RaceScene, AnUnownedCarIsRacedAsCarOneAndGodModeStartsShielded) {
    RaceHarness h;
    auto& g = h.game.g;
    // Car 4 is chosen without being owned. The scene falls back to car 1 in the live globals only,
    // so the stored choice survives.
    g.Ncoche = 4;
    g.TablaSettings.Ncoche = 4;
    at1(g.motores, 1) = 3;
    g.modoDIOS = true;
    g.LEFT = 90;
    GameScene r(h.game);
    EXPECT_EQ(g.Ncoche, 1);
    EXPECT_EQ(g.TablaSettings.Ncoche, 4) << "the record keeps the chosen car";
    // 160 + 45 + 5 = 210, from car 1's engine level 3 and car number 1.
    EXPECT_EQ(r.rig.tuning.driveTorque, 160 + 15 * 3 + 5 * 1) << "car 1's tuning with car 1's levels";
    EXPECT_TRUE(r.running.shielded);
    // LEFT at 90 shifts the anchor by 30 and lowers the base zoom from 1.5 to 1.4.
    EXPECT_DOUBLE_EQ(r.camera.cameraAnchorX, 350 + 30);
    EXPECT_DOUBLE_EQ(r.camera.zoomBase, 1.4);
    EXPECT_TRUE(h.hasLine("zoomBase=1.4"));
}

TEST(RaceScene, ShowsTheDisplayAndLogsItsPhases) {
    RaceHarness h;
    GameScene& r = h.enter(1, 1);
    for (const char* line : {"scene create", "show will", "show did", "nPtos = 453", "long carrera = 23641"})
        EXPECT_TRUE(h.hasLine(line)) << line;
    EXPECT_EQ(r.display.levelText->text(), "Level : 01");
    EXPECT_EQ(r.display.coinText->text(), "000000");
    EXPECT_FALSE(r.running.racing()) << "the countdown runs";
    EXPECT_NE(h.find("gasButton"), nullptr);
    EXPECT_NE(h.find("brakeButton"), nullptr);
    EXPECT_NE(h.find("pauseButton"), nullptr);
}

TEST(RaceScene, CoinCountUpStepsAndTwoGains) {
    RaceHarness h;
    GameScene& r = h.enter(1, 1);
    // Needed before any gain: with the race stopped the display jumps to the total instead of
    // counting up.
    r.running.run();
    r.running.raceCoins += 10;
    r.showRaceCoins(r.running.raceCoins);
    // Three steps reach 0.9, and the text drops the fraction, so it still reads zero.
    h.step(3);
    EXPECT_EQ(r.display.coinText->text(), "000000") << "3 steps of 0.3";
    h.step(1);
    EXPECT_EQ(r.display.coinText->text(), "000001") << "4 steps of 0.3 give 1.2";
    // A second gain ends the first count-up and counts on from its target.
    r.running.raceCoins += 10;
    r.showRaceCoins(r.running.raceCoins);
    // The count goes on from 10, not from the 1.2 reached so far, and two small steps do not yet
    // make 11.
    h.step(2);
    EXPECT_EQ(r.display.coinText->text(), "000010");
    // More frames than the remaining gain needs, which shows that the count stops at its target
    // and does not run past it.
    h.step(40);
    EXPECT_EQ(r.display.coinText->text(), "000020");
    EXPECT_EQ(r.display.shownCoins, 20);
    // A count-up running when the race stops shows the total at the next frame.
    r.running.raceCoins += 100;
    r.showRaceCoins(r.running.raceCoins);
    h.step(3);
    r.running.stop();
    h.step(1);
    EXPECT_EQ(r.display.coinText->text(), "000120");
}

TEST(RaceScene, ClockAndFuelGauge) {
    RaceHarness h;
    GameScene& r = h.enter(1, 1);
    // 437 ms gives 43 hundredths, cut off and not rounded to 44. Minutes do not roll over into
    // hours, so 100 is shown in full.
    r.running.startTime = r.now() - (100 * 60000 + 5 * 1000 + 437);
    r.updateClock();
    EXPECT_EQ(r.display.clockMinutes->text(), "100");
    EXPECT_EQ(r.display.clockSeconds->text(), "05");
    EXPECT_EQ(r.display.clockHundredths->text(), "43");
    struct Case {
        // Full and empty are not mirror images: the needle runs from 31 to -33 and the mask from
        // 94 to -95.
        double fuel, needle, maskX, maskRotation;
    } cases[] = {{100, 31, 94, 25}, {0, -33, -95, -25}};
    for (const auto& c : cases) {
        r.running.fuel = c.fuel;
        r.updateFuelGauge();
        EXPECT_DOUBLE_EQ(r.display.fuelNeedle->rotation, c.needle);
        EXPECT_DOUBLE_EQ(r.display.fuelGaugeFill->maskX, c.maskX);
        EXPECT_DOUBLE_EQ(r.display.fuelGaugeFill->maskRotation, c.maskRotation);
    }
}

TEST(RaceScene, DuringTheChangeTheRaceRunsAndFuelDrains) {
    RaceHarness h;
    h.game.g.mundo = 1, h.game.g.nivel = 1;
    h.engine().scenes().gotoScene("game", {engine::SceneEffect::Fade, 1000, {}});
    // Two frames are 64 ms of a 1000 ms fade, so the scene change is still under way.
    h.step(2);
    GameScene& r = h.race();
    EXPECT_TRUE(r.running.racing());
    EXPECT_LT(r.running.fuel, 100);
    EXPECT_NEAR(r.running.fuel, 100 - 0.01, 1e-9) << "one frame of the update so far";
}

TEST(RaceScene, HideCancelsTimersTransitionsAndTheFrameUpdate) {
    RaceHarness h;
    h.registerPlain("menu");
    GameScene& r = h.enter(1, 1);
    // Both timers are far longer than the single frame stepped below, so they can only vanish by
    // being cancelled, not by firing.
    r.raceTimer = h.engine().timers().performWithDelay(5000, [](const engine::TimerEvent&) {});
    r.crashTimer = h.engine().timers().performWithDelay(5000, [](const engine::TimerEvent&) {});
    // The handles are copied before leaving, so the checks do not depend on what the scene does
    // with its own fields.
    const auto raceTimer = r.raceTimer, crashTimer = r.crashTimer;
    r.running.raceCoins += 10;
    r.showRaceCoins(r.running.raceCoins);
    const auto countUp = r.display.countUpHandle, frame = r.onFrameHandle;
    // Without a live transition here, the count of 0 after hiding would prove nothing.
    EXPECT_GT(h.engine().transitions().count(), 0u);
    h.engine().scenes().gotoScene("menu");
    h.step(1);
    EXPECT_TRUE(h.hasLine("hide will"));
    EXPECT_FALSE(h.engine().timers().isPending(raceTimer));
    EXPECT_FALSE(h.engine().timers().isPending(crashTimer));
    EXPECT_FALSE(h.engine().frameListeners().contains(frame));
    EXPECT_FALSE(h.engine().frameListeners().contains(countUp));
    EXPECT_EQ(h.engine().transitions().count(), 0u);
    EXPECT_FALSE(r.display.hudGroup->isVisible);
}

TEST(RaceScene, HideReleasesTheMusicOnceItsChannelHasFadedOut) {
    RaceHarness h;
    h.registerPlain("menu");
    h.game.g.musiOn = true;
    GameScene& r = h.enter(1, 1);
    // The scene drops its own pointer on hiding, so this copy is what lets the test watch the
    // sound afterwards.
    const auto music = r.sound.musicSound;
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(h.platform().audio().isChannelPlaying(r.sound.musicChannel));
    h.engine().scenes().gotoScene("menu");
    h.step(1);
    EXPECT_EQ(r.sound.musicSound, nullptr);
    // With the frame above this makes 14 frames, 448 ms. Disposal must then follow within three
    // more, by 544 ms; any earlier and the sound would be pulled from under a playing channel.
    h.step(13);
    EXPECT_FALSE(music->isDisposed()) << "still fading out";
    EXPECT_TRUE(h.runUntil([&] { return music->isDisposed(); }, 3));
    EXPECT_FALSE(h.platform().audio().isChannelPlaying(r.sound.musicChannel));
}
