#pragma once
/// The log across the road (code 350): a static bump of radius 12.

#include <memory>

#include "engine/display/display_object.h"

namespace race {

class GameScene;

/// The log midway between points j - 1 and j.
std::shared_ptr<engine::Group> newLog(GameScene& race, int j);

}  // namespace race
