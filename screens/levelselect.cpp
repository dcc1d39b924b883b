/*
 * Draws the current world as a sideways scrolling path of 20 level buttons and turns a tap on one
 * into a race. `pathY` places both the dashes and the buttons, which keeps the buttons on the
 * line. `nivel` decides which levels look open, which one pulses, which taps count and where
 * `show` scrolls to. A valid tap writes the chosen level back to `nivel`, and the following scene
 * is entered without parameters. Landscape, path and level buttons live in the scroll view, while
 * weather, character and the two corner buttons are inserted in the scene's view and stay still.
 */
#include "screens/levelselect.h"

#include "startup/game_pi.h"
#include "startup/scene_changes.h"

#include <cmath>

#include "engine/core/console.h"
#include "engine/display/image.h"
#include "engine/display/line.h"

namespace screens {

using engine::Easing;
using engine::Prop;
using engine::ScenePhase;
namespace scene = startup::scene;

namespace {

using startup::kPi;
constexpr double kTileWidth = 750;
constexpr double kContentWidth = 4875;  // 6.5 tiles

struct Rgb {
    double r, g, b;
};
// Worlds count from 1, so entry 0 is a filler.
constexpr std::array<Rgb, 5> kWorldColours{Rgb{0, 0, 0}, Rgb{0.3, 0.8, 0.3}, Rgb{140 / 255.0, 70 / 255.0, 0},
                                           Rgb{80 / 255.0, 150 / 255.0, 230 / 255.0}, Rgb{0.9, 0.8, 0.2}};

}  // namespace

double pathY(double x, int mundo, double ALTO) {
    return ALTO / 2 - 30 +
           (ALTO / 8 + ALTO / 14 * std::cos(x / (110 + 43 * mundo))) * std::sin((x + 90) * kPi / 180);
}

// With `nivel` 5, levels 1 to 4 get the first picture, 5 the second and 6 to 20 the third.
std::string levelLook(int level, int nivel) {
    if (level < nivel) return "images/button_level.png";
    if (level == nivel) return "images/button_levelr.png";
    return "images/button_levelg.png";
}

Levelselect::Levelselect(startup::Game& game) : m_game(game), m_modoEditar(game.modoEditar) {
    if (game.g.isAndroid)
        game.platform.native().setImmersiveMode(engine::services::ImmersiveMode::ImmersiveSticky);
}

void Levelselect::create(const engine::SceneEvent&) {
    startup::Globals& g = m_game.g;
    auto& assets = m_game.platform.assets();
    const int mundo = g.mundo;
    const std::string world = "mundo" + std::to_string(mundo);
    engine::console::print(world);

    engine::ScrollViewOptions so;
    so.width = g.ANCHO;
    so.height = g.ALTO;
    so.verticalScrollDisabled = true;
    so.hideBackground = true;
    m_scroll = m_game.widgets.newScrollView(so);
    m_scroll->name = "camino";
    view().insert(m_scroll);

    // Tiles are placed by their centres, so the first begins 375 px before `LEFT` and the eighth
    // ends 5625 px after it, well past the 4875 px of content.
    for (int k = 1; k <= 8; ++k) {
        auto tile = engine::Image::load(assets, world + "/levels.jpg");
        tile->x = g.LEFT + kTileWidth * (k - 1);
        tile->y = g.ALTO / 2;
        if (mundo == 4) {
            tile->yScale = 1.01;
            tile->setFillEffect(engine::FillEffect::wobble(1.5));
        }
        m_scroll->insert(tile);
    }

    // `at` throws for a world outside 0 to 4, which also guards the unchecked lookup in the
    // weather table further down.
    const Rgb colour = kWorldColours.at(static_cast<size_t>(mundo));
    // A fifteenth of the level spacing. The loop advances two steps at a time and draws over one,
    // so dashes and gaps are equally long.
    const double step = 20.0 * kLevelSpacing / 300;
    for (int k = kFirstDash; k <= kLastDash; k += 2) {
        const double x1 = g.LEFT + k * step, x2 = g.LEFT + (k + 1) * step;
        const double y1 = pathY(x1, mundo, g.ALTO), y2 = pathY(x2, mundo, g.ALTO);
        // The shadow is shifted 2 px left and 3 px down and inserted before its dash, which puts
        // it underneath.
        auto shadow = std::make_shared<engine::Line>(x1 - 2, y1 + 3, x2 - 2, y2 + 3);
        shadow->strokeWidth = 10;
        shadow->setStrokeColor(0, 0, 0, 0.4);
        m_scroll->insert(shadow);
        auto dash = std::make_shared<engine::Line>(x1, y1, x2, y2);
        dash->name = "dash" + std::to_string(k);
        dash->strokeWidth = 10;
        // Dashes that begin before the current level's button take the world's colour; with
        // `nivel` 3 the path is coloured up to button 3 and grey beyond.
        if (x1 < g.LEFT + kLevelSpacing * g.nivel)
            dash->setStrokeColor(colour.r, colour.g, colour.b, 0.8);
        else
            dash->setStrokeColor(0.5, 0.5, 0.5);
        m_scroll->insert(dash);
    }

    auto emblem = engine::Image::load(assets, world + "/esfigie.png");
    emblem->x = g.LEFT + 20 * kLevelSpacing + 250;
    emblem->y = g.ALTO / 2;
    m_scroll->insert(emblem);

    for (int i = 1; i <= 20; ++i) {
        engine::ButtonOptions o;
        o.defaultFile = levelLook(i, g.nivel);
        o.overFile = "images/button_levelp.png";
        o.label = std::to_string(i);
        o.font = "Coluna";
        o.fontSize = 60;
        o.labelColorDefault = {1, 1, 1, 1};
        o.labelColorOver = {1, 1, 1, 0.7};
        o.x = g.LEFT + kLevelSpacing * i;
        // The x passed in includes `LEFT`, as it does for the dashes. Leaving it out in one place
        // would shift the buttons off the line.
        o.y = pathY(o.x, mundo, g.ALTO);
        o.onRelease = [this, i](const engine::ButtonEvent&) { onLevelRelease(i); };
        auto button = m_game.widgets.newButton(o);
        button->name = "level" + std::to_string(i);
        m_scroll->insert(button);
        // Kept by level number, since a tap needs the button's position for its glow.
        m_levels[i] = button;
        if (i == g.nivel) pulse(button);
    }

    m_scroll->setScrollWidth(g.LEFT + kContentWidth);

    struct Weather {
        const char* file;
        double y;
    };
    // Indexed by world number; an entry that names no file gets no emitter.
    const Weather weather[] = {
        {"", 0}, {"lluvia.json", 0}, {"", 0}, {"nieve.json", -40}, {"humo.json", g.ALTO}};
    if (*weather[mundo].file) {
        auto emitter = m_game.particles.newEmitter(weather[mundo].file);
        emitter->name = "tiempo";
        emitter->x = g.ANCHO / 2;
        emitter->y = weather[mundo].y;
        view().insert(emitter);
    }

    auto aura = engine::Image::load(assets, "images/aura.png");
    aura->x = g.ANCHO / 2;
    aura->y = g.ALTO / 2;
    aura->alpha = 0.7;
    view().insert(aura);

    auto button = [&](const char* name, const char* file, const char* pressed, double x, const char* target,
                      double timeMs) {
        engine::ButtonOptions o;
        o.defaultFile = file;
        o.overFile = pressed;
        o.x = x;
        o.y = g.ALTO - 70;
        startup::Game& game = m_game;
        // Captures the game and not this scene; the target is a pointer to a scene name constant,
        // so copying the pointer is enough.
        o.onRelease = [&game, target, timeMs](const engine::ButtonEvent&) {
            game.playClick();
            scene::enterAfresh(game.engine.scenes(), target,
                               {engine::SceneEffect::ZoomInOutFade, timeMs, {}});
        };
        auto b = m_game.widgets.newButton(o);
        b->name = name;
        view().insert(b);
    };
    button("back", "garage/botback.png", "garage/botbackp.png", g.LEFT + 70, scene::kMenu, 500);
    button("car", "images/car.png", "images/carp.png", g.ANCHO - g.LEFT - 75, scene::kGarage, 600);

    auto personaje = engine::Image::load(assets, "images/personaje.png");
    personaje->name = "personaje";
    personaje->x = g.LEFT + 110;
    personaje->y = 115;
    view().insert(personaje);

    m_levelSound = m_game.platform.audio().loadSound(m_game.asset("mp3/level.mp3"));
    m_game.platform.audio().fadeAll(500, 1);
}

// Swells to 1.4 and back to 1.2, each in 1.2 s, then calls itself again. The weak pointer keeps
// the callback from holding the button, and the loop stops once the button is gone.
void Levelselect::pulse(const std::shared_ptr<engine::Button>& button) {
    auto& transitions = m_game.engine.transitions();
    transitions.to(button, {{Prop::XScale, 1.4}, {Prop::YScale, 1.4}}, {.timeMs = 1200});
    std::weak_ptr<engine::Button> weak = button;
    transitions.to(button, {{Prop::XScale, 1.2}, {Prop::YScale, 1.2}},
                   {.timeMs = 1200, .delayMs = 1200, .onComplete = [this, weak](engine::DisplayObject&) {
                        if (auto b = weak.lock()) pulse(b);
                    }});
}

void Levelselect::onLevelRelease(int level) {
    startup::Game& game = m_game;
    startup::Globals& g = game.g;
    // A second tap, a level beyond `nivel` and a race that cannot start are ignored.
    // `racesCanStart` stands last, so it is asked only for a tap that would otherwise count.
    if (m_chosen || level > g.nivel || !game.racesCanStart()) return;
    if (g.soundOn) game.platform.audio().play(m_levelSound);
    m_chosen = true;
    // The next scene learns the level from this global: tapping level 3 while `nivel` is 7 leaves
    // it at 3.
    g.nivel = level;

    const auto& button = m_levels[level];
    auto glow = engine::Image::load(game.platform.assets(), "images/glow.png");
    glow->name = "glow";
    glow->x = button->x;
    glow->y = button->y;
    glow->xScale = glow->yScale = 0.5;
    m_scroll->insert(glow);
    // Two full turns while growing and fading out within 500 ms. The scene change starts after 400
    // ms, so it begins over the last of the glow.
    game.engine.transitions().to(
        glow, {{Prop::XScale, 2}, {Prop::YScale, 2}, {Prop::Rotation, 720}, {Prop::Alpha, 0}},
        {.timeMs = 500, .easing = Easing::OutExpo});

    auto& scenes = game.engine.scenes();
    if (m_modoEditar == "EDITAR") {
        scene::enterAfresh(scenes, scene::kPerfilesEditor, {engine::SceneEffect::ZoomInOutFade, 600, {}});
        return;
    }
    // Removing the old race scene makes the next entry build a new one. The delayed handler
    // captures only the game, so it does not rely on this scene.
    scenes.removeScene(scene::kGame);
    game.engine.timers().performWithDelay(400, [&game](const engine::TimerEvent&) {
        game.engine.scenes().gotoScene(scene::kGame, {engine::SceneEffect::ZoomInOutFade, 600, {}});
    });
}

// Puts the current level two spacings right of `LEFT`, whatever its number: level 2 needs no
// scrolling, level 5 moves the content three spacings left, and level 1 moves it one spacing
// right, past the normal start of the range.
double Levelselect::scrollTarget() const {
    return -(m_game.g.nivel - 2) * kLevelSpacing;
}

void Levelselect::show(const engine::SceneEvent& event) {
    if (event.phase != ScenePhase::Did) return;
    startup::Globals& g = m_game.g;
    // Held inside the range, level 1 of a new world would stand under the character at the top
    // left. The landscape reaches 375 px before the content and beyond its far end, so nothing
    // empty shows at either target.
    m_scroll->scrollToPosition({.x = scrollTarget(), .timeMs = 1000, .holdInside = false});
    if (g.musiOn) {
        auto& audio = m_game.platform.audio();
        // The music file follows the world number: world 2 plays `loop2` with the extension the
        // game supplies.
        const std::string file = "musica/loop" + std::to_string(g.mundo) + m_game.loopExtension();
        audio.play(audio.loadStream(m_game.asset(file)), {.loops = -1});
    }
}

void Levelselect::hide(const engine::SceneEvent& event) {
    // Runs as the scene is about to leave, so the music fades during the change to the next
    // screen.
    if (event.phase != ScenePhase::Will) return;
    m_game.platform.audio().fadeOutAll(500);
}

}  // namespace screens
