#pragma once
/// What every scene of the game reaches: the platform, the shared game state under its own
/// names, the service wrappers, the level modules and the click sound. One Game lives for the
/// whole run; scene factories capture it by reference.

#include <filesystem>
#include <string>

#include "engine/app/platform.h"
#include "levels/world_module.h"
#include "startup/ad_game_services.h"
#include "startup/device.h"
#include "startup/globals.h"
#include "startup/record_store.h"

namespace startup {

class Game {
public:
    Game(engine::Platform& platform, const std::filesystem::path& serviceSettingsFile,
         const std::filesystem::path& levelsDirectory);
    /// Unloads every scene first: they are built on this Game.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::Platform& platform;
    engine::Engine& engine;
    Globals g;
    /// Loads and saves the two records, telling the player when progress is at risk.
    RecordStore records;
    AdGameServices services;
    levels::WorldModules levels;
    DeviceFlags device;
    /// The platform's widget factory and emitter loader.
    engine::Widgets& widgets;
    engine::ParticleSystem& particles;
    /// "mp3/boton.mp3", loaded once at start-up.
    engine::audio::SoundHandle SoundBoton;
    /// The level path's development setting for this run: "EDITAR" (from --edit-levels) opens the
    /// level editor in place of the race; empty otherwise.
    std::string modoEditar;

    /// The full path of an asset file name ("mp3/coin.mp3").
    std::string asset(const std::string& file) const { return platform.assets().path(file); }
    /// The click of the screens' buttons, when sound effects are on.
    void playClick();
    /// ".ogg" on Android, ".wav" elsewhere: the form of the looped sounds.
    const char* loopExtension() const { return g.isAndroid ? ".ogg" : ".wav"; }
    /// Writes the whole saved record as it stands in memory.
    bool saveSettings();
    /// At start-up: names every world whose level file cannot be read, on the console and in one
    /// alert; their races do not start.
    void checkLevelFiles();
    /// Whether a race of the world `mundo` can start; when its level file cannot be read, false
    /// after the console and an alert have said why.
    bool racesCanStart();
};

}  // namespace startup
