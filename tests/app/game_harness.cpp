/*
 * Builds a complete game on the headless platform harness and gives tests short ways to enter
 * scenes and inspect files, sound and frames. The base is constructed before the game member,
 * which needs its platform(), and scenes are registered last, on the finished game.
 */
#include "tests/app/game_harness.h"

#include <fstream>
#include <memory>

#include "app/scene_registry.h"
#include "engine/scene/scene.h"
#include "startup/scene_changes.h"

namespace app::testing {

namespace {

const std::filesystem::path kSourceDir = CRESTLINE_SOURCE_DIR;

}  // namespace

GameHarness::GameHarness(GameHarnessOptions options)
    : engine::testing::PlatformHarness(std::move(options.dataFolder), options.windowWidth,
                                       options.windowHeight),
      game(platform(), kSourceDir / "startup/services.json",
           options.levelsFolder.empty() ? kSourceDir / "levels" : options.levelsFolder) {
    if (options.registerScenes) registerScenes(game);
}

void GameHarness::registerPlain(const std::string& name) {
    scenes().registerScene(name, [] { return std::make_unique<engine::Scene>(); });
}

void GameHarness::enter(const std::string& scene) {
    startup::scene::enterAfresh(scenes(), scene, {});
    // The name alone is not enough, since the transition may still be running when it already
    // matches.
    runUntil([&] { return current() == scene && !scenes().isChanging(); }, 60);
}

nlohmann::json GameHarness::stored(const char* file) {
    std::ifstream in(dataFolder() / file);
    // A missing or malformed file gives discarded JSON instead of an exception, so a test can
    // check for it.
    return nlohmann::json::parse(in, nullptr, false);
}

int GameHarness::busyChannels() {
    return engine::audio::Audio::kChannelCount - platform().audio().freeChannelCount();
}

int GameHarness::plays(const std::string& file) {
    return platform().audio().timesPlayed(game.asset(file));
}

bool GameHarness::shoot(const std::string& file, bool contentResolution) {
    const auto dir = kSourceDir / "build/screenshots";
    // Creates missing parent folders as well, and does nothing when they exist.
    std::filesystem::create_directories(dir);
    return screenshot((dir / file).string(), contentResolution);
}

}  // namespace app::testing
