#pragma once
/// The bollard (code 400): a static post that sinks into the road and rises again, about 7.5 s a
/// cycle, its mask held still in the world so that it vanishes into the ground.

#include <memory>

#include "engine/display/display_object.h"

namespace race {

class GameScene;

/// Builds the bollard of the 400 pair whose second point is j, 82 px left of that point, its
/// motion started.
std::shared_ptr<engine::Group> newBollard(GameScene& race, int j);

}  // namespace race
