// How the cars and their upgrades drive (and squeal), measured on small courses driven through the pedal
// keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "levels/level_text_writer.h"
#include "levels/world_module.h"
#include "race/car.h"
#include "race/level_builder.h"
#include "race/race_scene.h"
#include "race_test_support.h"
#include "startup/globals.h"

using race::testing::RaceHarness;
using startup::at1;

namespace {

constexpr double kGroundY = 481;

// A course: flat ground, then (with a climb) a straight slope of `climbDeg` rising over 1200 px
// from x 1000, then flat again. The heights alternate by 1 px so no run of them codes an obstacle.
levels::perfil course(double climbDeg = 0) {
    levels::perfil p;
    auto add = [&p](double x, double y) {
        p.x.push_back(std::round(x));
        p.y.push_back(std::round(y));
    };
    double x = 0, y = kGroundY;
    for (int i = 0; i < 5; ++i, x += 200) add(x, y + i % 2);
    const double rise = std::tan(climbDeg * std::acos(-1.0) / 180) * 100;
    for (int i = 0; climbDeg > 0 && i < 12; ++i, x += 100, y -= rise) add(x, y);
    for (int i = 0; i < 50; ++i, x += 200) add(x, y + i % 2);
    return p;
}

// A levels folder whose world `mundo` has `p` as every level; removed with the object.
struct CourseFolder {
    std::filesystem::path dir;
    CourseFolder(int mundo, const levels::perfil& p, const std::string& name) {
        dir = std::filesystem::temp_directory_path() /
              ("crestline_course_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::array<levels::perfil, levels::kLevelsPerWorld> all;
        all.fill(p);
        std::ofstream(dir / levels::worldModuleFileName(mundo))
            << levels::writeWorldModule(levels::WorldModule(all));
    }
    ~CourseFolder() { std::filesystem::remove_all(dir); }
};

struct CarSetup {
    int car, engine, suspension, tires;
};

// A race on the course with the car and its upgrades, run past the countdown (the car stands).
race::GameScene& startRace(RaceHarness& h, int mundo, const CarSetup& s) {
    auto& g = h.game.g;
    g.Ncoche = s.car;
    at1(g.CochesComprados, s.car) = 1;
    at1(g.motores, s.car) = s.engine;
    at1(g.suspensiones, s.car) = s.suspension;
    at1(g.tires, s.car) = s.tires;
    h.engine().setPhaseHook(engine::FramePhase::Draw, {});
    auto& r = h.enter(mundo, 1, 77);
    EXPECT_TRUE(r.running.racing());
    return r;
}

std::string describe(const CarSetup& s) {
    return "car " + std::to_string(s.car) + " at " + std::to_string(s.engine) + std::to_string(s.suspension) +
           std::to_string(s.tires);
}

// Frames of gas from a standstill until the car has covered `distancePx`; the race must still
// run when it has (a car that crashed would look fast).
int framesToCover(const CarSetup& s, double distancePx) {
    CourseFolder folder(1, course(), "flat");
    RaceHarness h(folder.dir);
    auto& r = startRace(h, 1, s);
    const double x0 = r.rig.car->body->x;
    h.platform().input().injectKey("Right", true);
    int frames = 0;
    while (r.rig.car->body->x < x0 + distancePx && frames < 1000 && r.running.racing()) {
        h.step(1);
        ++frames;
    }
    EXPECT_TRUE(r.running.racing()) << describe(s) << " is still racing after " << frames << " frames";
    return frames;
}

}  // namespace

TEST(CarHandling, ABetterEngineAndABetterCarAreFasterOnTheFlat) {
    struct Case {
        CarSetup slow, fast;
    } cases[] = {
        {{1, 0, 1, 1}, {1, 5, 1, 1}},  // engine level 0 against 5
        {{6, 0, 0, 0}, {6, 5, 0, 0}},
        {{1, 1, 1, 1}, {6, 5, 5, 5}},  // the starting car against the best
    };
    for (const auto& c : cases) {
        const int slow = framesToCover(c.slow, 3000), fast = framesToCover(c.fast, 3000);
        EXPECT_LT(fast, 0.8 * slow) << describe(c.fast) << " against " << describe(c.slow);
        EXPECT_LT(slow, 1000) << describe(c.slow) << " still covers the stretch";
    }
}

TEST(CarHandling, BetterTyresClimbAnIcySlopeThatPlainOnesCannot) {
    // World 3's ground has friction 0.1: a 27 degree slope, its top at x 2200.
    CourseFolder folder(3, course(27), "ice");
    for (int tires : {0, 5}) {
        RaceHarness h(folder.dir);
        auto& r = startRace(h, 3, {1, 1, 1, tires});
        h.platform().input().injectKey("Right", true);
        double farthest = 0;
        for (int i = 0; i < 400 && r.running.racing(); ++i) {
            h.step(1);
            farthest = std::max(farthest, r.rig.car->body->x);
        }
        EXPECT_TRUE(r.running.racing()) << "tyres " << tires << ": the car neither crashed nor overturned";
        if (tires == 0)
            EXPECT_LT(farthest, 2000) << "tyres 0 spin below the top";
        else
            EXPECT_GT(farthest, 2400) << "tyres 5 climb over the top";
    }
}

TEST(CarHandling, ABetterSuspensionDivesLessUnderHardBraking) {
    // At speed on the flat the brake locks the front wheel and reverses the rear: the car noses
    // down. The largest nose-down angle in two seconds of braking, suspension 0 against 5, after a
    // run-up of so many frames of gas: the tall monster truck pitches right over from a higher
    // speed, whatever its springs.
    CourseFolder folder(1, course(), "brake");
    auto dive = [&folder](const CarSetup& s, int runUp) {
        RaceHarness h(folder.dir);
        auto& r = startRace(h, 1, s);
        auto& input = h.platform().input();
        input.injectKey("Right", true);
        h.step(runUp);
        input.injectKey("Right", false);
        input.injectKey("Left", true);
        double noseDown = 0;
        for (int i = 0; i < 60; ++i) {
            h.step(1);
            noseDown = std::max(noseDown, r.rig.car->body->rotation);
        }
        return noseDown;
    };
    for (auto [car, runUp] : {std::pair{3, 150}, std::pair{4, 30}}) {
        const double soft = dive({car, 1, 0, 1}, runUp), firm = dive({car, 1, 5, 1}, runUp);
        EXPECT_LT(firm, soft - 2) << "car " << car;
        EXPECT_LT(soft, 60) << "car " << car << " dives, not pitches over";
    }
}

// The squeal plays on through a hard braking: a new play on channel 22 comes only after the
// last one has ended or a bump has cut it, never over a squeal that still plays.
TEST(CarHandling, AHeldSquealIsNotStartedAgainWhileItPlays) {
    CourseFolder folder(1, course(), "squeal");
    RaceHarness h(folder.dir);
    auto& r = startRace(h, 1, {1, 1, 1, 1});
    auto& audio = h.platform().audio();
    auto& input = h.platform().input();
    input.injectKey("Right", true);
    h.step(150);
    input.injectKey("Right", false);
    input.injectKey("Left", true);
    engine::audio::Source last;
    bool lastSqueals = false;
    int squealFrames = 0, held = 0;
    for (int frame = 0; frame < 30; ++frame) {
        h.step(1);
        const engine::audio::Source now = audio.source(22);
        const bool squeals = now.sound() == r.sound.frenazo;
        if (squeals && lastSqueals) {
            EXPECT_TRUE(last.isCurrent()) << "started again over itself at frame " << frame;
            held += last.isCurrent();
        }
        squealFrames += squeals;
        last = now;
        lastSqueals = squeals;
    }
    EXPECT_GE(squealFrames, 3);
    EXPECT_GE(held, 1);
}

namespace {

// How far the drawn part sinks below the ground: the most any of its opaque pixels lies under the
// ground height at its x (negative when the whole part is above the ground).
double sunkBelowGround(const race::GameScene& r, const engine::DisplayObject& part,
                       const engine::Picture& picture, int frameWidth) {
    const double a = part.rotation * std::acos(-1.0) / 180, c = std::cos(a), s = std::sin(a);
    const int w = frameWidth, h = picture.height();
    double worst = -1e9;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (picture.pixel(x, y)[3] <= 127) continue;
            const double lx = x + 0.5 - w / 2.0, ly = y + 0.5 - h / 2.0;
            const double wx = part.x + c * lx - s * ly, wy = part.y + s * lx + c * ly;
            worst = std::max(worst, wy - race::groundHeight(r.level, wx));
        }
    return worst;
}

}  // namespace

