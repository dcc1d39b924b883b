// The race outcome: wreck, respawn, loss, win with its record, leaderboard and achievements,
// pause and resume, and leaving through the pause menu.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/storage/storage.h"
#include "race/car.h"
#include "race/frame_update.h"
#include "race/level_builder.h"
#include "race/outcome.h"
#include "race_test_support.h"
#include "startup/record_store.h"

using namespace race;
using engine::physics::bodyOf;
using race::testing::RaceHarness;
using startup::at1;

namespace {

// Records what the result scene is handed.
struct FinishProbe : engine::Scene {
    // `out` is not owned and is written when the scene is created, so it must still exist at that
    // moment; here it is the fixture's `finish`.
    explicit FinishProbe(engine::SceneParams* out) : m_out(out) {}
    void create(const engine::SceneEvent& e) override { *m_out = e.params; }
    engine::SceneParams* m_out;
};

// Puts a test into world 1, level 1 with the countdown over, game services signed in and the probe
// standing in as "finish". Scenes are registered before the race is entered, so whichever way it
// ends it has somewhere to go.
struct RaceOutcome : ::testing::Test {
    RaceHarness h;
    GameScene* r = nullptr;
    engine::SceneParams finish;
    void SetUp() override {
        h.engine().scenes().registerScene("finish",
                                          [this] { return std::make_unique<FinishProbe>(&finish); });
        h.registerPlain("menu");
        h.game.services.setUpGameServices();
        h.step(3);
        ASSERT_TRUE(h.platform().gameServices().isSignedIn());
        h.engine().setPhaseHook(engine::FramePhase::Draw, {});  // nothing here is looked at
        enter(1, 1);
    }
    // 85 frames at 30 a second are about 2.8 s, enough to outlast the countdown; 20 frames are
    // not. `r` is replaced on each call, so pointers taken from an earlier race should not be used
    // afterwards. The assertion returns from this helper, not from the calling test.
    void enter(int mundo, int nivel) {
        r = &h.enter(mundo, nivel, 85);
        ASSERT_TRUE(r->running.racing());
    }
    // Reads the settings back from storage rather than from `h.game.g`, so it shows what was saved
    // and not what is merely in memory.
    nlohmann::json savedRecord() {
        auto loaded = h.platform().storage().loadRecord(startup::kSettingsFile);
        return loaded.record;
    }
    bool unlocked(const std::string& setting) {
        return h.platform().gameServices().isUnlocked(h.game.services.settings().id(setting));
    }
    // Empty when no score was submitted for the world, which is how the win cases tell "no score"
    // from a score.
    std::optional<double> score(int mundo) {
        return h.platform().gameServices().bestScore(
            h.game.services.settings().id("MarcadorMundo" + std::to_string(mundo)));
    }
};

}  // namespace

TEST(RespawnX, MovesPastObstaclesInThreePasses) {
    EXPECT_EQ(respawnX(1000, {1100, 1300, 1900}), 2500);
    // Two obstacles near the same x cost one shift: 1000 moves by 500 to 1500, not by 500 for each
    // of them.
    EXPECT_EQ(respawnX(1000, {1000, 1100}), 1500);
    EXPECT_EQ(respawnX(1000, {}), 1000);
    EXPECT_EQ(respawnX(1000, {2000, 1200}), 2500) << "a later pass catches what the grown x meets";
}

// A shield with fuel left means a respawn. Fuel starts at 40 so that both the untouched value
// during the wait and the refill to 100 can be seen.
TEST_F(RaceOutcome, AShieldedWreckWithFuelRespawnsFurtherOn) {
    r->running.shielded = true;
    // Hidden by hand so that the later visibility check proves the respawn shows them again.
    r->level.shieldPickups->isVisible = false;
    r->running.fuel = 40;
    const double x = r->rig.car->body->x;
    auto oldCar = r->rig.car;
    crashCar(*r);
    EXPECT_TRUE(h.hasLine("Rompecoche"));
    EXPECT_FALSE(r->running.racing());
    EXPECT_FALSE(r->camera.cameraFollows);
    EXPECT_EQ(r->rig.fireEmitter, nullptr) << "no fire under a shield";
    EXPECT_EQ(r->rig.explosionSprite->x, x);
    crashCar(*r);  // a second wreck does nothing
    // 59 frames are about 1967 ms, just short of the 2000 ms wait; two more make about 2033 ms.
    h.step(59);
    EXPECT_EQ(r->running.fuel, 40);
    h.step(2);  // 2000 ms: the respawn begins
    EXPECT_EQ(r->running.fuel, 100);
    EXPECT_TRUE(r->camera.cameraFollows);
    // The respawn spans several frames: fuel and camera are restored first while physics stands
    // still, and "resucita" marks the point where the new car is in place and racing is on again.
    EXPECT_FALSE(h.platform().physics().isRunning());
    ASSERT_TRUE(h.runUntil([&] { return h.hasLine("resucita"); }, 45));
    EXPECT_NE(r->rig.car, oldCar);
    EXPECT_FALSE(r->running.shielded);
    EXPECT_TRUE(r->level.shieldPickups->isVisible);
    EXPECT_TRUE(r->running.racing());
    // The wreck still rolls a little before its GameOver takes its x.
    EXPECT_NEAR(r->rig.car->body->x, respawnX(x, r->level.obstacleXs), 20);
    EXPECT_FALSE(h.hasLine("================  GAME OVER  =============="));
}

