#pragma once
/// The pit of bones (code 560): 14 skulls and 28 thigh bones dropped into the pit from above.

#include <memory>

#include "engine/display/display_object.h"

namespace race {

class GameScene;

/// The bones over the pit whose pair ends at point j; they fall from the call on.
std::shared_ptr<engine::Group> newBonePit(GameScene& race, int j);

}  // namespace race
