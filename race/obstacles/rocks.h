#pragma once
/// The loose rocks (code 540): 40 rocks of random look and size dropped from y 220.

#include <memory>

#include "engine/display/display_object.h"

namespace race {

class GameScene;

/// The rocks right of point j - 1 of the pair that ends at point j; they fall from the call on.
/// Looks 1..5, in world 3 looks 6..8.
std::shared_ptr<engine::Group> newRocks(GameScene& race, int j);

}  // namespace race
