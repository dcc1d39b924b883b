// The simulation: emission rate and its limits, stop, pause, the two motion modes in Particle
// Designer's y-up convention, interpolation over a particle's life, and particles that move with
// the emitter's group.

#include "engine/particles/particle_emitter.h"

#include "engine/core/random.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace engine;
using nlohmann::json;

namespace {

// Drives ParticleEmitter through update() with made-up times and compares its particles with
// values worked out in the tests. makeDefinition lays a case's keys over a plain base, an emitter
// is built from the result without a picture, and Clock feeds it times one frame apart. Births
// draw on the generator shared through engine::random, so a test that needs the same particles
// twice seeds it first, while the others rely on formulas, bounds and tolerances. Particle
// positions are relative to the emitter, with y down.
constexpr double kFrameMs = 1000.0 / 30;
constexpr double kPi = 3.14159265358979323846;

// The keys in j must form a definition that fromJson accepts, because the result is dereferenced
// at once.
std::shared_ptr<const EmitterDefinition> makeDefinition(json j) {
    // A plain dot that lives 2 s and goes nowhere unless the case says so.
    json base = {{"maxParticles", 100},     {"particleLifespan", 2.0}, {"startParticleSize", 8},
                 {"finishParticleSize", 8}, {"startColorAlpha", 1},    {"finishColorAlpha", 1}};
    // Keys in j replace those of the base and the rest stay: {"maxParticles", 24} gives 24
    // particles that still live 2 s at size 8.
    base.update(j);
    return std::make_shared<const EmitterDefinition>(*EmitterDefinition::fromJson(base));
}

// Steps an emitter frame by frame at 30 fps, as the frame loop does.
class Clock {
public:
    // The update here gives the emitter a time to measure the first frame from. The emitter is
    // held by reference and must outlive the clock.
    explicit Clock(ParticleEmitter& e) : m_emitter(e) { m_emitter.update(m_nowMs); }
    void run(double seconds) {
        // Rounded, not cut off: a product such as 1.0 / 30 * 30 may land just below a whole
        // number, and truncation would then lose a frame.
        const int frames = static_cast<int>(std::lround(seconds * 30));
        for (int i = 0; i < frames; ++i) {
            m_nowMs += kFrameMs;
            m_emitter.update(m_nowMs);
        }
    }

private:
    ParticleEmitter& m_emitter;
    // Kept between calls of run(), so each call goes on from where the last one ended.
    double m_nowMs = 1000;
};

}  // namespace

TEST(ParticleEmitter, EmitsAtMaxOverLifespanUpToMaxParticles) {
    struct Case {
        int maxParticles;
        double lifespan, seconds;
    };
    // At 100 over 2 s, 50 are born a second: 25 after 0.5 s, 75 after 1.5 s, and after 3 s the 150
    // are held to 100. The fourth case gives 40 * 0.3 = 12, and the last reaches its limit of 320.
    const Case cases[] = {{100, 2.0, 0.5}, {100, 2.0, 1.5}, {100, 2.0, 3.0}, {24, 0.6, 0.3}, {320, 0.9, 2.0}};
    for (const Case& c : cases) {
        ParticleEmitter e(
            makeDefinition({{"maxParticles", c.maxParticles}, {"particleLifespan", c.lifespan}}), nullptr);
        Clock clock(e);
        clock.run(c.seconds);
        const double expected = std::min(c.maxParticles / c.lifespan * c.seconds, double(c.maxParticles));
        // Particles come whole, so the count may be one off the exact product. The limit is
        // checked separately below because this tolerance would let one too many through.
        EXPECT_NEAR(e.particleCount(), expected, 1.0)
            << c.maxParticles << " over " << c.lifespan << " s, after " << c.seconds << " s";
        EXPECT_LE(e.particleCount(), c.maxParticles);
    }
}