// Fuel decides before the shield does: at 0 the shielded wreck is a loss. God mode is the
// exception and revives without shield or fuel.
TEST_F(RaceOutcome, AShieldedWreckWithoutFuelLosesAndGodModeAlwaysRevives) {
    r->running.shielded = true;
    r->running.fuel = 0;
    r->running.raceCoins = 77;
    crashCar(*r);
    EXPECT_EQ(r->rig.fireEmitter, nullptr);
    // 62 frames are about 2067 ms, just past the 2000 ms after which the wreck is settled as a
    // respawn or a loss.
    h.step(62);
    EXPECT_TRUE(h.hasLine("================  GAME OVER  =============="));
    EXPECT_TRUE(h.hasLine("Out of Fuel"));
    // A loss still banks the race's coins, in memory and in the stored record.
    EXPECT_EQ(h.game.g.numMonedas, 77);
    EXPECT_EQ(savedRecord()["numMonedas"], 77);
    EXPECT_NE(h.find("gameOverImage"), nullptr);
    ASSERT_TRUE(h.runUntil([&] { return h.engine().scenes().currentSceneName() == "finish"; }, 100));
    EXPECT_EQ(finish["estado"], "perdido");
    // A loss hands over 0 as its time, whereas a win hands over the elapsed milliseconds.
    EXPECT_EQ(finish["tiempo"], 0);
    EXPECT_EQ(finish["distanTot"], 23641);

    RaceHarness god;
    god.engine().setPhaseHook(engine::FramePhase::Draw, {});
    god.game.g.modoDIOS = true;
    GameScene& g = god.enter(1, 1, 85);
    // Two rounds show that a revival is not used up by the first one.
    for (int i = 0; i < 2; ++i) {
        g.running.fuel = -0.5;
        // Drops the "resucita" of the previous round, which would otherwise end the wait at once.
        god.clearLines();
        ASSERT_TRUE(god.runUntil([&] { return god.hasLine("resucita"); }, 80)) << i;
        EXPECT_FALSE(god.hasLine("================  GAME OVER  =============="));
        EXPECT_TRUE(g.running.racing());
    }
}

// Both faults are set before the same frame, so neither may hide the other: each has its own line
// and its own emitter.
TEST_F(RaceOutcome, ALossByFuelAndOverturnedShowsBoth) {
    r->running.fuel = 0;
    r->running.overturned = true;
    h.step(2);
    EXPECT_TRUE(h.hasLine("Out of Fuel"));
    bool volcado = false;
    // `rfind` at position 0 tests for a prefix, so whatever follows the tab does not matter.
    for (const auto& l : h.lines()) volcado |= l.rfind("volcado\t", 0) == 0;
    EXPECT_TRUE(volcado);
    EXPECT_NE(r->rig.noFuelEmitter, nullptr);
    EXPECT_NE(r->rig.smokeEmitter, nullptr);
    EXPECT_FALSE(r->running.racing());
    // Unlike a crash, which lets go of the camera, this loss keeps it on the car.
    EXPECT_TRUE(r->camera.cameraFollows);
}

