#include "race/obstacles/saw.h"

#include "race/obstacles/obstacle_parts.h"
#include "race/race_scene.h"
#include "startup/game_state.h"

namespace race {

using engine::Prop;
using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Shape;

namespace {

constexpr double kTurnMs = 1000;

// One turn counter-clockwise, the mask turning back as much so it stays still in the world;
// both are set back to 0 after each turn so the angles stay small.
void runCycle(GameScene& r, std::weak_ptr<engine::DisplayObject> weakBlade) {
    auto blade = weakBlade.lock();
    if (!blade) return;
    r.game.engine.transitions().to(
        blade, {{Prop::Rotation, -360}, {Prop::MaskRotation, 360}},
        {.timeMs = kTurnMs, .onComplete = [&r, weakBlade](engine::DisplayObject& o) {
             o.rotation = 0;
             o.maskRotation = 0;
             runCycle(r, weakBlade);
         }});
}

}  // namespace

std::shared_ptr<engine::Group> newSaw(GameScene& r, int j) {
    const double xj = obstacles::profileX(r, j), yj = obstacles::profileY(r, j);
    obstacles::trace({"sierra", obstacles::num(xj)});
    auto group = std::make_shared<engine::Group>();
    group->name = "saw";
    auto blade = obstacles::placeImage(r, *group, "images/sierra.png", xj, yj);
    blade->name = "sierra";
    blade->setMask(r.game.platform.assets().mask("images/sierra_m.png"));
    auto shade = obstacles::placeImage(r, *group, "images/sierra_s.png", xj, yj - 1);
    shade->alpha = 0.4;
    // Not a sensor: the car strikes the blade.
    if (auto* body = r.physics.addBody(*blade, BodyOptions{.type = BodyType::Kinematic, .id = "sierra"},
                                       {Shape::circle(64, {.density = 8, .friction = 12, .bounce = 0})}))
        obstacles::listenForDeadlyTouch(r, *body);
    runCycle(r, blade);
    return group;
}

}  // namespace race
