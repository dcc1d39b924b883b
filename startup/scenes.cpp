#include "startup/scenes.h"

#include "race/game.h"
#include "race/restart.h"
#include "startup/game.h"

namespace startup {

void registerScenes(Game& game) {
    // Each scene of the game is registered here by name as it is built.
    game.engine.scenes().registerScene("game", [&game] { return std::make_unique<race::GameScene>(game); });
    game.engine.scenes().registerScene("restart", [&game] { return std::make_unique<race::RestartScene>(game); });
}

}  // namespace startup
