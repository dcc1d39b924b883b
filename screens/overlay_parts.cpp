/*
 * Supplies the building blocks from which overlays are put together. The add functions insert
 * their piece into the group they are given, on top of what is there, so callers add the dim
 * first, then the parchment, then the content. The close button leads to closeOverlay, which hides
 * the open overlay through the scene manager.
 */
#include "screens/overlay_parts.h"

#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "startup/game_state.h"

namespace screens {

namespace {
// The parchment is 860 x 580: the close button sits inside its top right corner.
constexpr double kCloseDx = 395, kCloseDy = -245;
}  // namespace

void addDim(startup::Game& game, engine::Group& into) {
    // A fixed size centred on the content, so it covers an area of up to 1136 x 640.
    auto dim = std::make_shared<engine::Rect>(1136, 640);
    dim->name = "dim";
    dim->x = game.g.ANCHO / 2;
    dim->y = game.g.ALTO / 2;
    dim->setFillColor(0, 0, 0);
    dim->alpha = 0.7;
    into.insert(dim);
}

void addParchment(startup::Game& game, engine::Group& into) {
    auto sheet = engine::Image::load(game.platform.assets(), "images/pergamin.png");
    sheet->x = game.g.ANCHO / 2;
    sheet->y = game.g.ALTO / 2;
    into.insert(sheet);
}

std::shared_ptr<engine::Button> addCloseButton(startup::Game& game, engine::Group& into) {
    engine::ButtonOptions o;
    o.defaultFile = "garage/botclose.png";
    // Half the parchment is 430 x 290, so the button's centre lies 35 px in from its right edge
    // and 45 px below its top.
    o.x = game.g.ANCHO / 2 + kCloseDx;
    o.y = game.g.ALTO / 2 + kCloseDy;
    // Captures only the Game, so the handler doesn't depend on the group or on locals here.
    o.onRelease = [&game](const engine::ButtonEvent&) { closeOverlay(game); };
    auto close = game.widgets.newButton(o);
    close->name = "close";
    into.insert(close);
    return close;
}

std::shared_ptr<engine::ScrollView> addVerticalList(startup::Game& game, engine::Group& into, double left,
                                                    double top, double width, double height,
                                                    double scrollHeight) {
    engine::ScrollViewOptions so;
    so.left = left;
    so.top = top;
    so.width = width;
    so.height = height;
    so.scrollHeight = scrollHeight;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    // The list comes back already inserted: callers only name and fill it, with positions counted
    // from its own top left.
    auto list = game.widgets.newScrollView(so);
    into.insert(list);
    return list;
}

void closeOverlay(startup::Game& game) {
    game.playClick();
    game.engine.scenes().hideOverlay(engine::SceneEffect::Fade, 300);
}

void playOverlaySound(startup::Game& game) {
    auto& audio = game.platform.audio();
    auto consola = audio.loadSound(game.asset("mp3/consola.mp3"));
    if (game.g.soundOn) audio.play(consola);
}

}  // namespace screens
