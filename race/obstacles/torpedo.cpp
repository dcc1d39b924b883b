/*
 * Draws a hole in the road and sends balls out of it in an endless cycle. newTorpedo counts itself
 * into the race's torpedoCount and starts cycle, which creates a ball, queues its growth and its
 * fading, and calls itself once the ball has faded and been removed. Each ball is a new object,
 * and the cycle ends when the hole's group no longer exists.
 */
#include "race/obstacles/torpedo.h"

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

// The count is read when the cycle starts: a first cycle sees the torpedoes built so far, every
// later one all of the race's.
void cycle(GameScene& r, const std::weak_ptr<engine::Group>& weakGroup, double x, double y) {
    auto group = weakGroup.lock();
    if (!group) return;
    // With 2 torpedoes the shift is 300 ms: the ball grows from 500 to 700 ms, fades from 1200 to
    // 1500 ms, and the next cycle begins then.
    const double shift = kTorpedoStepMs * r.level.torpedoCount;
    auto ball = r.newImage("images/ball" + std::to_string(r.game.g.mundo) + ".png");
    ball->x = x, ball->y = y - 6;
    ball->xScale = ball->yScale = 0.1;
    ball->alpha = 0;
    group->insert(ball);
    auto& tr = r.game.engine.transitions();
    tr.to(ball, {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::Alpha, 1}},
          {.timeMs = kTorpedoJumpMs - kTorpedoGrowFromMs,
           .delayMs = kTorpedoGrowFromMs + shift,
           .onComplete = [&r](engine::DisplayObject& o) {
               // The body is added only when the ball is fully grown, so gravity and the car
               // cannot act on it while it emerges. The negative y impulse sends it upward.
               auto* body =
                   r.physics.addBody(o, BodyOptions{.type = BodyType::Dynamic, .id = "ball"},
                                     {Shape::circle(16, {.density = 15, .friction = 1, .bounce = 0.8})});
               if (body) body->applyLinearImpulse(0, -200, o.x, o.y);
           }});
    // The body keeps its size while the picture swells.
    tr.to(ball, {{Prop::XScale, 3}, {Prop::YScale, 3}, {Prop::Alpha, 0}},
          {.timeMs = kTorpedoCycleMs - kTorpedoFadeFromMs,
           .delayMs = kTorpedoFadeFromMs + shift,
           .onComplete = [&r, weakGroup, x, y](engine::DisplayObject& o) {
               // The old ball leaves before the next is created, so a hole has one ball at a time.
               o.removeSelf();
               cycle(r, weakGroup, x, y);
           }});
}

}  // namespace

std::shared_ptr<engine::Group> newTorpedo(GameScene& r, int j) {
    obstacles::trace({"Torpedo", obstacles::num(obstacles::profileX(r, j))});
    // Raised before the first cycle, so that cycle already counts this torpedo and its shift is at
    // least 150 ms.
    r.level.torpedoCount += 1;
    auto group = std::make_shared<engine::Group>();
    // x is the middle of the two points but y is that of point j - 1 alone; j must be at least 2.
    const double m = (obstacles::profileX(r, j - 1) + obstacles::profileX(r, j)) / 2,
                 y = obstacles::profileY(r, j - 1);
    auto hole = r.newImage("images/hole.png");
    hole->x = m, hole->y = y;
    hole->alpha = 0.9;
    group->insert(hole);
    cycle(r, group, m, y);
    return group;
}

}  // namespace race