TEST(ParticleEmitter, StopEndsEmissionAndLetsLiveParticlesFinish) {
    // Lives run from 1.5 to 2.5 s, so none has ended after the first second and about 50 are alive
    // at the stop.
    ParticleEmitter e(makeDefinition({{"particleLifespanVariance", 0.5}}), nullptr);
    Clock clock(e);
    clock.run(1.0);
    ASSERT_GT(e.particleCount(), 30);
    e.stop();
    EXPECT_EQ(e.state(), ParticleEmitter::State::Stopped);
    int last = e.particleCount();
    bool someStillAlive = false;
    for (int frame = 0; frame < 80; ++frame) {  // up to the longest life, 2.5 s
        clock.run(1.0 / 30);
        // Deaths can only lower the count, so any rise would mean a birth after the stop.
        EXPECT_LE(e.particleCount(), last);
        last = e.particleCount();
        // This is the sixteenth step, about 0.53 s after the stop. Particles born just before it
        // have at least 1.5 s to live, so some must remain.
        if (frame == 15) someStillAlive = last > 0;
    }
    EXPECT_TRUE(someStillAlive) << "live particles must not vanish at stop";
    EXPECT_EQ(e.particleCount(), 0);

    e.start();  // starts afresh
    clock.run(0.5);
    // All the old particles are gone by now, so these 25 are new: 50 a second for 0.5 s.
    EXPECT_NEAR(e.particleCount(), 25, 1);
}

TEST(ParticleEmitter, PauseFreezesEverythingAndStartResumes) {
    ParticleEmitter e(makeDefinition({{"speed", 50}, {"angleVariance", 180}, {"gravityy", -40}}), nullptr);
    Clock clock(e);
    clock.run(0.5);
    e.pause();
    EXPECT_EQ(e.state(), ParticleEmitter::State::Paused);
    // A copy, not a reference: it has to keep the old state while the emitter goes on receiving
    // updates.
    const auto before = e.particles();
    clock.run(3.0);  // longer than any life
    ASSERT_EQ(e.particleCount(), static_cast<int>(before.size()));
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(e.particles()[i].x, before[i].x);
        EXPECT_EQ(e.particles()[i].y, before[i].y);
        EXPECT_EQ(e.particles()[i].ageS, before[i].ageS);
    }
    e.start();
    EXPECT_EQ(e.state(), ParticleEmitter::State::Playing);
    clock.run(0.5);
    // 25 from before the pause and 25 from after it. The oldest has lived only 1 s of its 2, so
    // none has died, and births during the 3 s pause would push the count higher.
    EXPECT_NEAR(e.particleCount(), 50, 1) << "emission goes on from where it was paused";
    EXPECT_NE(e.particles()[0].y, before[0].y);
}

TEST(ParticleEmitter, DurationEmitsForThatLongThenStops) {
    // The confetti's shape: 250 a second for 0.8 s.
    ParticleEmitter e(makeDefinition({{"maxParticles", 500}, {"particleLifespan", 2.0}, {"duration", 0.8}}),
                      nullptr);
    Clock clock(e);
    clock.run(1.0);
    EXPECT_EQ(e.state(), ParticleEmitter::State::Stopped);
    // 250 a second for 0.8 s makes 200. Even at 1.5 s, when the count is taken again, the first
    // particle has not reached its 2 s, so the number must stand still.
    EXPECT_NEAR(e.particleCount(), 200, 1);
    clock.run(0.5);
    EXPECT_NEAR(e.particleCount(), 200, 1);
}

