#pragma once
/// The spring lift (code 630): a kinematic plank on a coil spring that sinks 64 px in 2000 ms
/// and springs back in 2000 ms, throwing a car on it upward.

#include <memory>

#include "engine/display/display_object.h"

namespace race {

class GameScene;

/// Builds the spring lift of the 630 run whose middle point is j, its motion started.
std::shared_ptr<engine::Group> newSpringLift(GameScene& race, int j);

}  // namespace race
