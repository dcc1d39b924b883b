#pragma once
/// The castle of blocks (code 440): nine loose blocks (base, six columns, roof, middle block)
/// standing on the road, left to physics.

#include <memory>

#include "engine/display/display_object.h"

namespace race {

class GameScene;

/// The castle centred on point j, the middle of its three points. Its blocks' hue turns by
/// 180 degrees in world 3 and 30 in world 4.
std::shared_ptr<engine::Group> newCastle(GameScene& race, int j);

}  // namespace race
