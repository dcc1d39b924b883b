// race_bench: one whole race driven by the test autopilot, headless, timed phase by phase.
//   race_bench [--world W] [--level L] [--car C] [--engine M] [--suspension S] [--tires T]
//              [--frames N] [--no-draw] [--raw-physics] [--shots DIR]
// Prints one JSON line: outcome, frames, race time, level build ms, physics / Box2D / game logic /
// drawing ms per frame (mean and 99th percentile), peak resident memory. The console of the game
// goes to /dev/null so that stdout holds only that line.
// --raw-physics builds the same race world, then only steps its bare Box2D world N frames.
// --shots DIR saves every tenth drawn frame as DIR/frame-NNNNN.png, to see how a race went.
#include <box2d/box2d.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/platform.h"
#include "engine/core/console.h"
#include "engine/physics/physics_world.h"
#include "engine/testing/platform_harness.h"
#include "race/game.h"
#include "startup/game.h"
#include "startup/scenes.h"
#include "tests/race/autopilot.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::FramePhase;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct Options {
    int world = 1, level = 1, car = 1;
    int engineLevel = -1, suspension = -1, tires = -1;  // -1: as a fresh record has them
    int frames = 9000;  // five minutes of race at 30 fps
    bool draw = true, rawPhysics = false;
    std::string shots;
};

bool parse(int argc, char** argv, Options& o) {
    const std::unordered_map<std::string, int*> ints = {
        {"--world", &o.world},       {"--level", &o.level},           {"--car", &o.car},
        {"--engine", &o.engineLevel}, {"--suspension", &o.suspension}, {"--tires", &o.tires},
        {"--frames", &o.frames}};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-draw") o.draw = false;
        else if (a == "--raw-physics") o.rawPhysics = true;
        else if (a == "--shots" && i + 1 < argc) o.shots = argv[++i];
        else if (ints.count(a) && i + 1 < argc) *ints.at(a) = std::atoi(argv[++i]);
        else return false;
    }
    return o.world >= 1 && o.world <= 4 && o.level >= 1 && o.level <= 20 && o.car >= 1 && o.car <= 6 &&
           o.engineLevel >= -1 && o.engineLevel <= 5 && o.suspension >= -1 && o.suspension <= 5 &&
           o.tires >= -1 && o.tires <= 5 && o.frames > 0 && (o.draw || o.shots.empty());
}

struct Series {
    std::vector<double> ms;
    double mean() const {
        double sum = 0;
        for (double v : ms) sum += v;
        return ms.empty() ? 0 : sum / static_cast<double>(ms.size());
    }
    double p99() const {
        if (ms.empty()) return 0;
        auto sorted = ms;
        const auto k = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size()))) - 1;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(k), sorted.end());
        return sorted[k];
    }
};

