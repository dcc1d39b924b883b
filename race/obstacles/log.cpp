#include "race/obstacles/log.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "race/game.h"
#include "race/obstacles/obstacle_points.h"

namespace race {

using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Shape;

std::shared_ptr<engine::Group> newLog(GameScene& r, int j) {
    const auto& p = r.raceProfile;
    traceObstacle("TRONCO", pointX(p, j));
    auto group = std::make_shared<engine::Group>();
    auto log = r.newImage("images/tronco" + std::to_string(engine::random::random(4)) + ".png");
    log->x = (pointX(p, j - 1) + pointX(p, j)) / 2, log->y = pointY(p, j - 1) - 9;
    group->insert(log);
    // Its top stands 21 px over the ground line.
    r.physics.addBody(*log, BodyOptions{.type = BodyType::Static},
                      {Shape::circle(12, {.density = 1, .friction = 3, .bounce = 0})});
    return group;
}

}  // namespace race
