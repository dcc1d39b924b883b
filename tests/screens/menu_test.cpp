/*
 * Takes the world map through its whole behaviour: the signs and their locks, buying and entering
 * worlds, achievements, crowns, the rate prompt, the coin counter and the sign-in. Tests that need
 * a certain record call startUp, change the globals, step two frames and only then enter the menu,
 * which builds its signs from those globals. A tap on an open world sets mundo and nivel and leads
 * to the level path. A tap on a locked one either buys it or opens the "morecoins" overlay. Later
 * checks read the globals, the stored files and the logged lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/display/text.h"
#include "screens/coin_counter.h"
#include "screens/menu.h"
#include "screens/screen_text.h"
#include "startup/game_pi.h"
#include "startup/saved_record.h"
#include "tests/screens/screens_harness.h"

using screens::testing::ScreensHarness;
using startup::at1;

namespace {

// The named object must exist and be a text, as neither is checked.
std::string textOf(ScreensHarness& h, const std::string& name) {
    return dynamic_cast<engine::Text*>(h.find(name))->text();
}

// Signs sway, so a tap goes a little below the hanging point, where the sway moves least.
void tapWorld(ScreensHarness& h, int world) {
    const auto* sign = h.find("pol" + std::to_string(world));
    h.tap(sign->x, sign->y + 60);
}

}  // namespace

TEST(Menu, SignsHangWhereTheMapPutsThem) {
    // The table is rounded to one decimal and allows 0.05; the signs on screen must then match the
    // function exactly.
    struct Case {
        int world;
        double x, y;
    } cases[] = {{1, 189.3, 310.0}, {2, 567.9, 392.3}, {3, 568.0, 87.7}, {4, 946.7, 230.0}};
    ScreensHarness h;
    h.startAt("menu");
    for (const auto& c : cases) {
        const screens::SignPosition p = screens::signPosition(c.world, 1136, 640, 0);
        EXPECT_NEAR(p.x, c.x, 0.05) << c.world;
        EXPECT_NEAR(p.y, c.y, 0.05) << c.world;
        const auto* sign = h.find("pol" + std::to_string(c.world));
        EXPECT_DOUBLE_EQ(sign->x, p.x);
        EXPECT_DOUBLE_EQ(sign->y, p.y);
    }
    // A narrower visible area pulls the outer signs in by half the offset.
    EXPECT_NEAR(screens::signPosition(4, 1136, 640, 100).x - screens::signPosition(4, 1136, 640, 0).x,
                -50 * std::sin(startup::kPi / 2), 1e-9);
}

TEST(Menu, AFreshRecordLocksWorldsTwoToFourWithTheirPrices) {
    ScreensHarness h;
    h.startAt("menu");
    // World 1 has a lock too, only fully transparent. Crowns work the other way: without a won
    // world there is no such object at all.
    EXPECT_EQ(h.find("lock1")->alpha, 0);
    // Indexed by world number, so the loop from 2 reads 40000, 80000 and 60000.
    const char* prices[] = {"", "20000", "40000", "80000", "60000"};
    for (int w = 2; w <= 4; ++w) {
        EXPECT_EQ(h.find("lock" + std::to_string(w))->alpha, 1) << w;
        EXPECT_EQ(textOf(h, "price" + std::to_string(w)), prices[w]);
    }
    EXPECT_EQ(textOf(h, "monedas"), "000000");
    for (int w = 1; w <= 4; ++w) EXPECT_EQ(h.find("crown" + std::to_string(w)), nullptr);
    h.step(20);
    h.shoot("menu.png");
}

TEST(Menu, BuysAWorldAtExactlyItsPriceAndRefusesOneCoinShort) {
    // World 3 costs 80000, so 60000 buys world 4 but not world 3. The fraction in 40000.4 survives
    // the purchase as 0.4, though the counter shows whole coins only.
    struct Case {
        int world;
        double balance;
        bool bought;
        double left;
    } cases[] = {
        {4, 60000, true, 0}, {3, 60000, false, 60000}, {2, 39999, false, 39999}, {2, 40000.4, true, 0.4}};
    for (const auto& c : cases) {
        ScreensHarness h;
        startup::startUp(h.game);
        h.game.g.numMonedas = c.balance;
        h.step(2);
        h.enter("menu");
        EXPECT_EQ(textOf(h, "monedas"), screens::coinText(c.balance)) << "the whole part only";
        tapWorld(h, c.world);
        // About 667 ms, enough for the path to have become the current scene after a purchase.
        h.step(20);
        const std::string label = "world " + std::to_string(c.world) + " with " + std::to_string(c.balance);
        EXPECT_EQ(at1(h.game.g.mundos, c.world), c.bought ? 1 : 0) << label;
        EXPECT_NEAR(h.game.g.numMonedas, c.left, 1e-9) << label;
        const nlohmann::json saved = h.stored(startup::kSettingsFile);
        EXPECT_EQ(saved["mundos"][c.world - 1], c.bought ? 1 : 0) << label;
        // The balance was set in memory only. A purchase stores it, while a refusal stores
        // nothing, so the file still holds the 0 of a fresh record.
        EXPECT_NEAR(saved["numMonedas"].get<double>(), c.bought ? c.left : 0, 1e-9) << label;
        EXPECT_EQ(h.hasLine("Compra mundo"), c.bought) << label;
        if (c.bought) {
            EXPECT_EQ(h.current(), "levelselect") << label;
            EXPECT_EQ(h.game.g.mundo, c.world);
            EXPECT_EQ(h.game.g.nivel, 1);
        } else {
            EXPECT_EQ(h.current(), "menu") << label;
            EXPECT_EQ(h.scenes().overlayName(), "morecoins") << label;
        }
    }
}

TEST(Menu, AchievementsComeFromReleasesOnOpenWorldsOnly) {
    const std::string cuatro = "LogroCuatroMundos";
    // LogroCuatroMundos depends on all four worlds being open, whichever is tapped, so world 1
    // earns it alone in the first case. A world's own achievement needs a tap on that world, so
    // with 1 and 3 open a tap on 3 gives LogroMundo3 and nothing else.
    struct Case {
        std::vector<int> open;
        int world;
        std::set<std::string> unlocked;
    } cases[] = {
        {{1, 2, 3, 4}, 1, {cuatro}},
        {{1}, 1, {}},
        {{1, 3}, 3, {"LogroMundo3"}},
        {{1, 2, 3, 4}, 4, {"LogroMundo4", cuatro}},
    };
    // All four names are checked in each case, so an achievement unlocked by mistake fails as
    // surely as a missing one.
    const char* all[] = {"LogroMundo2", "LogroMundo3", "LogroMundo4", "LogroCuatroMundos"};
    for (const auto& c : cases) {
        ScreensHarness h;
        startup::startUp(h.game);
        for (int w : c.open) at1(h.game.g.mundos, w) = 1;
        h.step(2);
        h.enter("menu");
        tapWorld(h, c.world);
        h.step(3);
        auto& gs = h.platform().gameServices();
        for (const char* name : all)
            EXPECT_EQ(gs.isUnlocked(h.game.services.settings().id(name)), c.unlocked.count(name) == 1)
                << name << " after world " << c.world;
        EXPECT_EQ(h.game.g.mundo, c.world);
        EXPECT_TRUE(h.hasLine("MUNDO\t" + std::to_string(c.world) + "\twas touched"));
        h.step(25);
        EXPECT_EQ(h.current(), "levelselect") << "300 ms later, with a 400 ms cross-fade";
    }
}

TEST(Menu, BuyingTheFourthWorldSendsNothingUntilTheNextRelease) {
    ScreensHarness h;
    startup::startUp(h.game);
    // With 1 already open, buying 4 completes the set. The release that buys must still unlock
    // neither achievement; the release on the world once it is open does.
    for (int w : {2, 3}) at1(h.game.g.mundos, w) = 1;
    h.game.g.numMonedas = 60000;
    h.step(2);
    h.enter("menu");
    tapWorld(h, 4);
    h.step(20);
    ASSERT_EQ(h.current(), "levelselect");
    auto& gs = h.platform().gameServices();
    auto id = [&](const char* name) { return h.game.services.settings().id(name); };
    EXPECT_FALSE(gs.isUnlocked(id("LogroCuatroMundos")));
    EXPECT_FALSE(gs.isUnlocked(id("LogroMundo4")));
    h.enter("menu");
    tapWorld(h, 4);
    h.step(3);
    EXPECT_TRUE(gs.isUnlocked(id("LogroCuatroMundos")));
    EXPECT_TRUE(gs.isUnlocked(id("LogroMundo4")));
}

TEST(Menu, AFullyWonWorldWearsTheCrownAndIsEnteredAtLevel21) {
    ScreensHarness h;
    startup::startUp(h.game);
    // A path has 20 levels, so 21 stands for all of them won. World 2 keeps its fresh record and
    // serves as the one without a crown.
    at1(h.game.g.niveles, 1) = 21;
    at1(h.game.g.niveles, 3) = 21;
    at1(h.game.g.mundos, 3) = 1;
    h.step(2);
    h.enter("menu");
    EXPECT_NE(h.find("crown1"), nullptr);
    EXPECT_NE(h.find("crown3"), nullptr);
    EXPECT_EQ(h.find("crown2"), nullptr);
    h.step(10);
    h.shoot("menu_crowns.png");
    tapWorld(h, 1);
    h.step(3);
    // The value comes from the world's entry in niveles, even though there is no level 21 to play.
    EXPECT_EQ(h.game.g.nivel, 21);
}

TEST(Menu, TheRatePromptComesOnTheFourthEntryOfARunOnly) {
    enum class Answer { Rate, NoThanks, Dismiss };
    struct Case {
        Answer answer;
        // Rate and No Thanks both store 5, which stops the prompt for later runs. A dismissal
        // leaves 0, so the next run asks again.
        double stored;
        bool rated;
    } cases[] = {{Answer::Rate, 5, true}, {Answer::NoThanks, 5, false}, {Answer::Dismiss, 0, false}};
    for (const auto& c : cases) {
        const auto folder =
            std::filesystem::temp_directory_path() /
            ("crestline-rate-" + std::to_string(::getpid()) + "-" + std::to_string(int(c.answer)));
        // Clears what an earlier process with the same id may have left, since an old rate file
        // would change when the prompt appears.
        std::filesystem::remove_all(folder);
        // Both runs share the folder, so the second starts from the rate file of the first. The
        // count of entries is not carried over: after a dismissal the prompt waits for entry 4
        // again.
        for (int run = 1; run <= 2; ++run) {
            ScreensHarness h(folder);
            startup::startUp(h.game);
            h.step(2);
            auto& alerts = h.platform().alerts();
            for (int entry = 1; entry <= 5; ++entry) {
                h.enter("menu");
                h.step();
                const bool due = entry == 4 && (run == 1 || c.answer == Answer::Dismiss);
                ASSERT_EQ(alerts.isOpen(), due) << "run " << run << " entry " << entry;
                if (!due) {
                    // Leaving for the path makes the next pass a new entry into the menu.
                    h.enter("levelselect");
                    continue;
                }
                EXPECT_EQ(alerts.current().title, "RATE OUR APP");
                EXPECT_EQ(alerts.current().buttons, (std::vector<std::string>{"Rate", "No Thanks"}));
                if (c.answer == Answer::Rate && run == 1) h.shoot("rate_prompt.png");
                if (c.answer == Answer::Dismiss)
                    alerts.dismiss();
                else
                    alerts.pressButton(c.answer == Answer::Rate ? 1 : 2);
                // The file is read right after the answer, with no frame in between, so the answer
                // itself must store the value.
                EXPECT_EQ(h.stored(startup::kRateFile)["NumInvitados"].get<double>(), c.stored);
                EXPECT_EQ(h.hasLine("puntuando market"), c.rated);
                EXPECT_EQ(h.hasLine("native: openURL market://details?id=org.crestline.game"), c.rated);
                h.enter("levelselect");
            }
        }
        std::filesystem::remove_all(folder);
    }
}

TEST(Menu, TheStoreAndRecordsButtons) {
    ScreensHarness h;
    h.startAt("menu");
    h.step(10);
    // The three buttons lead to three different places: a store address, the game services'
    // leaderboards and an overlay of the game.
    h.tapOn("games");
    h.step();
    EXPECT_TRUE(h.hasLine("abriendo market google"));
    EXPECT_TRUE(h.hasLine("native: openURL market://search?q=pub:Crestline Games"));
    h.tapOn("records");
    h.step();
    EXPECT_TRUE(h.platform().gameServices().leaderboardsShown());
    h.platform().gameServices().closeLeaderboards();
    h.tapOn("settings");
    h.step(2);
    EXPECT_EQ(h.scenes().overlayName(), "gamesettings");
}

TEST(Menu, TheCoinCounterTakesTheBalanceWhenAnOverlayAsks) {
    ScreensHarness h;
    h.startAt("menu");
    auto* screen = dynamic_cast<screens::CoinCounterScreen*>(h.scenes().loadedScene("menu"));
    ASSERT_NE(screen, nullptr);
    // The fraction is cut, not rounded: 5000.9 shows as 005000.
    h.game.g.numMonedas = 5000.9;
    screen->actualizamonedas();
    EXPECT_EQ(textOf(h, "monedas"), "005000");
    const auto* counter = h.find("monedas");
    // Six frames are about 200 ms, still inside the delay of 300 ms. The text has already changed
    // by then, and only the pop is waiting.
    h.step(6);
    EXPECT_LT(counter->xScale, 0.5) << "it pops in after 300 ms";
    h.step(20);
    EXPECT_DOUBLE_EQ(counter->xScale, 1);
    EXPECT_DOUBLE_EQ(counter->alpha, 1);
}

TEST(Menu, SignsInAgainOnEveryEntryAndPassesOverAFailedInitialisation) {
    struct Case {
        bool initFails;
        long loginsPerEntry;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto& c : cases) {
        ScreensHarness h;
        startup::startUp(h.game);
        // The sign-in of start-up passes before the failure is set and the lines are counted, so
        // only the menu entries are measured.
        h.step(5);
        h.platform().gameServices().setInitFailure(c.initFails);
        // Counts afresh at each call, so the difference between two calls gives the logins in
        // between.
        auto count = [&] {
            return std::count_if(h.lines().begin(), h.lines().end(),
                                 [](const std::string& l) { return l.rfind("Login event:", 0) == 0; });
        };
        const auto before = count();
        for (int entry = 1; entry <= 2; ++entry) {
            h.enter("menu");
            h.step(3);
            h.enter("levelselect");
        }
        EXPECT_EQ(count() - before, 2 * c.loginsPerEntry) << c.initFails;
    }
}

// A damaged sign picture: the sign keeps the size it was drawn at, so world 1 is still entered.
TEST(Menu, ADamagedSignPictureKeepsItsTouchArea) {
    namespace fs = std::filesystem;
    const fs::path built = std::getenv("CRESTLINE_ASSETS");
    const fs::path root =
        fs::temp_directory_path() / ("crestline-damaged-assets-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "images");
    // Everything but the images folder can be linked whole. That folder is made for real so that
    // one picture in it can differ.
    for (const auto& e : fs::directory_iterator(built))
        if (e.path().filename() != "images") fs::create_symlink(e.path(), root / e.path().filename());
    // The link for pol1.png is left out because writing through it would overwrite the real
    // picture.
    for (const auto& e : fs::directory_iterator(built / "images"))
        if (e.path().filename() != "pol1.png")
            fs::create_symlink(e.path(), root / "images" / e.path().filename());
    // The file opens with a valid PNG signature and then breaks off, so it passes for a PNG but
    // cannot be decoded. The unnamed stream closes at the end of the statement, which puts the
    // bytes on disk before the menu loads.
    std::ofstream(root / "images/pol1.png") << "\x89PNG\r\n\x1a\n cut short";
    {
        ScreensHarness h;
        // The root must change before the menu starts, or the sign would load from the undamaged
        // folder.
        h.platform().assets().setAssetRoot(root.string());
        h.startAt("menu");
        // A separate asset store reads the whole picture by its full path, which gives the size
        // the damaged sign has to keep.
        const engine::PicturePtr drawn = engine::Assets().picture((built / "images/pol1.png").string());
        ASSERT_NE(drawn, nullptr);
        const auto* sign = h.find("pol1");
        EXPECT_EQ(sign->width(), drawn->width());
        EXPECT_EQ(sign->height(), drawn->height());
        const std::string named = "Image cannot be read: \"images/pol1.png\"";
        // The line must name the file at its start and also give the size kept; what stands
        // between the two is left open.
        EXPECT_TRUE(std::any_of(h.lines().begin(), h.lines().end(), [&](const std::string& l) {
            return l.rfind(named, 0) == 0 &&
                   l.find("; shown empty at its size " + std::to_string(drawn->width()) + "x" +
                          std::to_string(drawn->height())) != std::string::npos;
        }));
        tapWorld(h, 1);
        h.runUntil([&] { return h.current() == "levelselect"; }, 60);
        EXPECT_EQ(h.current(), "levelselect");
    }
    // The harness has gone out of scope by now, so the folder is no longer in use when it is
    // removed.
    fs::remove_all(root);
}
