#include "startup/scenes.h"

#include <memory>

#include "race/game.h"
#include "race/restart.h"
#include "screens/finish.h"
#include "screens/gamesettings.h"
#include "screens/levelselect.h"
#include "screens/menu.h"
#include "screens/morecoins.h"
#include "screens/splashscreen.h"
#include "startup/game.h"

namespace startup {

void registerScenes(Game& game) {
    auto& scenes = game.engine.scenes();
    scenes.registerScene("splashscreen", [&game] { return std::make_unique<screens::Splashscreen>(game); });
    scenes.registerScene("menu", [&game] { return std::make_unique<screens::Menu>(game); });
    scenes.registerScene("levelselect", [&game] { return std::make_unique<screens::Levelselect>(game); });
    scenes.registerScene("game", [&game] { return std::make_unique<race::GameScene>(game); });
    scenes.registerScene("restart", [&game] { return std::make_unique<race::RestartScene>(game); });
    scenes.registerScene("finish", [&game] { return std::make_unique<screens::Finish>(game); });
    scenes.registerScene("gamesettings", [&game] { return std::make_unique<screens::Gamesettings>(game); });
    scenes.registerScene("morecoins", [&game] { return std::make_unique<screens::Morecoins>(game); });
}

}  // namespace startup
