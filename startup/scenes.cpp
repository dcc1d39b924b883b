#include "startup/scenes.h"

#include "screens/finish.h"
#include "startup/game.h"

namespace startup {

void registerScenes(Game& game) {
    game.engine.scenes().registerScene("finish", [&game] { return std::make_unique<screens::Finish>(game); });
}

}  // namespace startup
