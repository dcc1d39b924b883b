/*
 * Builds one fixed road bump in a single call: it traces the x of point j, picks one of four
 * pictures and gives it a round static body, so nothing runs afterwards.
 */
#include "race/obstacles/log.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "race/obstacles/obstacle_parts.h"
#include "race/race_scene.h"

namespace race {

using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Shape;

// j must be at least 2, since point j - 1 is read too and there is no point 0 for `.at()` to
// return.
std::shared_ptr<engine::Group> newLog(GameScene& r, int j) {
    obstacles::trace({"TRONCO", obstacles::num(obstacles::profileX(r, j))});
    auto group = std::make_shared<engine::Group>();
    auto log = r.newImage("images/tronco" + std::to_string(engine::random::random(4)) + ".png");
    // With y 300 at point j - 1 the centre lies at 291 and the circle spans 279 to 303, its lowest
    // 3 px under the ground.
    log->x = (obstacles::profileX(r, j - 1) + obstacles::profileX(r, j)) / 2,
    log->y = obstacles::profileY(r, j - 1) - 9;
    group->insert(log);
    // Its top stands 21 px over the ground line.
    r.physics.addBody(*log, BodyOptions{.type = BodyType::Static},
                      {Shape::circle(12, {.density = 1, .friction = 3, .bounce = 0})});
    return group;
}

}  // namespace race
