#pragma once
/// The bridge of planks over a pit (code 700): a chain of dynamic planks hung on pivot joints
/// between two static anchors, swaying under the car only.

#include <memory>

#include "engine/display/display_object.h"

namespace race {

class GameScene;

/// Builds the bridge of the 700 pair at points j and j + 1 of the race profile, hung between its
/// anchor points j - 1 and j + 2. Anchors 28 px apart or closer give no plank: the bridge is
/// then its two end pieces over its anchors, with no joint.
std::shared_ptr<engine::Group> newBridge(GameScene& race, int j);

}  // namespace race
