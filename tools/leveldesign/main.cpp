// leveldesign [DIR]: writes the stored level files perfiles1.lua .. perfiles4.lua into DIR
// (by default the levels/ folder of the source tree).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "levels/world_module.h"
#include "tools/leveldesign/course_design.h"

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? std::filesystem::path(argv[1])
                                               : std::filesystem::path(CRESTLINE_SOURCE_DIR) / "levels";
    try {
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
