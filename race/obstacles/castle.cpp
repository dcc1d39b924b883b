/*
 * Stacks separate dynamic bodies into a building around one profile point, with no joints between
 * them. Contact, weight and friction are all that hold it, so the offsets and materials below
 * decide whether it stands. The base is by far the densest and grips the most, while the columns
 * are light and slippery.
 */
#include "race/obstacles/castle.h"

#include "engine/display/image.h"
#include "race/obstacles/obstacle_parts.h"
#include "race/race_scene.h"
#include "startup/game_state.h"

namespace race {

using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Material;
using engine::physics::Shape;

std::shared_ptr<engine::Group> newCastle(GameScene& r, int j) {
    const double x = obstacles::profileX(r, j), y = obstacles::profileY(r, j);
    obstacles::trace({"CASTILLO", obstacles::num(x)});
    auto group = std::make_shared<engine::Group>();
    const int mundo = r.game.g.mundo;
    const double hue = mundo == 3 ? 180 : mundo == 4 ? 30 : 0;
    // The shapes come by value so that m can be written into each one; a material given inside a
    // shape would be lost.
    auto block = [&](const char* file, double bx, double by, const Material& m, std::vector<Shape> shapes) {
        auto img = r.newImage(file);
        img->x = bx, img->y = by;
        if (hue != 0) img->setFillEffect(engine::FillEffect::hue(hue));
        group->insert(img);
        for (auto& s : shapes) s.material = m;
        r.physics.addBody(*img, BodyOptions{.type = BodyType::Dynamic}, shapes);
    };
    block("images/castillo4.png", x, y - 6, {.density = 16, .friction = 5, .bounce = 0},
          {Shape::box(124, 4)});
    // The columns are about 38.3 px apart, from 95.8 px left of x to 95.8 px right.
    for (int i = 1; i <= 6; ++i)
        block("images/castillo3.png", x + (i - 3.5) * 230 / 6, y - 57,
              {.density = 1, .friction = 0.1, .bounce = 0}, {Shape::box(6, 57)});
    // A triangle with its tip at y - 200 and its 254 px wide underside at y - 136.
    block("images/castillo1.png", x, y - 172, {.density = 3, .friction = 1, .bounce = 0},
          {Shape::polygon({{0, -28}, {127, 36}, {-127, 36}})});
    block("images/castillo2.png", x, y - 128, {.density = 2, .friction = 1, .bounce = 0}, {Shape::bounds()});
    return group;
}

}  // namespace race
