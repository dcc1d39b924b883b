#include "levels/world_module.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "levels/level_text_parser.h"

namespace levels {

perfil WorldModule::datosperfil(int nivel) const {
    if (nivel < 1 || nivel > kLevelsPerWorld) return {};
    return m_levels[static_cast<std::size_t>(nivel - 1)];
}

std::string worldModuleName(int mundo) { return "perfiles" + std::to_string(mundo); }

std::string worldModuleFileName(int mundo) { return worldModuleName(mundo) + ".lua"; }

WorldModule loadWorldModule(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read level file " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read level file " + file.string());
    return parseWorldModule(text.str(), file.filename().string());
}

std::filesystem::path defaultLevelsDirectory() {
    if (const char* env = std::getenv("CRESTLINE_LEVELS"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "levels";
    return exe.parent_path() / "levels";
}

const WorldModule& WorldModules::load(int mundo) {
    if (mundo < 1 || mundo > kWorldCount) throw std::out_of_range("no world module " + worldModuleName(mundo));
    if (auto it = m_loaded.find(mundo); it != m_loaded.end()) return it->second;
    WorldModule module = loadWorldModule(m_directory / worldModuleFileName(mundo));
    return m_loaded.emplace(mundo, std::move(module)).first->second;
}

}  // namespace levels
