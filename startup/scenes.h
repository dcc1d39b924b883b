#pragma once

namespace startup {

class Game;

/// Registers every scene and overlay of the game under its name.
void registerScenes(Game& game);

}  // namespace startup
