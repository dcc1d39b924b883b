#pragma once
// Shared by the race tests: the platform harness with a Game, the race scene registered with
// plain stand-ins for the scenes it leaves to, and a race entered at a world and a level.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/testing/platform_harness.h"
#include "race/race_scene.h"
#include "startup/game.h"
#include "startup/scenes.h"

namespace race::testing {

struct RaceHarness : engine::testing::PlatformHarness {
    startup::Game game;

    /// `levelsDirectory`: where the world modules are read, the stored levels unless told.
    explicit RaceHarness(const std::filesystem::path& levelsDirectory = std::filesystem::path(CRESTLINE_SOURCE_DIR) /
                                                                         "levels")
        : game{platform(), std::filesystem::path(CRESTLINE_SOURCE_DIR) / "startup/services.json", levelsDirectory} {
        startup::registerScenes(game);
    }

    void registerPlain(const std::string& name) {
        engine().scenes().registerScene(name, [] { return std::make_unique<engine::Scene>(); });
    }

    /// Enters "game" for world `mundo`, level `nivel` and runs `frames` frames.
    GameScene& enter(int mundo, int nivel, int frames = 2) {
        game.g.mundo = mundo;
        game.g.nivel = nivel;
        if (engine().scenes().currentSceneName() == "game") {
            // A change to the current scene does nothing: leave it first.
            if (!engine().scenes().isRegistered("blank")) registerPlain("blank");
            engine().scenes().gotoScene("blank");
            step(1);
        }
        engine().scenes().removeScene("game");
        engine().scenes().gotoScene("game");
        step(frames);
        return race();
    }

    GameScene& race() {
        auto* scene = dynamic_cast<GameScene*>(engine().scenes().loadedScene("game"));
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    /// A screenshot of the last frame into build/screenshots/.
    void shoot(const std::string& name) {
        const auto dir = std::filesystem::path(CRESTLINE_SOURCE_DIR) / "build/screenshots";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(screenshot((dir / name).string()));
    }
};

}  // namespace race::testing
