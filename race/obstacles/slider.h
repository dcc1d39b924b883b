#pragma once
/// The sliding platform (code 610): a kinematic platform on two gear columns, going 90 px either
/// side of its point and back, 4600 ms a leg, carrying what stands on it.

#include <memory>

#include "engine/display/display_object.h"

namespace race {

class GameScene;

/// Builds the sliding platform of the 610 run whose middle point is j, its motion started.
std::shared_ptr<engine::Group> newSlider(GameScene& race, int j);

}  // namespace race
