#pragma once
/// The torpedo hole (code 450): a ball grows out of the hole, jumps, swells and fades, and the
/// next one follows. The torpedoes of a race share its `torpedoCount`, which spaces their shots.

#include <memory>

#include "engine/display/display_object.h"

namespace race {

class GameScene;

/// A cycle with T = the race's torpedoCount at its start: the ball grows from 200 + 150 T to
/// 400 + 150 T ms, then jumps; it swells and fades from 900 + 150 T ms and goes at 1200 + 150 T ms,
/// when the next cycle starts.
inline constexpr double kTorpedoStepMs = 150;
inline constexpr double kTorpedoGrowFromMs = 200;
inline constexpr double kTorpedoJumpMs = 400;
inline constexpr double kTorpedoFadeFromMs = 900;
inline constexpr double kTorpedoCycleMs = 1200;

/// Counts the torpedo into the race's torpedoCount and builds it midway between points j - 1
/// and j; its first cycle starts at the call.
std::shared_ptr<engine::Group> newTorpedo(GameScene& race, int j);

}  // namespace race
