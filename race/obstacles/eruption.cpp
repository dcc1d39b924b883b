/*
 * Throws unseen balls up from the middle of a pit, one after another in bursts, with a particle
 * emitter as the visible part. Each ball is driven by one transition: its start gives the ball a
 * body and an upward push, its end removes the ball and begins the next. The shared burst state
 * carries the count and the pause from ball to ball. A ball that touches the car reports to the
 * collision handler at the end, which decides by world whether it crashes.
 */
#include "race/obstacles/eruption.h"

#include <cmath>

#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "race/obstacles/obstacle_parts.h"
#include "race/outcome.h"
#include "race/race_scene.h"
#include "startup/game_state.h"

namespace race {

using engine::Prop;
using engine::physics::BodyOptions;
using engine::physics::BodyType;
using engine::physics::CollisionEvent;
using engine::physics::Shape;

namespace {

// One eruption's burst state, shared by its cycle's callbacks.
struct Eruption {
    // Weak, because the callbacks own this state and would otherwise keep the group alive through
    // it.
    std::weak_ptr<engine::Group> group;
    std::shared_ptr<engine::ParticleEmitter> emitter;
    double x = 0, y = 0;
    // Balls launched in the current burst; back to 0 when the burst ends.
    int ballCount = 0;
    // Extra wait before the next ball: the rest after a burst, then 0 again from the first launch
    // on.
    double pauseMs = 0;
};

// Compares x alone, and is false while there is no car or its body is missing.
bool carIsNear(const GameScene& r, double x) {
    return r.rig.car && r.rig.car->body && std::abs(x - r.rig.car->body->x) < kEruptionEmitterReachPx;
}

// The distance is checked at the first ball alone, so a car arriving later in a burst sees no
// particles until another burst begins. The balls fly either way.
void launchBall(GameScene& r, Eruption& e, engine::DisplayObject& ball) {
    e.ballCount += 1;
    if (e.ballCount == 1) {
        e.pauseMs = 0;
        if (carIsNear(r, e.emitter->x)) e.emitter->start();
    }
    auto* body = r.physics.addBody(ball, BodyOptions{.type = BodyType::Dynamic, .id = "erup"},
                                   {Shape::circle(16, {.density = 20, .friction = 1, .bounce = 0.2})});
    // The ball has been counted by now, so a burst still reaches its end if no body was made.
    if (!body) return;
    body->setCollisionListener([&r](CollisionEvent& event) { Erup_collision(r, *event.self, event); });
    body->applyLinearImpulse(0, -600, ball.x, ball.y);
}

// One ball: it waits the gap and the pause, is a body for its flight, then goes.
void cycle(GameScene& r, const std::shared_ptr<Eruption>& e) {
    auto group = e->group.lock();
    if (!group) return;
    auto ball = std::make_shared<engine::Circle>(25);
    ball->x = e->x, ball->y = e->y;
    ball->alpha = 0;
    group->insert(ball);
    // Alpha goes from 0 to 0, so this serves purely as a timer: the delay is the wait, the
    // duration is the flight. Until onStart the ball has no body and cannot hit anything.
    r.game.engine.transitions().to(ball, {{Prop::Alpha, 0}},
                                   {.timeMs = kEruptionBallMs,
                                    .delayMs = kEruptionGapMs + e->pauseMs,
                                    .onStart = [&r, e](engine::DisplayObject& o) { launchBall(r, *e, o); },
                                    .onComplete =
                                        [&r, e](engine::DisplayObject& o) {
                                            o.removeSelf();
                                            // Must come before the next cycle call, which reads
                                            // pauseMs for its delay.
                                            if (e->ballCount >= kEruptionBurstBalls) {
                                                e->pauseMs = kEruptionRestMs;
                                                e->ballCount = 0;
                                                e->emitter->stop();
                                            }
                                            cycle(r, e);
                                        }});
}

}  // namespace

std::shared_ptr<engine::Group> newEruption(GameScene& r, int j) {
    obstacles::trace({"ERUPCION", obstacles::num(obstacles::profileX(r, j))});
    auto group = std::make_shared<engine::Group>();
    const double m = (obstacles::profileX(r, j - 1) + obstacles::profileX(r, j)) / 2,
                 y = obstacles::profileY(r, j - 1) - 6;
    auto hole = r.newImage("images/hole.png");
    hole->x = m, hole->y = y;
    hole->xScale = 0.7, hole->yScale = 0.5;
    hole->alpha = 0.8;
    group->insert(hole);

    auto e = std::make_shared<Eruption>();
    e->group = group;
    e->x = m, e->y = y;
    e->emitter = r.particles.newEmitter(r.game.g.mundo == 4 ? "erupcion.json" : "geiser.json");
    e->emitter->x = m, e->emitter->y = y;
    e->emitter->name = "eruptionEmitter";
    // Its definitions emit for ever: it waits for the first burst that begins near the car.
    e->emitter->stop();
    group->insert(e->emitter);
    cycle(r, e);
    return group;
}

// Reacts to the start of a contact with the car, and in world 4 alone, the same world that gets
// the erupcion.json emitter. Elsewhere the ball can still push the car but does not crash it.
void Erup_collision(GameScene& r, engine::DisplayObject&, const CollisionEvent& event) {
    if (event.phase != engine::physics::CollisionPhase::Began || event.otherId != "coche" ||
        r.game.g.mundo != 4)
        return;
    r.playEffect(r.sound.crash5);
    crashCar(r);
}

}  // namespace race
