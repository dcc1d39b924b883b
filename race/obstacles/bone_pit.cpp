/*
 * Fills a pit with light dynamic bodies that start in mid-air, every one an image in a single
 * group with its own collision shape. Nothing here moves them after that, so gravity and contact
 * alone settle the pile.
 */
#include "race/obstacles/bone_pit.h"

#include "engine/display/image.h"
#include "race/obstacles/obstacle_parts.h"
#include "race/race_scene.h"

namespace race {

using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Material;
using engine::physics::Shape;

std::shared_ptr<engine::Group> newBonePit(GameScene& r, int j) {
    obstacles::trace({"PISCINA", obstacles::num(obstacles::profileX(r, j))});
    auto group = std::make_shared<engine::Group>();
    const Material bone{.density = 0.1, .friction = 1, .bounce = 0};
    const double x0 = obstacles::profileX(r, j - 1);
    auto add = [&](const char* file, double x, double y, const Shape& shape) {
        auto piece = r.newImage(file);
        piece->x = x, piece->y = y;
        group->insert(piece);
        r.physics.addBody(*piece, BodyOptions{.type = BodyType::Dynamic}, {shape});
    };
    // Higher up the farther right: from 84 px over the floor up to 864 px.
    for (int i = 1; i <= 40; i += 3) {
        const double y = obstacles::profileY(r, j) - 64 - 20 * i;
        // The offsets fan out as the rows climb: at i = 1 the three pieces start 1, 3 and 6 px
        // right of x0, at i = 40 they start 40, 120 and 240 px right.
        add("images/calavera.png", x0 + i, y, Shape::circle(12, bone));
        add("images/femur.png", x0 + 3 * i, y, Shape::box(26, 3, bone));
        add("images/femur.png", x0 + 6 * i, y, Shape::box(26, 3, bone));
    }
    return group;
}

}  // namespace race
