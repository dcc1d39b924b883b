/*
 * Builds a pop-up list of the levels a car can still buy in one upgrade group, and carries out the
 * sale. The constructor copies the car's levels, create settles the group, and buildList turns the
 * levels above the copied one into rows whose buttons call buy. A sale changes the globals, saves
 * them, sets m_bought and starts the fade. hide then reads m_bought to decide whether the garage
 * below has to react.
 */
#include "screens/mejora.h"

#include <string>

#include "engine/core/console.h"
#include "engine/display/image.h"
#include "engine/widgets/scroll_view.h"
#include "screens/coin_counter.h"
#include "screens/garage.h"
#include "screens/overlay_parts.h"
#include "screens/price_row.h"

namespace screens {

using engine::console::print;
using startup::at1;

namespace {

// The note with the group's icon stands on the parchment's left, the list on its right.
constexpr double kListDx = -100, kListTop = 207, kListW = 500, kListH = 296, kListScrollH = 1440;
// Measured from the list's top to each row's centre: 45, then 135, then 225.
constexpr double kRowFirstY = 45, kRowSpacing = 90;
constexpr double kSheetDx = -255, kSheetY = 345, kSheetTurnDeg = -4, kPinDy = -138;
constexpr double kTitleDx = 110, kTitleY = 140;
// The veil and the shadows are drawn for a wider list: narrowed to this one.
constexpr double kListArtScale = 0.8;

}  // namespace

Mejora::Mejora(startup::Game& game) : m_game(game) {
    startup::Globals& g = game.g;
    // Stored by group number, not from 0. m_levels has four slots, so kUpgradeGroups can't go
    // above 3 unless the array grows too.
    for (int grupo = 1; grupo <= kUpgradeGroups; ++grupo)
        m_levels[grupo] = at1(upgradeList(g, grupo), g.Ncoche);
    auto& audio = game.platform.audio();
    m_cashmachine = audio.loadSound(game.asset("mp3/cashmachine.mp3"));
    m_nocompra = audio.loadSound(game.asset("mp3/nocompra.mp3"));
}

void Mejora::create(const engine::SceneEvent& event) {
    startup::Globals& g = m_game.g;
    auto& assets = m_game.platform.assets();
    // Missing parameters or a number out of range fall back to group 1, because m_grupo later
    // indexes m_levels and forms the image names.
    const int grupo = event.params.is_object() ? event.params.value("grupo", 1) : 1;
    m_grupo = grupo >= 1 && grupo <= kUpgradeGroups ? grupo : 1;
    print(std::to_string(m_grupo));

    addDim(m_game, view());
    addParchment(m_game, view());
    auto place = [&](const std::string& file, double x, double y) {
        return engine::Image::place(assets, view(), file, x, y);
    };
    // Images are placed by their centre but the list by its left edge, so half the width is added:
    // ANCHO / 2 - 100 + 250.
    const double listCx = g.ANCHO / 2 + kListDx + kListW / 2;
    place("garage/sombrainf.png", listCx, kListTop + kListH)->xScale = kListArtScale;
    place("garage/sombrasup.png", listCx, kListTop)->xScale = kListArtScale;
    place("garage/velo.png", listCx, kListTop + kListH / 2)->xScale = kListArtScale;
    buildList();

    auto sheet = place("garage/hoja.png", g.ANCHO / 2 + kSheetDx, kSheetY);
    sheet->rotation = kSheetTurnDeg;
    place("garage/chincheta.png", sheet->x, kSheetY + kPinDy);
    place("garage/icon" + std::to_string(m_grupo) + ".png", sheet->x, kSheetY + 10)->rotation = kSheetTurnDeg;
    place("garage/t" + std::to_string(m_grupo) + ".png", g.ANCHO / 2 + kTitleDx, kTitleY);
    addCloseButton(m_game, view());
    addCoinCounter(m_game, view());
}

void Mejora::buildList() {
    startup::Globals& g = m_game.g;
    auto list =
        addVerticalList(m_game, view(), g.ANCHO / 2 + kListDx, kListTop, kListW, kListH, kListScrollH);
    list->name = "list";

    int row = 0;
    // A car at level 3 gets rows for 4 and 5; a car at 5 gets an empty list. The check below keeps
    // out indexes under 1, which have no price.
    for (int i = m_levels[m_grupo] + 1; i <= 5; ++i) {
        if (i < 1) continue;
        PriceRow r =
            makePriceRow(m_game, "LEVEL " + std::to_string(i), kUpgradePrices[i], [this, i] { buy(i); });
        r.group->name = "level" + std::to_string(i);
        r.group->x = kListW / 2;
        r.group->y = kRowFirstY + kRowSpacing * row++;
        list->insert(r.group);
    }
}

void Mejora::buy(int level) {
    startup::Globals& g = m_game.g;
    auto& audio = m_game.platform.audio();
    print(std::to_string(level));
    // The fade after a purchase still shows the rows: they sell nothing more.
    if (m_bought) return;
    // A balance equal to the price is enough and leaves 0.
    if (kUpgradePrices[level] <= g.numMonedas) {
        g.numMonedas -= kUpgradePrices[level];
        // The balance is held twice; both copies and the new level must be set before
        // saveSettings.
        g.TablaSettings.numMonedas = g.numMonedas;
        at1(upgradeList(g, m_grupo), g.Ncoche) = level;
        m_game.saveSettings();
        m_bought = true;
    }
    if (m_bought) {
        if (g.soundOn) audio.play(m_cashmachine);
        m_game.engine.scenes().hideOverlay(engine::SceneEffect::Fade, 400);
    } else if (g.soundOn) {
        audio.play(m_nocompra);
    }
}

void Mejora::show(const engine::SceneEvent& event) {
    if (event.phase == engine::ScenePhase::Did) playOverlaySound(m_game);
}

void Mejora::hide(const engine::SceneEvent& event) {
    // Closing without a purchase leaves the garage as it is. The cast gives null for a parent that
    // is no Garage, and nothing is called.
    if (event.phase != engine::ScenePhase::Will || !m_bought) return;
    if (auto* garage = dynamic_cast<Garage*>(event.parent)) {
        garage->entracoche();
        garage->actualizamonedas();
    }
}

}  // namespace screens
