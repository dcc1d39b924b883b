#pragma once
/// The spikes (code 550): a static sensor over the road that wrecks the car touching it.

#include <memory>

#include "engine/display/display_object.h"

namespace race {

class GameScene;

/// Builds the spikes of the 550 pair whose second point is j, 32 px left of that point.
std::shared_ptr<engine::Group> newSpikes(GameScene& race, int j);

}  // namespace race
