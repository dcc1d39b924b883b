/*
 * Hinges two leaves on either side of a pit and turns them with timed transitions, their kinematic
 * bodies being moved by rotation and not by forces. Each cycle queues its opening and closing
 * turns together, and the end of the last one queues the next cycle. The transitions object is
 * held by reference in that callback, so it must outlive the leaves' motion.
 */
#include "race/obstacles/drawbridge.h"

#include "engine/display/image.h"
#include "race/obstacles/obstacle_parts.h"
#include "race/race_scene.h"
#include "startup/game_state.h"

namespace race {

using engine::Prop;
using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Shape;

namespace {

constexpr double kLeafLength = 264;  // the plank at 0.8 width

// Both leaves turn from the cycle's start, so the cycle keeps its length whatever the frame rate
// does to the open phase's end.
void cycle(engine::Transitions& tr, const std::weak_ptr<engine::Image>& weakLeft,
           const std::weak_ptr<engine::Image>& weakRight) {
    // Weak pointers keep the endless cycle from holding the leaves alive; once either is gone,
    // nothing more is queued.
    auto left = weakLeft.lock();
    auto right = weakRight.lock();
    if (!left || !right) return;
    // Closing takes 7000 - 4000 = 3000 ms. The leaves rise for 3600 ms and stay open for 400 ms
    // before that.
    const double closeMs = kDrawbridgeCycleMs - kDrawbridgeCloseFromMs;
    tr.to(left, {{Prop::Rotation, -kDrawbridgeOpenDeg}}, {.timeMs = kDrawbridgeOpenMs});
    tr.to(right, {{Prop::Rotation, kDrawbridgeOpenDeg}}, {.timeMs = kDrawbridgeOpenMs});
    tr.to(left, {{Prop::Rotation, 0}}, {.timeMs = closeMs, .delayMs = kDrawbridgeCloseFromMs});
    // Just this turn carries the callback: if the left leaf had it too, every cycle would start
    // two more.
    tr.to(right, {{Prop::Rotation, 0}},
          {.timeMs = closeMs,
           .delayMs = kDrawbridgeCloseFromMs,
           .onComplete = [&tr, weakLeft, weakRight](engine::DisplayObject&) {
               cycle(tr, weakLeft, weakRight);
           }});
}

// A side of 1 makes a leaf that reaches right from its hinge, -1 one that reaches left. The anchor
// puts the image's origin on the hinge, so rotation swings the free end.
std::shared_ptr<engine::Image> newLeaf(GameScene& r, engine::Group& group, double hingeX, double hingeY,
                                       double side) {
    auto leaf = r.newImage("images/balancin1.png");
    leaf->anchorX = side > 0 ? 0 : 1;
    leaf->x = hingeX, leaf->y = hingeY;
    // kLeafLength already includes this scale, so the two must change together.
    leaf->xScale = 0.8;
    group.insert(leaf);
    // From 6 px above the hinge to 36 px below it, reaching the leaf's length towards the pit.
    r.physics.addBody(*leaf, BodyOptions{.type = BodyType::Kinematic},
                      {Shape::box(kLeafLength / 2, 21, {.density = 4, .friction = 3, .bounce = 0},
                                  side * kLeafLength / 2, 15)});
    return leaf;
}

}  // namespace

std::shared_ptr<engine::Group> newDrawbridge(GameScene& r, int j) {
    obstacles::trace({"LEVADIZO", obstacles::num(obstacles::profileX(r, j))});
    auto group = std::make_shared<engine::Group>();
    auto left = newLeaf(r, *group, obstacles::profileX(r, j - 2), obstacles::profileY(r, j - 2), 1);
    auto right = newLeaf(r, *group, obstacles::profileX(r, j + 1), obstacles::profileY(r, j + 1), -1);
    left->name = "drawbridgeLeft", right->name = "drawbridgeRight";
    cycle(r.game.engine.transitions(), left, right);
    return group;
}

}  // namespace race
