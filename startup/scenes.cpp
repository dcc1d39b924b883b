#include "startup/scenes.h"

#include "startup/game.h"

namespace startup {

void registerScenes(Game& /*game*/) {
    // Each scene of the game is registered here by name as it is built.
}

}  // namespace startup
