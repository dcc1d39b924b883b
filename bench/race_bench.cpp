// race_bench: one whole race driven by the test autopilot, headless, timed phase by phase.
//   race_bench [--world W] [--level L] [--car C] [--engine M] [--suspension S] [--tires T]
//              [--frames N] [--no-draw] [--raw-physics] [--shots DIR] [--retries N] [--window WxH]
// Prints one JSON line: outcome, frames, race time, level build ms, physics / Box2D / game logic /
// drawing ms per frame (mean and 99th percentile), the process's CPU time (user + sys, every thread
// of the software GL included) per frame, the drawn frame's overdraw (pixels sent over the screen's,
// opaque and blended apart; mean over the race) and draw calls, peak resident memory. The console of the game
// goes to /dev/null so that stdout holds only that line.
// --raw-physics builds the same race world, then only steps its bare Box2D world N frames.
// --shots DIR saves every tenth drawn frame as DIR/frame-NNNNN.png (at the window's size), to see how a race
// went.
// --retries N plays the race up to N more times, learning from each loss (tests/autopilot/retries.h);
// the figures are the best try's, run again (drawn, unless --no-draw) once its cautions are known.
// --window WxH draws into a window of that size (the content area's, 1136x640, by default).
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
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/process_cpu.h"
#include "engine/app/platform.h"
#include "engine/core/console.h"
#include "engine/physics/physics_world.h"
#include "engine/render/assets.h"
#include "race/race_scene.h"
#include "startup/scene_changes.h"
#include "tests/app/game_harness.h"
#include "tests/autopilot/autopilot.h"
#include "tests/autopilot/retries.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::FramePhase;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct Options {
    int world = 1, level = 1, car = 1;
    int engineLevel = -1, suspension = -1, tires = -1;  // -1: as a fresh record has them
    int frames = 9000;                                  // five minutes of race at 30 fps
    int retries = 0;
    int windowW = 1136, windowH = 640;
    bool draw = true, rawPhysics = false;
    std::string shots;
};

bool parse(int argc, char** argv, Options& o) {
    const std::unordered_map<std::string, int*> ints = {
        {"--world", &o.world},        {"--level", &o.level},           {"--car", &o.car},
        {"--engine", &o.engineLevel}, {"--suspension", &o.suspension}, {"--tires", &o.tires},
        {"--frames", &o.frames},      {"--retries", &o.retries}};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-draw")
            o.draw = false;
        else if (a == "--raw-physics")
            o.rawPhysics = true;
        else if (a == "--shots" && i + 1 < argc)
            o.shots = argv[++i];
        else if (a == "--window" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &o.windowW, &o.windowH) != 2) return false;
        } else if (ints.count(a) && i + 1 < argc)
            *ints.at(a) = std::atoi(argv[++i]);
        else
            return false;
    }
    return o.world >= 1 && o.world <= 4 && o.level >= 1 && o.level <= 20 && o.car >= 1 && o.car <= 6 &&
           o.engineLevel >= -1 && o.engineLevel <= 5 && o.suspension >= -1 && o.suspension <= 5 &&
           o.tires >= -1 && o.tires <= 5 && o.frames > 0 && o.windowW > 0 && o.windowH > 0 &&
           o.windowW <= 8192 && o.windowH <= 8192 && o.retries >= 0 && (o.draw || o.shots.empty());
}

