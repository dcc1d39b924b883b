/*
 * Holds each obstacle as a list of bodies with the places last seen and the span of x they cover,
 * and switches the whole list asleep or awake by the car's distance. A wake by distance is tested
 * on every running frame, a look for rest only on every 15th. The parts are weak pointers, so an
 * object that is gone is skipped.
 */
#include "race/far_obstacles.h"

#include <algorithm>
#include <cmath>

namespace race {

using engine::physics::bodyOf;
using engine::physics::BodyType;

void FarObstacles::add(const engine::Group& group) {
    Obstacle o;
    for (const auto& child : group.children()) {
        const auto* body = bodyOf(*child);
        if (!body || body->type() != BodyType::Dynamic) continue;
        // The first dynamic body sets both ends of the span; starting from the default 0 would
        // stretch it to the world's origin.
        if (o.parts.empty()) o.minX = o.maxX = child->x;
        o.minX = std::min(o.minX, child->x);
        o.maxX = std::max(o.maxX, child->x);
        o.parts.push_back({child, child->x, child->y, child->rotation});
    }
    if (!o.parts.empty()) m_obstacles.push_back(std::move(o));
}

bool FarObstacles::cameToRest(Obstacle& o) {
    bool still = true, first = true;
    for (Part& p : o.parts) {
        auto object = p.object.lock();
        if (!object) continue;
        if (std::abs(object->x - p.x) > kRestMovePx || std::abs(object->y - p.y) > kRestMovePx ||
            std::abs(object->rotation - p.rotation) > kRestTurnDeg)
            still = false;
        p.x = object->x, p.y = object->y, p.rotation = object->rotation;
        o.minX = first ? p.x : std::min(o.minX, p.x);
        o.maxX = first ? p.x : std::max(o.maxX, p.x);
        first = false;
    }
    return still;
}

bool FarObstacles::isAnyAwake(const Obstacle& o) {
    for (const Part& p : o.parts) {
        auto object = p.object.lock();
        const auto* body = object ? bodyOf(*object) : nullptr;
        if (body && body->isAwake()) return true;
    }
    return false;
}

void FarObstacles::setAwake(Obstacle& o, bool awake) {
    for (Part& p : o.parts) {
        auto object = p.object.lock();
        if (!object) continue;
        if (auto* body = bodyOf(*object)) body->setAwake(awake);
    }
    o.heldAsleep = !awake;
}

void FarObstacles::update(const engine::physics::PhysicsWorld& world, double carX) {
    if (!world.isRunning()) return;
    const bool look = ++m_frame % kRestFrames == 0;
    for (Obstacle& o : m_obstacles) {
        // Zero while the car is inside the span: for a span of 5000 to 5400, a car at 1800 is 3200
        // away.
        const double distance = std::max({0.0, o.minX - carX, carX - o.maxX});
        if (o.heldAsleep && distance < kWakeReachPx) {
            setAwake(o, true);
            cameToRest(o);  // the next look measures from here
            continue;
        }
        if (!look) continue;
        // Something woke it (a ball landing on it, say): it sleeps again once at rest.
        if (o.heldAsleep && isAnyAwake(o)) {
            o.heldAsleep = false;
            cameToRest(o);
            continue;
        }
        // cameToRest stands before the distance test so that the stored places are refreshed near
        // the car too. Between 3000 and 4000 px the state is left alone, so a car hovering at one
        // limit does not toggle it.
        if (!o.heldAsleep && cameToRest(o) && distance > kSleepReachPx) setAwake(o, false);
    }
}

}  // namespace race
