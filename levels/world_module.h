#pragma once

#include <array>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "levels/perfil.h"

namespace levels {

inline constexpr int kLevelsPerWorld = 20;
inline constexpr int kWorldCount = 4;

/// The level data of one world: the stored profiles of levels 1 to 20.
class WorldModule {
public:
    WorldModule() = default;
    /// levels[n - 1] is level n.
    explicit WorldModule(std::array<perfil, kLevelsPerWorld> levels) : m_levels(std::move(levels)) {}

    /// A new record with the stored points of level nivel; two empty lists outside 1..20.
    /// The caller owns it: nothing it changes reaches a later call.
    perfil datosperfil(int nivel) const;

private:
    std::array<perfil, kLevelsPerWorld> m_levels;
};

/// "perfiles" followed by the world number.
std::string worldModuleName(int mundo);

/// The file that holds a world module: the module name and ".lua".
std::string worldModuleFileName(int mundo);

/// Reads and parses one world module's file. Throws LevelTextError when the text is not in the
/// level text layout and std::runtime_error when the file is missing, is not a regular file or
/// cannot be read; each what() names the file and says why.
WorldModule loadWorldModule(const std::filesystem::path& file);

/// Where the game finds the level files: the directory named by the environment variable
/// CRESTLINE_LEVELS when it is set and not empty, otherwise "levels" beside the executable.
std::filesystem::path defaultLevelsDirectory();

/// Loads world modules from one directory on first use and keeps them: a later load of the same
/// world gives the same module, and a world whose file failed fails the same way again without
/// reading it anew. The game holds one of these for its whole run.
class WorldModules {
public:
    explicit WorldModules(std::filesystem::path directory) : m_directory(std::move(directory)) {}

    const std::filesystem::path& directory() const { return m_directory; }

    /// The module "perfiles" followed by mundo (1..4). Throws std::out_of_range for another
    /// world, and what loadWorldModule throws when its file is missing or malformed.
    const WorldModule& load(int mundo);

    /// Why the world's module cannot be loaded (what load would throw), loading it if need be;
    /// empty when it loads.
    std::string problem(int mundo);
    /// problem() of the worlds 1..4, those that have one, in order.
    std::vector<std::pair<int, std::string>> problems();

private:
    std::filesystem::path m_directory;
    std::map<int, WorldModule> m_loaded;
    std::map<int, std::exception_ptr> m_failed;
};

}  // namespace levels
