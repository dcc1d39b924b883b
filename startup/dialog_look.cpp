/*
 * Fills a style with the game's font, colours and image paths, then passes it to the platform. The
 * leaderboard titles need the service settings, so the Game must be fully constructed first.
 */
#include "startup/dialog_look.h"

#include <string>

#include "startup/game_state.h"

namespace startup {

engine::DialogStyle dialogLook() {
    engine::DialogStyle s;
    s.font = "Coluna";
    s.titleColor = {1, 0.84, 0.29, 1};
    s.textColor = {1, 0.96, 0.86, 1};
    s.labelColor = {0.35, 0.18, 0.03, 1};
    s.dimAlpha = 0.7;
    s.panelColor = {0.2, 0.3, 0.48, 1};
    s.accentColor = {0.97, 0.78, 0.1, 1};
    s.alertPanel = "images/alerta.png";
    s.boardPanel = "images/tablero.png";
    s.adCard = "images/anuncio.jpg";
    s.button = "images/botondialogo.png";
    s.buttonPressed = "images/botondialogop.png";
    s.closeButton = "garage/botclose.png";
    s.badge = "images/cuenta.png";
    return s;
}

void applyDialogLook(Game& game) {
    game.platform.setDialogStyle(dialogLook());
    // Each title is attached to the id configured for that world: world 2 looks up
    // "MarcadorMundo2" and is titled "WORLD 2".
    for (int world = 1; world <= 4; ++world) {
        const std::string n = std::to_string(world);
        game.platform.gameServices().setLeaderboardTitle(game.services.settings().id("MarcadorMundo" + n),
                                                         "WORLD " + n);
    }
}

}  // namespace startup
