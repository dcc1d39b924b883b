/*
 * Stacks a shadow, a base and a plank over one profile point and hinges the plank to an unseen
 * static body. After the build the physics joint alone moves the plank; no transition or timer
 * takes part.
 */
#include "race/obstacles/seesaw.h"

#include "engine/display/shape.h"
#include "race/obstacles/obstacle_parts.h"
#include "race/race_scene.h"

namespace race {

using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Shape;

std::shared_ptr<engine::Group> newSeesaw(GameScene& r, int j) {
    const double xj = obstacles::profileX(r, j), yj = obstacles::profileY(r, j);
    obstacles::trace({"balancin ", obstacles::num(xj)});
    auto group = std::make_shared<engine::Group>();
    group->name = "seesaw";
    // Heights are measured up from the ground point: for yj 500 the base is centred at 432, the
    // hidden pivot at 376 and the plank at 360.
    const double pivotY = yj - 140;

    auto shadow = obstacles::placeImage(r, *group, "images/shadow.png", xj, yj - 5);
    shadow->xScale = shadow->yScale = 1.4;
    obstacles::placeImage(r, *group, "images/balancin_base.png", xj, yj - 68);

    auto plank = obstacles::placeImage(
        r, *group, "images/balancin" + std::to_string(r.level.plankVariant) + ".png", xj, pivotY);
    plank->name = "seesawPlank";
    engine::physics::Body* plankBody =
        r.physics.addBody(*plank, BodyOptions{.type = BodyType::Dynamic, .angularDamping = 0.2},
                          {Shape::box(160, 21, {.density = 3, .friction = 6, .bounce = 0.5}, 0, 15)});

    // The joint needs a second body to hold on to; this invisible circle supplies a static one
    // that stays put while the plank turns.
    auto pivot = std::make_shared<engine::Circle>(1);
    pivot->x = xj, pivot->y = yj - 124;
    pivot->isVisible = false;
    group->insert(pivot);
    engine::physics::Body* pivotBody =
        r.physics.addBody(*pivot, BodyOptions{.type = BodyType::Static}, {Shape::bounds({.friction = 0.5})});
    // The joint is made only if both bodies exist. Its anchor is the plank's centre, 16 px above
    // the pivot circle, so the plank turns about its own middle.
    if (plankBody && pivotBody)
        r.physics.newPivotJoint(*pivotBody, *plankBody, xj, pivotY,
                                {.isLimitEnabled = true, .lowerLimitDeg = -25, .upperLimitDeg = 25});
    return group;
}

}  // namespace race
