/*
 * Finds, reads and caches the level files of the worlds. WorldModules::load maps a world number to
 * a file name, lets loadWorldModule read the text and hand it to the parser, and remembers either
 * the module or the exception. problem and problems go through load too, so asking about a world
 * also fills the cache.
 */
#include "levels/world_module.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "levels/level_text_parser.h"

namespace levels {

perfil WorldModule::datosperfil(int nivel) const {
    // The range is checked before the cast, since level 0 would otherwise become a huge index.
    if (nivel < 1 || nivel > kLevelsPerWorld) return {};
    return m_levels[static_cast<std::size_t>(nivel - 1)];
}

std::string worldModuleName(int mundo) {
    return "perfiles" + std::to_string(mundo);
}

std::string worldModuleFileName(int mundo) {
    return worldModuleName(mundo) + ".lua";
}

WorldModule loadWorldModule(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code form does not throw on a failed lookup, so the failure ends in one of the
    // messages below, which name the file.
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) throw std::runtime_error("no level file " + file.string());
    if (!std::filesystem::is_regular_file(status))
        throw std::runtime_error("level file " + file.string() + " is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read level file " + file.string() + ": " + std::strerror(errno));
    // One byte past the bound is enough for the parser to refuse the text.
    std::string text;
    std::vector<char> chunk(1 << 16);
    // Reading stops once the text passes the bound, so an oversized file is not taken into memory
    // whole. The last read usually comes up short and sets the fail state, but gcount still tells
    // how many bytes it brought.
    while (text.size() <= kMaxLevelTextBytes && in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Only bad() is tested, because reaching the end of the file also sets the fail bit.
    if (in.bad())
        throw std::runtime_error("cannot read level file " + file.string() + ": " + std::strerror(errno));
    return parseWorldModule(text, file.filename().string());
}

std::filesystem::path defaultLevelsDirectory() {
    if (const char* env = std::getenv("CRESTLINE_LEVELS"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable link the result is relative and depends on the working directory.
    if (ec) return "levels";
    return exe.parent_path() / "levels";
}

const WorldModule& WorldModules::load(int mundo) {
    if (mundo < 1 || mundo > kWorldCount)
        throw std::out_of_range("no world module " + worldModuleName(mundo));
    // A std::map does not move its elements on insertion, so a reference returned earlier stays
    // valid while other worlds load.
    if (auto it = m_loaded.find(mundo); it != m_loaded.end()) return it->second;
    if (auto it = m_failed.find(mundo); it != m_failed.end()) std::rethrow_exception(it->second);
    try {
        WorldModule module = loadWorldModule(m_directory / worldModuleFileName(mundo));
        return m_loaded.emplace(mundo, std::move(module)).first->second;
    } catch (const std::runtime_error&) {
        // Only runtime errors are remembered; another exception, such as a failed allocation,
        // passes through and the next call tries the file again.
        m_failed[mundo] = std::current_exception();
        throw;
    }
}

std::string WorldModules::problem(int mundo) {
    try {
        load(mundo);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::vector<std::pair<int, std::string>> WorldModules::problems() {
    std::vector<std::pair<int, std::string>> found;
    // This tries the file of each world not yet loaded or failed, so the first call may read
    // several files.
    for (int mundo = 1; mundo <= kWorldCount; ++mundo)
        if (std::string why = problem(mundo); !why.empty()) found.emplace_back(mundo, std::move(why));
    return found;
}

}  // namespace levels
