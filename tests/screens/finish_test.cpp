/*
 * Drives the result screen through the app harness and checks its texts, rewards, stored record,
 * sounds, timing and exits. A test sets g.nivel as a finished race leaves it, then calls enter(),
 * which plays the change into "finish" and notes its end in shownMs; runTo() counts from that
 * moment. The balance and the best time are settled when the change ends, while the coin counter
 * catches up seconds later, and several tests rest on that gap. Tests that watch where a button
 * leads call addProbes() first, so that recording scenes answer to the target names.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/core/console.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "race/race_scene.h"
#include "screens/finish.h"
#include "startup/game_state.h"
#include "tests/app/game_harness.h"

using namespace startup;
using screens::coinCounterText;
using screens::timeTexts;
namespace fs = std::filesystem;

namespace {

/// Stands in for the scenes the result screen leads to: says when it is built and times its change.
struct Probe : engine::Scene {
    // Outlives the scene it describes: a rebuilt Probe writes into the same entry, so constructed
    // counts builds over the whole test while the times are those of the latest build. The -1
    // tells a step that has not run from one that ran at time 0.
    struct Record {
        int constructed = 0;
        double createdMs = -1, shownMs = -1;
    };
    Probe(engine::Engine& engine, const std::string& name, Record& record)
        : m_engine(engine), m_record(record) {
        // The printed line lets a test put the building in order with other console output, which
        // a frame time could not do within a single frame.
        engine::console::print("probe " + name);
        ++m_record.constructed;
    }
    void create(const engine::SceneEvent&) override { m_record.createdMs = m_engine.clock().frameTimeMs(); }
    void show(const engine::SceneEvent& e) override {
        // Did comes when the change is over; stamping an earlier phase would measure the change
        // too short.
        if (e.phase == engine::ScenePhase::Did) m_record.shownMs = m_engine.clock().frameTimeMs();
    }
    engine::Engine& m_engine;
    // Refers into FinishHarness::probes. A std::map does not move its entries, so the reference
    // holds while further names are added.
    Record& m_record;
};

// A whole number, so a fraction in a later balance comes from the rewards: 1000 + 84.6 is shown as
// 001084.
constexpr double kStartBalance = 1000;

struct FinishHarness : app::testing::GameHarness {
    std::map<std::string, Probe::Record> probes;

    FinishHarness() {
        // Both start off so that a test which counts audio channels sees just what it switched on
        // itself.
        game.g.musiOn = false;
        game.g.soundOn = false;
        // What the race leaves behind: the balance with its coins, stored in the record.
        game.g.numMonedas = kStartBalance;
        game.g.TablaSettings.numMonedas = kStartBalance;
    }
    // Call before a target scene is entered. The factory looks its record up when it builds, so
    // two builds of "game" share one entry; n is captured by value because the loop variable is
    // gone by then.
    void addProbes() {
        for (const char* n : {"game", "levelselect", "menu"}) {
            engine().scenes().registerScene(
                n, [this, n] { return std::make_unique<Probe>(engine(), n, probes[n]); });
        }
    }
    /// Enters "finish" as the race does and runs until its change is over (its show, phase Did).
    void enter(const std::string& estado, double tiempo, double distanTot, double distanCon) {
        engine().scenes().gotoScene(
            "finish",
            {engine::SceneEffect::CrossFade,
             1000,
             {{"estado", estado}, {"tiempo", tiempo}, {"distanTot", distanTot}, {"distanCon", distanCon}}});
        // One step first, so that the wait below polls a change under way and not the state before
        // it.
        step();
        // The fade of 1000 ms takes about 30 frames, so 60 leaves room. A failed ASSERT returns
        // from this helper, not from the test.
        ASSERT_TRUE(runUntil([&] { return !engine().scenes().isChanging(); }, 60));
        shownMs = nowMs();
    }
    /// Runs until `ms` after the show.
    void runTo(double ms) {
        // Measured from the show and not from the call: runTo(2000) followed by runTo(2500)
        // advances about 500 ms.
        runUntil([&] { return nowMs() >= shownMs + ms; }, 1000);
    }
    std::string text(const std::string& name) {
        auto* t = dynamic_cast<engine::Text*>(find(name));
        return t ? t->text() : "<none>";
    }
    nlohmann::json saved() {
        // Loads the record from storage on each call, so a check on it proves what was written and
        // not what the game holds in memory.
        auto r = platform().storage().loadRecord(kSettingsFile);
        return r.record;
    }
    engine::PicturePtr picture(const std::string& file) { return platform().assets().picture(file); }
    double shownMs = 0;
};

}  // namespace

TEST(FinishTexts, TimesAndCoinCountersPrintAsTheScreenShowsThem) {
    // Times are cut, not rounded: 125432 ms is 2 min 5 s and 432 ms, shown as 43 hundredths, and
    // 59999.9 stays at 59'' 99 instead of turning into a minute. For 1e300 the main part stops at
    // 10^18 seconds, which is 16666666666666666 x 60 + 40.
    struct Case {
        double timeMs;
        const char *main, *hundredths;
    } times[] = {{125432, "02'05''", "43"},
                 {0, "00'00''", "00"},
                 {95000, "01'35''", "00"},
                 {65000, "01'05''", "00"},
                 {59999.9, "00'59''", "99"},
                 {3600000, "60'00''", "00"},
                 {1e300, "16666666666666666'40''", "16"}};
    for (const auto& c : times) {
        EXPECT_EQ(timeTexts(c.timeMs).main, c.main) << c.timeMs;
        EXPECT_EQ(timeTexts(c.timeMs).hundredths, c.hundredths) << c.timeMs;
    }
    // At least six digits, cut toward zero: 4484.6 gives 004484, -0.2 gives zeros without a sign,
    // and 1234567 outgrows the padding and keeps its digits. NaN has to be caught before it
    // becomes an integer, as C++ leaves that conversion undefined.
    struct Coins {
        double balance;
        const char* text;
    } coins[] = {{0, "000000"},
                 {84.6, "000084"},
                 {4484.6, "004484"},
                 {1234567, "1234567"},
                 {-0.2, "000000"},
                 // Beyond what a whole number holds, the text stops at its bound rather than wrap.
                 {1e308, "1000000000000000000"},
                 {std::nan(""), "000000"}};
    for (const auto& c : coins) EXPECT_EQ(coinCounterText(c.balance), c.text) << c.balance;
}

// World 1; default best times 90000 + 10000 x level.
TEST(Finish, CreateShowsTheOutcomeKeepsTheBestTimeAndShowAddsTheRewards) {
    struct Case {
        const char* what;
        const char* estado;
        int nivel;  // as the race leaves it
        // A win is measured by distanTot, a loss by distanCon, which is negative behind the start.
        double tiempo, distanTot, distanCon;
        // best and bestH show the time to beat as it stood before this race: the win in 95000 ms
        // still reads 02'40'' while bestAfter is already 95000. For level 7 that time is 90000 +
        // 10000 x 7 = 160000.
        const char *level, *race, *raceH, *best, *bestH, *diff, *diffH, *metres;
        // True for a time strictly below the best. An equal time prints a minus sign but gets the
        // red bar.
        bool green;
        double bestAfter;  // entry of the level shown
        // Distance, time and level parts. 21150 / 50 is 423 m, and 423 / 5 is 84.6 coins; 65000 ms
        // under the best at 0.04 each is 2600; nivel 8 x 100 is 800. A win slower than the best
        // gets 40 for its time, an equal one 0. A loss is paid for distance alone, on metres
        // rounded down: 4321 / 50 = 86.42 gives 86 m and 17.2 coins, and -20 / 50 = -0.4 gives -1
        // m, which costs 0.2.
        double rewards;
    } cases[] = {
        {"win of level 7 beating the best", "victoria", 8, 95000, 21150, 21000, "LEVEL 7", "01'35''", "00",
         "02'40''", "00", "-01'05''", "00", "423 m", true, 95000, 84.6 + 2600 + 800},
        {"win slower than the best", "victoria", 8, 170000, 21150, 21100, "LEVEL 7", "02'50''", "00",
         "02'40''", "00", "+00'10''", "00", "423 m", false, 160000, 84.6 + 40 + 800},
        {"win beating the best by 900 ms", "victoria", 8, 159100, 5000, 5000, "LEVEL 7", "02'39''", "10",
         "02'40''", "00", "-00'00''", "90", "100 m", true, 159100, 20 + 36 + 800},
        {"win in exactly the best time", "victoria", 8, 160000, 5000, 5000, "LEVEL 7", "02'40''", "00",
         "02'40''", "00", "-00'00''", "00", "100 m", false, 160000, 20 + 0 + 800},
        {"win of level 20", "victoria", 21, 200000, 5000, 4990, "LEVEL 20", "03'20''", "00", "04'50''", "00",
         "-01'30''", "00", "100 m", true, 200000, 20 + 3600 + 2100},
        {"loss", "perdido", 7, 0, 21150, 4321, "LEVEL 7", "00'00''", "00", "02'40''", "00", "", "", "86 m",
         false, 160000, 86 / 5.0},
        {"loss just behind the start", "perdido", 7, 0, 21150, -20, "LEVEL 7", "00'00''", "00", "02'40''",
         "00", "", "", "-1 m", false, 160000, -0.2},
        {"loss in the first metre", "perdido", 7, 0, 21150, 49.9, "LEVEL 7", "00'00''", "00", "02'40''", "00",
         "", "", "0 m", false, 160000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FinishHarness h;
        h.game.g.nivel = c.nivel;
        // A win has already raised nivel, so the level just raced is one below it: nivel 8 shows
        // and rates level 7. A loss leaves nivel alone.
        const int L = std::string(c.estado) == "victoria" ? c.nivel - 1 : c.nivel;
        h.enter(c.estado, c.tiempo, c.distanTot, c.distanCon);

        EXPECT_EQ(h.text("levelText"), c.level);
        EXPECT_EQ(h.text("raceTime"), c.race);
        EXPECT_EQ(h.text("raceTimeHundredths"), c.raceH);
        EXPECT_EQ(h.text("bestTime"), c.best);
        EXPECT_EQ(h.text("bestTimeHundredths"), c.bestH);
        EXPECT_EQ(h.text("difference"), c.diff);
        EXPECT_EQ(h.text("differenceHundredths"), c.diffH);
        EXPECT_EQ(h.text("distanceText"), c.metres);
        auto* bar = dynamic_cast<engine::Image*>(h.find("timeBar"));
        auto* piece = dynamic_cast<engine::Image*>(h.find("timeBarPiece"));
        EXPECT_EQ(bar->picture(), h.picture(c.green ? "images/green1.png" : "images/red1.png"));
        EXPECT_EQ(piece->picture(), h.picture(c.green ? "images/green2.png" : "images/red2.png"));

        EXPECT_DOUBLE_EQ(at1(h.game.g.BestTime, L), c.bestAfter);
        // at1 counts levels from 1 and the JSON array counts from 0, so L and L - 1 mean the same
        // entry.
        EXPECT_DOUBLE_EQ(h.saved()["BestTime"][L - 1].get<double>(), c.bestAfter);
        // Rewards are added and saved as soon as the change is over: the balance keeps a fraction.
        EXPECT_DOUBLE_EQ(h.game.g.numMonedas, kStartBalance + c.rewards);
        EXPECT_DOUBLE_EQ(h.game.g.TablaSettings.numMonedas, kStartBalance + c.rewards);
        EXPECT_DOUBLE_EQ(h.saved()["numMonedas"].get<double>(), kStartBalance + c.rewards);
        // No count-up has begun, so the counter still shows the old balance although the whole sum
        // is stored by now.
        EXPECT_EQ(h.text("counter"), coinCounterText(kStartBalance));
    }
}

TEST(Finish, ABestTimeIsNotReplacedByAZeroOrEqualTime) {
    // A loss keeps the best time, a win in exactly the best time leaves the file as it was.
    for (const double tiempo : {0.0, 160000.0}) {
        // A loss arrives with time 0, which is below 160000 and would win a plain comparison. The
        // win starts from nivel 8 and the loss from 7, so both cases concern level 7.
        FinishHarness h;
        h.game.g.nivel = tiempo > 0 ? 8 : 7;
        h.enter(tiempo > 0 ? "victoria" : "perdido", tiempo, 5000, 5000);
        EXPECT_DOUBLE_EQ(at1(h.game.g.BestTime, 7), 160000);
    }
}

TEST(Finish, CountUpsRunAtTheirTimesWithFourteenCoinsEach) {
    struct Case {
        const char* what;
        const char* estado;
        int nivel;
        double tiempo, distanCon;
        // Must be in rising order of ms, since the loop below steps forward only. The samples fall
        // between the count-ups: 84.6 for distance is in by 3900, 2600 for time by 6400 and 800
        // for the level by 8000.
        std::vector<std::pair<double, double>> counterAt;  // (ms after the show, balance shown)
        // Fourteen for each count-up: three run after a win, even when the time part adds 0, and
        // one after a loss. A loss behind the start has none, and its counter stays at 1000.
        int coins;
        // Grows with the share of the best time that was saved: 65000 / 160000 is 0.40625, times
        // 152 / 7 / 2 is about 4.41, which makes 5.41 with the 1 it starts from. With nothing
        // saved it stays 1.
        double timePieceScale;
    } cases[] = {
        {"win",
         "victoria",
         8,
         95000,
         21000,
         {{1900, 1000}, {3900, 1084.6}, {6400, 3684.6}, {8000, 4484.6}},
         42,
         1 + 65000.0 / 160000 * 152 / 7 / 2},
        {"win in exactly the best time",
         "victoria",
         8,
         160000,
         21000,
         {{3900, 1084.6}, {6400, 1084.6}, {8000, 1884.6}},
         42,
         1},
        {"loss", "perdido", 7, 0, 21000, {{1900, 1000}, {3900, 1084}, {8000, 1084}}, 14, 1},
        {"loss behind the start", "perdido", 7, 0, -20, {{8000, 1000}}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FinishHarness h;
        h.game.g.nivel = c.nivel;
        h.enter(c.estado, c.tiempo, 21150, c.distanCon);
        std::set<std::shared_ptr<engine::DisplayObject>> flown;  // kept, so no address is reused
        // Coins come and go between two samples, so this runs after each frame, and the set
        // ignores a coin it has seen. Coins are siblings of the counter, hence the look at its
        // parent's children.
        auto collect = [&] {
            auto* front = h.find("counter")->parent();
            for (const auto& child : front->children())
                if (child->name == "flyingCoin") flown.insert(child);
        };
        for (const auto& [ms, balance] : c.counterAt) {
            while (h.nowMs() < h.shownMs + ms) {
                h.step();
                collect();
            }
            EXPECT_EQ(h.text("counter"), coinCounterText(balance)) << ms;
        }
        EXPECT_EQ(static_cast<int>(flown.size()), c.coins);
        EXPECT_NEAR(h.find("timeBarPiece")->xScale, c.timePieceScale, 1e-9);
        EXPECT_EQ(h.engine().frameListeners().size(), 0u) << "count-ups end";
    }
}

TEST(Finish, TheCoinSoundPlaysOnlyWithSoundOn) {
    for (const bool soundOn : {false, true}) {
        FinishHarness h;
        h.game.g.soundOn = soundOn;
        h.game.g.nivel = 7;
        // 21000 / 50 / 5 = 84 coins make one count-up run. Music is off, so a busy channel means
        // the coin sound.
        h.enter("perdido", 0, 21150, 21000);
        h.runTo(2000);
        bool played = false;
        // Watches up to ten frames, as the test does not fix the frame of the first sound, and
        // stops at a hit. With sound off all ten must stay silent.
        for (int i = 0; i < 10 && !played; ++i) {
            h.step();
            played = h.platform().audio().freeChannelCount() < engine::audio::Audio::kChannelCount;
        }
        EXPECT_EQ(played, soundOn);
    }
}

TEST(Finish, MusicLoopsWithMusicOnAndFadesOutWhenTheSceneIsLeft) {
    for (const bool musiOn : {false, true}) {
        FinishHarness h;
        // Exit leads to levelselect, and the probe there plays nothing, so a channel still busy
        // after the change would be this screen's music.
        h.addProbes();
        h.game.g.musiOn = musiOn;
        h.game.g.nivel = 7;
        h.enter("perdido", 0, 5000, -20);  // no count-up: no coin sounds
        auto& audio = h.platform().audio();
        EXPECT_EQ(audio.freeChannelCount(), engine::audio::Audio::kChannelCount - (musiOn ? 1 : 0));
        h.runTo(2500);
        h.tapOn("exit");
        h.step(30);
        EXPECT_EQ(audio.freeChannelCount(), engine::audio::Audio::kChannelCount);
    }
}

TEST(Finish, TheStampPopsInAfterAWinLaterThanAfterALoss) {
    for (const bool won : {true, false}) {
        FinishHarness h;
        h.game.g.nivel = won ? 8 : 7;
        h.enter(won ? "victoria" : "perdido", won ? 95000 : 0, 5000, 2000);
        auto* stamp = dynamic_cast<engine::Image*>(h.find("stamp"));
        EXPECT_EQ(stamp->picture(), h.picture(won ? "images/ok.png" : "images/ok2.png"));
        // Samples just before and just after the pop. After a win it comes 2000 ms later, 6450
        // against 4450, because the time and level count-ups run first.
        h.runTo(won ? 6450 : 4450);
        EXPECT_EQ(stamp->alpha, 0);
        h.runTo(won ? 7100 : 5100);
        EXPECT_DOUBLE_EQ(stamp->alpha, 1);
        EXPECT_DOUBLE_EQ(stamp->xScale, 1);
    }
}

TEST(Finish, ButtonsCallThePacingFirstAndGoWhereTheOutcomeLeads) {
    struct Case {
        const char* what;
        bool won;
        int nivel;
        const char* button;
        const char* scene;
        // After a win retry steps back to the level just raced, 8 to 7, because nivel had been
        // raised; after a loss it stays. next keeps the raised value, and at 21 it leads to the
        // menu instead of a race.
        int nivelAfter;
        bool zoom;
        double changeMs;
    } cases[] = {
        {"next after a win", true, 8, "next", "game", 8, false, 333},
        {"retry after a win", true, 8, "retry", "game", 7, false, 400},
        {"exit after a win", true, 8, "exit", "levelselect", 8, true, 400},
        {"next after level 20", true, 21, "next", "menu", 21, true, 400},
        {"retry after level 20", true, 21, "retry", "game", 20, false, 400},
        {"retry after a loss", false, 7, "retry", "game", 7, false, 400},
        {"exit after a loss", false, 7, "exit", "levelselect", 7, true, 400},
        {"retry after a loss of level 1", false, 1, "retry", "game", 1, false, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FinishHarness h;
        h.addProbes();
        // The target was loaded before: it must be built afresh.
        h.engine().scenes().gotoScene(c.scene);
        // Builds the target once before the result screen opens. The count of 2 expected below is
        // this build plus the one after the tap; a scene kept from here would leave it at 1.
        h.step(2);
        h.game.g.nivel = c.nivel;
        h.enter(c.won ? "victoria" : "perdido", c.won ? 95000 : 0, 5000, 2000);
        h.runTo(2000);
        // Drops the probe line of that first build, which std::find would otherwise meet ahead of
        // the pacing's line.
        h.clearLines();
        h.tapOn(c.button);
        h.step(3);
        // Read three frames into the change, while the result screen is still loaded and can be
        // measured.
        EXPECT_EQ(h.engine().scenes().loadedScene("finish")->view().xScale < 1, c.zoom);
        h.runUntil([&] { return !h.engine().scenes().isChanging(); }, 60);

        EXPECT_EQ(h.engine().scenes().currentSceneName(), c.scene);
        EXPECT_EQ(h.game.g.nivel, c.nivelAfter);
        const auto& p = h.probes[c.scene];
        EXPECT_EQ(p.constructed, 2);
        EXPECT_GE(p.shownMs - p.createdMs, c.changeMs);
        // A change ends on a frame, so one frame at 30 a second is allowed on top: 400 ms may read
        // as up to 433.3.
        EXPECT_LT(p.shownMs - p.createdMs, c.changeMs + 1000.0 / 30);
        // The pacing, which prints when it shows nothing, comes before the change.
        const auto& lines = h.lines();
        // The pacing's line is recognised by its tab. Standing earlier in the list than the
        // probe's line, it must have been printed before the target was built.
        auto pacing = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.find('\t') != std::string::npos; });
        auto probe = std::find(lines.begin(), lines.end(), std::string("probe ") + c.scene);
        ASSERT_NE(pacing, lines.end());
        EXPECT_LT(pacing, probe);
    }
}

TEST(Finish, ALossHidesNextAndSetsExitAndRetryAboutTheCentre) {
    FinishHarness h;
    h.game.g.nivel = 7;
    h.enter("perdido", 0, 5000, 2000);
    h.runTo(2500);
    EXPECT_EQ(h.find("next")->alpha, 0);
    // Two buttons at equal distances on either side of ANCHO / 2 have x values that add up to
    // ANCHO.
    EXPECT_DOUBLE_EQ(h.find("exit")->x + h.find("retry")->x, 2 * h.game.g.ANCHO / 2);
    ASSERT_TRUE(h.tapOn("next"));
    h.step(2);
    EXPECT_FALSE(h.hasLine("scene \"game\" is not available")) << "a hidden next takes no touches";
}

TEST(Finish, NextEntersTheRaceOfTheNewLevel) {
    FinishHarness h;
    h.game.g.nivel = 8;
    // No probes here, so the race itself opens. The win has left nivel at 8, and next must not
    // raise it again.
    h.enter("victoria", 95000, 5000, 5000);
    h.runTo(2000);
    h.tapOn("next");
    EXPECT_TRUE(h.runUntil([&] { return h.engine().scenes().currentSceneName() == "game"; }, 30));
    EXPECT_EQ(h.game.g.nivel, 8);
}

TEST(Finish, LeavingAtOnceKeepsEveryRewardAndStopsEverythingOnScreen) {
    // Pressed before the count-ups, and during the first one.
    for (const double pressMs : {1850.0, 2200.0}) {
        SCOPED_TRACE(pressMs);
        FinishHarness h;
        h.addProbes();
        h.game.g.nivel = 8;
        h.enter("victoria", 95000, 21150, 21000);
        h.runTo(pressMs);
        h.tapOn("retry");
        h.step(2);
        ASSERT_EQ(h.engine().scenes().currentSceneName(), "game");
        // 4484.6 in all, though the counter had at most begun on the first 84.6: the payment does
        // not wait for the count-ups.
        const double all = kStartBalance + 84.6 + 2600 + 800;
        EXPECT_DOUBLE_EQ(h.game.g.numMonedas, all);
        EXPECT_DOUBLE_EQ(h.saved()["numMonedas"].get<double>(), all);
        EXPECT_DOUBLE_EQ(h.saved()["BestTime"][6].get<double>(), 95000);
        EXPECT_EQ(h.find("counter"), nullptr);
        EXPECT_EQ(h.engine().transitions().count(), 0u);
        // About ten seconds, past the 8000 ms by which the last count-up would have ended. One
        // that outlived the screen would show as a listener or as a second payment.
        h.step(300);
        EXPECT_EQ(h.engine().frameListeners().size(), 0u);
        EXPECT_DOUBLE_EQ(h.game.g.numMonedas, all);
    }
}

// The interstitial of the retry button suspends the app: the race behind it is built only once
// the card is gone, and its countdown starts with the clock at zero and a full tank.
TEST(Finish, ARaceEnteredBehindAnAdCountsDownOnlyOnceTheCardIsClosed) {
    FinishHarness h;
    startUp(h.game);
    h.step(30);
    // The 30 frames give the ad service time to load a card; with none loaded nothing would
    // suspend the app.
    ASSERT_TRUE(h.platform().interstitialAds().isLoaded());
    h.game.g.mundo = 1;
    h.game.g.nivel = 3;
    h.enter("perdido", 0, 5000, 2000);
    h.runTo(2000);
    h.game.g.pacing.timeads = h.nowMs() - 90000;  // the pacing interval is over
    // The wait below reads printed lines, so any older "scene create" or "show did" has to go
    // first.
    h.clearLines();
    ASSERT_TRUE(h.tapOn("retry"));
    ASSERT_NE(h.find("ad card"), nullptr);
    const double tappedMs = h.nowMs();
    int cardFrames = 0;
    bool raceBuiltUnderTheCard = false;
    ASSERT_TRUE(h.runUntil(
        [&] {
            // The condition does the counting as it is polled. The |= keeps a single early build
            // on record, even if later frames look right.
            if (h.find("ad card")) {
                ++cardFrames;
                raceBuiltUnderTheCard |= h.hasLine("scene create");
            }
            return h.hasLine("show did");
        },
        400));
    EXPECT_FALSE(raceBuiltUnderTheCard);
    EXPECT_GE(cardFrames, 149) << "the card's 5 s of wall time";
    EXPECT_LT(h.nowMs() - tappedMs, 1000) << "the app clock stood still under the card";
    auto* r = dynamic_cast<race::GameScene*>(h.engine().scenes().loadedScene("game"));
    ASSERT_NE(r, nullptr);
    // The wait ended in the frame of the race's show, so a start time equal to now means that none
    // of the card's time was charged to the race.
    EXPECT_DOUBLE_EQ(r->running.startTime, h.nowMs());
    EXPECT_FALSE(r->running.racing());
    EXPECT_EQ(h.text("clockSeconds"), "00");
    EXPECT_EQ(h.text("clockHundredths"), "00");
    EXPECT_GT(r->running.fuel, 99);
    h.step(12);
    const auto dir = fs::path(CRESTLINE_SOURCE_DIR) / "build/screenshots";
    fs::create_directories(dir);
    EXPECT_TRUE(h.screenshot((dir / "race_after_ad.png").string()));
}

TEST(Finish, ScreenshotsOfAWinAndALoss) {
    fs::create_directories(fs::path(CRESTLINE_SOURCE_DIR) / "build/screenshots");
    struct Case {
        const char* file;
        bool won;
        // Two worlds, so that the pictures also show two backdrops behind the scroll.
        int mundo;
    } cases[] = {{"finish_win.png", true, 1}, {"finish_loss.png", false, 3}};
    for (const auto& c : cases) {
        FinishHarness h;
        h.game.g.mundo = c.mundo;
        h.game.g.nivel = c.won ? 8 : 7;
        h.enter(c.won ? "victoria" : "perdido", c.won ? 95000 : 0, 21150, c.won ? 21000 : 12345);
        h.runTo(9000);  // the last coin has landed
        const auto path = fs::path(CRESTLINE_SOURCE_DIR) / "build/screenshots" / c.file;
        EXPECT_TRUE(h.screenshot(path.string()));
        // The scroll covers the centre, the blurred world the corners.
        EXPECT_GT(h.pixelAt(568, 470).r, 150);
    }
}
