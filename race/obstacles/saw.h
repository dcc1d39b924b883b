#pragma once
/// The circular saw (code 500): a kinematic blade spinning out of the ground, one turn a second,
/// that wrecks the car striking it.

#include <memory>

#include "engine/display/display_object.h"

namespace race {

class GameScene;

/// Builds the saw of the 500 run whose middle point is j, centred on that point, its spin
/// started.
std::shared_ptr<engine::Group> newSaw(GameScene& race, int j);

}  // namespace race
