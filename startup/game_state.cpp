/*
 * Builds the shared Game on top of the platform and implements the actions scenes ask of it: the
 * click, saving, and the checks on level files. The constructor wires the services to the same
 * Globals and record store that the scenes use. Level problems are reported together at start-up
 * and singly when a race is requested.
 */
#include "startup/game_state.h"

#include "engine/core/console.h"

namespace startup {

using engine::console::print;

namespace {

// The hooks keep a reference to the platform, which must outlive the services that hold them.
ServiceHooks serviceHooks(engine::Platform& platform) {
    return {
        [&platform] { return platform.engine().clock().frameTimeMs(); },
        [&platform](const std::string& file) {
            platform.audio().play(platform.audio().loadSound(platform.assets().path(file)));
        },
        [&platform](int timeMs) {
            platform.engine().scenes().hideOverlay(engine::SceneEffect::Fade, timeMs);
        },
    };
}

constexpr const char* kLevelsAlertTitle = "Levels cannot be read";

}  // namespace

// Members are initialised in declaration order, so g and records exist before services takes
// references to them.
Game::Game(engine::Platform& p, const std::filesystem::path& serviceSettingsFile,
           const std::filesystem::path& levelsDirectory)
    : platform(p),
      engine(p.engine()),
      records(p.storage(), p.alerts()),
      services(g, records, p.videoAds(), p.interstitialAds(), p.gameServices(), p.native(),
               ServiceSettings::load(serviceSettingsFile, p.native().platformName() == "iPhone OS"),
               serviceHooks(p)),
      levels(levelsDirectory),
      widgets(p.widgets()),
      particles(p.particles()) {}

Game::~Game() {
    // Runs before the members are destroyed, so scenes can still use them while unloading.
    engine.scenes().unloadAll();
}

void Game::playClick() {
    if (g.soundOn) platform.audio().play(SoundBoton);
}

bool Game::saveSettings() {
    return records.saveSettings(g);
}

void Game::checkLevelFiles() {
    const auto problems = levels.problems();
    if (problems.empty()) return;
    std::string worlds;
    for (const auto& [mundo, why] : problems) {
        print("levels: world " + std::to_string(mundo) + " cannot be played: " + why);
        // Joins the numbers with commas: worlds 1 and 3 give "1, 3".
        worlds += (worlds.empty() ? "" : ", ") + std::to_string(mundo);
    }
    // One problem is told whole; several would not fit the alert, so the console tells them.
    const std::string message =
        problems.size() == 1
            ? "World " + worlds + ": " + problems.front().second + ". Its races do not start."
            : "Worlds " + worlds +
                  " cannot be played; the console names each file and line. Their races do not start.";
    platform.alerts().showAlert(kLevelsAlertTitle, message, {"OK"}, nullptr);
}

bool Game::racesCanStart() {
    // An empty reason means the file is readable. The check covers the world selected in g.mundo,
    // which must be set beforehand.
    const std::string why = levels.problem(g.mundo);
    if (why.empty()) return true;
    print("levels: world " + std::to_string(g.mundo) + " cannot be played: " + why);
    platform.alerts().showAlert(kLevelsAlertTitle, "World " + std::to_string(g.mundo) + ": " + why + ".",
                                {"OK"}, nullptr);
    return false;
}

}  // namespace startup