TEST(CarHandling, AnOverturnedCarRestsOnItsCageOrRoof) {
    CourseFolder folder(1, course(), "overturned");
    for (int car = 1; car <= 6; ++car) {
        SCOPED_TRACE("car " + std::to_string(car));
        RaceHarness h(folder.dir);
        auto& g = h.game.g;
        g.Ncoche = car;
        at1(g.CochesComprados, car) = 1;
        auto& r = h.enter(1, 1, 77);
        // Turned over about a point above the car and let fall onto its top.
        auto& k = *r.rig.car;
        const double px = k.body->x, py = k.body->y - 120;
        const std::vector<engine::DisplayObject*> parts = {k.head.get(), k.driver.get(), k.body.get(),
                                                           k.ruedat.get(), k.ruedad.get()};
        for (auto* part : parts) {
            part->x = 2 * px - part->x, part->y = 2 * py - part->y;
            part->rotation += 180;
        }
        h.step(60);
        ASSERT_EQ(h.engine().scenes().currentSceneName(), "game");
        auto& assets = h.platform().assets();
        const std::string n = std::to_string(car);
        double sunk =
            sunkBelowGround(r, *k.body, *assets.picture("coches/car" + n + ".png"), k.body->width());
        for (auto* wheel : {k.ruedat.get(), k.ruedad.get()})
            sunk = std::max(sunk, sunkBelowGround(r, *wheel, *assets.picture("coches/rueda" + n + ".png"),
                                                  wheel->width()));
        sunk = std::max(
            sunk, sunkBelowGround(r, *k.driver, *assets.picture("coches/cuerpo.png"), k.driver->width()));
        sunk = std::max(sunk, sunkBelowGround(r, *k.head, *assets.picture("coches/cabeza.png"), 39));
        EXPECT_LT(sunk, 4.0);
        EXPECT_GT(std::abs(std::remainder(k.body->rotation, 360.0)), 120) << "the car lies on its top";
        h.shoot("car" + n + "_overturned.png");
    }
}
