/*
 * Builds the player's car, lays out a level around it and turns pedal input into motion.
 * nuevoNivel replaces the world group, has buildLevel fill it and then calls placeCar, where
 * newCar makes images, bodies and joints from r.rig.tuning; that tuning must be set beforehand.
 * Pressing a pedal stores a signed torque in r.running.pedal, while acelera applies the torque it
 * is given to the wheels and burns fuel. The functions share their state through the GameScene,
 * chiefly its rig, running and camera parts.
 */
#include "race/car.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/core/console.h"
#include "engine/core/random.h"
#include "levels/round_half_down.h"
#include "levels/spline.h"
#include "race/level_builder.h"
#include "race/outcome.h"
#include "race/race_scene.h"
#include "startup/game_pi.h"
#include "startup/game_state.h"

namespace race {

namespace {

// The wheel offsets are pixels from the centre of the body, with y downward; setOrigin adds them
// to the car's origin.
struct CarRow {
    double wheelDensity, linearDamping, angularDamping, axisBase;
    WheelOffset rear, front;
};

// Car 6 has no linear damping of its own; it takes 0.1, that of the other light, fast cars (4 and 5).
constexpr std::array<CarRow, 6> kCars{{
    {1, 0.2, 0.2, 19, {-62, 42}, {55, 48}},
    {0.9, 0.2, 0.3, 16, {-54, 52}, {64, 53}},
    {0.8, 0.2, 0.2, 19, {-60, 40}, {70, 40}},
    {0.5, 0.1, 1, 16, {-69, 67}, {55, 67}},
    {0.6, 0.1, 0.2, 22, {-58, 37}, {61, 37}},
    {0.6, 0.1, 0.3, 24, {-71, 40}, {59, 40}},
}};

constexpr std::array<double, 4> kTerrainFriction{0.5, 1, 0.1, 1};

}  // namespace

// c must be 1 to 6 and mundo 1 to 4. Anything else makes at() throw std::out_of_range, including
// 0, which wraps to a huge index.
CarTuning carTuning(int c, int m, int s, int t, int mundo) {
    const CarRow& row = kCars.at(static_cast<std::size_t>(c - 1));
    CarTuning k;
    k.terrainFriction = kTerrainFriction.at(static_cast<std::size_t>(mundo - 1));
    k.wheelDensity = row.wheelDensity;
    k.MaxLDampng = row.linearDamping;
    k.MaxAngDampngCoche = row.angularDamping;
    k.rear = row.rear;
    k.front = row.front;
    k.bodyDensity = 2;
    // For car 1 with m = 2, s = 3 and t = 1 the results are friction 3, bounce 0.5, axis 26.5,
    // frequency 21, damping 0.5, torque 195 and top wheel speed 1020. The divisors 10.0 and 6.0
    // must stay floating point: as integers they would cut the small upgrade levels to 0.
    k.wheelFriction = 2 + t;
    k.wheelBounce = 0.6 - t / 10.0;
    k.wheelAxis = row.axisBase + 2.5 * s;
    k.springFrequency = 5 + c + 5 * s;
    k.springDamping = s / 6.0;
    k.driveTorque = 160 + 15 * m + 5 * c;
    k.maxWheelSpeed = 800 + 100 * m + 20 * c;
    return k;
}

using engine::Prop;
using engine::console::print;
using engine::physics::bodyOf;
using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::Shape;
using levels::formatConsoleNumber;
using startup::at1;

namespace {

using startup::kDegToRad;

// Touching one of these ids makes no bump sound in onCarImpact.
bool isPickupId(const std::string& id) {
    return id == "moneda" || id == "pila" || id == "escudo" || id == "gema";
}

// newCar registers this on the body alone, so contacts of the wheels do not come through this
// listener. The start of a contact may play a sound and moves the star burst to the point of
// contact.
void onCarImpact(GameScene& r, const engine::physics::CollisionEvent& e) {
    // Contacts with the head are ignored because it belongs to the car itself. rig.car can still
    // be null here, since placeCar stores the car only after newCar has registered the listener.
    if (e.phase != engine::physics::CollisionPhase::Began || e.otherId == "cabeza" || !r.rig.car) return;
    const double rot = r.rig.car->body->rotation;
    // The rotation keeps growing with each turn, so the nearest full turn is taken off first: 350
    // degrees gives 10, and 540 gives 180, which is upside down.
    const double fromUpright = std::abs(rot - 360.0 * static_cast<double>(levels::roundHalfDown(rot / 360)));
    if (r.soundOn() && !r.running.overturned && e.otherId == "terreno" && fromUpright > 130)
        r.playEffect(r.sound.crash4, 19);
    if (r.soundOn() && r.running.racing() && !isPickupId(e.otherId))
        r.playEffect(r.sound.golpe[static_cast<size_t>(engine::random::random(3) - 1)], 22);
    if (auto& star = r.rig.starSprite) {
        // The star lives in the camera group; the contact point is in the world group's space.
        star->x = e.x + r.camera.worldGroup->x;
        star->y = e.y + r.camera.worldGroup->y;
        star->rotation = engine::random::random(360);
        const double scales[] = {1.0, 1.1, 1.2};
        star->xScale = scales[engine::random::random(3) - 1];
        star->yScale = scales[engine::random::random(3) - 1];
        // Going back to the first frame lets a burst that is still playing start over at the new
        // place.
        star->setFrame(1);
        star->play();
    }
}

// The result stays squared, so whatever is compared with the rest distances stored by placeCar
// must be squared too.
double squaredDistance(const engine::DisplayObject& a, const engine::DisplayObject& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The caller must have checked rig.car, which is used here without a test. puffSprite may be null,
// because nuevoNivel creates it after the car.
void playPuff(CarRig& rig) {
    if (engine::random::random(3) != 1 || !rig.puffSprite) return;
    const auto& b = *rig.car->body;
    const double a = b.rotation * kDegToRad;
    // The puff sits behind the car along its tilt. At rotation 0 and a width of 210 it appears 100
    // px left of the body's centre and 4 px below it.
    rig.puffSprite->x = b.x - rig.carWidth / 2.1 * std::cos(a);
    rig.puffSprite->y = b.y + 4 - rig.carWidth / 2.1 * std::sin(a);
    rig.puffSprite->setFrame(1);
    rig.puffSprite->play();
}

}  // namespace

// Places the five parts around one origin. rearOffset and frontOffset must be set before the call,
// as newCar does, or the wheels land in the wrong place.
void Car::setOrigin(double originX, double originY) {
    head->x = originX - 19, head->y = originY - 33;
    driver->x = originX - 4, driver->y = originY;
    body->x = originX, body->y = originY;
    ruedat->x = originX + rearOffset.x, ruedat->y = originY + rearOffset.y;
    ruedad->x = originX + frontOffset.x, ruedad->y = originY + frontOffset.y;
}

// Applies one step of drive: a positive torque is gas, a negative one is the brake or reverse.
// Fuel and engine pitch change once per call, even at torque 0, so the rate of calls sets how fast
// the tank empties.
void Car::acelera(GameScene& r, double torque) {
    auto* b = bodyOf(*body);
    auto* rear = bodyOf(*ruedat);
    auto* front = bodyOf(*ruedad);
    if (!b || !rear || !front) return;
    const auto v = b->linearVelocity();
    // Both speeds are read before a wheel may be stopped below, so the limit tests further down
    // use the speed from before the braking.
    const double wr = std::abs(rear->angularVelocity()), wf = std::abs(front->angularVelocity());
    // Braking while moving right locks the front wheel at once instead of waiting for the torque
    // to slow it.
    if (torque < 0 && v.x > 0) {
        front->setAngularVelocity(0);
        // Not through playEffect, which cuts the channel: a squeal held frame after frame plays
        // on, and a bump on the channel is heard out.
        if (v.x > 250 && !r.running.frontInAir && r.soundOn())
            r.game.platform.audio().play(r.sound.frenazo, {.channel = 22});
    }
    // Gas while rolling backward stops the rear wheel first, so the new torque does not have to
    // work off its backward spin.
    if (torque > 0 && v.x < 0) rear->setAngularVelocity(0);
    auto& run = r.running;
    // With both wheels off the ground the pedals tilt the car instead: a torque of 195 turns the
    // body with -292.5, against the direction of the wheels.
    if (run.rearInAir && run.frontInAir) b->applyTorque(-1.5 * torque);
    // The limit withholds further torque but does not cut the speed, so a wheel already past it,
    // say on a descent, keeps turning. It looks at the magnitude and so holds in reverse as well.
    if (wr < r.rig.tuning.maxWheelSpeed) rear->applyTorque(torque);
    if (wf < r.rig.tuning.maxWheelSpeed) front->applyTorque(torque);
    // Each call costs 0.08, so 100 units last about 1250 calls. The count stops just below -1
    // instead of falling without end.
    if (run.fuel > -1) run.fuel -= 0.08;
    r.updateFuelGauge();
    // lowFuelWarning sets Mostrado, which keeps the warning from starting again at the next call.
    if (run.fuel < 15 && !r.display.lowFuelImage.Mostrado) lowFuelWarning(r);
    // The pitch climbs by 0.06 a call towards a target that follows the speed, for example 2.5 at
    // 300, and may pass it by less than one step.
    if (r.sound.enginePitch < 1.5 + std::abs(v.x) / 300) r.sound.enginePitch += 0.06;
}

// Makes the parts first, places them and only then adds physics, because the joints take their
// anchors from the positions of the images. It also fills rig fields such as wheelRadius,
// starSprite and carWidth, but leaves storing the car in rig.car to placeCar.
std::shared_ptr<Car> newCar(GameScene& r, double originX, double originY) {
    auto& g = r.game.g;
    const auto& k = r.rig.tuning;
    auto& physics = r.physics;
    const int c = g.Ncoche;
    auto car = std::make_shared<Car>();
    car->rearOffset = k.rear;
    car->frontOffset = k.front;
    {
        engine::SpriteSequence blink{
            .name = "blink", .frames = {1, 2, 1}, .start = 1, .count = 3, .timeMs = 300, .loopCount = 1};
        auto sheet = engine::ImageSheet::load(r.game.platform.assets(), "coches/cabeza.png", 39, 31, 2);
        car->head = std::make_shared<engine::Sprite>(&r.game.platform.sprites(), sheet, std::vector{blink});
    }
    car->head->play();
    r.rig.headSprite = car->head;
    car->driver = r.newImage("coches/cuerpo.png");
    car->body = r.newImage("coches/car" + std::to_string(c) + ".png");
    // A hue of 0 leaves the picture in its own colours and skips the effect.
    if (at1(g.CocheHUE, c) != 0) car->body->setFillEffect(engine::FillEffect::hue(at1(g.CocheHUE, c)));
    // placeCar copies Ncoche into carNumber just before this call, so on that path the wheels
    // match the body.
    const int wheelNumber = r.rig.carNumber > 0 ? r.rig.carNumber : c;
    car->ruedat = r.newImage("coches/rueda" + std::to_string(wheelNumber) + ".png");
    car->ruedad = r.newImage("coches/rueda" + std::to_string(wheelNumber) + ".png");
    // Later children lie over earlier ones, so head and driver go in before the body, and the
    // wheels last.
    car->insert(car->head);
    car->insert(car->driver);
    car->setOrigin(originX, originY);
    car->insert(car->body);
    car->insert(car->ruedat);
    car->insert(car->ruedad);
    car->body->name = "carBody";
    // The rear wheel's picture sets the radius of both physics circles, so the two wheel pictures
    // need the same size.
    r.rig.wheelRadius = car->ruedat->width() / 2;
    print("Rueda_radius=" + formatConsoleNumber(r.rig.wheelRadius));

    // The shape is traced from a separate "_s" picture; if no outline comes back, the bounds of
    // the body's image serve instead.
    auto outline = physics.outlines().trace(r.game.asset("coches/car" + std::to_string(c) + "_s.png"));
    const engine::physics::Material bodyMaterial{.density = k.bodyDensity, .friction = 2, .bounce = 0};
    auto* body =
        physics.addBody(*car->body,
                        BodyOptions{.type = BodyType::Dynamic,
                                    .id = "coche",
                                    .linearDamping = k.MaxLDampng,
                                    .angularDamping = k.MaxAngDampngCoche},
                        {outline ? Shape::outline(outline, bodyMaterial) : Shape::bounds(bodyMaterial)});
    const engine::physics::Material wheelMaterial{
        .density = k.wheelDensity, .friction = k.wheelFriction, .bounce = k.wheelBounce};
    auto* rear = physics.addBody(*car->ruedat, BodyOptions{.type = BodyType::Dynamic, .id = "coche"},
                                 {Shape::circle(r.rig.wheelRadius, wheelMaterial)});
    auto* front = physics.addBody(*car->ruedad, BodyOptions{.type = BodyType::Dynamic, .id = "coche"},
                                  {Shape::circle(r.rig.wheelRadius, wheelMaterial)});
    // The wheel joints need all three bodies. If one is missing the shocks stay unset, and acelera
    // also returns early when it finds no body.
    if (body && rear && front) {
        // The spring frequencies, damping ratios, torques and densities go to Box2D as they stand
        // at 30 px to the metre, the scale the tuning was made for. Box2D's wheel joint has no
        // angular or linear damping of its own, so the wheels turn freely under the drive torque.
        engine::physics::WheelJointOptions shock{.axisX = 0,
                                                 .axisY = k.wheelAxis,
                                                 .frequencyHz = k.springFrequency,
                                                 .dampingRatio = k.springDamping};
        // The axis length bounds the travel, a third of it either way: within that the wheel
        // offsets stay inside what the broken-car test allows, so only a real break trips it. The
        // stops also keep a soft level-0 suspension from sinking and pitching over bumps.
        shock.isLimitEnabled = true;
        shock.hasLimits = true;
        // With an axis of 26.5 the wheel can travel about 8.8 px either way.
        shock.lowerLimitPx = -k.wheelAxis / 3;
        shock.upperLimitPx = k.wheelAxis / 3;
        car->rearShock = physics.newWheelJoint(*body, *rear, car->ruedat->x, car->ruedat->y, shock);
        car->frontShock = physics.newWheelJoint(*body, *front, car->ruedad->x, car->ruedad->y, shock);
        // This spring ties the two wheels to each other and keeps the wheelbase. It is 10 Hz
        // stiffer than the shocks, so 21 Hz there gives 31 Hz here.
        car->wheelLink = physics.newDistanceJoint(
            *rear, *front, car->ruedat->x, car->ruedat->y, car->ruedad->x, car->ruedad->y,
            {.frequencyHz = 10 + k.springFrequency, .dampingRatio = 0.9});
    }
    // Driver and head have very low densities, 0.05 and 0.01 against 2 for the body, so they swing
    // along without shifting the car's balance much.
    auto* driver = physics.addBody(*car->driver, BodyOptions{.type = BodyType::Dynamic, .id = "cuerpo"},
                                   {Shape::box(16, 16, {.density = 0.05, .friction = 0, .bounce = 0})});
    if (body && driver)
        car->seat =
            physics.newPivotJoint(*body, *driver, car->driver->x - 2, car->driver->y + 9,
                                  {.isLimitEnabled = true, .lowerLimitDeg = -30, .upperLimitDeg = 12});
    auto* head = physics.addBody(*car->head, BodyOptions{.type = BodyType::Dynamic, .id = "cabeza"},
                                 {Shape::box(16, 15, {.density = 0.01, .friction = 0, .bounce = 0})});
    // The neck hangs on the driver and not on the body, so the head follows the driver's swing and
    // adds its own, from -15 to 10 degrees.
    if (driver && head)
        car->neck =
            physics.newPivotJoint(*driver, *head, car->head->x, car->head->y + 20,
                                  {.isLimitEnabled = true, .lowerLimitDeg = -15, .upperLimitDeg = 10});

    r.rig.starSprite = r.newSprite("images/estrellas.png", 96, 96, 6, 200, 1);
    r.rig.starSprite->alpha = 0.8;
    r.camera.cameraGroup->insert(r.rig.starSprite);
    r.rig.starSprite->play();

    // The listener holds the scene by reference, so the scene must outlive this body.
    if (body) body->setCollisionListener([&r](engine::physics::CollisionEvent& e) { onCarImpact(r, e); });
    // The group is measured after all five parts are in it; playPuff later uses the width to find
    // the rear end.
    r.rig.carHeight = car->height();
    r.rig.carWidth = car->width();
    print("Altura Coche:" + formatConsoleNumber(r.rig.carHeight));
    print("AnchoCoche:" + formatConsoleNumber(r.rig.carWidth));
    return car;
}

// The emitter starts paused and stays so until gasPress or brakePress starts it. World 2 with
// wheel "t" loads "barro2_t.json".
std::shared_ptr<engine::ParticleEmitter> newMud(engine::ParticleSystem& particles, int world,
                                                const std::string& wheel) {
    auto mud = particles.newEmitter("barro" + std::to_string(world) + "_" + wheel + ".json");
    mud->pause();
    return mud;
}

// Puts shadow, mud and car into the world group in that order, so the car covers the other two.
// The level's raceProfile must hold at least one point, because its first height sets the starting
// position.
void placeCar(GameScene& r) {
    r.rig.carNumber = r.game.g.Ncoche;
    r.rig.carShadow = std::make_shared<engine::Group>();
    auto sheet = engine::ImageSheet::load(r.game.platform.assets(), "images/shadow.png", 32, 32, 6);
    for (int i = 1; i <= 6; ++i) {
        auto strip = std::make_shared<engine::Image>(sheet, i);
        // The anchor at the lower left lets the six strips stand side by side on a common base
        // line, 32 px apart.
        strip->anchorX = 0, strip->anchorY = 1;
        strip->x = 32.0 * i, strip->y = 0;
        r.rig.carShadow->insert(strip);
    }
    r.camera.worldGroup->insert(r.rig.carShadow);
    r.rig.mudRear = {newMud(r.particles, r.game.g.mundo, "t"), 0};
    r.rig.mudFront = {newMud(r.particles, r.game.g.mundo, "d"), 0};
    r.camera.worldGroup->insert(r.rig.mudRear.emitter);
    r.camera.worldGroup->insert(r.rig.mudFront.emitter);
    // y grows downward, so subtracting 200 starts the car above the ground and lets it drop.
    r.rig.car = newCar(r, 0, r.level.raceProfile.y.front() - 200);
    // The distances are taken while the wheels still sit at their built offsets. For car 1 the
    // rear value is 62 * 62 + 42 * 42 = 5608.
    r.rig.restDistRear = squaredDistance(*r.rig.car->ruedat, *r.rig.car->body);
    r.rig.restDistFront = squaredDistance(*r.rig.car->ruedad, *r.rig.car->body);
    r.camera.worldGroup->insert(r.rig.car);
    // The world is shifted rather than the car, so that world offset plus car position equals the
    // camera anchor.
    r.camera.worldGroup->x = r.camera.cameraAnchorX - r.rig.car->body->x;
    r.camera.worldGroup->y = r.camera.cameraAnchorY - r.rig.car->body->y;
}

// Replaces the previous level with a new one. The order matters: the groups must exist before
// buildLevel and placeCar insert into them, and the effects go in last so that they lie over the
// car.
void nuevoNivel(GameScene& r) {
    const auto& s = r.game.g;
    if (r.camera.worldGroup) r.camera.worldGroup->removeSelf();
    r.camera.worldGroup = std::make_shared<engine::Group>();
    r.camera.cameraGroup->insert(r.camera.worldGroup);
    r.camera.zoomTarget = r.camera.zoomBase;
    r.camera.cameraGroup->xScale = r.camera.cameraGroup->yScale = r.camera.zoomTarget;
    // The offset scales with the zoom: -80 and -70 at zoom 1 become -40 and -35 at zoom 0.5.
    r.camera.cameraGroup->x = -80 * r.camera.zoomTarget;
    r.camera.cameraGroup->y = -70 * r.camera.zoomTarget;
    if (r.level.levelGroup) r.level.levelGroup->removeSelf();
    if (r.rig.car) r.rig.car->removeSelf();
    r.level.levelGroup = std::make_shared<engine::Group>();
    r.camera.worldGroup->insert(r.level.levelGroup);
    // The level comes before the car, since placeCar reads r.level.raceProfile and the car has to
    // lie over the level's group.
    buildLevel(r);
    placeCar(r);
    r.rig.puffSprite = r.newSprite("images/explosion.png", 64, 64, 10, 300, 1);
    r.camera.worldGroup->insert(r.rig.puffSprite);
    r.rig.puffSprite->play();
    r.rig.explosionSprite = r.newSprite("images/explosionv.png", 118, 118, 6, 700, 1);
    // The explosion waits far above the world's origin, so its first run here does not show at the
    // car.
    r.rig.explosionSprite->y = -1000;
    r.camera.worldGroup->insert(r.rig.explosionSprite);
    r.rig.explosionSprite->play();
    r.rig.explosionSprite->xScale = r.rig.explosionSprite->yScale = 2;
    // The random number is drawn only in world 1, where about one level in six gets rain. Rain and
    // smoke hang on sceneView and so do not move with the camera groups.
    if (s.mundo == 1 && engine::random::random(6) == 1) {
        auto rain = r.particles.newEmitter("lluvia.json");
        rain->x = s.ANCHO / 2, rain->y = 0;
        rain->name = "rain";
        r.sceneView->insert(rain);
    } else if (s.mundo == 3) {
        r.camera.snowEmitter = {r.particles.newEmitter("nieve.json"), s.ANCHO / 2};
        r.camera.snowEmitter->x = r.camera.snowEmitter.Ox, r.camera.snowEmitter->y = -200;
        // Over the world but under the star burst that placeCar has already made.
        const auto& layers = r.camera.cameraGroup->children();
        const auto world = std::find(layers.begin(), layers.end(), r.camera.worldGroup);
        // insert counts positions from 1 while the iterator distance counts from 0. A world group
        // at distance 2 holds position 3, so the snow goes to position 4, directly above it.
        r.camera.cameraGroup->insert(static_cast<int>(world - layers.begin()) + 2,
                                     r.camera.snowEmitter.object);
    } else if (s.mundo == 4) {
        auto smoke = r.particles.newEmitter("humo.json");
        smoke->x = s.ANCHO / 2, smoke->y = s.ALTO;
        r.sceneView->insert(smoke);
    }
}

// Shows four pictures of 600 ms each, 400 ms growing in and 200 ms fading out, so the race starts
// about 2400 ms after the call.
void countdown(GameScene& r) {
    const auto& s = r.game.g;
    auto& tr = r.game.engine.transitions();
    r.running.startCountdown(r.now());
    r.updateClock();
    const char* files[] = {"images/3.png", "images/2.png", "images/1.png", "images/0.png"};
    for (int i = 0; i < 4; ++i) {
        auto digit = r.newImage(files[i]);
        digit->x = s.ANCHO / 2, digit->y = s.ALTO / 2;
        r.sceneView->insert(digit);
        const double inAt = 600.0 * i;
        tr.from(digit, {{Prop::Alpha, 0}, {Prop::XScale, 0.1}, {Prop::YScale, 0.1}},
                {.timeMs = 400, .delayMs = inAt, .easing = engine::Easing::OutElastic});
        const bool last = i == 3;
        std::vector<engine::PropValue> out{
            {Prop::Alpha, 0}, {Prop::XScale, last ? 2.0 : 3.0}, {Prop::YScale, last ? 2.0 : 3.0}};
        if (last) out.push_back({Prop::Rotation, 1080});
        // The delay makes the exit begin as the entry ends: the second picture enters at 600,
        // leaves at 1000 and is gone at 1200, when the third begins.
        tr.to(digit, out,
              {.timeMs = 200, .delayMs = inAt + 400, .onComplete = [&r, last](engine::DisplayObject& o) {
                   o.removeSelf();
                   // Each picture removes itself, but only the last one starts the race, so it
                   // cannot start before the countdown has run out.
                   if (!last) return;
                   r.running.start(r.now());
               }});
    }
}

// Time and position are noted for the stuck rule in gasRelease. The pedal is set even outside a
// race, so gas held during the countdown is already recorded when the race starts.
void gasPress(GameScene& r) {
    auto& run = r.running;
    auto& rig = r.rig;
    if (rig.car) {
        run.gasPressTime = r.now();
        run.gasPressX = rig.car->body->x;
        playPuff(rig);
        if (run.racing()) {
            for (auto [mud, inAir] :
                 {std::pair{&rig.mudRear, run.rearInAir}, std::pair{&rig.mudFront, run.frontInAir}}) {
                // A wheel in the air throws no mud, so each wheel is judged by its own flag.
                if (inAir) continue;
                mud->emitter->start();
                mud->time0 = 50;
            }
        }
    }
    run.pedal = rig.tuning.driveTorque;
}

void gasRelease(GameScene& r) {
    auto& run = r.running;
    // Only a positive pedal is cleared. If the brake was pressed while the gas was still held, the
    // pedal is already negative, and letting go of the gas must not cancel the brake.
    if (run.pedal > 0) run.pedal = 0;
    if (!r.rig.car || !run.racing()) return;
    // The stuck rule: the gas held over 6 s without the car getting 5 px from where it was.
    if (r.now() - run.gasPressTime > 6000 && std::abs(r.rig.car->body->x - run.gasPressX) < 5) {
        run.overturned = true;
        GameOver(r);
    }
}

void brakePress(GameScene& r) {
    auto& run = r.running;
    auto& rig = r.rig;
    if (rig.car) {
        playPuff(rig);
        const auto* b = bodyOf(*rig.car->body);
        // Mud flies from the front wheel alone, and only while the car still moves right with that
        // wheel on the ground, since then the brake really bites.
        if (run.racing() && b && b->linearVelocity().x > 0 && !run.frontInAir) {
            rig.mudFront.emitter->start();
            rig.mudFront.time0 = 30;
        }
    }
    run.pedal = -rig.tuning.driveTorque;
}

void brakeRelease(GameScene& r) {
    // As in gasRelease, the sign test leaves a gas pedal pressed in the meantime untouched.
    if (r.running.pedal < 0) r.running.pedal = 0;
}

void lowFuelWarning(GameScene& r) {
    r.playEffect(r.sound.nobatery);
    auto& img = *r.display.lowFuelImage.object;
    img.isVisible = true;
    img.alpha = 0.9;
    // The tween below runs from its listed values to those the image has now, so the final scale
    // and alpha must be set first. Ten runs of 1500 ms last 15 s, after which alpha 0 hides the
    // image although isVisible stays true.
    img.xScale = img.yScale = 1.3;
    r.display.lowFuelTween = r.game.engine.transitions().from(
        r.display.lowFuelImage.object, {{Prop::XScale, 0.5}, {Prop::YScale, 0.5}, {Prop::Alpha, 0}},
        {.timeMs = 1500, .iterations = 10, .onComplete = [](engine::DisplayObject& o) { o.alpha = 0; }});
    r.display.lowFuelImage.Mostrado = true;
}

}  // namespace race