TEST(ParticleEmitter, GravityModeMovesInTheYUpConvention) {
    struct Case {
        const char* what;
        double angle, speed, gravityx, gravityy;
        double wantVx, wantVy, wantAx, wantAy;  // on screen, y down
    };
    // Only the vertical values change sign between the definition and the screen: angle 90 at
    // speed 120 becomes a y velocity of -120, and gravityy -300 an acceleration of 300.
    const Case cases[] = {
        {"angle 90 goes up the screen", 90, 120, 0, 0, 0, -120, 0, 0},
        {"angle 0 goes right", 0, 80, 0, 0, 80, 0, 0, 0},
        {"angle 270 goes down", 270, 60, 0, 0, 0, 60, 0, 0},
        {"gravityy below 0 falls down the screen", 0, 0, 0, -300, 0, 0, 0, 300},
        {"gravityx pulls right", 0, 0, 150, 0, 0, 0, 150, 0},
        {"thrown up, pulled down", 90, 200, 0, -400, 0, -200, 0, 400},
    };
    for (const Case& c : cases) {
        ParticleEmitter e(
            makeDefinition(
                {{"angle", c.angle}, {"speed", c.speed}, {"gravityx", c.gravityx}, {"gravityy", c.gravityy}}),
            nullptr);
        Clock clock(e);
        clock.run(1.0);
        // Makes sure the loop below has particles to check; about 50 are born in the first second.
        ASSERT_GT(e.particleCount(), 40) << c.what;
        for (const auto& p : e.particles()) {
            const double t = p.ageS;
            // The exact path under constant acceleration, whatever the frame length. Adding
            // velocity times frame time in simple steps would miss it: at 300 px/s² and 30 fps the
            // error after 1 s is about 5 px, far beyond the tolerance.
            EXPECT_NEAR(p.x, c.wantVx * t + 0.5 * c.wantAx * t * t, 1e-6) << c.what << " at age " << t;
            EXPECT_NEAR(p.y, c.wantVy * t + 0.5 * c.wantAy * t * t, 1e-6) << c.what << " at age " << t;
        }
    }
}

