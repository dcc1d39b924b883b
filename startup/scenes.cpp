/*
 * Ties each scene name to a factory that builds the matching screen, race, overlay or tool object
 * around the one Game. The scene manager receives the factories and can then make a scene from its
 * name alone, which is what lets the rest of the game change scenes by string. Registration has to
 * come before the first change to a scene, so it precedes startUp().
 */
#include "startup/scenes.h"

#include <memory>

#include "race/game.h"
#include "race/restart.h"
#include "screens/finish.h"
#include "screens/color.h"
#include "screens/gamesettings.h"
#include "screens/garage.h"
#include "screens/levelselect.h"
#include "screens/mejora.h"
#include "screens/menu.h"
#include "screens/morecoins.h"
#include "screens/splashscreen.h"
#include "startup/game.h"
#include "tools/perfiles_editor.h"
#include "tools/perfiles_generador.h"

namespace startup {

// Each factory captures the game by reference, so the Game must outlive the registrations. The
// names must match the constants in scene_changes.h letter for letter, since callers such as
// startUp() and onBackKey() ask for scenes through those.
void registerScenes(Game& game) {
    auto& scenes = game.engine.scenes();
    scenes.registerScene("splashscreen", [&game] { return std::make_unique<screens::Splashscreen>(game); });
    scenes.registerScene("menu", [&game] { return std::make_unique<screens::Menu>(game); });
    scenes.registerScene("levelselect", [&game] { return std::make_unique<screens::Levelselect>(game); });
    scenes.registerScene("game", [&game] { return std::make_unique<race::GameScene>(game); });
    scenes.registerScene("restart", [&game] { return std::make_unique<race::RestartScene>(game); });
    scenes.registerScene("garage", [&game] { return std::make_unique<screens::Garage>(game); });
    scenes.registerScene("mejora", [&game] { return std::make_unique<screens::Mejora>(game); });
    scenes.registerScene("color", [&game] { return std::make_unique<screens::Color>(game); });
    scenes.registerScene("finish", [&game] { return std::make_unique<screens::Finish>(game); });
    scenes.registerScene("gamesettings", [&game] { return std::make_unique<screens::Gamesettings>(game); });
    scenes.registerScene("morecoins", [&game] { return std::make_unique<screens::Morecoins>(game); });
    scenes.registerScene("perfiles_editor", [&game] { return std::make_unique<tools::PerfilesEditor>(game); });
    scenes.registerScene("perfiles_generador", [&game] { return std::make_unique<tools::PerfilesGenerador>(game); });
}

}  // namespace startup
