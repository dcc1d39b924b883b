/*
 * Places one picture of the current world's spikes and makes its box a contact sensor. The build
 * only attaches the listener; onDeadlyTouch later decides whether a contact counts, by the car's
 * id and by whether the race is running.
 */
#include "race/obstacles/spikes.h"

#include "race/obstacles/obstacle_parts.h"
#include "race/race_scene.h"

namespace race {

using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Shape;

std::shared_ptr<engine::Group> newSpikes(GameScene& r, int j) {
    const double xj = obstacles::profileX(r, j), yj = obstacles::profileY(r, j);
    obstacles::trace({"pinchos", obstacles::num(xj)});
    auto group = std::make_shared<engine::Group>();
    group->name = "spikes";
    // The picture depends on the world: in world 2 worldImage gives "images/pinchos2.png".
    auto spikes = obstacles::placeImage(r, *group, obstacles::worldImage(r, "pinchos"), xj - 32, yj - 19);
    spikes->name = "pinchos";
    // The whole picture box kills; the car passes through it, only the contact counts.
    if (auto* body = r.physics.addBody(*spikes, BodyOptions{.type = BodyType::Static, .id = "pinchos"},
                                       {Shape::bounds({.isSensor = true})}))
        obstacles::listenForDeadlyTouch(r, *body);
    return group;
}

}  // namespace race
