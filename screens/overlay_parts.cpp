#include "screens/overlay_parts.h"

#include "engine/display/shape.h"
#include "startup/game.h"

namespace screens {

void addOverlayDim(engine::Group& view, const startup::Game& game) {
    auto dim = std::make_shared<engine::Rect>(1136, 640);
    dim->x = game.g.ANCHO / 2;
    dim->y = game.g.ALTO / 2;
    dim->setFillColor(0, 0, 0, 0.7);
    view.insert(dim);
}

void playConsola(startup::Game& game) {
    auto& audio = game.platform.audio();
    const auto consola = audio.loadSound(game.asset("mp3/consola.mp3"));
    if (game.g.soundOn) audio.play(consola);
}

void closeOverlay(startup::Game& game) {
    game.playClick();
    game.engine.scenes().hideOverlay(engine::SceneEffect::Fade, 300);
}

}  // namespace screens
