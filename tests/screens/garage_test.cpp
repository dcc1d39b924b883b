/*
 * Checks browsing, upgrade bars, purchases and the ways out of the garage against both the live
 * state and the stored record. GarageHarness::open() runs the start-up, lets the test change the
 * globals, enters the garage and waits until the car stands, so what the garage should find on
 * entry belongs in that callback. Browsing moves g.Ncoche, while the record's Ncoche changes with
 * the start button, and several checks turn on that difference. Tests of the animations step by
 * hand, since settling would run past the moment they look at.
 */
#include <gtest/gtest.h>

#include "startup/saved_record.h"
#include "tests/screens/garage_harness.h"

using screens::testing::GarageHarness;
using startup::at1;

TEST(Garage, BrowsingWrapsRoundAndSavesNothing) {
    struct Case {
        int from;
        const char* button;
        // The six cars form a ring: left of 1 is 6 and right of 6 is 1. The two cases from car 3
        // show that a step inside the ring does not wrap.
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
    // Enters by hand because open() would settle past the slides examined here.
    startup::startUp(h.game);
    h.step(2);
    h.enter("garage");
    EXPECT_EQ(h.find("car")->alpha, 0);
    EXPECT_EQ(h.find("cell1_1"), nullptr);  // no bars before the slide-in
    h.step(12);                             // past the 300 ms slide-out
    EXPECT_EQ(h.find("car")->alpha, 1);
    // Twelve frames are about 400 ms, so the car is some 100 ms into its slide-in and has not
    // reached 0.
    EXPECT_LT(h.find("car")->x, 0);  // sliding in from the left
    EXPECT_EQ(h.plays("mp3/aceleron.mp3"), 1);
    EXPECT_EQ(h.plays("musica/garage.mp3"), 1);
    h.settle();
    EXPECT_DOUBLE_EQ(h.find("car")->x, 0);
    EXPECT_EQ(h.greenCells(1), 1);  // car 1 starts at level 1 in each group
    EXPECT_EQ(h.greenCells(3), 1);
}

TEST(Garage, BarsShowTheLevelsWhateverTheRecordHolds) {
    struct Case {
        // Levels are held to the cells there are: 9 fills five and -1 fills none. green lists
        // engine, suspension and tires, the order of groups 1 to 3.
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
    // open() has settled past the pops of the entry; drawing again starts them anew, now with all
    // 15 cells green.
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
        // The two balances lie on either side of the limit: 20000 is enough and leaves 0, while
        // 19999 is refused, stays whole and brings up the coin offer.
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
        EXPECT_EQ(h.plays(c.bought ? "mp3/cashmachine.mp3" : "mp3/nocompra.mp3"), 1);
        EXPECT_EQ(h.text("monedas"), c.bought ? "000000" : "019999");
        if (c.bought) {
            // The stored array counts from 0, so index 2 is car 3.
            EXPECT_EQ(record["coches"][2], 1);
            EXPECT_EQ(record["numMonedas"], 0);
            EXPECT_EQ(record["Ncoche"], 1);  // a purchase leaves the record's car alone
            EXPECT_EQ(h.carShown(), 3);      // and the car in place
        } else {
            EXPECT_EQ(h.scenes().overlayName(), "morecoins");
        }
    }
}

TEST(Garage, AnUnownedCarRefusesItsUpgradeRowsButCanBePainted) {
    GarageHarness h;
    h.open([](startup::Globals& g) { g.Ncoche = 2; });
    h.clearLines();
    int refusals = 0;
    for (const char* row : {"row1", "row2", "row3"}) {
        ASSERT_TRUE(h.tapOn(row));
        h.step(2);
        // gtest evaluates its arguments once, so the expected total runs 1, 2, 3 over the rows:
        // one refusal sound for each tap.
        EXPECT_EQ(h.plays("mp3/nocompra.mp3"), ++refusals) << row;
        EXPECT_EQ(h.scenes().overlayName(), "") << row;
    }
    EXPECT_FALSE(h.hasLine("scene \"mejora\" is not available"));
    ASSERT_TRUE(h.tapOn("paint"));
    h.step(2);
    EXPECT_EQ(h.scenes().overlayName(), "color");
}

TEST(Garage, StartSavesTheShownCarAndBringsNivelBackToTwenty) {
    struct Case {
        // 21 is what a win of level 20 leaves behind. start brings it down to 20 and passes lower
        // values unchanged.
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
    // Moves g.Ncoche from 1 to 2. Going back keeps that choice in the running game, while the
    // record stays at 1 because start was not pressed.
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
    // With the three frames before it this makes about 433 ms since the last tap, so that
    // slide-out is over and the next car is coming in.
    h.step(10);
    ASSERT_TRUE(h.tapOn("left"));
    h.settle();
    EXPECT_EQ(h.game.g.Ncoche, 3);
    EXPECT_EQ(h.carShown(), 3);
    // Counts the pictures in the window group, because carShown() stops at its first match: a car
    // left by an overtaken slide would make it 2.
    int cars = 0;
    for (const auto& child : h.find("window")->parent()->children())
        if (child->name == "window") cars = dynamic_cast<engine::Group&>(*child).numChildren();
    EXPECT_EQ(cars, 1);
    EXPECT_EQ(h.text("price"), "20000");
    EXPECT_FALSE(h.lockShown());
    EXPECT_EQ(h.greenCells(1), 4);
    // Car 3 has suspension level 0 but car 1, drawn first, has 1, so a leftover bar would show
    // here.
    EXPECT_EQ(h.greenCells(2), 0);
}

TEST(Garage, Screenshots) {
    for (int car : {1, 6}) {
        GarageHarness h;
        // Car 1 is owned and car 6 is not, so the pair shows the garage without and with its lock.
        h.open([&](startup::Globals& g) {
            g.Ncoche = car;
            g.mundo = car == 1 ? 1 : 3;
            g.numMonedas = 12345;
        });
        h.shoot(car == 1 ? "garage_owned.png" : "garage_locked.png");
    }
}

TEST(Garage, TheCoinOfferOpenedFromABuyWithTooFewCoinsClosesOnTheSameBalance) {
    GarageHarness h;
    h.open([](startup::Globals& g) {
        g.Ncoche = 2;
        g.numMonedas = 9999;
    });
    h.tapBuy();
    ASSERT_TRUE(
        h.runUntil([&] { return h.scenes().overlayName() == "morecoins" && !h.scenes().isChanging(); }, 30));
    ASSERT_TRUE(h.tapOn("close"));
    // Looks about 200 ms after the tap, while the counter is still small; once everything has
    // settled the pop could no longer be seen.
    h.step(6);
    EXPECT_LT(h.find("monedas")->xScale, 1);  // the garage's counter pops
    ASSERT_TRUE(h.closed());
    h.settle();
    EXPECT_EQ(h.text("monedas"), "009999");
    EXPECT_TRUE(h.lockShown());
    EXPECT_EQ(at1(h.game.g.CochesComprados, 2), 0);
}

TEST(Garage, AWatchedVideoPaysFiveThousandCoinsIntoTheGaragesCounter) {
    GarageHarness h;
    // Three seconds are about 90 frames, which fit into the 200 allowed below for the video and
    // the closing of the overlay.
    h.platform().videoAds().settings().rewardedVideoMs = 3000;
    // Both copies start at 100, so 5100 in the counter and in the record shows that the payment
    // was stored as well as displayed.
    h.open([](startup::Globals& g) { g.numMonedas = g.TablaSettings.numMonedas = 100; });
    ASSERT_TRUE(h.openOverlay("getmore", "morecoins"));
    // The offer needs a loaded video, so the tap waits for one.
    ASSERT_TRUE(h.runUntil(
        [&] { return h.platform().videoAds().isLoaded(engine::services::AdType::RewardedVideo); }, 60));
    ASSERT_TRUE(h.tapOn("offer 1"));
    ASSERT_TRUE(
        h.runUntil([&] { return h.scenes().overlayName().empty() && !h.scenes().isChanging(); }, 200));
    h.settle();
    EXPECT_EQ(h.text("monedas"), "005100");
    EXPECT_EQ(h.stored()["numMonedas"], 5100);
    EXPECT_EQ(h.current(), "garage");
}
