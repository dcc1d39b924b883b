/*
 * Drops a heap of 40 small dynamic bodies next to a profile point, each with its own random
 * picture and stretch, and leaves them to the physics world. No timer or callback follows.
 */
#include "race/obstacles/rocks.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "race/obstacles/obstacle_parts.h"
#include "race/race_scene.h"
#include "startup/game_state.h"

namespace race {

using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Shape;
using engine::random::random;

std::shared_ptr<engine::Group> newRocks(GameScene& r, int j) {
    obstacles::trace({"ROCAS", obstacles::num(obstacles::profileX(r, j))});
    auto group = std::make_shared<engine::Group>();
    const bool snowy = r.game.g.mundo == 3;
    for (int i = 1; i <= 40; ++i) {
        int v = random(5);
        // World 3 replaces the first draw: 5 plus 1..3 gives pictures 6..8.
        if (snowy) v = 5 + random(3);
        auto rock = r.newImage("images/roca" + std::to_string(v) + ".png");
        // The centres run from 2 to 80 px right of point j - 1, so j must be at least 2; the
        // traced x is that of point j.
        rock->x = obstacles::profileX(r, j - 1) + 2 * i, rock->y = 220;
        // Width and height are drawn separately, each from 0.8 to 1.4, so a rock can come out
        // stretched.
        rock->xScale = 0.7 + random(7) / 10.0;
        rock->yScale = 0.7 + random(7) / 10.0;
        group->insert(rock);
        // One body size for every drawn size.
        r.physics.addBody(*rock, BodyOptions{.type = BodyType::Dynamic, .id = "roca"},
                          {Shape::box(8, 8, {.density = 2, .friction = 3, .bounce = 0})});
    }
    return group;
}

}  // namespace race
