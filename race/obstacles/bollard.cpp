#include "race/obstacles/bollard.h"

#include "engine/core/random.h"
#include "race/obstacles/obstacle_parts.h"
#include "race/race_scene.h"
#include "startup/game_state.h"

namespace race {

using engine::Prop;
using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Shape;

namespace {

constexpr double kSinkPx = 103;
constexpr double kMaskUp = 50;
// The mask goes the other way by as much, so it stays at one place in the world.
constexpr double kMaskDown = kMaskUp - kSinkPx;

struct BollardParts {
    std::weak_ptr<engine::DisplayObject> post;
    double y0 = 0;  ///< the post's rest y
};

// Up for 1500 ms, down from 3000 ms, up again from 5000 + r ms to 7500 + r ms; r anew each cycle.
void runCycle(GameScene& r, std::shared_ptr<const BollardParts> parts) {
    auto post = parts->post.lock();
    if (!post) return;
    auto& tr = r.game.engine.transitions();
    const int jitter = engine::random::random(100);
    tr.to(post, {{Prop::Y, parts->y0 + kSinkPx}, {Prop::MaskY, kMaskDown}},
          {.timeMs = 1500, .delayMs = 1500});
    tr.to(post, {{Prop::Y, parts->y0}, {Prop::MaskY, kMaskUp}},
          {.timeMs = 2500,
           .delayMs = 5000.0 + jitter,
           .easing = engine::Easing::OutElastic,
           .onComplete = [&r, parts](engine::DisplayObject&) { runCycle(r, parts); }});
}

}  // namespace

std::shared_ptr<engine::Group> newBollard(GameScene& r, int j) {
    const double xj = obstacles::profileX(r, j), yj = obstacles::profileY(r, j);
    obstacles::trace({"bolardo", obstacles::num(xj)});
    auto group = std::make_shared<engine::Group>();
    group->name = "bollard";

    auto parts = std::make_shared<BollardParts>();
    parts->y0 = yj - 32;
    auto post = obstacles::placeImage(r, *group, obstacles::worldImage(r, "bolardo"), xj - 82, parts->y0);
    post->name = "bollardPost";
    r.physics.addBody(*post, BodyOptions{.type = BodyType::Static}, {Shape::box(43, 77, {})});
    post->setMask(r.game.platform.assets().mask("images/bolardomask.png"));
    post->maskY = kMaskUp;

    auto cover = obstacles::placeImage(r, *group, "images/bolardocont.png", xj - 82, yj - 6);
    cover->alpha = 0.7;

    parts->post = post;
    runCycle(r, parts);
    return group;
}

}  // namespace race
