/*
 * Puts a dimmed layer and a board over the screen below, with two switches that write straight
 * into the settings. `create` reads the starting positions from `TablaSettings`; a press handler
 * then sets the new value there, copies it to the flag of the same name in `Globals` and saves.
 * The two copies have to change together, since the switches start from the one and other screens
 * test the other before they play anything.
 */
#include "screens/gamesettings.h"

#include "engine/core/console.h"
#include "engine/display/image.h"
#include "engine/widgets/button.h"
#include "screens/overlay_parts.h"
#include "startup/game_state.h"

namespace screens {

using engine::console::print;

namespace {
// Rows of the board, from the screen centre: the two labels with their switches, then done.
constexpr double kSoundRowDy = -100, kMusicRowDy = 0, kDoneDy = 120;
constexpr double kLabelDx = -70, kSwitchDx = 170;
constexpr double kSwitchScale = 1.5;

const char* flag(bool b) {
    return b ? "true" : "false";
}
}  // namespace

void Gamesettings::create(const engine::SceneEvent&) {
    startup::Game& game = m_game;
    const startup::Globals& g = game.g;
    auto& assets = game.platform.assets();
    const double cx = g.ANCHO / 2, cy = g.ALTO / 2;

    // Insertion order is drawing order, so the dimming has to go in before the board and its
    // controls.
    addDim(game, view());
    auto board = engine::Image::load(assets, "images/marcob.png");
    board->x = cx;
    board->y = cy;
    board->alpha = 0.9;
    view().insert(board);

    struct Row {
        const char* label;
        const char* id;
        double dy;
        bool on;
        void (Gamesettings::*onPress)(bool);
    };
    for (const Row& row : {Row{"images/soundefft.png", "soundOnOffSwitch", kSoundRowDy,
                               g.TablaSettings.soundOn, &Gamesettings::onSoundPress},
                           Row{"images/musict.png", "musicOnOffSwitch", kMusicRowDy, g.TablaSettings.musiOn,
                               &Gamesettings::onMusicPress}}) {
        auto label = engine::Image::load(assets, row.label);
        label->x = cx + kLabelDx;
        label->y = cy + row.dy;
        view().insert(label);
        engine::SwitchOptions o;
        o.id = row.id;
        o.x = cx + kSwitchDx;
        o.y = cy + row.dy;
        o.initialSwitchState = row.on;
        // The member pointer is copied into the handler because `row` belongs to a temporary list
        // that is gone once the loop ends.
        o.onPress = [this, onPress = row.onPress](const engine::SwitchEvent& e) { (this->*onPress)(e.isOn); };
        auto sw = game.widgets.newSwitch(o);
        sw->xScale = sw->yScale = kSwitchScale;
        view().insert(sw);
    }

    engine::ButtonOptions o;
    o.defaultFile = "images/done.png";
    o.overFile = "images/donep.png";
    o.x = cx;
    o.y = cy + kDoneDy;
    o.onRelease = [&game](const engine::ButtonEvent&) { closeOverlay(game); };
    auto done = game.widgets.newButton(o);
    done->name = "done";
    view().insert(done);
}

void Gamesettings::show(const engine::SceneEvent& event) {
    if (event.phase != engine::ScenePhase::Did) return;
    playOverlaySound(m_game);
}

// The new value is the opposite of what the switch shows: pressed while on, it stores false. The
// click is requested first, while `g.soundOn` still has its old value.
void Gamesettings::onSoundPress(bool shownOn) {
    startup::Globals& g = m_game.g;
    m_game.playClick();
    g.TablaSettings.soundOn = !shownOn;
    print(std::string("TablaSettings.soundOn ") + flag(g.TablaSettings.soundOn));
    g.soundOn = g.TablaSettings.soundOn;
    m_game.saveSettings();
}

// Works as the sound press does, but switching off also silences what is already playing.
// Switching on only sets the flags; no stream is started here.
void Gamesettings::onMusicPress(bool shownOn) {
    startup::Globals& g = m_game.g;
    m_game.playClick();
    g.TablaSettings.musiOn = !shownOn;
    print(std::string("TablaSettings.musiOn ") + flag(g.TablaSettings.musiOn));
    // The click of this very press goes with everything else.
    if (!g.TablaSettings.musiOn) m_game.platform.audio().stopAll();
    g.musiOn = g.TablaSettings.musiOn;
    m_game.saveSettings();
}

}  // namespace screens
