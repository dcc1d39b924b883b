#include "race/frame_update.h"

#include <cmath>

#include "engine/core/random.h"
#include "levels/round_half_down.h"
#include "race/level_builder.h"
#include "race/outcome.h"
#include "race/race_scene.h"
#include "startup/game_pi.h"
#include "startup/game_state.h"

namespace race {

using engine::Prop;
using engine::physics::bodyOf;

namespace {

using startup::kDegToRad;

/// A wheel's squared distance from the body may drift this far from its rest value (px²) before
/// the car counts as broken; at car 1's rear wheel, 75 px out, that is about 8 px either way.
constexpr double kBrokenCarSqPx = 1225;
/// Below this speed (px/s) the car counts as at rest for the broken-car and overturn tests.
constexpr double kAtRestPxS = 1;
/// An overturned car at rest turns slower than this (deg/s)...
constexpr double kOverturnSpinDegS = 10;
/// ...and lies more than this far from upright (degrees).
constexpr double kOverturnDeg = 100;
/// A wheel centre more than this many wheel radii above the ground line is off the ground; the
/// margin over 1 covers the bumps the smoothed height table irons out.
constexpr double kInAirWheelRadii = 1.7;

/// Speed (px/s) that takes 1 off the zoom: at 700 px/s the base zoom of 1.5 becomes 1.0.
constexpr double kZoomSpeedPxS = 1400;
/// A zoom transition starts when the target has moved this far from the last one started, and
/// a running one is dropped when the target moves this far from it.
constexpr double kZoomStartStep = 0.04, kZoomDropStep = 0.1;
constexpr double kZoomMs = 3000;
/// The camera group's origin per unit of scale, so the course keeps its place on screen as the
/// zoom changes: x -80 per unit; y -100 at scale 1.3, 160 higher per unit above it.
constexpr double kCameraXPerScale = -80, kCameraY = -100, kCameraYRefScale = 1.3, kCameraYPerScale = 160;

/// A piece more than one piece's width off either side is out of sight: it moves on by the
/// width of both pieces of its layer, to the far side of its twin.
constexpr double kWrapPx = Camera::kLayerPieceWidth;
constexpr double kWrapShiftPx = 2 * Camera::kLayerPieceWidth;
/// The middle and near layers scroll faster than the far one by these shares of the car's x
/// and y, and sit this much lower.
constexpr double kMiddleXShare = 0.2, kMiddleYShare = 0.2, kNearXShare = 0.4, kNearYShare = 0.3;
constexpr double kLayerDropPx = 256;

/// Coins a whole turn of the car earns, either way.
constexpr double kFlipCoins = 100;
/// The head blinks on one frame in this many, on average.
constexpr int kBlinkOneIn = 30;
/// Mud flies from just behind a wheel, two thirds of its radius below its centre.
constexpr double kMudBehindPx = 8, kMudDropDivisor = 1.5;
/// A wheel spinning faster than this (deg/s) with the nose up past kMudTiltDeg (a climb) throws a
/// short spurt of mud, kMudSpurtFrames long.
constexpr double kMudSpinDegS = 10, kMudTiltDeg = -15;
constexpr int kMudSpurtFrames = 3;
/// Where the wreck's fire, the loss's smoke and the no-fuel effect sit from the body's centre.
constexpr double kFireOffsetPx = 24, kSmokeBelowPx = 48, kNoFuelAheadPx = 50;

/// Fuel a running frame burns, and where it stops falling, a little below empty.
constexpr double kIdleFuelPerFrame = 0.01, kDrainedFuel = -1;
/// The engine pitch sinks by kPitchFallPerFrame while above 1 + |vx| / kPitchSpeedPxS, and reaches
/// the audio source on every (kPitchEveryFrames + 1)th frame only.
constexpr double kPitchSpeedPxS = 200, kPitchFallPerFrame = 0.03;
constexpr int kPitchEveryFrames = 2;

double rhd(double v) {
    return static_cast<double>(levels::roundHalfDown(v));
}

double squaredDistance(const engine::DisplayObject& a, const engine::DisplayObject& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

void flipReward(GameScene& r, const std::string& file) {
    const auto& s = r.game.g;
    r.playEffect(r.sound.flip);
    auto image = r.newImage(file);
    image->x = s.ANCHO / 2, image->y = s.ALTO / 2;
    image->alpha = 0.9;
    image->name = "flipReward";
    r.sceneView->insert(image);
    r.game.engine.transitions().from(image, {{Prop::Alpha, 0}, {Prop::XScale, 0.5}, {Prop::YScale, 0.5}},
                                     {.timeMs = 2000,
                                      .easing = engine::Easing::OutElastic,
                                      .onComplete = [](engine::DisplayObject& o) { o.removeSelf(); }});
    r.running.raceCoins += kFlipCoins;
    r.showRaceCoins(r.running.raceCoins);
}

void updateMud(Mud& mud, double pedal, bool inAir, double wheelSpeed, double bodyRotation) {
    if (inAir || pedal == 0) {
        mud.emitter->stop();
        return;
    }
    if (mud.time0 == 0 && bodyRotation < kMudTiltDeg && wheelSpeed > kMudSpinDegS) {
        mud.time0 = kMudSpurtFrames;
        mud.emitter->start();
    }
    if (mud.time0 > 0)
        mud.time0 -= 1;
    else
        mud.emitter->stop();
}

// The blink, the shadow, the mud, the effects on the car and, while it follows, the camera.
void followCar(CarRig& rig, Camera& camera, const LevelData& level) {
    const auto& body = *rig.car->body;
    const auto& rear = *rig.car->ruedat;
    const auto& front = *rig.car->ruedad;
    if (engine::random::random(kBlinkOneIn) == 1) {
        rig.headSprite->setFrame(1);
        rig.headSprite->play();
    }
    updateShadow(rig, level);
    const double mudDrop = rig.wheelRadius / kMudDropDivisor;
    rig.mudRear.emitter->x = rear.x - kMudBehindPx, rig.mudRear.emitter->y = rear.y + mudDrop;
    rig.mudFront.emitter->x = front.x - kMudBehindPx, rig.mudFront.emitter->y = front.y + mudDrop;
    if (rig.fireEmitter)
        rig.fireEmitter->x = body.x + kFireOffsetPx, rig.fireEmitter->y = body.y + kFireOffsetPx;
    if (rig.shieldBubble) rig.shieldBubble->x = body.x, rig.shieldBubble->y = body.y;
    if (camera.cameraFollows) {
        camera.worldGroup->x = camera.cameraAnchorX - body.x;
        camera.worldGroup->y = camera.cameraAnchorY - body.y;
        if (rig.smokeEmitter) rig.smokeEmitter->x = body.x, rig.smokeEmitter->y = body.y + kSmokeBelowPx;
        if (rig.noFuelEmitter)
            rig.noFuelEmitter->x = body.x + kNoFuelAheadPx * std::cos(body.rotation * kDegToRad),
            rig.noFuelEmitter->y = body.y;
    }
}

void updateZoom(Camera& c, engine::Transitions& tr, double vx) {
    c.zoomTarget = zoomTargetFor(c.zoomBase, vx);
    const bool running = c.zoomTween && tr.isRunning(c.zoomTween);
    if (!running) {
        c.zoomTween = {};
        if (std::abs(c.zoomTarget - c.zoomLast) > kZoomStartStep) {
            c.zoomLast = c.zoomTarget;
            c.zoomTween =
                tr.to(c.cameraGroup, {{Prop::XScale, c.zoomTarget}, {Prop::YScale, c.zoomTarget}},
                      {.timeMs = kZoomMs, .onComplete = [&c](engine::DisplayObject&) { c.zoomTween = {}; }});
        }
    } else if (std::abs(c.zoomTarget - c.zoomLast) > kZoomDropStep) {
        c.zoomLast = c.zoomTarget;
        tr.cancel(c.zoomTween);
        c.zoomTween = {};
    }
}

void placeCamera(Camera& c) {
    const double scale = c.cameraGroup->xScale;
    c.cameraGroup->x = kCameraXPerScale * scale;
    c.cameraGroup->y = kCameraY + (kCameraYRefScale - scale) * kCameraYPerScale;
}

void parallax(Camera& c, double bx, double by) {
    const double f = c.parallaxFactor;
    for (auto& p : c.farPieces) {
        p.object->x = p.Ox - bx * f;
        p.Ox = wrappedOx(p.object->x, p.Ox);
    }
    for (auto& p : c.middlePieces) {
        p.object->x = p.Ox - bx * (f + kMiddleXShare);
        p.Ox = wrappedOx(p.object->x, p.Ox);
        p.object->y = p.Oy + kLayerDropPx - by * (f + kMiddleYShare);
    }
    for (auto& p : c.nearPieces) {
        p.object->x = p.Ox - bx * (f + kNearXShare);
        p.Ox = wrappedOx(p.object->x, p.Ox);
        p.object->y = p.Oy + kLayerDropPx - by * (f + kNearYShare);
    }
}

void updateEnginePitch(RaceSound& sound, double vx) {
    if (sound.enginePitch > 1 + std::abs(vx) / kPitchSpeedPxS) sound.enginePitch -= kPitchFallPerFrame;
    sound.pitchFrameCount += 1;
    if (sound.pitchFrameCount > kPitchEveryFrames) {
        sound.pitchFrameCount = 0;
        sound.engineSource.setPitch(sound.enginePitch);
    }
}

}  // namespace

bool isBrokenCar(double distRear, double restRear, double distFront, double restFront, double vx, double vy) {
    return (std::abs(distRear - restRear) > kBrokenCarSqPx ||
            std::abs(distFront - restFront) > kBrokenCarSqPx) &&
           std::abs(vx) + std::abs(vy) < kAtRestPxS;
}

bool isOverturned(double vx, double angularVelocity, double R) {
    return std::abs(vx) < kAtRestPxS && std::abs(angularVelocity) < kOverturnSpinDegS &&
           std::abs(R - 360 * rhd(R / 360)) > kOverturnDeg;
}

double zoomTargetFor(double zoomBase, double vx) {
    return zoomBase - std::abs(vx / kZoomSpeedPxS);
}

double wrappedOx(double x, double Ox) {
    if (x < -kWrapPx) return rhd(Ox + kWrapShiftPx);
    if (x > kWrapPx) return rhd(Ox - kWrapShiftPx);
    return Ox;
}

void countFlips(GameScene& r, double R) {
    if (std::floor(R / 360) > r.running.flipCount) {
        r.running.flipCount += 1;
        flipReward(r, "images/360f.png");
    }
    if (std::ceil(R / 360) < r.running.flipCount) {
        r.running.flipCount -= 1;
        flipReward(r, "images/360b.png");
    }
}

void onFrame(GameScene& r) {
    if (!r.rig.car) return;
    Car& car = *r.rig.car;
    const auto& body = *car.body;
    const auto& rear = *car.ruedat;
    const auto& front = *car.ruedad;
    followCar(r.rig, r.camera, r.level);
    r.level.farObstacles.update(r.physics, body.x);
    if (!r.running.racing()) return;

    auto* b = bodyOf(body);
    auto* rb = bodyOf(rear);
    auto* fb = bodyOf(front);
    if (!b || !rb || !fb) return;
    auto& run = r.running;
    const auto v = b->linearVelocity();
    const double wr = std::abs(rb->angularVelocity()), wf = std::abs(fb->angularVelocity());
    run.rearInAir = groundHeight(r.level, rear.x) - rear.y > kInAirWheelRadii * r.rig.wheelRadius;
    run.frontInAir = groundHeight(r.level, front.x) - front.y > kInAirWheelRadii * r.rig.wheelRadius;
    updateMud(r.rig.mudRear, run.pedal, run.rearInAir, wr, body.rotation);
    updateMud(r.rig.mudFront, run.pedal, run.frontInAir, wf, body.rotation);
    if (run.pedal != 0) car.acelera(r, run.pedal);
    if (run.fuel > kDrainedFuel) run.fuel -= kIdleFuelPerFrame;
    r.updateFuelGauge();

    run.distruedaT = squaredDistance(rear, body);
    run.distruedaD = squaredDistance(front, body);
    if (isBrokenCar(run.distruedaT, r.rig.restDistRear, run.distruedaD, r.rig.restDistFront, v.x, v.y)) {
        r.playEffect(r.sound.crash2);
        crashCar(r);
    }

    r.display.updateProgress(body.x, r.level.raceLength, r.game.g.LEFT);
    r.updateClock();
    if (auto& snow = r.camera.snowEmitter) {
        snow->x = snow.Ox - body.x;
        snow.Ox = wrappedOx(snow->x, snow.Ox);
    }
    updateZoom(r.camera, r.game.engine.transitions(), v.x);
    placeCamera(r.camera);
    parallax(r.camera, body.x, body.y);

    const double R = body.rotation;
    countFlips(r, R);
    if (isOverturned(v.x, b->angularVelocity(), R)) run.overturned = true;
    if ((run.fuel <= 0 || run.overturned) && run.racing()) {
        b->setLinearVelocity(0, 0);
        run.stop();
        GameOver(r);
    }
    updateEnginePitch(r.sound, v.x);
}

}  // namespace race
