/*
 * Spreads planks evenly along the straight line between two profile points and links them from
 * left to right with pivot joints. The length of that line decides how many planks there are. Both
 * anchors are made first, because the first joint needs the left one and the chain is closed on
 * the right one after the loop. The two end pieces are images without bodies.
 */
#include "race/obstacles/bridge.h"

#include <algorithm>
#include <cmath>

#include "engine/display/shape.h"
#include "levels/round_half_down.h"
#include "race/obstacles/obstacle_parts.h"
#include "race/race_scene.h"
#include "startup/game_pi.h"

namespace race {

using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Material;
using engine::physics::PivotJointOptions;
using engine::physics::Shape;
using obstacles::num;
using obstacles::profileX;
using obstacles::profileY;

namespace {

// Used to choose the count; the real spacing is the span divided by that count. A flat span of 300
// px gives 10 planks, 30 px apart.
constexpr double kPitch = 28;
using startup::kPi;

// One degree each way at a link keeps the chain stiff, so the sag has to be shared among many
// joints.
const PivotJointOptions kLinkLimit{.isLimitEnabled = true, .lowerLimitDeg = -1, .upperLimitDeg = 1};

// The hidden circle exists to carry the static body that a chain end hangs on.
engine::physics::Body* newAnchor(GameScene& r, engine::Group& group, double x, double y) {
    auto anchor = std::make_shared<engine::Circle>(6);
    anchor->x = x, anchor->y = y;
    anchor->isVisible = false;
    group.insert(anchor);
    return r.physics.addBody(*anchor, BodyOptions{.type = BodyType::Static},
                             {Shape::bounds({.friction = 0.5})});
}

// The nearest whole number to (length - 14) / 28, an exact half going down: the largest whole
// number below length / 28. A span of 28 px or less takes none, never fewer.
int plankCount(double lengthPx) {
    // At 84 px the quotient is 2.5 and gives 2; at 85 px it is about 2.54 and gives 3. The clamp
    // matters near length 0, where -0.5 would go down to -1.
    return std::max(0, static_cast<int>(levels::roundHalfDown((lengthPx - kPitch / 2) / kPitch)));
}

}  // namespace

std::shared_ptr<engine::Group> newBridge(GameScene& r, int j) {
    const int a = j - 1, b = j + 2;
    const double xA = profileX(r, a), yA = profileY(r, a), xB = profileX(r, b), yB = profileY(r, b);
    obstacles::trace({"Puente x1 = ", num(xA), "x2 = ", num(xB), "y1 = ", num(yA), "y2 = ", num(yB)});
    auto group = std::make_shared<engine::Group>();
    group->name = "bridge";

    const double L = std::sqrt((xB - xA) * (xB - xA) + (yB - yA) * (yB - yA));
    const int n = plankCount(L);

    engine::physics::Body* anchorA = newAnchor(r, *group, xA, yA);
    engine::physics::Body* anchorB = newAnchor(r, *group, xB, yB);
    obstacles::trace({"ncad=", num(n)});

    const std::string plankFile = obstacles::worldImage(r, "puente");
    auto endA = obstacles::placeImage(r, *group, plankFile, xA - kPitch / 3, yA - 3);
    endA->rotation = 10;
    obstacles::placeImage(r, *group, plankFile, xB + 14, yB - 3);
    // So short a span keeps its end pieces only: no plank, so no joint to hang one on.
    if (n < 1) return group;

    const double angle = std::atan2(yB - yA, xB - xA) * 180 / kPi;
    // Tied to the rig's body density, so the ratio between the two stays 1.8 whatever the tuning.
    const Material plankMaterial{.density = 1.8 * r.rig.tuning.bodyDensity, .friction = 2, .bounce = 0};
    engine::physics::Body* previous = anchorA;
    // The half step centres each plank in its share of the span: with 10 planks over 300 px, the
    // centres run from 15 to 285 px.
    for (int i = 1; i <= n; ++i) {
        auto plank = obstacles::placeImage(r, *group, plankFile, xA + (i - 0.5) * (xB - xA) / n,
                                           yA + (i - 0.5) * (yB - yA) / n - 3);
        plank->rotation = angle;
        plank->name = "bridgePlank";
        // The box hangs below the plank's centre: its top face runs through it.
        engine::physics::Body* body = r.physics.addBody(
            *plank, BodyOptions{.type = BodyType::Dynamic, .linearDamping = 10, .angularDamping = 200},
            {Shape::box(15, 6, plankMaterial, 0, 6)});
        // The pivot sits near the plank's left end, where it meets its predecessor. A plank
        // without a body gets no joint, and neither does the link from it to the next one.
        if (body && previous)
            r.physics.newPivotJoint(*previous, *body, plank->x - 14, plank->y - 3, kLinkLimit);
        previous = body;
    }
    if (previous && anchorB) r.physics.newPivotJoint(*previous, *anchorB, xB, yB, kLinkLimit);
    return group;
}

}  // namespace race
