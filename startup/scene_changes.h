#pragma once
/// The game's scene names, each defined once, and its one way of entering a scene afresh.

#include <string>

#include "engine/scene/scene_manager.h"

namespace startup::scene {

inline constexpr const char* kSplashscreen = "splashscreen";
inline constexpr const char* kMenu = "menu";
inline constexpr const char* kLevelselect = "levelselect";
inline constexpr const char* kGame = "game";
inline constexpr const char* kRestart = "restart";
inline constexpr const char* kGarage = "garage";
inline constexpr const char* kFinish = "finish";
inline constexpr const char* kPerfilesEditor = "perfiles_editor";
inline constexpr const char* kPerfilesGenerador = "perfiles_generador";
// Overlays.
inline constexpr const char* kMejora = "mejora";
inline constexpr const char* kColor = "color";
inline constexpr const char* kGamesettings = "gamesettings";
inline constexpr const char* kMorecoins = "morecoins";

/// Removes the scene `name`, then requests the change to it: it is constructed anew, so its
/// module state starts afresh.
inline void enterAfresh(engine::SceneManager& scenes, const std::string& name,
                        engine::SceneChangeOptions options) {
    scenes.removeScene(name);
    scenes.gotoScene(name, std::move(options));
}

}  // namespace startup::scene
