#pragma once
/// The start-up sequence, once per run, and the back key it sets up.

#include <string>

#include "engine/input/input.h"
#include "startup/game_state.h"
#include "startup/scene_changes.h"

namespace startup {

/// The screen metrics from the stage's content size, each printed ("ANCHO=1136" ...): start-up
/// and the intro reckon them the same way.
void computeScreenMetrics(Globals& g);

/// The start-up sequence, once per run: full-screen settings, random seed, screen metrics, the two
/// records, the level files (a world whose file cannot be read is named in one alert and on the
/// console; its races do not start), the advertising services, the look of the engine's dialogs,
/// the click sound, the back key, the first scene (the intro unless a development tool is asked
/// for) and the game-services sign-in. Every scene must be registered before it runs.
void startUp(Game& game, const std::string& firstScene = scene::kSplashscreen);

/// The back key: on the world map it leaves the app, elsewhere it goes to the world map.
bool onBackKey(Game& game, const engine::KeyEvent& event);

}  // namespace startup