TEST(ParticleEmitter, RadialAndTangentialAccelerationPushOutAndTurnCounterClockwise) {
    // Born 10 px right of the emitter, at rest: radial pushes further right, tangential upward.
    ParticleEmitter out(makeDefinition({{"sourcePositionVariancex", 10}, {"radialAcceleration", 100}}),
                        nullptr);
    ParticleEmitter turn(makeDefinition({{"sourcePositionVariancex", 10}, {"tangentialAcceleration", 100}}),
                         nullptr);
    for (ParticleEmitter* e : {&out, &turn}) {
        Clock clock(*e);
        clock.run(0.5);
    }
    int checked = 0;
    for (const auto& p : out.particles()) {
        // Pushed straight away from the emitter from rest: |x| = |x0| + a t² / 2, with |x0| <= 10.
        const double pushed = std::abs(p.x) - 0.5 * 100 * p.ageS * p.ageS;
        // What remains after taking off the push is the distance at birth, so it must lie between
        // 0 and 10. At age 0.4 the push is 8 px, so a particle at x = 13 was born 5 px out.
        EXPECT_GE(pushed, -1e-9);
        EXPECT_LE(pushed, 10 + 1e-9);
        EXPECT_NEAR(p.y, 0, 1e-9);
        ++checked;
    }
    for (const auto& p : turn.particles()) {
        // A newborn still has y = 0, which would fail the test on the right-hand side, and close
        // to x = 0 it is unclear which side a particle belongs to.
        if (p.ageS < 0.2 || std::abs(p.x) < 2) continue;
        // Counter-clockwise on screen: right of the emitter it goes up (y below 0), left of it down.
        EXPECT_EQ(p.y<0, p.x> 0) << p.x << ", " << p.y;
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

TEST(ParticleEmitter, RadialModeCirclesInFromMaxToMinRadius) {
    ParticleEmitter e(makeDefinition({{"emitterType", 1},
                                      {"angle", 0},
                                      {"maxRadius", 100},
                                      {"minRadius", 20},
                                      {"rotatePerSecond", 90},
                                      {"particleLifespan", 2.0}}),
                      nullptr);
    Clock clock(e);
    clock.run(1.5);
    ASSERT_GT(e.particleCount(), 50);
    for (const auto& p : e.particles()) {
        const double t = p.ageS;
        // The radius shrinks evenly over the 2 s life while the angle grows by 90 degrees a
        // second. At age 0.5 that is 80 px and 45 degrees, which puts the particle at about
        // (-56.6, 56.6).
        const double radius = 100 + (20 - 100) * t / 2.0;
        const double angle = 90 * t * kPi / 180;
        // Particle Designer places it opposite its angle, y up: (-cos, -sin) r; on screen y is flipped.
        EXPECT_NEAR(p.x, -std::cos(angle) * radius, 1e-6) << "age " << t;
        EXPECT_NEAR(p.y, std::sin(angle) * radius, 1e-6) << "age " << t;
        EXPECT_NEAR(std::hypot(p.x, p.y), radius, 1e-6);
    }
}

TEST(ParticleEmitter, ColourSizeAndRotationGoFromStartToFinishOverALife) {
    ParticleEmitter e(makeDefinition({{"startColorRed", 1},
                                      {"startColorGreen", 0.2},
                                      {"startColorBlue", 0},
                                      {"startColorAlpha", 1},
                                      {"finishColorRed", 0},
                                      {"finishColorGreen", 0.6},
                                      {"finishColorBlue", 1},
                                      {"finishColorAlpha", 0},
                                      {"startParticleSize", 40},
                                      {"finishParticleSize", 10},
                                      {"rotationStart", 0},
                                      {"rotationEnd", 180}}),
                      nullptr);
    Clock clock(e);
    // Just short of the 2 s life: the oldest particles are nearly at their finish values and none
    // has died yet.
    clock.run(1.9);
    ASSERT_GT(e.particleCount(), 80);
    for (const auto& p : e.particles()) {
        // The part of the life that has passed. At age 0.5 it is 0.25, which gives red 0.75, green
        // 0.3, size 32.5 and a rotation of 45 degrees.
        const double f = p.ageS / 2.0;
        EXPECT_NEAR(p.color.r, 1 - f, 1e-9);
        EXPECT_NEAR(p.color.g, 0.2 + 0.4 * f, 1e-9);
        EXPECT_NEAR(p.color.b, f, 1e-9);
        EXPECT_NEAR(p.color.a, 1 - f, 1e-9);
        EXPECT_NEAR(p.size, 40 - 30 * f, 1e-9);
        EXPECT_NEAR(p.rotationDeg, 180 * f, 1e-9);
    }
    // A finish size below 0 keeps each particle's start size.
    ParticleEmitter same(
        makeDefinition(
            {{"startParticleSize", 30}, {"startParticleSizeVariance", 10}, {"finishParticleSize", -1}}),
        nullptr);
    Clock clock2(same);
    clock2.run(1.0);
    for (const auto& p : same.particles()) EXPECT_DOUBLE_EQ(p.size, p.startSize);
}

TEST(ParticleEmitter, VariancesSpreadEvenlyWithinTheirRange) {
    ParticleEmitter e(makeDefinition({{"maxParticles", 400},
                                      {"particleLifespan", 4.0},
                                      {"sourcePositionVariancex", 50},
                                      {"startColorRed", 0.5},
                                      {"startColorVarianceRed", 0.5}}),
                      nullptr);
    Clock clock(e);
    // 100 a second gives about 200 particles, all still alive. They have no speed, so x is still
    // the offset drawn at birth.
    clock.run(2.0);
    double minX = 1e9, maxX = -1e9, sumX = 0;
    for (const auto& p : e.particles()) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        sumX += p.x;
        EXPECT_GE(p.startColor.r, 0);
        EXPECT_LE(p.startColor.r, 1);
    }
    EXPECT_GE(minX, -50);
    EXPECT_LE(maxX, 50);
    // With 200 even draws from -50 to 50, the chance that none falls in the outer 10 px on a given
    // side is below one in a million. Their mean typically strays about 2 px from 0, well inside
    // the 6 allowed below.
    EXPECT_LT(minX, -40);
    EXPECT_GT(maxX, 40);
    EXPECT_NEAR(sumX / e.particleCount(), 0, 6);
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    auto def = makeDefinition({{"speed", 100}, {"angleVariance", 180}, {"particleLifespanVariance", 1}});
    // Seeds before the emitter exists, so that each run draws the same numbers from the start. The
    // particles are returned as a copy, because the emitter ends with the call.
    auto runOnce = [&] {
        random::seed(42);
        ParticleEmitter e(def, nullptr);
        Clock clock(e);
        clock.run(1.0);
        return e.particles();
    };
    const auto a = runOnce(), b = runOnce();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
    }
    // Another seed must give other particles; otherwise the equality above would also hold for an
    // emitter that ignored the generator.
    random::seed(43);
    ParticleEmitter other(def, nullptr);
    Clock clock(other);
    clock.run(1.0);
    EXPECT_NE(other.particles()[0].x, a[0].x);
}