TEST_F(RaceOutcome, WinsRecordsScoresAndAchievements) {
    struct Case {
        // `niveles` is the level unlocked before the win. A score is expected when the win raises
        // it: level 19 with 19 unlocked gives 20, while level 2 with 5 unlocked leaves 5 and
        // submits nothing.
        int mundo, nivel, niveles;
        // The quick-win achievement needs less than 110000 ms: 109999 earns it, 110000 does not.
        // It does not depend on unlocking a level, as the first row shows.
        double timeMs;
        bool scores;
        std::vector<const char*> achievements;
    } cases[] = {
        {1, 2, 5, 50000, false, {"LogroRapido"}},
        {1, 1, 1, 110000, true, {}},
        {2, 19, 19, 120000, true, {"LogroNivel20"}},
        {3, 5, 5, 109999, true, {"LogroRapido", "LogroNivel6Mundo3"}},
        {4, 20, 20, 200000, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mundo * 100 + c.nivel);
        // A new game per row keeps achievements, scores and the saved record of one win out of the
        // next.
        RaceHarness fresh;
        // The lambda captures the test, so this harness's result also lands in the fixture's
        // `finish`, overwritten row by row.
        fresh.engine().scenes().registerScene("finish",
                                              [this] { return std::make_unique<FinishProbe>(&finish); });
        fresh.game.services.setUpGameServices();
        fresh.step(3);
        fresh.engine().setPhaseHook(engine::FramePhase::Draw, {});
        auto& g = fresh.game.g;
        at1(g.niveles, c.mundo) = c.niveles;
        g.numMonedas = 1000;
        GameScene& w = fresh.enter(c.mundo, c.nivel, 85);
        w.running.raceCoins = 1450;
        // Back-dates the start so that the race has lasted `timeMs` without stepping through it.
        w.running.startTime = w.now() - c.timeMs;
        Victoria(w);
        EXPECT_TRUE(fresh.hasLine("victoria"));
        EXPECT_EQ(g.nivel, c.nivel + 1);
        // The race's coins replace the balance, they are not added to it: 1000 with 1450 gives
        // 1450, not 2450.
        EXPECT_EQ(g.numMonedas, 1450);
        EXPECT_EQ(at1(g.niveles, c.mundo), std::max(c.niveles, c.nivel + 1));
        const auto saved = fresh.platform().storage().loadRecord(startup::kSettingsFile).record;
        EXPECT_EQ(saved["numMonedas"], 1450) << "saved also when no level is unlocked";
        // The stored array counts from 0 and `at1` from 1, hence the shift by one.
        EXPECT_EQ(saved["niveles"][static_cast<size_t>(c.mundo - 1)], at1(g.niveles, c.mundo));
        auto& gs = fresh.platform().gameServices();
        const auto best =
            gs.bestScore(fresh.game.services.settings().id("MarcadorMundo" + std::to_string(c.mundo)));
        EXPECT_EQ(best.has_value(), c.scores);
        if (best) {
            EXPECT_EQ(*best, c.nivel);
        }
        int count = 0;
        for (const char* a : {"LogroRapido", "LogroNivel20", "LogroNivel6Mundo1", "LogroNivel6Mundo2",
                              "LogroNivel6Mundo3", "LogroNivel6Mundo4"}) {
            const bool expected =
                std::find_if(c.achievements.begin(), c.achievements.end(),
                             [a](const char* e) { return std::string(e) == a; }) != c.achievements.end();
            EXPECT_EQ(gs.isUnlocked(fresh.game.services.settings().id(a)), expected) << a;
            count += expected;
        }
        // Catches an achievement named in the table but absent from the list above, which the loop
        // would not check.
        EXPECT_EQ(count, static_cast<int>(c.achievements.size()));
        EXPECT_FALSE(w.running.racing());
        EXPECT_FALSE(w.camera.cameraFollows);
        ASSERT_TRUE(
            fresh.runUntil([&] { return fresh.engine().scenes().currentSceneName() == "finish"; }, 160));
        EXPECT_GE(fresh.nowMs(), 5000);
        EXPECT_EQ(finish["estado"], "victoria");
        // The time is fixed at the win: the frames that pass before the result scene opens are not
        // in it.
        EXPECT_NEAR(finish["tiempo"].get<double>(), c.timeMs, 1);
    }
}

TEST_F(RaceOutcome, PauseTimeIsLeftOutOfTheRaceTimeAndRespawnsAreNot) {
    const double start = r->running.startTime;
    pauseRace(*r);
    EXPECT_FALSE(r->running.racing());
    EXPECT_FALSE(h.platform().physics().isRunning());
    EXPECT_NE(h.find("pauseMenu"), nullptr);
    // 90 frames are 3000 ms; resuming moves the start forward by as much, so the elapsed time
    // leaves the pause out.
    h.step(90);
    resumeGame(*r);
    EXPECT_NEAR(r->running.startTime, start + 3000, 1);
    EXPECT_TRUE(r->running.racing());
    // A respawn does not move the clock.
    r->running.shielded = true;
    crashCar(*r);
    ASSERT_TRUE(h.runUntil([&] { return h.hasLine("resucita"); }, 120));
    // Same start as before the wreck, so the seconds spent on wreck and respawn count as race
    // time.
    EXPECT_NEAR(r->running.startTime, start + 3000, 1);
}

