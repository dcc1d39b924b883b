/*
 * Builds a plank on a coil and moves both up and down with timed transitions. newSpringLift places
 * the pieces and records them in a shared LiftParts; runCycle queues the sinking and the rebound,
 * and the end of the plank's rise queues the next cycle. The weak pointers in LiftParts let the
 * loop end when either piece is gone.
 */
#include "race/obstacles/spring_lift.h"

#include "race/obstacles/obstacle_parts.h"
#include "race/race_scene.h"
#include "startup/game_state.h"

namespace race {

using engine::Prop;
using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Shape;

namespace {

constexpr double kHalfCycleMs = 2000;
constexpr double kSinkPx = 64;

// Outlives newSpringLift through the callback that carries it from cycle to cycle, without keeping
// the two objects alive.
struct LiftParts {
    std::weak_ptr<engine::DisplayObject> spring, plank;
    double y0 = 0;  ///< the plank's rest y
};

// Down with the spring squeezed to half, then up on an elastic rebound; the rise starts the next.
void runCycle(GameScene& r, std::shared_ptr<const LiftParts> parts) {
    auto spring = parts->spring.lock();
    auto plank = parts->plank.lock();
    if (!spring || !plank) return;
    auto& tr = r.game.engine.transitions();
    // Spring and plank share durations and delays, so they move as one. With y0 372 the plank is
    // at 436 after 2000 ms and back at 372 after 4000 ms.
    tr.to(spring, {{Prop::YScale, 0.5}}, {.timeMs = kHalfCycleMs});
    tr.to(plank, {{Prop::Y, parts->y0 + kSinkPx}}, {.timeMs = kHalfCycleMs});
    tr.to(spring, {{Prop::YScale, 1}},
          {.timeMs = kHalfCycleMs, .delayMs = kHalfCycleMs, .easing = engine::Easing::OutElastic});
    // The elastic easing overshoots before it settles, which lifts the plank above y0 for a
    // moment. Only this transition restarts the cycle; a second restart from the spring would
    // double the motion.
    tr.to(plank, {{Prop::Y, parts->y0}},
          {.timeMs = kHalfCycleMs,
           .delayMs = kHalfCycleMs,
           .easing = engine::Easing::OutElastic,
           .onComplete = [&r, parts](engine::DisplayObject&) { runCycle(r, parts); }});
}

}  // namespace

std::shared_ptr<engine::Group> newSpringLift(GameScene& r, int j) {
    const double xj = obstacles::profileX(r, j), yj = obstacles::profileY(r, j);
    obstacles::trace({"expulsa ", obstacles::num(xj)});
    auto group = std::make_shared<engine::Group>();
    group->name = "springLift";

    auto shadow = obstacles::placeImage(r, *group, "images/shadow.png", xj, yj);
    shadow->xScale = shadow->yScale = 1.5;
    // Anchored at its bottom edge, so that squeezing it keeps it standing on the ground.
    auto spring = obstacles::placeImage(r, *group, "images/muelle.png", xj, yj + 8);
    spring->anchorY = 1;
    spring->name = "springLiftSpring";

    auto parts = std::make_shared<LiftParts>();
    parts->y0 = yj - 128;
    auto plank = obstacles::placeImage(
        r, *group, "images/balancin" + std::to_string(r.level.plankVariant) + ".png", xj, parts->y0);
    // The same art carries a 160-wide box on the seesaw; at 0.75 of its width the box is 120.
    plank->xScale = 0.75;
    plank->name = "springLiftPlank";
    r.physics.addBody(*plank, BodyOptions{.type = BodyType::Kinematic},
                      {Shape::box(120, 21, {.density = 4, .friction = 3, .bounce = 0}, 0, 15)});
    // Both pointers must be set before runCycle, which returns without queuing anything if either
    // is empty.
    parts->spring = spring;
    parts->plank = plank;
    runCycle(r, parts);
    return group;
}

}  // namespace race
