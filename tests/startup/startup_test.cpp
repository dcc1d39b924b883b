#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/scene.h"
#include "startup/record_store.h"
#include "startup/start_up.h"
#include "tests/app/game_harness.h"

using namespace startup;
namespace fs = std::filesystem;

namespace {

// The start-up sequence alone: no scene is registered.
struct StartUpHarness : app::testing::GameHarness {
    StartUpHarness() : GameHarness({.registerScenes = false}) {}
};

}  // namespace

TEST(StartUp, PrintsTheMetricsCreatesTheRecordsAndAsksForTheIntro) {
    StartUpHarness h;
    startUp(h.game);
    h.step(2);
    for (const char* line : {"ANCHO=1136", "ALTO=640", "ANCHOt=1136", "ALTOt=640", "LEFT=0", "RIGHT=1136"})
        EXPECT_TRUE(h.hasLine(line)) << line;
    // With nothing registered, the request for the intro ends in this line, which shows which
    // scene was asked for.
    EXPECT_TRUE(h.hasLine("scene \"splashscreen\" is not available"));
    EXPECT_TRUE(fs::exists(h.dataFolder() / kSettingsFile));
    EXPECT_TRUE(fs::exists(h.dataFolder() / kRateFile));
    EXPECT_EQ(h.game.g.mundo, 1);
    EXPECT_FALSE(h.game.g.modoDIOS);
    EXPECT_TRUE(h.game.g.isAndroid);  // every model that is not an Apple one counts as Android
    EXPECT_NE(h.game.SoundBoton, nullptr);
    h.step(30);
    EXPECT_TRUE(h.platform().gameServices().isSignedIn());
}

TEST(StartUp, TheBackKeyLeavesFromTheWorldMapAndGoesThereFromElsewhere) {
    // Where the key is pressed, whether an overlay lies on top, and whether the game should then
    // quit.
    struct Case {
        const char* scene;
        bool overlay;
        bool quits;
    } cases[] = {{"menu", false, true}, {"menu", true, true}, {"levelselect", false, false}};
    for (const auto& c : cases) {
        // Each case has its own harness, so a quit requested in one cannot count in the next.
        StartUpHarness h;
        // splashscreen is included because startUp asks for it before the test moves to its own
        // scene.
        for (const char* n : {"menu", "levelselect", "splashscreen", "gamesettings"}) h.registerPlain(n);
        startUp(h.game);
        h.engine().scenes().gotoScene(c.scene);
        h.step(2);
        if (c.overlay) {
            h.engine().scenes().showOverlay("gamesettings");
            h.step(2);
        }
        h.platform().input().injectKey("back", true);
        h.step();
        EXPECT_FALSE(h.engine().quitRequested()) << "the press does nothing";
        EXPECT_EQ(h.engine().scenes().currentSceneName(), c.scene);
        // The release is what acts: from levelselect it leads to the menu, and from the menu, with
        // or without the overlay, it asks to quit.
        h.platform().input().injectKey("back", false);
        h.step(30);
        EXPECT_EQ(h.engine().quitRequested(), c.quits) << c.scene;
        EXPECT_EQ(h.engine().scenes().currentSceneName(), "menu");
        EXPECT_TRUE(h.hasLine("up\tback"));
    }
}