TEST_F(RaceOutcome, APauseDuringTheCountdownDoesNothing) {
    h.engine().scenes().gotoScene("menu");
    h.step(1);
    // Uses the harness's `enter`, because the fixture's own one asserts that the race is already
    // running.
    GameScene& c = h.enter(1, 1, 20);
    ASSERT_FALSE(c.running.racing());
    pauseRace(c);
    EXPECT_EQ(h.find("pauseMenu"), nullptr);
    EXPECT_TRUE(h.platform().physics().isRunning());
}

TEST_F(RaceOutcome, RestartKeepsWorldLevelAndCarWithTheBalanceFromBefore) {
    // Set before entering, because a race takes its starting coins from the balance.
    h.game.g.numMonedas = 500;
    enter(2, 3);
    r->running.raceCoins = 800;
    r->running.fuel = 20;
    pauseRace(*r);
    // 12 frames, 400 ms, give the menu time to come up before its button is tapped.
    h.step(12);
    ASSERT_TRUE(h.tapOn("restartButton"));
    ASSERT_TRUE(h.runUntil([&] { return h.engine().scenes().currentSceneName() == "restart"; }, 30));
    ASSERT_TRUE(h.runUntil(
        [&] { return h.engine().scenes().currentSceneName() == "game" && !h.engine().scenes().isChanging(); },
        60));
    // The restart went through another scene, so the race is fetched anew instead of through `r`.
    GameScene& again = h.race();
    EXPECT_EQ(h.game.g.mundo, 2);
    EXPECT_EQ(h.game.g.nivel, 3);
    EXPECT_EQ(h.game.g.Ncoche, 1);
    EXPECT_EQ(h.game.g.numMonedas, 500);
    // The 300 coins gained before the restart are dropped: 800 was held by the race and not
    // banked.
    EXPECT_EQ(again.running.raceCoins, 500);
    EXPECT_GT(again.running.fuel, 99);
    EXPECT_FALSE(again.running.racing()) << "the countdown runs again";
}

TEST_F(RaceOutcome, MainMenuRecordsNothing) {
    h.game.g.numMonedas = 500;
    enter(1, 1);
    // Taken after entering, so the comparison covers just what leaving through the menu might
    // write.
    const auto before = savedRecord();
    r->running.raceCoins = 900;
    pauseRace(*r);
    h.step(12);
    ASSERT_TRUE(h.tapOn("homeButton"));
    ASSERT_TRUE(h.runUntil([&] { return h.engine().scenes().currentSceneName() == "menu"; }, 30));
    EXPECT_EQ(h.game.g.numMonedas, 500);
    EXPECT_EQ(h.game.g.nivel, 1);
    EXPECT_EQ(savedRecord(), before);
}

// Runs without the fixture, whose empty Draw hook would leave nothing to photograph.
TEST(RacePause, ResumeFromThePauseMenu) {
    RaceHarness h;
    GameScene* r = &h.enter(1, 1, 85);
    pauseRace(*r);
    h.step(12);
    h.shoot("race_pause_menu.png");
    ASSERT_TRUE(h.tapOn("resumeButton"));
    h.step(1);
    EXPECT_TRUE(r->running.racing());
    EXPECT_EQ(h.find("pauseMenu"), nullptr);
}

// No probe is registered here, so the loss has to open the game's own "finish" scene.
TEST(RaceOutcomeHandOver, ALossReachesTheResultScene) {
    RaceHarness h;
    GameScene& r = h.enter(1, 1, 85);
    r.running.fuel = 0;
    EXPECT_TRUE(h.runUntil([&] { return h.engine().scenes().currentSceneName() == "finish"; }, 200));
    EXPECT_TRUE(h.hasLine("================  GAME OVER  =============="));
}

