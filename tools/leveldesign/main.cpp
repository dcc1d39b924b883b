// leveldesign [DIR]: writes the stored level files perfiles1.lua .. perfiles4.lua into DIR
// (by default the levels/ folder of the source tree).
// leveldesign --check [DIR]: reads the level files of DIR and lists the obstacle crossings that
// a car at 500 px/s cannot make, with a count per world and kind (a report: it exits 0).
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "levels/world_module.h"
#include "tools/leveldesign/course_design.h"
#include "tools/leveldesign/crossing_check.h"

namespace {

constexpr double kCheckSpeedPxS = 500;

int checkLevels(const std::filesystem::path& dir) {
    std::map<std::string, int> faults;
    int runs = 0, total = 0;
    for (int mundo = 1; mundo <= levels::kWorldCount; ++mundo) {
        const levels::WorldModule module = levels::loadWorldModule(dir / levels::worldModuleFileName(mundo));
        int inWorld = 0;
        for (int nivel = 1; nivel <= levels::kLevelsPerWorld; ++nivel) {
            const levels::perfil p = module.datosperfil(nivel);
            for (const auto& r : leveldesign::codeRuns(p.y))
                runs += leveldesign::isCheckedKind(r.kind) ? 1 : 0;
            for (const auto& f : leveldesign::checkCrossings(p, kCheckSpeedPxS)) {
                const int code = levels::obstacleCode(f.run.kind);
                std::printf("world %d level %d: code %d at x %.0f: %s (x %.0f)\n", mundo, nivel, code,
                            p.x[f.run.first], leveldesign::crossingFaultName(f.fault), f.atX);
                ++faults["code " + std::to_string(code) + ": " + leveldesign::crossingFaultName(f.fault)];
                ++inWorld;
            }
        }
        std::printf("world %d: %d crossings faulted\n", mundo, inWorld);
        total += inWorld;
    }
    for (const auto& [what, count] : faults) std::printf("%s: %d\n", what.c_str(), count);
    std::printf("leveldesign: %d of %d checked runs cannot be crossed at %.0f px/s\n", total, runs,
                kCheckSpeedPxS);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
    const int dirArg = check ? 2 : 1;
    // A mistyped option must not become a folder the level files are written into.
    if (argc > dirArg + 1 || (argc > dirArg && argv[dirArg][0] == '-')) {
        std::fprintf(stderr, "usage: leveldesign [--check] [DIR]\n");
        return 2;
    }
    const std::filesystem::path dir = argc > dirArg ? std::filesystem::path(argv[dirArg])
                                                    : std::filesystem::path(CRESTLINE_SOURCE_DIR) / "levels";
    try {
        if (check) return checkLevels(dir);
        for (int mundo = 1; mundo <= levels::kWorldCount; ++mundo) {
            const std::string text = leveldesign::designWorldText(mundo);
            const auto file = dir / levels::worldModuleFileName(mundo);
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << text;
            out.close();
            if (!out) {
                std::fprintf(stderr, "leveldesign: cannot write %s\n", file.c_str());
                return 1;
            }
            std::printf("leveldesign: %s (%zu bytes)\n", file.c_str(), text.size());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "leveldesign: %s\n", e.what());
        return 1;
    }
    return 0;
}
