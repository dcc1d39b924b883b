/*
 * Brings the game up and defines the shared Game's behaviour. startUp prepares the device,
 * measures the screen, loads the records and checks the level files, then sets up ads and sound
 * before it opens the first scene; game services follow. The order matters, since later steps read
 * state that earlier ones fill in. On Android it also installs the back key handler, which leads
 * to the menu or, from there, out of the app.
 */
#include <cstdio>

#include "engine/core/console.h"
#include "startup/game.h"
#include "startup/dialog_look.h"
#include "startup/record_store.h"
#include "startup/scene_changes.h"

namespace startup {

using engine::console::print;

namespace {

// Each hook looks up the engine or audio when called and not now, so the platform reference must
// stay valid as long as the hooks do.
ServiceHooks serviceHooks(engine::Platform& platform) {
    return {
        [&platform] { return platform.engine().clock().frameTimeMs(); },
        [&platform](const std::string& file) {
            platform.audio().play(platform.audio().loadSound(platform.assets().path(file)));
        },
        [&platform](int timeMs) { platform.engine().scenes().hideOverlay(engine::SceneEffect::Fade, timeMs); },
    };
}

// Prints whole values without a decimal point, so 1136.0 appears as 1136 in the log.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

constexpr const char* kLevelsAlertTitle = "Levels cannot be read";

// Every unreadable world is logged, but the player gets a single alert, whose wording depends on
// whether one or several failed.
void checkLevelFiles(Game& game) {
    const auto problems = game.levels.problems();
    if (problems.empty()) return;
    std::string worlds;
    for (const auto& [mundo, why] : problems) {
        print("levels: world " + std::to_string(mundo) + " cannot be played: " + why);
        worlds += (worlds.empty() ? "" : ", ") + std::to_string(mundo);
    }
    // One problem is told whole; several would not fit the alert, so the console tells them.
    const std::string message =
        problems.size() == 1
            ? "World " + worlds + ": " + problems.front().second + ". Its races do not start."
            : "Worlds " + worlds + " cannot be played; the console names each file and line. Their races do not start.";
    game.platform.alerts().showAlert(kLevelsAlertTitle, message, {"OK"}, nullptr);
}

}  // namespace

// The services receive references to g and records, so those two must stay declared before
// services in the class.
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

// Scenes hold a reference to this Game, so they have to go while its members are still alive.
Game::~Game() { engine.scenes().unloadAll(); }

// Can be called again at any time: each value is recomputed from the stage size, so repeated calls
// do not accumulate. The intro relies on this when it is created.
void computeScreenMetrics(Globals& g) {
    // Under the stretch the whole content area is visible: LEFT is 0.
    g.ANCHO = engine::Stage::kContentWidth;
    print("ANCHO=" + number(g.ANCHO));
    g.ALTO = engine::Stage::kContentHeight;
    print("ALTO=" + number(g.ALTO));
    g.ANCHOt = g.ANCHO;
    print("ANCHOt=" + number(g.ANCHOt));
    g.ALTOt = g.ALTO;
    print("ALTOt=" + number(g.ALTOt));
    // Half the difference between the stage width and the visible width. With both equal it is 0,
    // and RIGHT then equals ANCHO.
    g.LEFT = (g.ANCHO - g.ANCHOt) / 2;
    print("LEFT=" + number(g.LEFT));
    g.RIGHT = g.ANCHO - g.LEFT;
    print("RIGHT=" + number(g.RIGHT));
}

void Game::playClick() {
    if (g.soundOn) platform.audio().play(SoundBoton);
}

bool Game::saveSettings() { return records.saveSettings(g); }

bool Game::racesCanStart() {
    // Looks only at the current world, so a bad file in one world does not block races in another.
    const std::string why = levels.problem(g.mundo);
    if (why.empty()) return true;
    print("levels: world " + std::to_string(g.mundo) + " cannot be played: " + why);
    platform.alerts().showAlert(kLevelsAlertTitle, "World " + std::to_string(g.mundo) + ": " + why + ".", {"OK"},
                                nullptr);
    return false;
}

// Logs each key event it receives, then handles the release of "back" alone and returns true for
// it. The press and other keys return false.
bool onBackKey(Game& game, const engine::KeyEvent& event) {
    const bool up = event.phase == engine::KeyEvent::Phase::Up;
    print(std::string(up ? "up" : "down") + "\t" + event.keyName);
    // Acting on the release and not on the press gives one action per stroke.
    if (event.keyName != "back" || !up) return false;
    if (game.engine.scenes().currentSceneName() == scene::kMenu) {
        game.platform.native().requestExit();
    } else {
        // Passes empty parameters, so nothing from the scene being left reaches the menu.
        game.engine.scenes().gotoScene(scene::kMenu, {engine::SceneEffect::CrossFade, 500, {}});
    }
    return true;
}

void startUp(Game& game, const std::string& firstScene) {
    auto& native = game.platform.native();
    Globals& g = game.g;

    native.setStatusBarHidden(true);
    native.setIdleTimer(false);
    if (native.platformName() == "Android") native.setImmersiveMode(engine::services::ImmersiveMode::ImmersiveSticky);
    // The scene manager recycles the scene left at every change; nothing to switch on.
    game.device = deviceFlags({native.model(), native.isSimulator(), native.pixelWidth(), native.pixelHeight()});
    game.engine.seedRandom();

    // Comes before the first scene, whose layout may depend on these values.
    computeScreenMetrics(g);

    g.modoDIOS = false;
    // Before anything can raise an alert: the records and the level files may.
    applyDialogLook(game);
    game.records.load(g);
    checkLevelFiles(game);
    // Needs the loaded record, because conAnuncios decides whether the interstitial service is
    // initialised.
    game.services.setUpAds(native.platformName() == "iPhone OS");
    // Loaded before any scene opens, so playClick has its sound from the first button on.
    game.SoundBoton = game.platform.audio().loadSound(game.asset("mp3/boton.mp3"));

    // Must be settled before the first scene is created: loopExtension reads it to choose between
    // ".ogg" and ".wav".
    g.isAndroid = false;
    if (game.device.isAndroid) {
        g.isAndroid = true;
        // The listener holds the Game by reference, so the Game must outlive key input.
        game.platform.input().addKeyListener([&game](const engine::KeyEvent& e) { return onBackKey(game, e); });
    }

    game.engine.scenes().gotoScene(firstScene, {engine::SceneEffect::Fade, 100, {}});
    game.services.setUpGameServices();
}

}  // namespace startup