TEST_F(RaceOutcome, TheGemWins400MsAfterItsTouchUnlessTheCarIsWrecked) {
    // Enters the race again for the second round, since the gem of the first has been used.
    for (bool wrecked : {false, true}) {
        SCOPED_TRACE(wrecked);
        enter(1, 1);
        h.clearLines();
        Pickup* gem = nullptr;
        for (auto& p : r->level.pickups)
            if (p->id == "gema") gem = p.get();
        ASSERT_NE(gem, nullptr);
        const double coins = r->running.raceCoins;
        engine::physics::CollisionEvent touch{.phase = engine::physics::CollisionPhase::Began,
                                              .self = gem->object.get(),
                                              .other = nullptr,
                                              .selfId = "gema",
                                              .otherId = "coche",
                                              .x = 0,
                                              .y = 0};
        // Called directly with a made-up contact, which spares the test a drive to the finish.
        onPickup(*r, *gem, touch);
        if (wrecked) crashCar(*r);
        h.step(4);
        // The coins are paid within 4 frames, about 133 ms, and a wreck does not withhold them.
        EXPECT_EQ(r->running.raceCoins, coins + 200);
        EXPECT_NE(r->level.emitterConf, nullptr);
        // 11 frames since the touch are about 367 ms, still short of 400; the next three bring it
        // to about 467 ms.
        h.step(7);
        EXPECT_FALSE(h.hasLine("victoria"));
        h.step(3);
        EXPECT_EQ(h.hasLine("victoria"), !wrecked);
    }
}

// A shielded car wrecked right after it touched the gem comes back to a gem at the finish.
TEST_F(RaceOutcome, AShieldedWreckJustAfterTheGemStillLeavesTheRaceWinnable) {
    r->running.shielded = true;
    r->running.fuel = 50;
    // Looks the gem up through `finishGem` rather than by id, so after a respawn it yields the new
    // one.
    auto gemOf = [this]() -> Pickup* {
        for (auto& p : r->level.pickups)
            if (p->object == r->level.finishGem) return p.get();
        return nullptr;
    };
    auto touch = [this](Pickup& gem) {
        onPickup(*r, gem,
                 {.phase = engine::physics::CollisionPhase::Began,
                  .self = gem.object.get(),
                  .other = nullptr,
                  .selfId = "gema",
                  .otherId = "coche",
                  .x = 0,
                  .y = 0});
    };
    Pickup* first = gemOf();
    ASSERT_NE(first, nullptr);
    const double gemX = r->level.finishGem->x, gemY = r->level.finishGem->y;
    const double coins = r->running.raceCoins;
    touch(*first);
    h.step(3);
    crashCar(*r);
    // 15 frames since the touch are 500 ms, past the 400 ms at which an unwrecked car would have
    // won.
    h.step(12);
    EXPECT_EQ(r->running.raceCoins, coins + 200) << "the gem's fade adds its coins";
    EXPECT_FALSE(h.hasLine("victoria"));
    EXPECT_EQ(first->object->parent(), nullptr) << "the touched gem is gone";
    ASSERT_TRUE(h.runUntil([&] { return h.hasLine("resucita"); }, 120));

    Pickup* again = gemOf();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_FALSE(again->tocada);
    EXPECT_EQ(r->level.finishGem->parent(), r->level.levelGroup.get());
    EXPECT_NE(bodyOf(*r->level.finishGem), nullptr);
    EXPECT_DOUBLE_EQ(r->level.finishGem->x, gemX);
    EXPECT_DOUBLE_EQ(r->level.finishGem->y, gemY);
    touch(*again);
    h.step(13);
    EXPECT_TRUE(h.hasLine("victoria"));
    // Both gems paid: 200 for the one touched before the wreck and 200 for its replacement.
    EXPECT_EQ(r->running.raceCoins, coins + 400);
}

// The camera group draws the world, then the world-3 snow, then the star burst: also the new
// star of a respawn.
TEST_F(RaceOutcome, TheStarBurstIsDrawnOverTheSnow) {
    enter(3, 2);
    // Gives the place among the camera group's children, where a higher one is drawn later; an
    // object that is not a child gives the number of children.
    auto at = [this](const engine::DisplayObject* o) {
        const auto& layers = r->camera.cameraGroup->children();
        return std::find_if(layers.begin(), layers.end(), [o](const auto& c) { return c.get() == o; }) -
               layers.begin();
    };
    ASSERT_TRUE(r->camera.snowEmitter);
    EXPECT_LT(at(r->camera.worldGroup.get()), at(r->camera.snowEmitter.object.get()));
    EXPECT_LT(at(r->camera.snowEmitter.object.get()), at(r->rig.starSprite.get()));
    // A new race has fuel, so the shield leads to a respawn, which builds another star that must
    // again go above the snow.
    r->running.shielded = true;
    crashCar(*r);
    ASSERT_TRUE(h.runUntil([&] { return h.hasLine("resucita"); }, 120));
    EXPECT_LT(at(r->camera.snowEmitter.object.get()), at(r->rig.starSprite.get()));
}