struct Frame {
    double physics = 0, box2d = 0, draw = 0;
};

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: race_bench [--world 1-4] [--level 1-20] [--car 1-6] [--engine 0-5] [--suspension 0-5] "
                     "[--tires 0-5] (upgrades default to a fresh record's) [--frames N] [--no-draw] [--raw-physics] "
                     "[--shots DIR]\n");
        return 2;
    }
    // Headless, as the tests run.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The generated assets sit beside the bench folder: build/assets.
    const auto assets = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
    setenv("CRESTLINE_ASSETS", assets.c_str(), 0);
    // stdout is the result's alone: the game's console lines go to /dev/null.
    std::fflush(stdout);
    const int resultFd = dup(1);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
    FILE* result = fdopen(resultFd, "w");

    engine::testing::PlatformHarness harness;
    auto& platform = harness.platform();
    auto& eng = harness.engine();
    startup::Game game{platform, std::filesystem::path(CRESTLINE_SOURCE_DIR) / "startup/services.json",
                       std::filesystem::path(CRESTLINE_SOURCE_DIR) / "levels"};
    startup::registerScenes(game);
    auto& g = game.g;
    g.mundo = o.world;
    g.nivel = o.level;
    g.Ncoche = o.car;
    startup::at1(g.CochesComprados, o.car) = 1;
    for (auto [list, level] : {std::pair{&g.motores, &o.engineLevel}, std::pair{&g.suspensiones, &o.suspension},
                               std::pair{&g.tires, &o.tires}}) {
        if (*level < 0) *level = startup::at1(*list, o.car);
        else startup::at1(*list, o.car) = *level;
    }

    race::testing::RaceWatch watch;
    Clock::time_point showStart{};
    bool building = false;
    double buildMs = -1;
    engine::console::setCapture([&](const std::string& line) {
        if (line == "show will") {
            showStart = Clock::now();
            building = true;
        }
        watch.see(line);
        if (std::getenv("RACE_BENCH_CONSOLE")) std::fprintf(stderr, "%s\n", line.c_str());
    });

    // The platform's own hooks, each timed.
    auto& world = platform.physics();
    Frame frame;
    eng.setPhaseHook(FramePhase::Physics, [&] {
        const auto t = Clock::now();
        world.step();
        frame.box2d = world.lastBox2dStepMs();
        frame.physics = msSince(t);
    });
    eng.setPhaseHook(FramePhase::Collisions, [&] {
        const auto t = Clock::now();
        world.dispatchCollisions();
        frame.physics += msSince(t);
    });
    eng.setPhaseHook(FramePhase::Draw, [&] {
        if (building) {
            buildMs = msSince(showStart);
            building = false;
        }
        if (!o.draw) return;
        const auto t = Clock::now();
        platform.renderer().draw(eng.stage().root(), eng.clock().frameTimeMs());
        platform.renderer().present();
        // A window's present waits for the frame to be drawn; the offscreen driver's does not and
        // would leave the GL work queued past the timer (and piling up in memory). Reading a pixel
        // waits for it.
        platform.renderer().pixelAt(0, 0);
        frame.draw = msSince(t);
    });

    eng.scenes().gotoScene("game");
    race::GameScene* race = nullptr;
    for (int i = 0; i < 10 && !race; ++i) {
        harness.step(1);
        race = dynamic_cast<race::GameScene*>(eng.scenes().loadedScene("game"));
    }
    if (!race || buildMs < 0) {
        std::fprintf(stderr, "race_bench: the race scene did not load\n");
        return 1;
    }

    Series physics, box2d, logic, logicPhysics, drawing, whole;
    int frames = 0;
    double raceTimeMs = 0;
    std::string outcome, why;
    if (o.rawPhysics) {
        for (; frames < o.frames; ++frames) {
            const auto t = Clock::now();
            world.stepBox2dOnly();
            box2d.ms.push_back(msSince(t));
        }
        outcome = "raw";
    } else {
        race::testing::Autopilot pilot(platform.input());
        for (; frames < o.frames && !watch.ended(); ++frames) {
            pilot.drive(*race);
            frame = {};
            const auto t = Clock::now();
            harness.step(1);
            const double total = msSince(t);
            physics.ms.push_back(frame.physics);
            box2d.ms.push_back(frame.box2d);
            drawing.ms.push_back(frame.draw);
            logic.ms.push_back(total - frame.physics - frame.draw);
            logicPhysics.ms.push_back(total - frame.draw);
            whole.ms.push_back(total);
            if (o.draw && !o.shots.empty() && frames % 10 == 0) {
                char name[32];
                std::snprintf(name, sizeof name, "/frame-%05d.png", frames);
                if (!harness.screenshot(o.shots + name)) {
                    std::fprintf(stderr, "race_bench: cannot save %s%s\n", o.shots.c_str(), name);
                    o.shots.clear();
                }
            }
            if (race->car && !(std::isfinite(race->car->body->x) && std::isfinite(race->car->body->y))) {
                outcome = "nan";
                ++frames;
                break;
            }
            if (std::getenv("RACE_BENCH_TRACE") && frames % 30 == 0 && race->car)
                std::fprintf(stderr, "frame %d x %.0f y %.0f rot %.0f fuel %.1f pedal %d\n", frames, race->car->body->x,
                             race->car->body->y, race->car->body->rotation, race->fuel, static_cast<int>(pilot.pedal()));
            if (watch.ended()) raceTimeMs = race->now() - race->startTime;
        }
        if (outcome.empty()) outcome = watch.ended() ? watch.outcome : "unfinished";
        why = watch.why;
    }
    engine::console::setCapture(nullptr);

    const bool lost = outcome == "perdido";
    std::fprintf(result,
                 "{\"world\": %d, \"level\": %d, \"car\": %d, \"upgrades\": [%d, %d, %d], \"outcome\": \"%s\", "
                 "\"why\": \"%s\", \"car_x\": %.0f, \"course_length\": %.0f, \"frames\": %d, \"race_time_s\": %.3f, \"level_build_ms\": %.2f, "
                 "\"physics_ms_mean\": %.4f, \"physics_ms_p99\": %.4f, \"box2d_ms_mean\": %.4f, "
                 "\"box2d_ms_p99\": %.4f, \"logic_ms_mean\": %.4f, \"logic_ms_p99\": %.4f, "
                 "\"logic_physics_ms_mean\": %.4f, \"logic_physics_ms_p99\": %.4f, \"draw_ms_mean\": %.4f, \"draw_ms_p99\": %.4f, "
                 "\"frame_ms_mean\": %.4f, \"frame_ms_p99\": %.4f, \"peak_rss_mb\": %.1f}\n",
                 o.world, o.level, o.car, o.engineLevel, o.suspension, o.tires, outcome.c_str(),
                 lost ? why.c_str() : "", race->car ? race->car->body->x : 0.0, race->raceLength, frames, raceTimeMs / 1000.0, buildMs, physics.mean(), physics.p99(),
                 box2d.mean(), box2d.p99(), logic.mean(), logic.p99(), logicPhysics.mean(), logicPhysics.p99(), drawing.mean(),
                 drawing.p99(), whole.mean(), whole.p99(), peakRssMb());
    std::fclose(result);
    return 0;
}
