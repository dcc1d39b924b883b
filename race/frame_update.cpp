#include "race/frame_update.h"

#include <cmath>

#include "engine/core/random.h"
#include "levels/round_half_down.h"
#include "race/game.h"
#include "race/level_builder.h"
#include "race/outcome.h"
#include "startup/game_state.h"
#include "startup/game_pi.h"

namespace race {

using engine::Prop;
using engine::physics::bodyOf;

namespace {

using startup::kDegToRad;

double rhd(double v) { return static_cast<double>(levels::roundHalfDown(v)); }

double squaredDistance(const engine::DisplayObject& a, const engine::DisplayObject& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

void flipReward(GameScene& r, const std::string& file) {
    const auto& s = r.game.g;
    r.playEffect(r.sounds.flip);
    auto image = r.newImage(file);
    image->x = s.ANCHO / 2, image->y = s.ALTO / 2;
    image->alpha = 0.9;
    image->name = "flipReward";
    r.sceneView->insert(image);
    r.game.engine.transitions().from(image, {{Prop::Alpha, 0}, {Prop::XScale, 0.5}, {Prop::YScale, 0.5}},
                                     {.timeMs = 2000, .easing = engine::Easing::OutElastic,
                                      .onComplete = [](engine::DisplayObject& o) { o.removeSelf(); }});
    r.raceCoins += 100;
    r.showRaceCoins(r.raceCoins);
}

void updateMud(GameScene& r, Mud& mud, bool inAir, double wheelSpeed, double bodyRotation) {
    if (inAir || r.pedal == 0) {
        mud.emitter->stop();
        return;
    }
    if (mud.time0 == 0 && bodyRotation < -15 && wheelSpeed > 10) {
        mud.time0 = 3;
        mud.emitter->start();
    }
    if (mud.time0 > 0) mud.time0 -= 1;
    else mud.emitter->stop();
}

void updateZoom(GameScene& r, double vx) {
    auto& tr = r.game.engine.transitions();
    r.zoomTarget = zoomTargetFor(r.zoomBase, vx);
    const bool running = r.zoomTween && tr.isRunning(r.zoomTween);
    if (!running) {
        r.zoomTween = {};
        if (std::abs(r.zoomTarget - r.zoomLast) > 0.04) {
            r.zoomLast = r.zoomTarget;
            r.zoomTween = tr.to(r.cameraGroup, {{Prop::XScale, r.zoomTarget}, {Prop::YScale, r.zoomTarget}},
                                {.timeMs = 3000, .onComplete = [&r](engine::DisplayObject&) { r.zoomTween = {}; }});
        }
    } else if (std::abs(r.zoomTarget - r.zoomLast) > 0.1) {
        r.zoomLast = r.zoomTarget;
        tr.cancel(r.zoomTween);
        r.zoomTween = {};
    }
}

void parallax(GameScene& r, double bx, double by) {
    const double f = r.parallaxFactor;
    for (auto& p : r.farPieces) {
        p.object->x = p.Ox - bx * f;
        p.Ox = wrappedOx(p.object->x, p.Ox);
    }
    for (auto& p : r.middlePieces) {
        p.object->x = p.Ox - bx * (f + 0.2);
        p.Ox = wrappedOx(p.object->x, p.Ox);
        p.object->y = p.Oy + 256 - by * (f + 0.2);
    }
    for (auto& p : r.nearPieces) {
        p.object->x = p.Ox - bx * (f + 0.4);
        p.Ox = wrappedOx(p.object->x, p.Ox);
        p.object->y = p.Oy + 256 - by * (f + 0.3);
    }
}

}  // namespace

bool isBrokenCar(double distRear, double restRear, double distFront, double restFront, double vx, double vy) {
    return (std::abs(distRear - restRear) > 1225 || std::abs(distFront - restFront) > 1225) &&
           std::abs(vx) + std::abs(vy) < 1;
}

bool isOverturned(double vx, double angularVelocity, double R) {
    return std::abs(vx) < 1 && std::abs(angularVelocity) < 10 && std::abs(R - 360 * rhd(R / 360)) > 100;
}

double zoomTargetFor(double zoomBase, double vx) { return zoomBase - std::abs(vx / 1400); }

double wrappedOx(double x, double Ox) {
    if (x < -2048) return rhd(Ox + 4096);
    if (x > 2048) return rhd(Ox - 4096);
    return Ox;
}

void countFlips(GameScene& r, double R) {
    if (std::floor(R / 360) > r.flipCount) {
        r.flipCount += 1;
        flipReward(r, "images/360f.png");
    }
    if (std::ceil(R / 360) < r.flipCount) {
        r.flipCount -= 1;
        flipReward(r, "images/360b.png");
    }
}

void onFrame(GameScene& r) {
    if (!r.car) return;
    Car& car = *r.car;
    const auto& body = *car.body;
    const auto& rear = *car.ruedat;
    const auto& front = *car.ruedad;
    if (engine::random::random(30) == 1) {
        r.headSprite->setFrame(1);
        r.headSprite->play();
    }
    r.updateShadow();
    r.mudRear.emitter->x = rear.x - 8, r.mudRear.emitter->y = rear.y + r.wheelRadius / 1.5;
    r.mudFront.emitter->x = front.x - 8, r.mudFront.emitter->y = front.y + r.wheelRadius / 1.5;
    if (r.fireEmitter) r.fireEmitter->x = body.x + 24, r.fireEmitter->y = body.y + 24;
    if (r.shieldBubble) r.shieldBubble->x = body.x, r.shieldBubble->y = body.y;
    if (r.cameraFollows) {
        r.worldGroup->x = r.cameraAnchorX - body.x;
        r.worldGroup->y = r.cameraAnchorY - body.y;
        if (r.smokeEmitter) r.smokeEmitter->x = body.x, r.smokeEmitter->y = body.y + 48;
        if (r.noFuelEmitter)
            r.noFuelEmitter->x = body.x + 50 * std::cos(body.rotation * kDegToRad), r.noFuelEmitter->y = body.y;
    }
    r.farObstacles.update(r.physics, body.x);
    if (!r.racing) return;

    auto* b = bodyOf(body);
    auto* rb = bodyOf(rear);
    auto* fb = bodyOf(front);
    if (!b || !rb || !fb) return;
    const auto v = b->linearVelocity();
    const double wr = std::abs(rb->angularVelocity()), wf = std::abs(fb->angularVelocity());
    r.rearInAir = groundHeight(r, rear.x) - rear.y > 1.7 * r.wheelRadius;
    r.frontInAir = groundHeight(r, front.x) - front.y > 1.7 * r.wheelRadius;
    updateMud(r, r.mudRear, r.rearInAir, wr, body.rotation);
    updateMud(r, r.mudFront, r.frontInAir, wf, body.rotation);
    if (r.pedal != 0) car.acelera(r, r.pedal);
    if (r.fuel > -1) r.fuel -= 0.01;
    r.updateFuelGauge();

    r.distruedaT = squaredDistance(rear, body);
    r.distruedaD = squaredDistance(front, body);
    if (isBrokenCar(r.distruedaT, r.restDistRear, r.distruedaD, r.restDistFront, v.x, v.y)) {
        r.playEffect(r.sounds.crash2);
        crashCar(r);
    }

    const double k = 1 - r.game.g.LEFT / 285;
    const double p = body.x * 440 / r.raceLength;
    r.progressMarker->x = r.progressMarker.Ox + p * k;
    r.progressTrail->x = r.progressMarker.Ox + (p - 20) * k;
    r.progressFill->corners.x[2] = r.progressFill->corners.x[3] = p * k;
    r.updateClock();
    if (r.snowEmitter) {
        r.snowEmitter->x = r.snowEmitter.Ox - body.x;
        r.snowEmitter.Ox = wrappedOx(r.snowEmitter->x, r.snowEmitter.Ox);
    }
    updateZoom(r, v.x);
    const double scale = r.cameraGroup->xScale;
    r.cameraGroup->x = -80 * scale;
    r.cameraGroup->y = -100 + (1.3 - scale) * 160;
    parallax(r, body.x, body.y);

    const double R = body.rotation;
    countFlips(r, R);
    if (isOverturned(v.x, b->angularVelocity(), R)) r.overturned = true;
    if ((r.fuel <= 0 || r.overturned) && r.racing) {
        b->setLinearVelocity(0, 0);
        r.racing = false;
        GameOver(r);
    }
    if (r.enginePitch > 1 + std::abs(v.x) / 200) r.enginePitch -= 0.03;
    r.pitchFrameCount += 1;
    if (r.pitchFrameCount > 2) {
        r.pitchFrameCount = 0;
        r.engineSource.setPitch(r.enginePitch);
    }
}

}  // namespace race
