/*
 * Shows one car at a time in a window and sells cars, with the shared `Ncoche` deciding which car,
 * price, paint and level bars appear. `create` lays out the fixed parts around an invisible car,
 * and `show` then starts `entracoche`. That slide runs as a chain: the old car leaves, its
 * completion builds the new one, and the start of the new slide draws the bars and, for a car not
 * owned, the lock panel. Browsing goes through the same chain, so the parts follow `Ncoche`
 * without being updated one by one. `hide` stops the running transitions, whose callbacks use this
 * scene.
 */
#include "screens/garage.h"

#include "startup/scene_changes.h"

#include <string>

#include "engine/core/console.h"
#include "engine/display/fill_effect.h"
#include "engine/display/image.h"
#include "engine/display/shape.h"

namespace screens {

using engine::Easing;
using engine::Prop;
using engine::ScenePhase;
using engine::console::print;
using startup::at1;
namespace scene = startup::scene;

namespace {

// The car window stands left of centre under the counter; the upgrade rows fill the right.
constexpr double kWindowX = 300, kWindowY = 285, kWindowW = 432, kWindowH = 290;
constexpr double kWorldTurnDeg = -2.5;
constexpr double kFoxDy = -60;
// The lock panel lies across the top of the window, over the fox rather than the car.
constexpr double kLockDy = -100;
constexpr double kRowsFromRight = 250, kFirstRowY = 150, kRowSpacing = 135;
constexpr double kArrowDx = 105, kArrowY = 492;
constexpr double kBottomDy = 62, kBottomScale = 0.85;
constexpr double kSlideOutX = 1000, kSlideInX = -1000;
// Five cells share 186 px, so their centres stand 37.2 px apart and cells 30 px wide leave gaps of
// 7.2 px.
constexpr double kCellSpacing = 186.0 / kLevelCells, kCellW = 30, kCellH = 28;

// Groups count from 1, so slot 0 is only a filler here and in the icon list.
const char* const kRowTitles[] = {"", "garage/text_eng.png", "garage/text_susp.png", "garage/text_tyres.png"};
const char* const kRowIcons[] = {"", "garage/engineicon.png", "garage/suspenicon.png",
                                 "garage/tiresicon.png"};

}  // namespace

// Returns a reference into the globals, so a caller can change a level in place. A group other
// than 1 or 2 falls through to the tyres.
std::vector<int>& upgradeList(startup::Globals& g, int grupo) {
    switch (grupo) {
        case 1:
            return g.motores;
        case 2:
            return g.suspensiones;
        default:
            return g.tires;
    }
}

Garage::Garage(startup::Game& game) : m_game(game) {
    game.platform.native().setImmersiveMode(engine::services::ImmersiveMode::ImmersiveSticky);
    auto& audio = game.platform.audio();
    m_cashmachine = audio.loadSound(game.asset("mp3/cashmachine.mp3"));
    m_nocompra = audio.loadSound(game.asset("mp3/nocompra.mp3"));
    m_aceleron = audio.loadSound(game.asset("mp3/aceleron.mp3"));
}

bool Garage::owned() const {
    return at1(m_game.g.CochesComprados, m_game.g.Ncoche) != 0;
}

// Later inserts are drawn in front of earlier ones, so the order runs from backdrop to window,
// lock panel, buttons, rows and counter.
void Garage::create(const engine::SceneEvent&) {
    startup::Globals& g = m_game.g;
    auto& assets = m_game.platform.assets();
    const double wx = g.LEFT + kWindowX;

    auto place = [&](const std::string& file, double x, double y) {
        return engine::Image::place(assets, view(), file, x, y);
    };
    place("garage/fondogaraje.jpg", g.ANCHO / 2, g.ALTO / 2);
    place("garage/marco.png", wx, kWindowY);
    place("garage/fondov" + std::to_string(g.mundo) + ".jpg", wx, kWindowY)->rotation = kWorldTurnDeg;

    // The car's x is relative to this container: 0 is its resting place, and the slide positions
    // 1000 and -1000 lie well outside the 432 px width.
    m_window = std::make_shared<engine::Container>(kWindowW, kWindowH);
    m_window->name = "window";
    m_window->x = wx;
    m_window->y = kWindowY;
    view().insert(m_window);
    buildCarGroup();
    // Invisible at first: the window stays empty during the first slide-out.
    m_car->alpha = 0;

    // The row is built once, for the car current at this moment; `entracoche` later only replaces
    // its price. The panel is shown and hidden through the alpha of its group.
    m_lockRow = makePriceRow(m_game, "LOCKED", kCarPrices[g.Ncoche], [this] { buyCar(); });
    m_lockPanel = m_lockRow.group;
    m_lockPanel->name = "lockPanel";
    m_lockPanel->x = wx;
    m_lockPanel->y = kWindowY + kLockDy;
    m_lockPanel->alpha = 0;
    view().insert(m_lockPanel);

    // Wraps the action so that the click sound comes first, and returns the button so the caller
    // can still turn or scale it.
    auto button = [&](const char* name, const std::string& file, const std::string& pressed, double x,
                      double y, std::function<void()> act) {
        engine::ButtonOptions o;
        o.defaultFile = file;
        o.overFile = pressed;
        o.x = x;
        o.y = y;
        o.onRelease = [this, act = std::move(act)](const engine::ButtonEvent&) {
            m_game.playClick();
            act();
        };
        auto b = m_game.widgets.newButton(o);
        b->name = name;
        view().insert(b);
        return b;
    };
    // Handlers that only open another scene capture the game through this reference and do not
    // depend on the garage object.
    startup::Game& game = m_game;
    button("paint", "garage/postit.png", "garage/postitp.png", wx + 250, 120, [&game] {
        game.engine.scenes().showOverlay(scene::kColor, {true, engine::SceneEffect::ZoomInOutFade, 300, {}});
    })->rotation = 6;

    buildRows();

    button("left", "garage/botleft.png", "garage/botleftp.png", wx - kArrowDx, kArrowY,
           [this] { browse(-1); });
    button("right", "garage/botright.png", "garage/botrightp.png", wx + kArrowDx, kArrowY,
           [this] { browse(+1); });

    const double bottom = g.ALTO - kBottomDy;
    button("back", "garage/botback.png", "garage/botbackp.png", g.LEFT + 70, bottom, [&game] {
        scene::enterAfresh(game.engine.scenes(), scene::kLevelselect,
                           {engine::SceneEffect::CrossFade, 400, {}});
    });
    button("getmore", "garage/botgetmore.png", "garage/botgetmorep.png", g.ANCHO / 2, bottom, [&game] {
        game.engine.scenes().showOverlay(scene::kMorecoins,
                                         {true, engine::SceneEffect::ZoomInOutFade, 300, {}});
    })->xScale = kBottomScale;
    button("start", "garage/botstart.png", "garage/botstartp.png", g.ANCHO - g.LEFT - 150, bottom, [this] {
        start();
    })->xScale = kBottomScale;
    // The chained assignments above set only `xScale`; this adds the vertical half. The lookup
    // result is dereferenced unchecked, so the names must match those given to the buttons.
    for (const char* n : {"getmore", "start"}) view().findByName(n)->yScale = kBottomScale;

    m_counter = addCoinCounter(m_game, view());

    // An empty group, because `redibuja` begins by removing the previous bars and needs one to
    // remove on its first run.
    m_bars = std::make_shared<engine::Group>();
    view().insert(m_bars);

    // Brings the volume up to full over half a second, the counterpart of the fade-out in `hide`.
    m_game.platform.audio().fadeAll(500, 1);
}

// Builds a new group for `Ncoche` and overwrites `m_car` without removing the group it held, so a
// caller must take the old one out of the window first. The fox goes in before the car and is
// therefore drawn behind it.
void Garage::buildCarGroup() {
    startup::Globals& g = m_game.g;
    auto& assets = m_game.platform.assets();
    m_car = std::make_shared<engine::Group>();
    m_car->name = "car";
    auto fox = engine::Image::load(assets, "garage/zorro.png");
    fox->y = kFoxDy;
    m_car->insert(fox);
    auto car = engine::Image::load(assets, "garage/coche" + std::to_string(g.Ncoche) + ".png");
    car->name = "coche" + std::to_string(g.Ncoche);
    // The hue is read from the car's own entry at every build, which is how a newly chosen paint
    // shows after the next `entracoche`.
    car->setFillEffect(engine::FillEffect::hue(at1(g.CocheHUE, g.Ncoche)));
    m_car->insert(car);
    m_window->insert(m_car);
}

// Makes one wide button per upgrade group and lays the title, icon, level frame and wrench over
// it. The frame centres are kept for `redibuja`, which places its cells by them, so this must run
// before the first bars are drawn.
void Garage::buildRows() {
    startup::Globals& g = m_game.g;
    auto& assets = m_game.platform.assets();
    const double rx = g.ANCHO - g.LEFT - kRowsFromRight;
    for (int grupo = 1; grupo <= kUpgradeGroups; ++grupo) {
        // The rows stand at y 150, 285 and 420.
        const double y = kFirstRowY + kRowSpacing * (grupo - 1);
        engine::ButtonOptions o;
        o.defaultFile = "garage/marcobase.png";
        o.overFile = "garage/marcobasep.png";
        o.id = std::to_string(grupo);
        o.x = rx;
        o.y = y;
        o.onRelease = [this, grupo](const engine::ButtonEvent&) {
            m_game.playClick();
            openUpgrade(grupo);
        };
        auto row = m_game.widgets.newButton(o);
        row->name = "row" + std::to_string(grupo);
        view().insert(row);

        auto part = [&](const std::string& file, double x, double py) {
            return engine::Image::place(assets, view(), file, x, py);
        };
        part(kRowTitles[grupo], rx + 5, y - 26);
        part(kRowIcons[grupo], rx - 170, y);
        m_frameX[grupo] = rx + 10;
        m_frameY[grupo] = y + 22;
        part("garage/marconivel.png", m_frameX[grupo], m_frameY[grupo]);
        auto wrench = part("garage/bot_llave.png", rx + 170, y);
        wrench->name = "wrench" + std::to_string(grupo);
        pulseWrench(wrench);
    }
}

// An endless pulse of 1.2 s: 600 ms up to full size, 600 ms down to 0.9, then the completion calls
// this method again. The callback holds the wrench weakly, so it does not keep it alive, and the
// pulse ends when the wrench is gone or `hide` cancels the transitions.
void Garage::pulseWrench(const std::shared_ptr<engine::DisplayObject>& wrench) {
    auto& transitions = m_game.engine.transitions();
    transitions.to(wrench, {{Prop::XScale, 1}, {Prop::YScale, 1}}, {.timeMs = 600});
    std::weak_ptr<engine::DisplayObject> weak = wrench;
    transitions.to(wrench, {{Prop::XScale, 0.9}, {Prop::YScale, 0.9}},
                   {.timeMs = 600, .delayMs = 600, .onComplete = [this, weak](engine::DisplayObject&) {
                        if (auto w = weak.lock()) pulseWrench(w);
                    }});
}

// The lock panel is hidden at once and gets its new price while out of sight, so the old car never
// leaves under the new car's price. On the first run the car sliding out is the invisible one from
// `create`.
void Garage::entracoche() {
    startup::Globals& g = m_game.g;
    auto& transitions = m_game.engine.transitions();
    print("Ncoche=" + std::to_string(g.Ncoche));
    m_lockPanel->alpha = 0;
    setRowPrice(m_lockRow, kCarPrices[g.Ncoche]);

    // A tap during a slide takes the car out from where it stands.
    transitions.cancelAll(*m_car);
    // The next car is built when this slide ends, from the value `Ncoche` has by then. Several
    // quick taps therefore bring in only the car finally chosen.
    transitions.to(
        m_car, {{Prop::X, kSlideOutX}},
        {.timeMs = 300, .easing = Easing::InExpo, .onComplete = [this](engine::DisplayObject&) {
             // The old group must leave the window before `buildCarGroup` replaces `m_car`;
             // afterwards there would be no handle left to remove it by.
             m_car->removeSelf();
             buildCarGroup();
             m_car->x = kSlideInX;
             // The new car enters from the left whichever arrow was tapped. Bars and lock are set
             // at the start of this slide, so they appear with the car and not a second later.
             m_game.engine.transitions().to(
                 m_car, {{Prop::X, 0}},
                 {.timeMs = 1000, .easing = Easing::OutExpo, .onStart = [this](engine::DisplayObject&) {
                      redibuja();
                      if (!owned()) m_lockPanel->alpha = 1;
                  }});
         }});
}

// Throws the old cells away and builds new ones, so cells still swelling from the previous car
// cannot mix with these. With level 2, cells 1 and 2 turn green and swell in turn, while 3 to 5
// stay grey.
void Garage::redibuja() {
    startup::Globals& g = m_game.g;
    auto& transitions = m_game.engine.transitions();
    if (g.soundOn) m_game.platform.audio().play(m_aceleron);

    m_bars->removeSelf();
    m_bars = std::make_shared<engine::Group>();
    m_bars->name = "bars";
    view().insert(m_bars);
    for (int grupo = 1; grupo <= kUpgradeGroups; ++grupo) {
        const int level = at1(upgradeList(g, grupo), g.Ncoche);
        for (int i = 1; i <= kLevelCells; ++i) {
            auto cell = std::make_shared<engine::Rect>(kCellW, kCellH);
            cell->name = "cell" + std::to_string(grupo) + "_" + std::to_string(i);
            // Cell 3 sits on the frame's centre; cells 1 and 5 are 74.4 px to either side.
            cell->x = m_frameX[grupo] + (i - 3) * kCellSpacing;
            cell->y = m_frameY[grupo];
            m_bars->insert(cell);
            if (i > level) {
                cell->setFillColor(0.7, 0.7, 0.7);
                continue;
            }
            cell->setFillColor(kCellGreen[0], kCellGreen[1], kCellGreen[2]);
            // Staggers the swelling into a wave across cells and rows: cell 1 of group 1 starts
            // after 100 ms, cell 5 of group 3 after 700 ms.
            const double delayMs = 100.0 * (grupo - 1) + 100.0 * i;
            transitions.to(cell, {{Prop::XScale, 1.6}, {Prop::YScale, 1.6}},
                           {.timeMs = 200, .delayMs = delayMs});
            // Starts just as the 200 ms swelling ends, so the two transitions do not pull on the
            // same scale at once.
            transitions.to(cell, {{Prop::XScale, 1}, {Prop::YScale, 1}}, {.delayMs = delayMs + 200});
        }
    }
}

void Garage::actualizamonedas() {
    popCoinCounter(m_game, m_counter);
}

// Changes the shared car number through a reference and wraps it at both ends: right from 6 gives
// 7 and so 1, left from 1 gives 0 and so 6. The limit 6 has to agree with the price table and the
// per-car lists.
void Garage::browse(int step) {
    int& n = m_game.g.Ncoche;
    n += step;
    if (n < 1) n = 6;
    if (n > 6) n = 1;
    entracoche();
}

void Garage::buyCar() {
    startup::Globals& g = m_game.g;
    auto& audio = m_game.platform.audio();
    const double price = kCarPrices[g.Ncoche];
    // A balance equal to the price is enough: 10000 coins buy car 2 and leave 0.
    if (g.numMonedas >= price) {
        print("Compra coche");
        at1(g.CochesComprados, g.Ncoche) = 1;
        g.numMonedas -= price;
        // The saved record has its own balance, so it must be brought up to date before the save.
        g.TablaSettings.numMonedas = g.numMonedas;
        m_game.saveSettings();
        if (g.soundOn) audio.play(m_cashmachine);
        m_lockPanel->alpha = 0;
        actualizamonedas();
    } else {
        if (g.soundOn) audio.play(m_nocompra);
        // With too few coins nothing is changed; the coin offer opens instead.
        m_game.engine.scenes().showOverlay(scene::kMorecoins,
                                           {true, engine::SceneEffect::ZoomInOutFade, 300, {}});
    }
}

// Upgrades are sold only for an owned car; otherwise the refusal sound is the whole answer. The
// group number travels to the overlay as its `grupo` parameter.
void Garage::openUpgrade(int grupo) {
    if (!owned()) {
        if (m_game.g.soundOn) m_game.platform.audio().play(m_nocompra);
        return;
    }
    m_game.engine.scenes().showOverlay(scene::kMejora,
                                       {true, engine::SceneEffect::ZoomInOutFade, 300, {{"grupo", grupo}}});
}

// When a race cannot start, the method returns before anything is stored or changed.
void Garage::start() {
    if (!m_game.racesCanStart()) return;
    startup::Globals& g = m_game.g;
    g.TablaSettings.Ncoche = g.Ncoche;
    m_game.saveSettings();
    // The level path ends at 20, while a win moves `nivel` on to the next level. A value of 21
    // would enter the race as 20.
    if (g.nivel > 20) g.nivel = 20;
    auto& scenes = m_game.engine.scenes();
    scene::enterAfresh(scenes, scene::kGame, {engine::SceneEffect::CrossFade, 400, {}});
}

// Waits for the second phase, when the scene is fully on screen, so the slide-in is seen. A loop
// count of -1 repeats the music endlessly.
void Garage::show(const engine::SceneEvent& event) {
    if (event.phase != ScenePhase::Did) return;
    entracoche();
    actualizamonedas();
    if (m_game.g.musiOn) {
        auto& audio = m_game.platform.audio();
        audio.play(audio.loadStream(m_game.asset("musica/garage.mp3")), {.loops = -1});
    }
}

void Garage::hide(const engine::SceneEvent& event) {
    if (event.phase != ScenePhase::Will) return;
    // Without a target this cancels every running transition, including the wrench pulses, which
    // would otherwise go on restarting themselves.
    m_game.engine.transitions().cancelAll();
    m_game.platform.audio().fadeOutAll(500);
}

}  // namespace screens
