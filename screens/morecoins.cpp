/*
 * Shows a parchment with a list of ways to get coins, at present one rewarded video. create stacks
 * the backdrop, the list and the row from videoOffer, whose button leads to onOffer, which asks
 * the game's services for the video. show requests the preload once the overlay is up, ahead of a
 * touch on the button. hide passes the closing on to the screen below; no balance is changed in
 * this class.
 */
#include "screens/morecoins.h"

#include <string>

#include "engine/core/console.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "screens/coin_counter.h"
#include "screens/overlay_parts.h"
#include "screens/screen_text.h"
#include "startup/game_state.h"

namespace screens {

namespace {
constexpr const char* kFont = "Coluna";
constexpr double kListWidth = 620;
// Links the row's button to the branch in onOffer; another offer needs its own number and branch.
constexpr int kVideoOption = 1;
// The video row inside the list: its centre below the list's top, and its parts from its centre.
constexpr double kRowY = 70, kCoinsDx = -215, kTextDx = -40, kTitleDy = -22, kAmountDy = 24, kOfferDx = 180;

std::shared_ptr<engine::EmbossedText> embossed(engine::Assets& assets, const std::string& text, double size) {
    return std::make_shared<engine::EmbossedText>(assets, text, kFont, size);
}
}  // namespace

void Morecoins::create(const engine::SceneEvent&) {
    startup::Game& game = m_game;
    const startup::Globals& g = game.g;
    auto& assets = game.platform.assets();
    const double cx = g.ANCHO / 2;
    auto centred = [&](const char* file, double x, double y) {
        return engine::Image::place(assets, view(), file, x, y);
    };

    addDim(game, view());
    addParchment(game, view());
    const double listMiddle = kListTop + kListHeight / 2;
    centred("garage/velo.png", cx, listMiddle)->yScale = 1.08;
    auto top = centred("garage/sombrasup.png", cx, kListTop);
    // Anchored at its top edge, this shadow reaches down into the list from y 182; the lower one
    // is anchored at its bottom edge and reaches up from 182 + 368 = 550.
    top->anchorY = 0;
    auto bottom = centred("garage/sombrai.png", cx, kListTop + kListHeight);
    bottom->anchorY = 1;
    centred("garage/getcoins.png", cx, kListTop - 70);

    // Inserted after the veil and the shadows, so the offers are drawn over them.
    auto list = addVerticalList(game, view(), cx - kListWidth / 2, kListTop, kListWidth, kListHeight,
                                kListScrollHeight);
    list->name = "offers";
    list->insert(videoOffer(kListWidth));

    addCloseButton(game, view());
    // Set once: the balance the overlay was opened with, even when a reward arrives later.
    addCoinCounter(game, view())->name = "morecoins monedas";
}

// Builds the row round its own centre: the group stands at half the list's width, so with 620 the
// button's centre is at 310 + 180 = 490 in the list.
std::shared_ptr<engine::Group> Morecoins::videoOffer(double width) {
    startup::Game& game = m_game;
    auto& assets = game.platform.assets();
    auto row = std::make_shared<engine::Group>();
    row->name = "video offer";
    row->x = width / 2;
    row->y = kRowY;
    row->insert(engine::Image::load(assets, "garage/rect_gris.png"));
    auto coins = engine::Image::load(assets, "garage/monedas.png");
    coins->x = kCoinsDx;
    row->insert(coins);

    auto title = embossed(assets, "VIDEO AD", 38);
    title->x = kTextDx;
    title->y = kTitleDy;
    row->insert(title);
    auto icon = engine::Image::load(assets, "garage/score.png");
    auto amount = embossed(assets, "+5000", 40);
    // The coin and the amount side by side, centred under the title together.
    const double gap = 6, both = icon->width() + gap + amount->width();
    // With an icon 40 wide and an amount 94 wide, both is 140: the icon's centre is at -90 and the
    // amount runs from -64 to 30, which puts the pair's middle at kTextDx, -40.
    icon->x = kTextDx - both / 2 + icon->width() / 2;
    icon->y = kAmountDy;
    amount->anchorX = 0;
    amount->x = kTextDx - both / 2 + icon->width() + gap;
    amount->y = kAmountDy;
    row->insert(icon);
    row->insert(amount);

    engine::ButtonOptions o;
    o.defaultFile = "garage/bamarillo.png";
    o.overFile = "garage/bamarillop.png";
    o.x = kOfferDx;
    o.onRelease = [this](const engine::ButtonEvent&) { onOffer(kVideoOption); };
    auto offer = game.widgets.newButton(o);
    offer->name = "offer 1";
    row->insert(offer);
    // Inserted after the button, so that the word is drawn on top of it.
    auto free = embossed(assets, "FREE", 42);
    free->x = kOfferDx;
    row->insert(free);
    return row;
}

void Morecoins::onOffer(int option) {
    m_game.playClick();
    engine::console::print("Opcion " + std::to_string(option));
    // Any other option only clicks and prints.
    if (option == kVideoOption) m_game.services.muestraRewarded();
}

void Morecoins::show(const engine::SceneEvent& event) {
    if (event.phase != engine::ScenePhase::Did) return;
    m_game.services.PrecargaRewarded();
    playOverlaySound(m_game);
}

void Morecoins::hide(const engine::SceneEvent& event) {
    if (event.phase != engine::ScenePhase::Will) return;
    // The cast asks for the interface, not a certain screen, so this works over whichever screen
    // has a coin counter. With another parent, or none, it gives null and nothing is refreshed.
    if (auto* below = dynamic_cast<CoinCounterScreen*>(event.parent)) below->actualizamonedas();
}

}  // namespace screens
