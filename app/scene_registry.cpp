/*
 * Binds each scene name to a small factory, so that a scene object is built when its name is asked
 * for and not at start-up. The factories share one thing, a reference to the game state, which
 * therefore has to outlive the engine's use of them. main calls this after the Game is constructed
 * and before startUp, which is handed the name of the first scene.
 */
#include "app/scene_registry.h"

#include <memory>

#include "race/race_scene.h"
#include "race/restart.h"
#include "screens/color.h"
#include "screens/finish.h"
#include "screens/gamesettings.h"
#include "screens/garage.h"
#include "screens/levelselect.h"
#include "screens/mejora.h"
#include "screens/menu.h"
#include "screens/morecoins.h"
#include "screens/splashscreen.h"
#include "startup/game_state.h"
#include "startup/scene_changes.h"
#include "tools/perfiles_editor.h"
#include "tools/perfiles_generador.h"

namespace app {

namespace scene = startup::scene;

// Capturing the reference parameter binds the lambdas to the caller's Game itself, so they stay
// valid after this function returns.
void registerScenes(startup::Game& game) {
    auto& scenes = game.engine.scenes();
    scenes.registerScene(scene::kSplashscreen,
                         [&game] { return std::make_unique<screens::Splashscreen>(game); });
    scenes.registerScene(scene::kMenu, [&game] { return std::make_unique<screens::Menu>(game); });
    scenes.registerScene(scene::kLevelselect,
                         [&game] { return std::make_unique<screens::Levelselect>(game); });
    // race_bench looks this name up and casts the loaded scene to race::GameScene, so the factory
    // must keep yielding that type.
    scenes.registerScene(scene::kGame, [&game] { return std::make_unique<race::GameScene>(game); });
    scenes.registerScene(scene::kRestart, [&game] { return std::make_unique<race::RestartScene>(game); });
    scenes.registerScene(scene::kGarage, [&game] { return std::make_unique<screens::Garage>(game); });
    scenes.registerScene(scene::kMejora, [&game] { return std::make_unique<screens::Mejora>(game); });
    scenes.registerScene(scene::kColor, [&game] { return std::make_unique<screens::Color>(game); });
    scenes.registerScene(scene::kFinish, [&game] { return std::make_unique<screens::Finish>(game); });
    scenes.registerScene(scene::kGamesettings,
                         [&game] { return std::make_unique<screens::Gamesettings>(game); });
    scenes.registerScene(scene::kMorecoins, [&game] { return std::make_unique<screens::Morecoins>(game); });
    scenes.registerScene(scene::kPerfilesEditor,
                         [&game] { return std::make_unique<tools::PerfilesEditor>(game); });
    // With --generate-profiles main starts here instead of at the splash screen.
    scenes.registerScene(scene::kPerfilesGenerador,
                         [&game] { return std::make_unique<tools::PerfilesGenerador>(game); });
}

}  // namespace app
