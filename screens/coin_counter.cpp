/*
 * Builds the coin icon and balance text shared by several screens, and replays the text's pop-in
 * when the balance changes. Both functions read the balance from the game's globals, so a caller
 * must store the new amount before calling popCoinCounter.
 */
#include "screens/coin_counter.h"

#include "engine/display/image.h"
#include "engine/display/text.h"
#include "screens/screen_text.h"
#include "startup/game_state.h"

namespace screens {

std::shared_ptr<engine::EmbossedText> addCoinCounter(startup::Game& game, engine::Group& into) {
    const startup::Globals& g = game.g;
    auto& assets = game.platform.assets();
    auto coin = engine::Image::load(assets, "images/score.png");
    coin->x = g.LEFT + 48;
    coin->y = 44;
    coin->xScale = coin->yScale = 0.9;
    into.insert(coin);
    auto counter = std::make_shared<engine::EmbossedText>(assets, coinText(g.numMonedas), "Coluna", 72);
    counter->name = "monedas";
    // Anchored at its left edge, so a wider number grows to the right and does not run into the
    // icon.
    counter->anchorX = 0;
    counter->x = g.LEFT + 90;
    counter->y = 46;
    into.insert(counter);
    return counter;
}

void popCoinCounter(startup::Game& game, const std::shared_ptr<engine::EmbossedText>& counter) {
    using engine::Prop;
    counter->setText(coinText(game.g.numMonedas));
    game.engine.transitions().from(counter, {{Prop::XScale, 0.1}, {Prop::YScale, 0.1}, {Prop::Alpha, 0}},
                                   {.timeMs = 400, .delayMs = 300, .easing = engine::Easing::OutElastic});
}

}  // namespace screens
