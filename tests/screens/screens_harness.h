#pragma once
// The game with its screens, started the way the binary starts.

#include <filesystem>
#include <string>

#include "startup/start_up.h"
#include "tests/app/game_harness.h"

namespace screens::testing {

struct ScreensHarness : app::testing::GameHarness {
    /// `levelsFolder` empty: the stored levels of the source tree; the window the content area's
    /// unless a size is given.
    explicit ScreensHarness(std::filesystem::path dataFolder = {}, std::filesystem::path levelsFolder = {},
                            int windowWidth = engine::Renderer::kContentWidth,
                            int windowHeight = engine::Renderer::kContentHeight)
        : GameHarness({.dataFolder = std::move(dataFolder),
                       .levelsFolder = std::move(levelsFolder),
                       .windowWidth = windowWidth,
                       .windowHeight = windowHeight}) {}

    /// Start-up, then straight to `scene` (no intro) once the first change is over.
    void startAt(const std::string& scene) {
        startup::startUp(game);
        step(2);
        enter(scene);
    }
    /// Start-up, then `scene` of world `mundo` with `nivel`, as the world map would leave them.
    void startAt(const std::string& scene, int mundo, int nivel) {
        startup::startUp(game);
        step(2);
        game.g.mundo = mundo;
        game.g.nivel = nivel;
        enter(scene);
    }
};

}  // namespace screens::testing
