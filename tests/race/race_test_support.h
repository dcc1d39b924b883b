#pragma once
// Shared by the race tests: the game with a race entered at a world and a level.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "race/race_scene.h"
#include "startup/scene_changes.h"
#include "tests/app/game_harness.h"

namespace race::testing {

struct RaceHarness : app::testing::GameHarness {
    /// `levelsDirectory`: where the world modules are read, the stored levels unless told.
    explicit RaceHarness(std::filesystem::path levelsDirectory = {})
        : GameHarness({.levelsFolder = std::move(levelsDirectory)}) {}

    /// Enters "game" for world `mundo`, level `nivel` and runs `frames` frames.
    GameScene& enter(int mundo, int nivel, int frames = 2) {
        game.g.mundo = mundo;
        game.g.nivel = nivel;
        if (current() == startup::scene::kGame) {
            // A change to the current scene does nothing: leave it first.
            if (!scenes().isRegistered("blank")) registerPlain("blank");
            scenes().gotoScene("blank");
            step(1);
        }
        startup::scene::enterAfresh(scenes(), startup::scene::kGame, {});
        step(frames);
        return race();
    }

    GameScene& race() {
        auto* scene = dynamic_cast<GameScene*>(scenes().loadedScene(startup::scene::kGame));
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    /// A screenshot of the last frame into build/screenshots/.
    void shoot(const std::string& name) { EXPECT_TRUE(GameHarness::shoot(name)); }
};

}  // namespace race::testing
