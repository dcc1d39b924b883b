#pragma once
/// The game built headless the way the binary builds it: the platform harness, one Game on it
/// with the source tree's service settings and levels, and every scene registered. The fixture of
/// every test and benchmark that runs the game.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_manager.h"
#include "engine/testing/platform_harness.h"
#include "startup/game_state.h"
#include "startup/start_up.h"

namespace app::testing {

struct GameHarnessOptions {
    /// Empty: a fresh temporary folder, removed with the harness.
    std::filesystem::path dataFolder;
    /// Where the world modules are read; empty: the stored levels of the source tree.
    std::filesystem::path levelsFolder;
    /// False: no scene is registered (the start-up sequence alone).
    bool registerScenes = true;
    /// The window's size in pixels.
    int windowWidth = engine::Renderer::kContentWidth;
    int windowHeight = engine::Renderer::kContentHeight;
};

class GameHarness : public engine::testing::PlatformHarness {
public:
    explicit GameHarness(GameHarnessOptions options = {});

    startup::Game game;

    engine::SceneManager& scenes() { return engine().scenes(); }
    const std::string& current() { return scenes().currentSceneName(); }
    /// Registers an empty stand-in scene under `name`.
    void registerPlain(const std::string& name);
    /// Enters a scene afresh and waits until its change is over.
    void enter(const std::string& scene);
    /// A record as the game last wrote it to its file (discarded JSON when there is none).
    nlohmann::json stored(const char* file);
    /// Channels playing or paused.
    int busyChannels();
    /// How many times the asset `file` was started on a channel.
    int plays(const std::string& file);
    /// A screenshot of the last frame into build/screenshots/ of the source tree, at content
    /// resolution or at the window's.
    bool shoot(const std::string& file, bool contentResolution = true);
};

}  // namespace app::testing