struct Series {
    std::vector<double> values;
    double mean() const {
        double sum = 0;
        for (double v : values) sum += v;
        return values.empty() ? 0 : sum / static_cast<double>(values.size());
    }
    double p99() const {
        if (values.empty()) return 0;
        auto sorted = values;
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

// One race from the level build to its end, with the autopilot taught `cautions`.
struct Race {
    double buildMs = -1, raceTimeMs = 0, carX = 0, lostX = 0, raceLength = 0;
    int frames = 0;
    int upgrades[3] = {0, 0, 0};  ///< engine, suspension, tyres
    std::string outcome, why;
    Series physics, box2d, logic, logicPhysics, drawing, whole;
    double cpuMsPerFrame = 0;
    Series opaqueOverdraw, blendedOverdraw, batches;
};

std::optional<Race> runRace(const Options& o, bool draw,
                            const std::vector<race::testing::Caution>& cautions) {
    app::testing::GameHarness harness({.windowWidth = o.windowW, .windowHeight = o.windowH});
    auto& platform = harness.platform();
    auto& eng = harness.engine();
    auto& g = harness.game.g;
    g.mundo = o.world;
    g.nivel = o.level;
    g.Ncoche = o.car;
    startup::at1(g.CochesComprados, o.car) = 1;
    for (auto [list, level] : {std::pair{&g.motores, o.engineLevel}, std::pair{&g.suspensiones, o.suspension},
                               std::pair{&g.tires, o.tires}})
        if (level >= 0) startup::at1(*list, o.car) = level;

    Race out;
    out.upgrades[0] = startup::at1(g.motores, o.car);
    out.upgrades[1] = startup::at1(g.suspensiones, o.car);
    out.upgrades[2] = startup::at1(g.tires, o.car);
    race::testing::RaceWatch watch;
    race::GameScene* race = nullptr;
    Clock::time_point showStart{};
    bool building = false;
    engine::console::setCapture([&](const std::string& line) {
        if (line == "show will") {
            showStart = Clock::now();
            building = true;
        }
        const bool known = !watch.why.empty();
        watch.see(line);
        // Where the fault began: the car's place when its cause is first printed.
        if (!known && !watch.why.empty() && race && race->rig.car) out.lostX = race->rig.car->body->x;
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
            out.buildMs = msSince(showStart);
            building = false;
        }
        if (!draw) return;
        const auto t = Clock::now();
        platform.renderer().draw(eng.stage().root(), eng.clock().frameTimeMs());
        platform.renderer().present();
        // A window's present waits for the frame to be drawn; the offscreen driver's does not and
        // would leave the GL work queued past the timer (and piling up in memory). Reading a pixel
        // waits for it.
        platform.renderer().pixelAt(0, 0);
        frame.draw = msSince(t);
        const engine::FrameStats& sent = platform.renderer().lastFrameStats();
        out.opaqueOverdraw.values.push_back(sent.opaqueOverdraw());
        out.blendedOverdraw.values.push_back(sent.blendedOverdraw());
        out.batches.values.push_back(sent.batches);
    });

    eng.scenes().gotoScene(startup::scene::kGame);
    for (int i = 0; i < 10 && !race; ++i) {
        harness.step(1);
        race = dynamic_cast<race::GameScene*>(eng.scenes().loadedScene(startup::scene::kGame));
    }
    if (!race || out.buildMs < 0) {
        engine::console::setCapture(nullptr);
        return std::nullopt;
    }
    out.raceLength = race->level.raceLength;

    if (o.rawPhysics) {
        for (; out.frames < o.frames; ++out.frames) {
            const auto t = Clock::now();
            world.stepBox2dOnly();
            out.box2d.values.push_back(msSince(t));
        }
        out.outcome = "raw";
    } else {
        race::testing::Autopilot pilot(platform.input(), cautions);
        std::string shots = o.shots;
        const double cpuStart = processCpuMs();
        for (; out.frames < o.frames && !watch.ended(); ++out.frames) {
            pilot.drive(*race);
            frame = {};
            const auto t = Clock::now();
            harness.step(1);
            const double total = msSince(t);
            out.physics.values.push_back(frame.physics);
            out.box2d.values.push_back(frame.box2d);
            out.drawing.values.push_back(frame.draw);
            out.logic.values.push_back(total - frame.physics - frame.draw);
            out.logicPhysics.values.push_back(total - frame.draw);
            out.whole.values.push_back(total);
            if (draw && !shots.empty() && out.frames % 10 == 0) {
                char name[32];
                std::snprintf(name, sizeof name, "/frame-%05d.png", out.frames);
                if (!harness.screenshot(shots + name, false)) {
                    std::fprintf(stderr, "race_bench: cannot save %s%s\n", shots.c_str(), name);
                    shots.clear();
                }
            }
            if (race->rig.car &&
                !(std::isfinite(race->rig.car->body->x) && std::isfinite(race->rig.car->body->y))) {
                out.outcome = "nan";
                ++out.frames;
                break;
            }
            if (std::getenv("RACE_BENCH_TRACE") && out.frames % 30 == 0 && race->rig.car)
                std::fprintf(stderr, "frame %d x %.0f y %.0f rot %.0f fuel %.1f pedal %d\n", out.frames,
                             race->rig.car->body->x, race->rig.car->body->y, race->rig.car->body->rotation,
                             race->running.fuel, static_cast<int>(pilot.pedal()));
            if (watch.ended()) out.raceTimeMs = race->now() - race->running.startTime;
        }
        out.cpuMsPerFrame = out.frames > 0 ? (processCpuMs() - cpuStart) / out.frames : 0;
        if (out.outcome.empty()) out.outcome = watch.ended() ? watch.outcome : "unfinished";
        out.why = watch.why;
        // A race lost by fuel lost its time where the car dwelt longest, not where it ran dry.
        if (out.why == "fuel") out.lostX = pilot.slowestX();
    }
    out.carX = race->rig.car ? race->rig.car->body->x : 0.0;
    if (out.outcome != "perdido") out.lostX = out.carX;
    engine::console::setCapture(nullptr);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: race_bench [--world 1-4] [--level 1-20] [--car 1-6] [--engine 0-5] [--suspension 0-5] "
            "[--tires 0-5] (upgrades default to a fresh record's) [--frames N] [--no-draw] [--raw-physics] "
            "[--shots DIR] [--retries N] [--window WxH]\n");
        return 2;
    }
    // Headless, as the tests run.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The generated assets sit beside the bench folder: build/assets.
    const auto assets =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
    setenv("CRESTLINE_ASSETS", assets.c_str(), 0);
    // Without its assets the race builds an empty world whose figures would look like a result.
    if (const std::string problem = engine::Assets::rootProblem(engine::Assets::defaultRoot());
        !problem.empty()) {
        std::fprintf(stderr, "race_bench: %s\n", problem.c_str());
        return 1;
    }
    // stdout is the result's alone: the game's console lines go to /dev/null.
    std::fflush(stdout);
    const int resultFd = dup(1);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
    FILE* result = fdopen(resultFd, "w");

    // The tries that learn run undrawn; the best one is run again drawn when drawing was asked for.
    race::testing::Retries retries;
    const bool learning = o.retries > 0 && !o.rawPhysics;
    std::optional<Race> last;
    std::vector<race::testing::Caution> lastCautions;
    int tries = 0;
    bool faulty = false;
    while (auto next = retries.next()) {
        last = runRace(o, o.draw && !learning, *next);
        ++tries;
        lastCautions = *next;
        faulty = !last || last->outcome == "nan" || last->outcome == "unfinished";
        if (!learning || faulty) break;
        retries.report(last->outcome == "victoria", last->lostX, last->why);
        if (tries > o.retries) break;
    }
    if (learning && !faulty && (o.draw || retries.best() != lastCautions))
        last = runRace(o, o.draw, retries.best());
    if (!last) {
        std::fprintf(stderr, "race_bench: the race scene did not load\n");
        return 1;
    }
    const Race& r = *last;
    const bool lost = r.outcome == "perdido";
    std::fprintf(
        result,
        "{\"world\": %d, \"level\": %d, \"car\": %d, \"upgrades\": [%d, %d, %d], \"outcome\": \"%s\", "
        "\"why\": \"%s\", \"car_x\": %.0f, \"lost_x\": %.0f, \"course_length\": %.0f, \"tries\": %d, "
        "\"frames\": %d, \"race_time_s\": %.3f, \"level_build_ms\": %.2f, "
        "\"physics_ms_mean\": %.4f, \"physics_ms_p99\": %.4f, \"box2d_ms_mean\": %.4f, "
        "\"box2d_ms_p99\": %.4f, \"logic_ms_mean\": %.4f, \"logic_ms_p99\": %.4f, "
        "\"logic_physics_ms_mean\": %.4f, \"logic_physics_ms_p99\": %.4f, \"draw_ms_mean\": %.4f, "
        "\"draw_ms_p99\": %.4f, \"frame_ms_mean\": %.4f, \"frame_ms_p99\": %.4f, \"cpu_ms_per_frame\": %.4f, "
        "\"overdraw_mean\": %.3f, \"overdraw_opaque_mean\": %.3f, \"overdraw_blended_mean\": %.3f, "
        "\"draw_calls_mean\": %.1f, \"peak_rss_mb\": %.1f}\n",
        o.world, o.level, o.car, r.upgrades[0], r.upgrades[1], r.upgrades[2], r.outcome.c_str(),
        lost ? r.why.c_str() : "", r.carX, r.lostX, r.raceLength, tries, r.frames, r.raceTimeMs / 1000.0,
        r.buildMs, r.physics.mean(), r.physics.p99(), r.box2d.mean(), r.box2d.p99(), r.logic.mean(),
        r.logic.p99(), r.logicPhysics.mean(), r.logicPhysics.p99(), r.drawing.mean(), r.drawing.p99(),
        r.whole.mean(), r.whole.p99(), r.cpuMsPerFrame, r.opaqueOverdraw.mean() + r.blendedOverdraw.mean(),
        r.opaqueOverdraw.mean(), r.blendedOverdraw.mean(), r.batches.mean(), peakRssMb());
    std::fclose(result);
    return 0;
}
