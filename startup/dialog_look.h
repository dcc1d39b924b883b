#pragma once
/// The game's look for the engine's own dialogs (the rate prompt, the ad cards, the leaderboard
/// panel), handed over at start-up, and the names the leaderboards show there.

#include "engine/app/dialog_style.h"

namespace startup {

class Game;

/// The game's font, colours and dialog art.
engine::DialogStyle dialogLook();

/// Hands the look to the platform and names each world's leaderboard ("WORLD 1" ...).
void applyDialogLook(Game& game);

}  // namespace startup
