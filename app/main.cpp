// The process entry point, where the game is put together: the platform, the shared game state,
// every scene and the start-up sequence.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "app/scene_registry.h"
#include "engine/app/platform.h"
#include "startup/config.h"
#include "startup/game_state.h"
#include "startup/scene_changes.h"
#include "startup/start_up.h"

int main(int argc, char** argv) {
    engine::PlatformOptions options;
    std::string firstScene = startup::scene::kSplashscreen;
    bool editLevels = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--windowed") == 0) {
            options.renderer.fullScreen = false;
        } else if (std::strcmp(argv[i], "--generate-profiles") == 0) {
            firstScene = startup::scene::kPerfilesGenerador;
        } else if (std::strcmp(argv[i], "--edit-levels") == 0) {
            editLevels = true;
        } else {
            std::fprintf(stderr, "usage: crestline [--windowed] [--generate-profiles] [--edit-levels]\n");
            return 2;
        }
    }
    options.renderer.title = startup::config::kDisplayName;
    // Without its pictures and sounds the game would start blank: stop before any window opens.
    if (const std::string problem = engine::Assets::rootProblem(engine::Assets::defaultRoot());
        !problem.empty()) {
        std::fprintf(stderr, "crestline: %s\n", problem.c_str());
        return 1;
    }
    try {
        engine::Engine engine;
        engine::Platform platform(engine, options);
        startup::Game game(platform, startup::ServiceSettings::defaultFile(),
                           levels::defaultLevelsDirectory());
        if (editLevels) game.modoEditar = "EDITAR";
        app::registerScenes(game);
        startup::startUp(game, firstScene);
        platform.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crestline: %s\n", e.what());
        return 1;
    }
    return 0;
}
