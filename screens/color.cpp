/*
 * Lays nine tinted pictures of the current car over the screen below and stores the hue of the one
 * touched. The constructor works out the cell centres that create then uses to place the pictures.
 * A choice saves the settings and closes the overlay; hide then tells the garage to show the car
 * again.
 */
#include "screens/color.h"

#include "engine/display/fill_effect.h"
#include "engine/display/image.h"
#include "screens/garage.h"
#include "screens/overlay_parts.h"

namespace screens {

using startup::at1;

namespace {
// The grid: 620 x 480 about the centre, three by three equal cells.
constexpr double kGridW = 620, kGridH = 480, kPictureScale = 0.5;
}  // namespace

Color::Color(startup::Game& game) : m_game(game) {
    const startup::Globals& g = game.g;
    for (int k = 1; k <= 9; ++k) {
        // Row and column count from 1, and the half cell taken off gives the centre. For k = 6, r
        // = 2 and c = 3, so the cell lies about 206.7 right of the screen centre and level with
        // it.
        const int r = (k - 1) / 3 + 1, c = (k - 1) % 3 + 1;
        m_cells[k - 1] = {g.ANCHO / 2 - kGridW / 2 + (c - 0.5) * kGridW / 3,
                          g.ALTO / 2 - kGridH / 2 + (r - 0.5) * kGridH / 3};
    }
    m_consola = game.platform.audio().loadSound(game.asset("mp3/consola.mp3"));
}

void Color::create(const engine::SceneEvent&) {
    startup::Globals& g = m_game.g;
    addDim(m_game, view());
    addParchment(m_game, view());
    for (int k = 1; k <= 9; ++k) {
        auto car =
            engine::Image::load(m_game.platform.assets(), "garage/coche" + std::to_string(g.Ncoche) + ".png");
        car->name = "paint" + std::to_string(k);
        car->x = cell(k).x;
        car->y = cell(k).y;
        car->xScale = car->yScale = kPictureScale;
        car->setFillEffect(engine::FillEffect::hue(paintAngle(k)));
        car->addTouchListener([this, k](engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::Ended) choose(k);
            return true;
        });
        view().insert(car);
    }
    addCloseButton(m_game, view());
}

void Color::choose(int k) {
    if (m_chosen) return;  // the closing fade still shows the pictures
    m_chosen = true;
    startup::Globals& g = m_game.g;
    m_game.playClick();
    at1(g.CocheHUE, g.Ncoche) = paintAngle(k);
    m_game.saveSettings();
    m_game.engine.scenes().hideOverlay(engine::SceneEffect::Fade, 300);
}

void Color::show(const engine::SceneEvent& event) {
    if (event.phase == engine::ScenePhase::Did && m_game.g.soundOn) m_game.platform.audio().play(m_consola);
}

void Color::hide(const engine::SceneEvent& event) {
    // Acts on Will alone, so one closing brings the car in once.
    if (event.phase != engine::ScenePhase::Will) return;
    if (auto* garage = dynamic_cast<Garage*>(event.parent)) garage->entracoche();
}

}  // namespace screens
