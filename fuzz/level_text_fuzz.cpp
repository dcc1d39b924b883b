// Fuzz target: the level text parser. Whatever the bytes, parsing ends in a module within the
// bounds or in a LevelTextError whose message is one printable line; a module written out again
// parses to the same levels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "levels/level_text_parser.h"
#include "levels/level_text_writer.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    levels::WorldModule module;
    try {
        module = levels::parseWorldModule(text, "fuzz.lua");
    } catch (const levels::LevelTextError& e) {
        for (const char c : std::string_view(e.what())) check(c >= 0x20 && c < 0x7f);
        check(e.line() >= 1);
        return 0;
    }
    for (int n = 1; n <= levels::kLevelsPerWorld; ++n) {
        const levels::perfil p = module.datosperfil(n);
        check(p.x.size() == p.y.size() && p.x.size() >= levels::kMinLevelPoints &&
              p.x.size() <= levels::kMaxLevelPoints);
        for (std::size_t i = 0; i < p.x.size(); ++i)
            check(std::abs(p.x[i]) <= levels::kMaxLevelX && std::abs(p.y[i]) <= levels::kMaxLevelY);
    }
    const levels::WorldModule again = levels::parseWorldModule(levels::writeWorldModule(module), "again.lua");
    for (int n = 1; n <= levels::kLevelsPerWorld; ++n) {
        levels::perfil p = module.datosperfil(n);
        p.x.front() = 0;  // the writer starts every level at 0
        check(again.datosperfil(n) == p);
    }
    return 0;
}
