#pragma once
/// The drawbridge over a pit (code 620): two kinematic leaves hinged on the pit's banks whose free
/// ends rise to 30 degrees and come down again, 7000 ms a cycle.

#include <memory>

#include "engine/display/display_object.h"

namespace race {

class GameScene;

/// Leaf turn of each cycle, ms from its start.
inline constexpr double kDrawbridgeOpenMs = 3600;
inline constexpr double kDrawbridgeCloseFromMs = 4000;
inline constexpr double kDrawbridgeCycleMs = 7000;
inline constexpr double kDrawbridgeOpenDeg = 30;

/// The drawbridge whose pair in the pit ends at point j; hinges at points j - 2 and j + 1.
/// Its cycle runs from the call.
std::shared_ptr<engine::Group> newDrawbridge(GameScene& race, int j);

}  // namespace race
