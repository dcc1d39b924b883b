#pragma once
/// Obstacles far from the car, held asleep once they have come to rest.
///
/// A bridge pressed against its limits or a seesaw leaning on its stop never falls asleep by
/// itself: the solver leaves it a small velocity every step though nothing moves. Kept awake, the
/// race's idle obstacles cost most of each physics step. So an obstacle whose dynamic bodies have
/// not moved for a second, while the car is farther than kSleepReachPx from it, is put to sleep
/// as it stands; it is woken when the car comes within kWakeReachPx, well before the car can reach
/// it or see it, so that it meets the car as it would have. Box2D wakes it earlier if anything
/// awake touches it.

#include <memory>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/physics/physics_world.h"

namespace race {

class FarObstacles {
public:
    static constexpr double kSleepReachPx = 4000;
    static constexpr double kWakeReachPx = 3000;
    /// Frames between two looks at whether an obstacle has come to rest.
    static constexpr int kRestFrames = 15;
    /// Most a body may move (px) or turn (degrees) in kRestFrames and still be at rest.
    static constexpr double kRestMovePx = 1, kRestTurnDeg = 1;

    /// Takes the dynamic bodies among `group`'s children as one obstacle; a group without any is
    /// left out.
    void add(const engine::Group& group);
    /// Once a frame, with the car's x (px). Does nothing while `world` is paused: bodies that
    /// do not move then say nothing about their coming to rest.
    void update(const engine::physics::PhysicsWorld& world, double carX);

    int count() const { return static_cast<int>(m_obstacles.size()); }
    /// True while obstacle `index` (0-based, in the order added) is held asleep.
    bool isHeldAsleep(int index) const { return m_obstacles[static_cast<size_t>(index)].heldAsleep; }

private:
    struct Part {
        std::weak_ptr<engine::DisplayObject> object;
        double x = 0, y = 0, rotation = 0;  // at the last look
    };
    struct Obstacle {
        std::vector<Part> parts;
        double minX = 0, maxX = 0;
        bool heldAsleep = false;
    };
    // True when no part moved since the last look; records where the parts are now.
    static bool cameToRest(Obstacle& o);
    static bool isAnyAwake(const Obstacle& o);
    static void setAwake(Obstacle& o, bool awake);

    std::vector<Obstacle> m_obstacles;
    int m_frame = 0;
};

}  // namespace race
