// levels_bench: parsing the four stored world modules, and for all 80 levels the race's obstacle
// scan over its padded profile and the smoothing behind its height table. Prints milliseconds.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level_text_parser.h"
#include "levels/obstacle_scan.h"
#include "levels/spline.h"
#include "levels/world_module.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
    const std::string dir = std::string(CRESTLINE_SOURCE_DIR) + "/levels/";
    // All four texts are read up front, which keeps disk time out of the parse figure.
    std::vector<std::string> texts;
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        std::ifstream in(dir + levels::worldModuleFileName(w), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        texts.push_back(s.str());
    }

    constexpr int kRounds = 20;
    std::vector<levels::WorldModule> modules;
    // Starts above any real time, so the first round replaces it. Keeping the fastest of 20 rounds
    // discards those slowed by other work on the machine.
    double parseBest = 1e9;
    for (int r = 0; r < kRounds; ++r) {
        // Emptied before the clock starts, so freeing the previous round's modules is not timed.
        // The last round's modules feed the loops below.
        modules.clear();
        const auto start = Clock::now();
        for (int w = 1; w <= levels::kWorldCount; ++w)
            modules.push_back(levels::parseWorldModule(texts[static_cast<std::size_t>(w - 1)],
                                                       levels::worldModuleFileName(w)));
        parseBest = std::min(parseBest, msSince(start));
    }

    double scanBest = 1e9, smoothBest = 1e9;
    std::size_t obstacles = 0, samples = 0;
    for (int r = 0; r < kRounds; ++r) {
        // Padding works on these profiles in place, so each round copies fresh ones, outside the
        // timed part.
        std::vector<levels::perfil> race;
        for (const auto& m : modules)
            for (int n = 1; n <= levels::kLevelsPerWorld; ++n) race.push_back(m.datosperfil(n));
        auto start = Clock::now();
        // Reset each round: the printed count is for one pass over the levels, not the sum of 20.
        obstacles = 0;
        for (auto& p : race) {
            levels::padRaceProfile(p);
            obstacles += levels::scanObstacles(p, levels::ScanMode::Race).size();
        }
        scanBest = std::min(scanBest, msSince(start));

        start = Clock::now();
        samples = 0;
        // Smooths the profiles as the scan loop left them, already padded.
        for (const auto& p : race)
            samples += levels::ToCoords(levels::smooth(levels::Topoints(p.x, p.y), 32, {})).x.size();
        smoothBest = std::min(smoothBest, msSince(start));
    }

    std::printf("parse 4 modules:          %8.3f ms (target < 20 ms)\n", parseBest);
    std::printf("race scan, 80 levels:     %8.3f ms (%zu obstacles)\n", scanBest, obstacles);
    std::printf("height smoothing, 80 lv.: %8.3f ms (%zu samples)\n", smoothBest, samples);
    // Only parsing has a limit that decides the exit code; the other two times are just reported.
    return parseBest < 20 ? 0 : 1;
}
