/*
 * Carries a race through its crash, comeback, defeat, win and pause. crashCar stops the race and
 * 2000 ms later calls GameOver, which either replaces the car (respawn) or shows the defeat
 * (lose). lose and Victoria save the coins, then leave for the result scene through handOver.
 * crashCar, Victoria and pauseRace act only while the race is running, so the stop made by one
 * ending keeps another from starting on top of it.
 */
#include "race/outcome.h"

#include <cmath>

#include "engine/core/console.h"
#include "engine/core/random.h"
#include "levels/spline.h"
#include "race/level_builder.h"
#include "race/pausamenu.h"
#include "race/race_scene.h"
#include "startup/finish_params.h"
#include "startup/game_state.h"
#include "startup/scene_changes.h"

namespace race {

using engine::Prop;
using engine::console::print;
using engine::physics::bodyOf;

namespace {

// Either wheel may have no emitter, so each is tested.
void stopMud(CarRig& rig) {
    if (rig.mudRear.emitter) rig.mudRear.emitter->stop();
    if (rig.mudFront.emitter) rig.mudFront.emitter->stop();
}

// The result scene, entered afresh after `delayMs`, with the car's x at that moment.
void handOver(GameScene& r, double delayMs, const std::string& estado, double tiempo) {
    // raceTimer also holds the star burst of a deadly touch, whose handle is replaced here. estado
    // and tiempo are copied into the callback; the car is looked up when it fires, and x is 0 if
    // there is none.
    r.raceTimer =
        r.game.engine.timers().performWithDelay(delayMs, [&r, estado, tiempo](const engine::TimerEvent&) {
            const startup::FinishParams params{estado, tiempo, r.level.raceLength,
                                               r.rig.car ? r.rig.car->body->x : 0};
            startup::scene::enterAfresh(r.game.engine.scenes(), startup::scene::kFinish,
                                        {engine::SceneEffect::CrossFade, 1000, params.toParams()});
        });
}

// Works in two stages: the old car rises and fades for 1300 ms with physics paused, then the end
// of that transition builds the new car and restarts the race.
void respawn(GameScene& r) {
    auto& tr = r.game.engine.transitions();
    r.playEffect(r.loadEffect("mp3/muerte.mp3"));
    r.running.stop();
    r.rig.carShadow->alpha = 0;
    r.running.overturned = false;
    r.camera.cameraFollows = true;
    stopMud(r.rig);
    // Taken before the old car is removed, because the new one is placed from this x.
    const double x = r.rig.car->body->x;
    r.physics.pause();
    if (r.rig.fireEmitter) r.rig.fireEmitter->stop();
    if (r.rig.shieldBubble) {
        // Transitions already running on the bubble are dropped first, so they cannot compete with
        // this one over its scale or alpha.
        tr.cancelAll(*r.rig.shieldBubble);
        tr.to(r.rig.shieldBubble, {{Prop::XScale, 4}, {Prop::YScale, 4}, {Prop::Alpha, 0}},
              {.timeMs = 1000, .onComplete = [&r](engine::DisplayObject& o) {
                   o.removeSelf();
                   // The rig may hold another bubble by now; only the one that has just faded is
                   // released.
                   if (r.rig.shieldBubble.get() == &o) r.rig.shieldBubble.reset();
               }});
    }
    tr.to(r.rig.car, {{Prop::Y, r.rig.car->y - 300}, {Prop::Alpha, 0}},
          {.timeMs = 1300, .onComplete = [&r, x](engine::DisplayObject&) {
               // The frame handler is taken off while the car is swapped and put back once the new
               // one is in the world group. Physics starts again before the push to the right and
               // up.
               r.removeOnFrame();
               r.rig.car->removeSelf();
               r.rig.car = newCar(r, respawnX(x, r.level.obstacleXs), 200);
               r.camera.worldGroup->insert(r.rig.car);
               print("resucita");
               r.addOnFrame();
               r.physics.start();
               bodyOf(*r.rig.car->body)->applyForce(100, -100, r.rig.car->body->x, r.rig.car->body->y);
               // A comeback uses up the shield.
               r.running.shielded = false;
               r.level.shieldPickups->isVisible = true;
               restoreFinishGem(r);
               r.running.run();
               r.playEffect(r.loadEffect("mp3/resucita.mp3"));
           }});
    // modoDIOS can lead here with an empty tank, so the fuel is refilled and the low-fuel warning
    // reset along with it.
    r.running.fuel = 100;
    r.display.lowFuelImage->isVisible = false;
    r.display.lowFuelImage.Mostrado = false;
}

void lose(GameScene& r) {
    auto& s = r.game.g;
    auto& audio = r.game.platform.audio();
    if (r.sound.musicChannel && audio.isChannelPlaying(r.sound.musicChannel))
        audio.stop(r.sound.musicChannel);
    if (r.rig.shieldBubble) r.rig.shieldBubble->isVisible = false;
    r.running.stop();
    stopMud(r.rig);
    const auto& body = *r.rig.car->body;
    // Fuel and overturning are tested separately, so one defeat can show both effects, and a crash
    // with fuel left and the car upright shows neither.
    if (r.running.fuel <= 0) {
        r.playEffect(r.loadEffect("mp3/nofuel.mp3"));
        print("Out of Fuel");
        r.rig.noFuelEmitter = r.particles.newEmitter("nobattery.json");
        r.camera.worldGroup->insert(r.rig.noFuelEmitter);
    }
    if (r.running.overturned) {
        print("volcado\t" + levels::formatConsoleNumber(std::abs(body.rotation)));
        r.rig.smokeEmitter = r.particles.newEmitter("smoke.json");
        r.camera.worldGroup->insert(r.rig.smokeEmitter);
    }
    const std::string bar(43, '=');
    print(bar);
    print("================  GAME OVER  ==============");
    print(bar);
    auto image = r.newImage("images/gameover.png");
    image->x = 3 * s.ANCHO / 4 - s.LEFT, image->y = s.ALTO / 2;
    image->alpha = 0.9;
    image->rotation = 20;
    image->name = "gameOverImage";
    r.sceneView->insert(image);
    // A defeat keeps the coins of the race; they are copied into TablaSettings before it is saved.
    s.numMonedas = r.running.raceCoins;
    s.TablaSettings.numMonedas = s.numMonedas;
    r.game.saveSettings();
    r.playEffect(r.loadEffect("mp3/gameover.mp3"));
    handOver(r, 3000, startup::FinishParams::kPerdido, 0);
}

}  // namespace

// Moves x forward by 500 for each obstacle closer than 400, going over the list up to three times
// because a jump can land near another one. From 1000 with obstacles at 900 and 1700, the first
// pass gives 1500, then 2000, the second 2500, and the third changes nothing.
double respawnX(double x, const std::vector<double>& obstacleXs) {
    for (int pass = 0; pass < 3; ++pass)
        for (double e : obstacleXs)
            if (std::abs(x - e) < 400) x += 500;
    return x;
}

void crashCar(GameScene& r) {
    if (!r.running.racing() || !r.rig.car) return;
    r.playEffect(r.loadEffect("mp3/explosion.mp3"));
    const auto& body = *r.rig.car->body;
    bodyOf(body)->setLinearVelocity(0, 0);
    print("Rompecoche");
    r.rig.explosionSprite->x = body.x, r.rig.explosionSprite->y = body.y;
    r.rig.explosionSprite->setFrame(1);
    r.rig.explosionSprite->play();
    // A shielded car explodes but does not burn.
    if (!r.running.shielded) {
        r.rig.fireEmitter = r.particles.newEmitter("fuego.json");
        r.rig.fireEmitter->x = body.x, r.rig.fireEmitter->y = body.y + 64;
        r.camera.worldGroup->insert(r.rig.fireEmitter);
    }
    // The camera lets go before the shake, which moves the world group itself. Its 12 rounds of
    // 100 ms end before the 2000 ms timer fires.
    r.camera.cameraFollows = false;
    r.running.stop();
    const double a = engine::random::random(360), b = engine::random::random(360);
    auto& w = *r.camera.worldGroup;
    r.game.engine.transitions().to(r.camera.worldGroup,
                                   {{Prop::X, w.x + 10 * r.camera.zoomTarget * std::sin(a)},
                                    {Prop::Y, w.y + 10 * r.camera.zoomTarget * std::sin(b)}},
                                   {.timeMs = 100, .iterations = 12});
    // Comeback or defeat is settled when the timer fires, from the shield and fuel of that moment.
    r.crashTimer =
        r.game.engine.timers().performWithDelay(2000, [&r](const engine::TimerEvent&) { GameOver(r); });
}

void Victoria(GameScene& r) {
    if (!r.running.racing() || !r.rig.car) return;
    auto& s = r.game.g;
    auto& audio = r.game.platform.audio();
    auto& services = r.game.services;
    if (r.sound.musicChannel && audio.isChannelPlaying(r.sound.musicChannel))
        audio.fade(r.sound.musicChannel, 1000, 0.1);
    r.playEffect(r.sound.victory);
    bodyOf(*r.rig.car->body)->setLinearVelocity(0, 0);
    // The time is read while the race still runs, before stop().
    const double t = r.running.raceTime(r.now());
    r.running.stop();
    r.camera.cameraFollows = false;
    print("victoria");
    stopMud(r.rig);
    s.nivel += 1;
    s.numMonedas = r.running.raceCoins;
    s.TablaSettings.numMonedas = s.numMonedas;
    const std::string world = std::to_string(s.mundo);
    // nivel already names the next level. Winning level 5 with 5 stored makes it 6, so 5 is
    // reported and 6 stored; winning level 3 again gives 4, and neither happens.
    if (s.nivel > startup::at1(s.niveles, s.mundo)) {
        services.MarcadorGameCenter(services.settings().id("MarcadorMundo" + world), s.nivel - 1);
        startup::at1(s.niveles, s.mundo) = s.nivel;
    }
    // Also a win that unlocks nothing is saved now: the coins must not wait for the result screen.
    r.game.saveSettings();
    if (t < 110000) services.LogroGameCenter(services.settings().id("LogroRapido"));
    // These tests also see the raised nivel: 20 is reached by winning level 19, and 6 by winning
    // level 5.
    if (s.nivel == 20) services.LogroGameCenter(services.settings().id("LogroNivel20"));
    if (s.nivel == 6) services.LogroGameCenter(services.settings().id("LogroNivel6Mundo" + world));
    handOver(r, 5000, startup::FinishParams::kVictoria, t);
}

// Stops sound, race clock, physics and frame handler together, then shows a menu whose callback is
// resumeGame. A second call while paused must find racing() false, or a second menu would be
// added.
void pauseRace(GameScene& r) {
    if (!r.running.racing()) return;
    r.game.playClick();
    r.game.platform.audio().pauseAll();
    r.running.pause(r.now());
    r.physics.pause();
    r.removeOnFrame();
    r.sceneView->insert(r.pausamenu.NewMenuPausa([&r] { resumeGame(r); }));
}

// Reverses the four halts of pauseRace; a halt added there needs its counterpart here.
void resumeGame(GameScene& r) {
    r.game.platform.audio().resumeAll();
    r.running.resume(r.now());
    r.physics.start();
    r.addOnFrame();
}

// A shield saves the car only while fuel is left: shielded with fuel 0 is a defeat, whereas
// modoDIOS brings the car back in both cases.
void GameOver(GameScene& r) {
    if (!r.rig.car) return;
    if ((r.running.shielded && r.running.fuel > 0) || r.game.g.modoDIOS)
        respawn(r);
    else
        lose(r);
}

}  // namespace race
