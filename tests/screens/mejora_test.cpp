/*
 * Buys upgrades in the "mejora" overlay above the garage and follows each purchase into the
 * balance, the car's level lists, the stored record and the garage's own display. Each test
 * prepares the globals, opens the garage, then opens the overlay from the row of one group. A
 * purchase closes the overlay after a fade and makes the garage refresh, while a refusal leaves it
 * open. The last test carries the bought level on into a race and times the car.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/widgets/scroll_view.h"
#include "race/car.h"
#include "race/race_scene.h"
#include "screens/mejora.h"
#include "screens/screen_text.h"
#include "startup/saved_record.h"
#include "tests/screens/garage_harness.h"

using screens::testing::GarageHarness;
using startup::at1;

namespace {

struct MejoraHarness : GarageHarness {
    /// The garage on car `car` at `level` in every group with `balance`, then "mejora" for `grupo`.
    void openAt(int car, int level, double balance, int grupo = 1) {
        open([&](startup::Globals& g) {
            g.Ncoche = car;
            at1(g.CochesComprados, car) = 1;
            // All three groups get the same level, so the two that are not bought from can show
            // that they stayed untouched.
            for (auto* list : {&g.motores, &g.suspensiones, &g.tires}) at1(*list, car) = level;
            g.numMonedas = balance;
        });
        ASSERT_TRUE(openOverlay("row" + std::to_string(grupo), "mejora"));
    }
    std::vector<int> rows() {
        std::vector<int> levels;
        for (int i = 1; i <= 5; ++i)
            if (find("level" + std::to_string(i))) levels.push_back(i);
        return levels;
    }
    void buy(int level) {
        double x = 0, y = 0;
        // The level must be above the car's own, since other levels have no row and the pointer is
        // used unchecked.
        auto* row = dynamic_cast<engine::Group*>(find("level" + std::to_string(level)));
        // Rows past the list's height are scrolled up to first, as a player drags them.
        auto& list = dynamic_cast<engine::ScrollView&>(*find("list"));
        // Brings the row's lower edge, 45 below its y, to the bottom of the list. In a list 300
        // high, a row at y 400 needs -145, while one at y 100 would give 155 and is held at 0, so
        // that the list never moves below its start.
        list.scrollToPosition({.y = std::min(0.0, list.height() - row->y - 45)});
        centreOf(*row->findByName("buy"), x, y);
        tap(x, y);
    }
};

}  // namespace

TEST(Mejora, ListsTheLevelsAboveTheCarsLevelAtTheirOwnPrices) {
    // Levels outside 0 to 5 are covered too: 9 lists nothing, like 5, and -1 lists all five rows,
    // like 0. The balance is 0 throughout, so rows are listed whether or not they can be paid for.
    struct Case {
        int level;
        std::vector<int> rows;
        const char* firstPrice;
    } cases[] = {{5, {}, ""},
                 {3, {4, 5}, "20000"},
                 {0, {1, 2, 3, 4, 5}, "2000"},
                 {9, {}, ""},
                 {-1, {1, 2, 3, 4, 5}, "2000"}};
    for (const auto& c : cases) {
        MejoraHarness h;
        h.openAt(2, c.level, 0, 2);
        EXPECT_TRUE(h.hasLine("2"));  // the group
        EXPECT_EQ(h.rows(), c.rows) << "level " << c.level;
        if (c.rows.empty()) continue;
        auto* first = dynamic_cast<engine::Group*>(h.find("level" + std::to_string(c.rows[0])));
        EXPECT_EQ(dynamic_cast<engine::Text*>(first->findByName("price"))->text(), c.firstPrice);
        EXPECT_EQ(dynamic_cast<engine::Text*>(first->findByName("title"))->text(),
                  "LEVEL " + std::to_string(c.rows[0]));
    }
}

TEST(Mejora, ClosingWithoutAPurchaseCallsNothingOnTheGarage) {
    MejoraHarness h;
    h.openAt(1, 5, 100000);
    // The garage writes the same line when it opens, so the lines are cleared to leave only what
    // closing causes.
    h.clearLines();
    ASSERT_TRUE(h.tapOn("close"));
    ASSERT_TRUE(h.closed());
    h.settle();
    EXPECT_FALSE(h.hasLine("Ncoche=1"));
    EXPECT_EQ(h.game.g.numMonedas, 100000);
}

TEST(Mejora, ALevelCostsItsOwnPriceAloneAndThePurchaseClosesTheOverlay) {
    // Going from 0 to 5 costs the 40000 of level 5 alone, without the levels skipped. Likewise
    // 25000 less the 20000 of level 4 leaves 5000. The first two cases also show that a balance
    // equal to the price is enough.
    struct Case {
        int car, from, buy;
        double balance, left;
    } cases[] = {{3, 0, 5, 40000, 0}, {1, 1, 2, 5000, 0}, {1, 1, 4, 25000, 5000}};
    for (const auto& c : cases) {
        MejoraHarness h;
        h.openAt(c.car, c.from, c.balance);
        h.clearLines();
        h.buy(c.buy);
        h.step(6);  // 200 ms into the 400 ms fade
        EXPECT_EQ(h.scenes().overlayName(), "mejora");
        EXPECT_EQ(h.plays("mp3/cashmachine.mp3"), 1);
        // Fourteen frames in all are about 467 ms, past the end of the fade.
        h.step(8);
        EXPECT_EQ(h.scenes().overlayName(), "");
        EXPECT_EQ(h.game.g.numMonedas, c.left);
        EXPECT_EQ(at1(h.game.g.motores, c.car), c.buy);
        EXPECT_EQ(at1(h.game.g.suspensiones, c.car), c.from);  // only the group bought
        const auto record = h.stored();
        // The stored lists count from 0 and cars from 1, hence the - 1.
        EXPECT_EQ(record["motores"][c.car - 1], c.buy);
        EXPECT_EQ(record["numMonedas"], c.left);
        // The garage brings the car in again with its new bars and pops its counter.
        EXPECT_TRUE(h.hasLine("Ncoche=" + std::to_string(c.car)));
        h.settle();
        EXPECT_EQ(h.greenCells(1), c.buy);
        EXPECT_EQ(h.text("monedas"), screens::coinText(c.left));
    }
}

TEST(Mejora, ARefusalKeepsTheOverlayOpenAndACheaperRowCanStillBeBought) {
    MejoraHarness h;
    h.openAt(1, 2, 15000, 3);
    h.buy(5);
    // Twenty frames outlast the fade of a purchase, so an overlay still open now was not on its
    // way out.
    h.step(20);
    EXPECT_EQ(h.scenes().overlayName(), "mejora");
    EXPECT_EQ(h.plays("mp3/nocompra.mp3"), 1);
    EXPECT_EQ(h.game.g.numMonedas, 15000);
    EXPECT_EQ(at1(h.game.g.tires, 1), 2);
    // Level 3 costs 10000, which the untouched 15000 covers with 5000 left.
    h.buy(3);
    ASSERT_TRUE(h.closed());
    EXPECT_EQ(h.game.g.numMonedas, 5000);
    EXPECT_EQ(at1(h.game.g.tires, 1), 3);
}

TEST(Mejora, TheOverlaysCounterIsSetOnceAndTheSoundsFollowTheSwitch) {
    for (bool soundOn : {true, false}) {
        MejoraHarness h;
        h.open([&](startup::Globals& g) { g.soundOn = soundOn; });
        h.platform().audio().stopAll();
        ASSERT_TRUE(h.openOverlay("row1", "mejora"));
        EXPECT_EQ(h.plays("mp3/consola.mp3"), soundOn ? 1 : 0);
        // The balance changes after the overlay has opened, and its counter must still show the
        // earlier 0.
        h.game.g.numMonedas = 777;
        h.step(5);
        auto* counter =
            dynamic_cast<engine::Text*>(h.scenes().loadedScene("mejora")->view().findByName("monedas"));
        EXPECT_EQ(counter->text(), "000000");
    }
}

// The engine level is felt on the course: car 1 covers the flat ground of world 1 level 1, from
// where it reaches its top speed at engine level 1, in clearly fewer frames at engine level 5.
TEST(Mejora, ABoughtEngineLevelMakesTheNextRaceFaster) {
    constexpr double kFromPx = 350, kToPx = 750;  // from the car's start; the ground rises after
    // Each run has its own harness and differs only in the purchase. The empty draw hook drops the
    // drawing, which nothing here looks at.
    auto framesOverTheFlat = [](bool upgrade) {
        MejoraHarness h;
        h.engine().setPhaseHook(engine::FramePhase::Draw, {});
        // The balance is exactly the price of level 5.
        h.openAt(1, 1, 40000);
        if (upgrade)
            h.buy(5);
        else
            h.tapOn("close");
        // These checks are EXPECT because ASSERT returns without a value, which a lambda returning
        // int cannot do.
        EXPECT_TRUE(h.closed());
        EXPECT_TRUE(h.tapOn("start"));
        EXPECT_TRUE(h.runUntil([&] { return h.current() == "game" && !h.scenes().isChanging(); }, 60));
        auto& race = *dynamic_cast<race::GameScene*>(h.scenes().loadedScene("game"));
        // The car is looked at only once the race is running and the rig holds one.
        EXPECT_TRUE(h.runUntil([&] { return race.running.racing() && race.rig.car; }, 200));
        const double startX = race.rig.car->body->x;
        h.platform().input().injectKey("Right", true);
        // The first 350 px are left uncounted, so the frames measure the speed on the flat and not
        // the start.
        EXPECT_TRUE(h.runUntil([&] { return race.rig.car->body->x >= startX + kFromPx; }, 300));
        int frames = 0;
        // The limit of 300 frames ends the loop if the car stops short of the end mark.
        while (race.rig.car->body->x < startX + kToPx && frames < 300) {
            h.step(1);
            ++frames;
        }
        return frames;
    };
    const int before = framesOverTheFlat(false), after = framesOverTheFlat(true);
    // With 100 frames before, for example, the upgraded car must need fewer than 80.
    EXPECT_LT(after, before * 0.8) << before << " frames before the purchase, " << after << " after";
}
