#include "race/outcome.h"

#include <cmath>

#include "engine/core/console.h"
#include "engine/core/random.h"
#include "levels/spline.h"
#include "race/game.h"
#include "race/level_builder.h"
#include "race/pausamenu.h"
#include "startup/finish_params.h"
#include "startup/game_state.h"
#include "startup/scene_changes.h"

namespace race {

using engine::Prop;
using engine::console::print;
using engine::physics::bodyOf;

namespace {

void stopMud(GameScene& r) {
    if (r.mudRear.emitter) r.mudRear.emitter->stop();
    if (r.mudFront.emitter) r.mudFront.emitter->stop();
}

// The result scene, entered afresh after `delayMs`, with the car's x at that moment.
void handOver(GameScene& r, double delayMs, const std::string& estado, double tiempo) {
    r.raceTimer = r.game.engine.timers().performWithDelay(delayMs, [&r, estado, tiempo](const engine::TimerEvent&) {
        const startup::FinishParams params{estado, tiempo, r.raceLength, r.car ? r.car->body->x : 0};
        startup::scene::enterAfresh(r.game.engine.scenes(), startup::scene::kFinish,
                                    {engine::SceneEffect::CrossFade, 1000, params.toParams()});
    });
}

void respawn(GameScene& r) {
    auto& tr = r.game.engine.transitions();
    r.playEffect(r.loadEffect("mp3/muerte.mp3"));
    r.racing = false;
    r.carShadow->alpha = 0;
    r.overturned = false;
    r.cameraFollows = true;
    stopMud(r);
    const double x = r.car->body->x;
    r.physics.pause();
    if (r.fireEmitter) r.fireEmitter->stop();
    if (r.shieldBubble) {
        tr.cancelAll(*r.shieldBubble);
        tr.to(r.shieldBubble, {{Prop::XScale, 4}, {Prop::YScale, 4}, {Prop::Alpha, 0}},
              {.timeMs = 1000, .onComplete = [&r](engine::DisplayObject& o) {
                   o.removeSelf();
                   if (r.shieldBubble.get() == &o) r.shieldBubble.reset();
               }});
    }
    tr.to(r.car, {{Prop::Y, r.car->y - 300}, {Prop::Alpha, 0}},
          {.timeMs = 1300, .onComplete = [&r, x](engine::DisplayObject&) {
               r.removeOnFrame();
               r.car->removeSelf();
               r.car = newCar(r, respawnX(x, r.obstacleXs), 200);
               r.worldGroup->insert(r.car);
               print("resucita");
               r.addOnFrame();
               r.physics.start();
               bodyOf(*r.car->body)->applyForce(100, -100, r.car->body->x, r.car->body->y);
               r.shielded = false;
               r.shieldPickups->isVisible = true;
               restoreFinishGem(r);
               r.racing = true;
               r.playEffect(r.loadEffect("mp3/resucita.mp3"));
           }});
    r.fuel = 100;
    r.lowFuelImage->isVisible = false;
    r.lowFuelImage.Mostrado = false;
}

void lose(GameScene& r) {
    auto& s = r.game.g;
    auto& audio = r.game.platform.audio();
    if (r.musicChannel && audio.isChannelPlaying(r.musicChannel)) audio.stop(r.musicChannel);
    if (r.shieldBubble) r.shieldBubble->isVisible = false;
    r.racing = false;
    stopMud(r);
    const auto& body = *r.car->body;
    if (r.fuel <= 0) {
        r.playEffect(r.loadEffect("mp3/nofuel.mp3"));
        print("Out of Fuel");
        r.noFuelEmitter = r.particles.newEmitter("nobattery.json");
        r.worldGroup->insert(r.noFuelEmitter);
    }
    if (r.overturned) {
        print("volcado\t" + levels::formatConsoleNumber(std::abs(body.rotation)));
        r.smokeEmitter = r.particles.newEmitter("smoke.json");
        r.worldGroup->insert(r.smokeEmitter);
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
    s.numMonedas = r.raceCoins;
    s.TablaSettings.numMonedas = s.numMonedas;
    r.game.saveSettings();
    r.playEffect(r.loadEffect("mp3/gameover.mp3"));
    handOver(r, 3000, startup::FinishParams::kPerdido, 0);
}

}  // namespace

double respawnX(double x, const std::vector<double>& obstacleXs) {
    for (int pass = 0; pass < 3; ++pass)
        for (double e : obstacleXs)
            if (std::abs(x - e) < 400) x += 500;
    return x;
}

void crashCar(GameScene& r) {
    if (!r.racing || !r.car) return;
    r.playEffect(r.loadEffect("mp3/explosion.mp3"));
    const auto& body = *r.car->body;
    bodyOf(body)->setLinearVelocity(0, 0);
    print("Rompecoche");
    r.explosionSprite->x = body.x, r.explosionSprite->y = body.y;
    r.explosionSprite->setFrame(1);
    r.explosionSprite->play();
    if (!r.shielded) {
        r.fireEmitter = r.particles.newEmitter("fuego.json");
        r.fireEmitter->x = body.x, r.fireEmitter->y = body.y + 64;
        r.worldGroup->insert(r.fireEmitter);
    }
    r.cameraFollows = false;
    r.racing = false;
    const double a = engine::random::random(360), b = engine::random::random(360);
    auto& w = *r.worldGroup;
    r.game.engine.transitions().to(
        r.worldGroup, {{Prop::X, w.x + 10 * r.zoomTarget * std::sin(a)}, {Prop::Y, w.y + 10 * r.zoomTarget * std::sin(b)}},
        {.timeMs = 100, .iterations = 12});
    r.crashTimer = r.game.engine.timers().performWithDelay(2000, [&r](const engine::TimerEvent&) { GameOver(r); });
}

void Victoria(GameScene& r) {
    if (!r.racing || !r.car) return;
    auto& s = r.game.g;
    auto& audio = r.game.platform.audio();
    auto& services = r.game.services;
    if (r.musicChannel && audio.isChannelPlaying(r.musicChannel)) audio.fade(r.musicChannel, 1000, 0.1);
    r.playEffect(r.sounds.victory);
    bodyOf(*r.car->body)->setLinearVelocity(0, 0);
    const double t = r.now() - r.startTime;
    r.racing = false;
    r.cameraFollows = false;
    print("victoria");
    stopMud(r);
    s.nivel += 1;
    s.numMonedas = r.raceCoins;
    s.TablaSettings.numMonedas = s.numMonedas;
    const std::string world = std::to_string(s.mundo);
    if (s.nivel > startup::at1(s.niveles, s.mundo)) {
        services.MarcadorGameCenter(services.settings().id("MarcadorMundo" + world), s.nivel - 1);
        startup::at1(s.niveles, s.mundo) = s.nivel;
    }
    // Also a win that unlocks nothing is saved now: the coins must not wait for the result screen.
    r.game.saveSettings();
    if (t < 110000) services.LogroGameCenter(services.settings().id("LogroRapido"));
    if (s.nivel == 20) services.LogroGameCenter(services.settings().id("LogroNivel20"));
    if (s.nivel == 6) services.LogroGameCenter(services.settings().id("LogroNivel6Mundo" + world));
    handOver(r, 5000, startup::FinishParams::kVictoria, t);
}

void pauseRace(GameScene& r) {
    if (!r.racing) return;
    r.game.playClick();
    r.game.platform.audio().pauseAll();
    r.racing = false;
    r.pauseStart = r.now();
    r.physics.pause();
    r.removeOnFrame();
    r.sceneView->insert(r.pausamenu.NewMenuPausa([&r] { resumeGame(r); }));
}

void resumeGame(GameScene& r) {
    r.game.platform.audio().resumeAll();
    r.racing = true;
    r.physics.start();
    r.startTime += r.now() - r.pauseStart;
    r.addOnFrame();
}

void GameOver(GameScene& r) {
    if (!r.car) return;
    if ((r.shielded && r.fuel > 0) || r.game.g.modoDIOS) respawn(r);
    else lose(r);
}

}  // namespace race
