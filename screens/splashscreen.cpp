/*
 * Builds the intro from four images and runs it on timed transitions. Creation places the
 * pictures, starts the engine loop and the shake, and schedules the car's exit; showing the scene
 * plays the jingle and starts the timer that leads to the menu. The shake and the exit both move
 * the car, so m_shake hands it from one to the other. Leaving the scene cancels the transitions
 * and fades the sound.
 */
#include "screens/splashscreen.h"

#include "startup/start_up.h"

#include "startup/scene_changes.h"

#include "engine/core/random.h"

namespace screens {

using engine::Easing;
using engine::Prop;
using engine::ScenePhase;
namespace scene = startup::scene;

void Splashscreen::create(const engine::SceneEvent& event) {
    startup::Globals& g = m_game.g;
    auto& assets = m_game.platform.assets();
    auto& audio = m_game.platform.audio();
    auto& transitions = m_game.engine.transitions();

    // Refreshes ANCHO, ALTO and LEFT first, since the positions and scales below are computed from
    // them.
    startup::computeScreenMetrics(g);
    m_params = event.params;

    auto fondo = engine::Image::load(assets, "intro/fondo.png");
    fondo->x = g.ANCHO / 2;
    fondo->y = g.ALTO / 2;
    view().insert(fondo);

    auto logo = engine::Image::load(assets, "intro/logo.png");
    logo->name = "logo";
    logo->x = g.LEFT + 420;
    logo->y = 175;
    logo->xScale = logo->yScale = 1.1 - g.LEFT / 500;
    view().insert(logo);

    m_coche = engine::Image::load(assets, "intro/coche.png");
    m_coche->name = "coche";
    m_coche->x = g.ANCHO - g.LEFT - 290;
    m_coche->y = g.ALTO - 175;
    view().insert(m_coche);

    auto palo = engine::Image::load(assets, "intro/palo.png");
    palo->x = m_coche->x - 250;
    palo->y = g.ALTO - 160;
    view().insert(palo);

    m_restX = m_coche->x;
    m_restY = m_coche->y;
    m_shake = true;

    auto motor = audio.loadSound(m_game.asset(std::string("mp3/motor4") + m_game.loopExtension()));
    m_engineChannel = audio.play(motor, {.loops = -1});
    m_aceleron = audio.loadSound(m_game.asset("mp3/aceleron.mp3"));

    const double grown = 1.3 - g.LEFT / 500;
    transitions.to(logo, {{Prop::XScale, grown}, {Prop::YScale, grown}},
                   {.timeMs = kIntroMs + 4000, .easing = Easing::OutElastic});

    shakeOnce();

    // Starts at 3500 ms and lasts 500, so the car is gone at 4000. Clearing m_shake as it starts
    // makes the hop under way the last one; otherwise new hops would keep pulling Y back towards
    // m_restY.
    transitions.to(m_coche, {{Prop::X, -400}, {Prop::Y, 750}},
                   {.timeMs = 500,
                    .delayMs = kIntroMs - 500,
                    .easing = Easing::InExpo,
                    .onStart = [this](engine::DisplayObject&) {
                        m_shake = false;
                        m_revChannel = m_game.platform.audio().play(m_aceleron);
                    }});
}

void Splashscreen::shakeOnce() {
    // Offsets from the resting height, not the current one, so the hops cannot add up to a drift.
    const double y = m_restY + engine::random::random(-2, 2);
    m_game.engine.transitions().to(
        m_coche, {{Prop::Y, y}},
        {.timeMs = 50, .easing = Easing::OutElastic, .onComplete = [this](engine::DisplayObject&) {
             if (m_shake) shakeOnce();
         }});
}

void Splashscreen::show(const engine::SceneEvent& event) {
    if (event.phase != ScenePhase::Did) return;
    auto& audio = m_game.platform.audio();
    m_jingleChannel = audio.play(audio.loadSound(m_game.asset("mp3/gameover.mp3")));

    // The hand-over is not cancelled when the intro is left early (the back key goes to the world
    // map at once), so it acts only while the intro is still on screen: it must not pull the
    // player out of a race or a menu reached in the meantime.
    startup::Game& game = m_game;
    // The timer can outlive this scene, so it captures the Game and a copy of the parameters
    // instead of this.
    engine::SceneParams params = m_params;
    m_game.engine.timers().performWithDelay(kIntroMs + 500, [&game, params](const engine::TimerEvent&) {
        auto& scenes = game.engine.scenes();
        if (scenes.currentSceneName() != scene::kSplashscreen) return;
        scenes.gotoScene(scene::kMenu, {engine::SceneEffect::Fade, 600, params});
    });
}

void Splashscreen::hide(const engine::SceneEvent& event) {
    if (event.phase != ScenePhase::Will) return;
    // The shake and exit callbacks capture this scene, so they must not fire once it is left.
    m_game.engine.transitions().cancelAll();
    m_game.platform.audio().fadeOutAll(500);
}

}  // namespace screens
