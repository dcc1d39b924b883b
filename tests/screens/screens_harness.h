#pragma once
// A headless game with the screens registered, started the way the binary starts.

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/scene.h"
#include "engine/testing/platform_harness.h"
#include "startup/game.h"
#include "startup/scenes.h"

namespace screens::testing {

struct ScreensHarness : engine::testing::PlatformHarness {
    /// `levelsFolder` empty: the stored levels of the source tree; the window as PlatformHarness's.
    explicit ScreensHarness(std::filesystem::path dataFolder = {}, std::filesystem::path levelsFolder = {},
                            int windowWidth = engine::Renderer::kContentWidth,
                            int windowHeight = engine::Renderer::kContentHeight)
        : engine::testing::PlatformHarness(std::move(dataFolder), windowWidth, windowHeight),
          m_levelsFolder(levelsFolder.empty() ? std::filesystem::path(CRESTLINE_SOURCE_DIR) / "levels" : levelsFolder) {
        startup::registerScenes(game);
    }

private:
    std::filesystem::path m_levelsFolder;

public:
    startup::Game game{platform(), std::filesystem::path(CRESTLINE_SOURCE_DIR) / "startup/services.json",
                       m_levelsFolder};

    engine::SceneManager& scenes() { return engine().scenes(); }
    const std::string& current() { return scenes().currentSceneName(); }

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
    /// Enters a scene afresh and waits until its change is over.
    void enter(const std::string& scene) {
        scenes().removeScene(scene);
        scenes().gotoScene(scene);
        runUntil([&] { return current() == scene && !scenes().isChanging(); }, 60);
    }
    /// A record as the game last wrote it to its file (discarded JSON when there is none).
    nlohmann::json stored(const char* file) {
        std::ifstream in(dataFolder() / file);
        return nlohmann::json::parse(in, nullptr, false);
    }
    /// Channels playing or paused.
    int busyChannels() { return engine::audio::Audio::kChannelCount - platform().audio().freeChannelCount(); }
    /// How many times the asset `file` was started on a channel.
    int plays(const std::string& file) { return platform().audio().timesPlayed(game.asset(file)); }
    /// Saves the last frame in build/screenshots, at content resolution or at the window's.
    void shoot(const std::string& file, bool contentResolution = true) {
        std::filesystem::create_directories(std::filesystem::path(CRESTLINE_SOURCE_DIR) /
                                            "build/screenshots");
        screenshot((std::filesystem::path(CRESTLINE_SOURCE_DIR) / "build/screenshots" / file).string(),
                   contentResolution);
    }
};

}  // namespace screens::testing
