#pragma once
/// The seesaw (code 600): a dynamic plank on a static pivot, tipping under the car's weight up
/// to 25 degrees either way.

#include <memory>

#include "engine/display/display_object.h"

namespace race {

class GameScene;

/// Builds the seesaw of the 600 run whose middle point is j, its pivot 140 px above that point.
std::shared_ptr<engine::Group> newSeesaw(GameScene& race, int j);

}  // namespace race
