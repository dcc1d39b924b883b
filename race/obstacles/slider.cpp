/*
 * Builds a platform over two columns of gears and keeps it going from side to side with timed
 * transitions. newSlider collects the moving pieces in a shared SliderParts, and runCycle queues
 * one full cycle for them, then calls itself when the platform's second leg ends. The pieces are
 * held weakly, so the motion stops by itself once the platform is gone.
 */
#include "race/obstacles/slider.h"

#include <vector>

#include "race/obstacles/obstacle_parts.h"
#include "race/race_scene.h"
#include "startup/game_state.h"

namespace race {

using engine::Prop;
using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Shape;

namespace {

constexpr double kLegMs = 4600;
constexpr double kTravelPx = 90;
// Degrees either side of upright, matched to the travel: 101.25 over 90 px is 1.125 degrees per
// px, so gears and platform reach their ends together.
constexpr double kGearTurnDeg = 101.25;

// Shared by the successive cycles through their callbacks. The weak pointers keep those callbacks
// from holding the display objects alive.
struct SliderParts {
    std::weak_ptr<engine::DisplayObject> platform;
    std::vector<std::weak_ptr<engine::DisplayObject>> gears;
    double centreX = 0;
};

// One cycle: right and clockwise, then left and back; the platform's return starts the next.
void runCycle(GameScene& r, std::shared_ptr<const SliderParts> parts) {
    auto platform = parts->platform.lock();
    // Without the platform there is nothing to queue and no callback to restart from, so the cycle
    // ends here.
    if (!platform) return;
    auto& tr = r.game.engine.transitions();
    for (const auto& weak : parts->gears) {
        if (auto gear = weak.lock()) {
            tr.to(gear, {{Prop::Rotation, kGearTurnDeg}}, {.timeMs = kLegMs});
            tr.to(gear, {{Prop::Rotation, -kGearTurnDeg}}, {.timeMs = kLegMs, .delayMs = kLegMs});
        }
    }
    // Targets are absolute, so no drift builds up. For centreX 1000 the platform goes 1000 to
    // 1090, then to 910, and every later cycle starts from 910; the very first leg thus covers 90
    // px in the time the others take for 180.
    tr.to(platform, {{Prop::X, parts->centreX + kTravelPx}}, {.timeMs = kLegMs});
    tr.to(platform, {{Prop::X, parts->centreX - kTravelPx}},
          {.timeMs = kLegMs, .delayMs = kLegMs, .onComplete = [&r, parts](engine::DisplayObject&) {
               runCycle(r, parts);
           }});
}

}  // namespace

std::shared_ptr<engine::Group> newSlider(GameScene& r, int j) {
    const double xj = obstacles::profileX(r, j), yj = obstacles::profileY(r, j);
    auto group = std::make_shared<engine::Group>();
    group->name = "slider";
    auto parts = std::make_shared<SliderParts>();
    parts->centreX = xj;

    const engine::physics::Material gearMaterial{.density = 1, .friction = 1, .bounce = 0};
    for (const double cx : {xj - 58, xj + 60}) {
        // Only the left column, at xj - 58, gets bodies, and there only its upper and middle
        // gears; the other gears are pictures.
        const bool carriesBodies = cx < xj;
        auto shadow = obstacles::placeImage(r, *group, "images/shadow.png", cx, yj);
        shadow->xScale = shadow->yScale = 1.5;
        auto upper = obstacles::placeImage(r, *group, "images/engranaje.png", cx, yj - 88);
        obstacles::placeImage(r, *group, "images/deslizh_eje.png", cx, yj - 84);
        auto middle = obstacles::placeImage(r, *group, "images/engranaje.png", cx, yj - 48);
        auto lower = obstacles::placeImage(r, *group, "images/engranaje.png", cx, yj - 44);
        for (const auto& gear : {upper, middle, lower}) {
            gear->name = "sliderGear";
            parts->gears.push_back(gear);
        }
        if (carriesBodies) {
            for (const auto& gear : {upper, middle})
                r.physics.addBody(*gear, BodyOptions{.type = BodyType::Static},
                                  {Shape::circle(54, gearMaterial)});
        }
    }

    auto platform = obstacles::placeImage(
        r, *group, "images/deslizh" + std::to_string(r.level.plankVariant) + ".png", xj, yj - 130);
    platform->name = "sliderPlatform";
    r.physics.addBody(*platform, BodyOptions{.type = BodyType::Kinematic},
                      {Shape::box(160, 21, {.density = 3, .friction = 6, .bounce = 0}, 0, 15)});
    // The platform must be stored before runCycle is called, or the lock there fails and the
    // motion never starts.
    parts->platform = platform;
    runCycle(r, parts);
    return group;
}

}  // namespace race
