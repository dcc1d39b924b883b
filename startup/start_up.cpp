/*
 * Brings the game from a built Game object to its first scene, and handles the back key
 * afterwards. startUp() runs straight through: window and device settings, screen metrics, dialog
 * look, records, level files, ads, sound, key listener, first scene and sign-in. The results land
 * in the shared Globals and in the Game, where the scenes find them, so the scene change comes
 * after that state is filled.
 */
#include "startup/start_up.h"

#include <cstdio>

#include "engine/core/console.h"
#include "startup/dialog_look.h"
#include "startup/game_state.h"
#include "startup/record_store.h"

namespace startup {

using engine::console::print;

namespace {

// The %.14g form prints a whole value without decimals, as 1136 and not 1136.000000.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

}  // namespace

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
    // LEFT must be set before RIGHT, which is derived from it. With both widths at 1136, LEFT is 0
    // and RIGHT is 1136.
    g.LEFT = (g.ANCHO - g.ANCHOt) / 2;
    print("LEFT=" + number(g.LEFT));
    g.RIGHT = g.ANCHO - g.LEFT;
    print("RIGHT=" + number(g.RIGHT));
}

bool onBackKey(Game& game, const engine::KeyEvent& event) {
    const bool up = event.phase == engine::KeyEvent::Phase::Up;
    print(std::string(up ? "up" : "down") + "\t" + event.keyName);
    // Only the release acts, so one press cannot trigger two changes. False reports the event as
    // not handled, and that includes the press of the back key itself.
    if (event.keyName != "back" || !up) return false;
    if (game.engine.scenes().currentSceneName() == scene::kMenu) {
        game.platform.native().requestExit();
    } else {
        game.engine.scenes().gotoScene(scene::kMenu, {engine::SceneEffect::CrossFade, 500, {}});
    }
    return true;
}

void startUp(Game& game, const std::string& firstScene) {
    auto& native = game.platform.native();
    Globals& g = game.g;

    native.setStatusBarHidden(true);
    native.setIdleTimer(false);
    if (native.platformName() == "Android")
        native.setImmersiveMode(engine::services::ImmersiveMode::ImmersiveSticky);
    // The scene manager recycles the scene left at every change; nothing to switch on.
    game.device =
        deviceFlags({native.model(), native.isSimulator(), native.pixelWidth(), native.pixelHeight()});
    game.engine.seedRandom();

    computeScreenMetrics(g);

    g.modoDIOS = false;
    // Before anything can raise an alert: the records and the level files may.
    applyDialogLook(game);
    game.records.load(g);
    game.checkLevelFiles();
    game.services.setUpAds(native.platformName() == "iPhone OS");
    game.SoundBoton = game.platform.audio().loadSound(game.asset("mp3/boton.mp3"));

    g.isAndroid = false;
    if (game.device.isAndroid) {
        g.isAndroid = true;
        // The listener holds the game by reference, so the Game must live as long as input events
        // are delivered.
        game.platform.input().addKeyListener(
            [&game](const engine::KeyEvent& e) { return onBackKey(game, e); });
    }

    game.engine.scenes().gotoScene(firstScene, {engine::SceneEffect::Fade, 100, {}});
    game.services.setUpGameServices();
}

}  // namespace startup