TEST(ParticleEmitter, ParticlesMoveWithTheEmittersGroup) {
    auto group = std::make_shared<Group>();
    auto e =
        std::make_shared<ParticleEmitter>(makeDefinition({{"speed", 40}, {"angleVariance", 180}}), nullptr);
    e->x = 30;
    e->y = 20;
    group->insert(e);
    Clock clock(*e);
    clock.run(0.5);
    ASSERT_GT(e->particleCount(), 10);
    // Refers into the emitter's own list, so the emitter must not be updated while p is in use.
    // Any change in the mapped position below therefore comes from the group alone.
    const auto& p = e->particles().front();
    double cx = 0, cy = 0;
    e->localToContent(p.x, p.y, cx, cy);

    group->x += 100;
    group->y += 50;
    double mx = 0, my = 0;
    e->localToContent(p.x, p.y, mx, my);
    EXPECT_NEAR(mx - cx, 100, 1e-9);
    EXPECT_NEAR(my - cy, 50, 1e-9);

    // (cx, cy) was the particle in the group's space, the group then standing at the origin.
    group->rotation = 90;  // clockwise: the particle turns about the group's origin with it
    double rx = 0, ry = 0;
    e->localToContent(p.x, p.y, rx, ry);
    // With y down, a quarter turn clockwise takes (x, y) to (-y, x): a point 30 right and 20 down
    // ends up 20 left and 30 down. The group's new position is taken off first, since it turns
    // about its own origin.
    EXPECT_NEAR(rx - group->x, -cy, 1e-9);
    EXPECT_NEAR(ry - group->y, cx, 1e-9);
}

TEST(ParticleEmitter, RemovalFromTheTreeClearsAndEndsIt) {
    auto group = std::make_shared<Group>();
    auto e = std::make_shared<ParticleEmitter>(makeDefinition(json::object()), nullptr);
    group->insert(e);
    Clock clock(*e);
    clock.run(0.5);
    ASSERT_GT(e->particleCount(), 0);
    group->removeSelf();  // the group's removal reaches its children
    EXPECT_TRUE(e->isRemoved());
    EXPECT_EQ(e->particleCount(), 0);
    // Removal is final: starting again must not bring emission back.
    e->start();
    clock.run(0.5);
    EXPECT_EQ(e->particleCount(), 0);
}

TEST(ParticleEmitter, NoDefinitionEmitsNothing) {
    // Stop, start and update all have to cope with a null definition.
    ParticleEmitter e(nullptr, nullptr);
    Clock clock(e);
    clock.run(1.0);
    e.stop();
    e.start();
    clock.run(1.0);
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_EQ(e.definition(), nullptr);
}

TEST(ParticleEmitter, LongGapsAreCaughtUpInFrameSteps) {
    // One update two frames late moves a particle exactly as two frame updates do.
    auto def = makeDefinition({{"speed", 100}, {"gravityy", -500}, {"maxParticles", 4}});
    random::seed(7);
    ParticleEmitter a(def, nullptr);
    random::seed(7);
    ParticleEmitter b(def, nullptr);
    a.update(0);
    b.update(0);
    for (int i = 1; i <= 6; ++i) a.update(i * kFrameMs);
    b.update(2 * kFrameMs);
    b.update(6 * kFrameMs);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i) EXPECT_NEAR(a.particles()[i].y, b.particles()[i].y, 1e-9);
    // A gap past the cap counts as the cap.
    b.update(6 * kFrameMs + 60000);
    // The 60 s gap may add no more than kMaxCatchUpS to the 0.2 s already run, so even the first
    // particle can be no older than their sum.
    EXPECT_LE(b.particles().front().ageS, 6 * kFrameMs / 1000 + ParticleEmitter::kMaxCatchUpS + 1e-9);
}
