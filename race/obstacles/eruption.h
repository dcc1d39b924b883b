#pragma once
/// The eruption hole (code 590): bursts of 11 short-lived balls shot straight up, one every
/// 300 ms, a burst every 7300 ms, with a geyser (in world 4 a fiery eruption) emitter that runs
/// only for bursts that begin while the car is near. In world 4 a ball wrecks the car.

#include <memory>

#include "engine/display/display_object.h"
#include "engine/physics/physics_world.h"

namespace race {

class GameScene;

/// A ball flies 100 ms after the previous one's end (after the 11th, 4100 ms); each is a body
/// for 200 ms.
inline constexpr int kEruptionBurstBalls = 11;
inline constexpr double kEruptionBallMs = 200;
inline constexpr double kEruptionGapMs = 100;
inline constexpr double kEruptionRestMs = 4000;
/// The emitter starts for a burst that begins while the car's body is less than this far in x.
inline constexpr double kEruptionEmitterReachPx = 2000;

/// The eruption midway between points j - 1 and j; its first ball flies 100 ms after the call.
std::shared_ptr<engine::Group> newEruption(GameScene& race, int j);

/// The collision listener of every eruption ball: in world 4, a contact the car begins plays the
/// crash sound (also while the race stands) and wrecks the car.
void Erup_collision(GameScene& race, engine::DisplayObject& ball,
                    const engine::physics::CollisionEvent& event);

}  // namespace race
