// How the cars and their upgrades drive (and squeal), measured on small courses driven through the pedal keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "levels/level_text_writer.h"
#include "levels/world_module.h"
#include "race/car.h"
#include "race/game.h"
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
        dir = std::filesystem::temp_directory_path() / ("crestline_course_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::array<levels::perfil, levels::kLevelsPerWorld> all;
        all.fill(p);
        std::ofstream(dir / levels::worldModuleFileName(mundo)) << levels::writeWorldModule(levels::WorldModule(all));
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
    EXPECT_TRUE(r.racing);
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
    const double x0 = r.car->body->x;
    h.platform().input().injectKey("Right", true);
    int frames = 0;
    while (r.car->body->x < x0 + distancePx && frames < 1000 && r.racing) {
        h.step(1);
        ++frames;
    }
    EXPECT_TRUE(r.racing) << describe(s) << " is still racing after " << frames << " frames";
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
        for (int i = 0; i < 400 && r.racing; ++i) {
            h.step(1);
            farthest = std::max(farthest, r.car->body->x);
        }
        EXPECT_TRUE(r.racing) << "tyres " << tires << ": the car neither crashed nor overturned";
        if (tires == 0) EXPECT_LT(farthest, 2000) << "tyres 0 spin below the top";
        else EXPECT_GT(farthest, 2400) << "tyres 5 climb over the top";
    }
}

TEST(CarHandling, ABetterSuspensionDivesLessUnderHardBraking) {
    // At speed on the flat the brake locks the front wheel and reverses the rear: the car noses
    // down. The largest nose-down angle in two seconds of braking, suspension 0 against 5.
    CourseFolder folder(1, course(), "brake");
    auto dive = [&folder](const CarSetup& s) {
        RaceHarness h(folder.dir);
        auto& r = startRace(h, 1, s);
        auto& input = h.platform().input();
        input.injectKey("Right", true);
        h.step(150);
        input.injectKey("Right", false);
        input.injectKey("Left", true);
        double noseDown = 0;
        for (int i = 0; i < 60; ++i) {
            h.step(1);
            noseDown = std::max(noseDown, r.car->body->rotation);
        }
        return noseDown;
    };
    for (int car : {3, 4}) {
        const double soft = dive({car, 1, 0, 1}), firm = dive({car, 1, 5, 1});
        EXPECT_LT(firm, soft - 2) << "car " << car;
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
        const bool squeals = now.sound() == r.sounds.frenazo;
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
