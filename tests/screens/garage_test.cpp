#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/display/shape.h"
#include "engine/display/text.h"
#include "race/game.h"
#include "screens/garage.h"
#include "startup/saved_record.h"
#include "tests/screens/screens_harness.h"

using screens::Garage;
using screens::testing::ScreensHarness;
using startup::at1;

namespace {

struct GarageHarness : ScreensHarness {
    /// The garage entered afresh after `setUp` changed the shared state, its first car in place.
    Garage& open(const std::function<void(startup::Globals&)>& setUp = {}) {
        startup::startUp(game);
        step(2);
        if (setUp) setUp(game.g);
        enter("garage");
        settle();
        return garage();
    }
    Garage& garage() { return *dynamic_cast<Garage*>(scenes().loadedScene("garage")); }
    /// Long enough for a slide out and in, and the bars' pops.
    void settle() { step(60); }

    nlohmann::json stored() {
        std::ifstream in(dataFolder() / "TablaSettings.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::string text(const std::string& name) { return dynamic_cast<engine::Text*>(find(name))->text(); }
    /// The number of the car picture in the window, 0 when none shows.
    int carShown() {
        for (int c = 1; c <= 6; ++c)
            if (find("coche" + std::to_string(c))) return c;
        return 0;
    }
    int greenCells(int grupo) {
        int n = 0;
        for (int i = 1; i <= screens::kLevelCells; ++i) {
            auto* cell = dynamic_cast<engine::Rect*>(find("cell" + std::to_string(grupo) + "_" + std::to_string(i)));
            if (cell && cell->fillColor.g > 0.9) ++n;
        }
        return n;
    }
    bool lockShown() { return find("lockPanel")->alpha == 1; }
    /// Whether a channel plays the asset `file`.
    bool playing(const std::string& file) {
        auto& audio = platform().audio();
        for (int ch = 1; ch <= engine::audio::Audio::kChannelCount; ++ch) {
            auto s = audio.channelSound(ch);
            if (s && s->path() == game.asset(file)) return true;
        }
        return false;
    }
    void tapBuy() {
        double x = 0, y = 0;
        centreOf(*find("lockPanel")->parent()->findByName("buy"), x, y);
        tap(x, y);
    }
};

}  // namespace

TEST(Garage, BrowsingWrapsRoundAndSavesNothing) {
    struct Case {
        int from;
        const char* button;
        int to;
    } cases[] = {{1, "left", 6}, {6, "right", 1}, {3, "left", 2}, {3, "right", 4}};
    for (const auto& c : cases) {
        GarageHarness h;
        h.open([&](startup::Globals& g) { g.Ncoche = c.from; });
        ASSERT_EQ(h.carShown(), c.from);
        ASSERT_TRUE(h.tapOn(c.button));
        h.settle();
        EXPECT_EQ(h.game.g.Ncoche, c.to) << c.from << " " << c.button;
        EXPECT_EQ(h.carShown(), c.to);
        EXPECT_TRUE(h.hasLine("Ncoche=" + std::to_string(c.to)));
        EXPECT_EQ(h.game.g.TablaSettings.Ncoche, 1);  // the record's car is the start button's
    }
}

TEST(Garage, TheWindowStaysEmptyWhileTheFirstSlideOutRunsThenTheCarComesIn) {
    GarageHarness h;
    startup::startUp(h.game);
    h.step(2);
    h.enter("garage");
    EXPECT_EQ(h.find("car")->alpha, 0);
    EXPECT_EQ(h.find("cell1_1"), nullptr);  // no bars before the slide-in
    h.step(12);  // past the 300 ms slide-out
    EXPECT_EQ(h.find("car")->alpha, 1);
    EXPECT_LT(h.find("car")->x, 0);  // sliding in from the left
    EXPECT_TRUE(h.playing("mp3/aceleron.mp3"));
    EXPECT_TRUE(h.playing("musica/garage.mp3"));
    h.settle();
    EXPECT_DOUBLE_EQ(h.find("car")->x, 0);
    EXPECT_EQ(h.greenCells(1), 1);  // car 1 starts at level 1 in each group
    EXPECT_EQ(h.greenCells(3), 1);
}

TEST(Garage, BarsShowTheLevelsWhateverTheRecordHolds) {
    struct Case {
        int motor, suspension, tires, green[3];
    } cases[] = {{0, 5, 3, {0, 5, 3}}, {9, -1, 2, {5, 0, 2}}};
    for (const auto& c : cases) {
        GarageHarness h;
        h.open([&](startup::Globals& g) {
            g.Ncoche = 4;
            at1(g.CochesComprados, 4) = 2;  // any non-zero flag counts as owned
            at1(g.motores, 4) = c.motor;
            at1(g.suspensiones, 4) = c.suspension;
            at1(g.tires, 4) = c.tires;
        });
        for (int grupo = 1; grupo <= 3; ++grupo) EXPECT_EQ(h.greenCells(grupo), c.green[grupo - 1]) << grupo;
        EXPECT_FALSE(h.lockShown());
    }
}

TEST(Garage, GreenCellsPopRowByRowLeftToRight) {
    GarageHarness h;
    h.open([](startup::Globals& g) {
        for (auto* list : {&g.motores, &g.suspensiones, &g.tires}) at1(*list, 1) = 5;
    });
    h.garage().redibuja();
    // 150 ms after the drawing: engine cell 1 (delay 100) grows, suspension cell 1 (delay 200)
    // and engine cell 2 (delay 200) have not started.
    h.step(5);
    EXPECT_GT(h.find("cell1_1")->xScale, 1);
    EXPECT_EQ(h.find("cell2_1")->xScale, 1);
    EXPECT_EQ(h.find("cell1_2")->xScale, 1);
    h.settle();
    for (const char* n : {"cell1_1", "cell2_5", "cell3_5"}) EXPECT_DOUBLE_EQ(h.find(n)->xScale, 1) << n;
}

TEST(Garage, BuysTheShownCarAtExactlyItsPriceAndRefusesOneCoinShort) {
    struct Case {
        double balance;
        bool bought;
    } cases[] = {{20000, true}, {19999, false}};
    for (const auto& c : cases) {
        GarageHarness h;
        h.open([&](startup::Globals& g) {
            g.Ncoche = 3;
            g.numMonedas = c.balance;
        });
        ASSERT_TRUE(h.lockShown());
        EXPECT_EQ(h.text("price"), "20000");
        h.clearLines();
        h.tapBuy();
        h.step(20);
        const auto record = h.stored();
        EXPECT_EQ(h.game.g.numMonedas, c.bought ? 0 : c.balance);
        EXPECT_EQ(at1(h.game.g.CochesComprados, 3), c.bought ? 1 : 0);
        EXPECT_EQ(h.lockShown(), !c.bought);
        EXPECT_EQ(h.hasLine("Compra coche"), c.bought);
        EXPECT_EQ(h.playing(c.bought ? "mp3/cashmachine.mp3" : "mp3/nocompra.mp3"), true);
        EXPECT_EQ(h.text("monedas"), c.bought ? "000000" : "019999");
        if (c.bought) {
            EXPECT_EQ(record["coches"][2], 1);
            EXPECT_EQ(record["numMonedas"], 0);
            EXPECT_EQ(record["Ncoche"], 1);  // a purchase leaves the record's car alone
            EXPECT_EQ(h.carShown(), 3);      // and the car in place
        } else {
            EXPECT_EQ(h.scenes().overlayName() == "morecoins" || h.hasLine("scene \"morecoins\" is not available"),
                      true);
        }
    }
}

TEST(Garage, AnUnownedCarRefusesItsUpgradeRowsButCanBePainted) {
    GarageHarness h;
    h.open([](startup::Globals& g) { g.Ncoche = 2; });
    h.clearLines();
    for (const char* row : {"row1", "row2", "row3"}) {
        ASSERT_TRUE(h.tapOn(row));
        h.step(2);
        EXPECT_TRUE(h.playing("mp3/nocompra.mp3")) << row;
        EXPECT_EQ(h.scenes().overlayName(), "") << row;
    }
    EXPECT_FALSE(h.hasLine("scene \"mejora\" is not available"));
    ASSERT_TRUE(h.tapOn("paint"));
    h.step(2);
    EXPECT_TRUE(h.scenes().overlayName() == "color" || h.hasLine("scene \"color\" is not available"));
}

TEST(Garage, StartSavesTheShownCarAndBringsNivelBackToTwenty) {
    struct Case {
        int nivel, raced;
    } cases[] = {{21, 20}, {20, 20}, {1, 1}};
    for (const auto& c : cases) {
        GarageHarness h;
        h.open([&](startup::Globals& g) {
            g.nivel = c.nivel;
            g.Ncoche = 5;  // not owned
        });
        ASSERT_TRUE(h.tapOn("start"));
        ASSERT_TRUE(h.runUntil([&] { return h.current() == "game" && !h.scenes().isChanging(); }, 60));
        EXPECT_EQ(h.game.g.nivel, c.raced);
        // The record keeps the car chosen; the race drives car 1 in its place without storing it.
        EXPECT_EQ(h.stored()["Ncoche"], 5);
        EXPECT_EQ(h.game.g.TablaSettings.Ncoche, 5);
        EXPECT_EQ(h.game.g.Ncoche, 1);
    }
}

TEST(Garage, BackGoesToTheLevelPathKeepingTheCarUnsaved) {
    GarageHarness h;
    h.open([](startup::Globals& g) { g.nivel = 3; });
    ASSERT_TRUE(h.tapOn("right"));
    h.step(2);
    ASSERT_TRUE(h.tapOn("back"));
    ASSERT_TRUE(h.runUntil([&] { return h.current() == "levelselect" && !h.scenes().isChanging(); }, 60));
    EXPECT_EQ(h.game.g.Ncoche, 2);
    EXPECT_EQ(h.stored()["Ncoche"], 1);
}

TEST(Garage, RapidTapsLeaveEverythingOfTheLastCarChosen) {
    GarageHarness h;
    h.open([](startup::Globals& g) {
        at1(g.CochesComprados, 3) = 1;
        at1(g.motores, 3) = 4;
    });
    // Three taps, each before the last slide-out ended, and one more while car 3 slides in.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(h.tapOn("right"));
        h.step(3);
    }
    h.step(10);
    ASSERT_TRUE(h.tapOn("left"));
    h.settle();
    EXPECT_EQ(h.game.g.Ncoche, 3);
    EXPECT_EQ(h.carShown(), 3);
    int cars = 0;
    for (const auto& child : h.find("window")->parent()->children())
        if (child->name == "window") cars = dynamic_cast<engine::Group&>(*child).numChildren();
    EXPECT_EQ(cars, 1);
    EXPECT_EQ(h.text("price"), "20000");
    EXPECT_FALSE(h.lockShown());
    EXPECT_EQ(h.greenCells(1), 4);
    EXPECT_EQ(h.greenCells(2), 0);
}

TEST(Garage, Screenshots) {
    for (int car : {1, 6}) {
        GarageHarness h;
        h.open([&](startup::Globals& g) {
            g.Ncoche = car;
            g.mundo = car == 1 ? 1 : 3;
            g.numMonedas = 12345;
        });
        h.shoot(car == 1 ? "garage_owned.png" : "garage_locked.png");
    }
}
