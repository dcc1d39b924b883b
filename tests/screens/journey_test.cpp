// One whole round of the game through its real screens, by taps and the pedal keys only.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/display/text.h"
#include "race/race_scene.h"
#include "screens/screen_text.h"
#include "tests/autopilot/autopilot.h"
#include "tests/screens/screens_harness.h"

using screens::testing::ScreensHarness;

namespace {

struct JourneyHarness : ScreensHarness {
    bool reach(const std::string& scene, int frames = 300) {
        return runUntil([&] { return current() == scene && !scenes().isChanging(); }, frames);
    }
    /// Taps the named object once it is on screen and fully shown (buttons pop in on some screens).
    bool tapWhenShown(const std::string& name, int frames = 300) {
        if (!runUntil([&] { return find(name) && find(name)->alpha == 1 && find(name)->xScale == 1; },
                      frames))
            return false;
        return tapOn(name);
    }
};

}  // namespace

TEST(Journey, FromTheWorldMapThroughTheGarageARaceAndTheResultBackToTheGarage) {
    JourneyHarness h;
    h.engine().setPhaseHook(engine::FramePhase::Draw, {});
    startup::startUp(h.game);
    h.step(2);
    h.enter("menu");
    h.step(10);

    const auto* sign = h.find("pol1");
    h.tap(sign->x, sign->y + 60);
    ASSERT_TRUE(h.reach("levelselect"));
    ASSERT_TRUE(h.tapWhenShown("car"));
    ASSERT_TRUE(h.reach("garage"));
    h.step(45);
    ASSERT_TRUE(h.tapOn("start"));
    ASSERT_TRUE(h.reach("game"));

    auto& race = *dynamic_cast<race::GameScene*>(h.scenes().loadedScene("game"));
    race::testing::Autopilot pilot(h.platform().input());
    race::testing::RaceWatch watch;
    std::size_t seen = 0;
    for (int frame = 0; frame < 5000 && !watch.ended(); ++frame) {
        pilot.drive(race);
        h.step(1);
        for (; seen < h.lines().size(); ++seen) watch.see(h.lines()[seen]);
    }
    pilot.releaseAll();
    ASSERT_EQ(watch.outcome, "victoria") << "lost by " << watch.why;
    ASSERT_TRUE(h.reach("finish", 400));

    ASSERT_TRUE(h.tapWhenShown("exit", 900));
    // The pacing may show an interstitial first: its card takes every touch until it closes.
    ASSERT_TRUE(h.runUntil(
        [&] {
            return h.current() == "levelselect" && !h.scenes().isChanging() &&
                   (!h.hasLine("displayed") || h.hasLine("closed"));
        },
        900));
    const double balance = h.game.g.numMonedas;
    EXPECT_GT(balance, 200);  // the gem's coins at least, and the result's rewards
    ASSERT_TRUE(h.tapWhenShown("car"));
    ASSERT_TRUE(h.reach("garage"));
    h.step(45);

    EXPECT_EQ(dynamic_cast<engine::Text*>(h.find("monedas"))->text(), screens::coinText(balance));
    std::ifstream in(h.dataFolder() / "TablaSettings.json");
    EXPECT_DOUBLE_EQ(nlohmann::json::parse(in)["numMonedas"].get<double>(), balance);
    EXPECT_EQ(h.game.g.nivel, 2);
}
