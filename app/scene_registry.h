#pragma once

namespace startup {
class Game;
}

namespace app {

/// Registers every scene and overlay of the game under its name.
void registerScenes(startup::Game& game);

}  // namespace app
