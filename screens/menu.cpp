/*
 * Draws the world map and turns a touch on a sign into entering the world, buying it or offering
 * coins. create takes one point per world from signPosition and hangs the sign, pin, lock mark and
 * crown from it. onWorldRelease decides by g.mundos and the balance, and sets g.mundo and g.nivel
 * before the level screen is opened. Once the screen is fully shown, show starts the music, the
 * sign-in and the rating count; hide stops the animations and fades the sound.
 */
#include "screens/menu.h"

#include <cmath>
#include <string>

#include "engine/core/console.h"
#include "engine/display/image.h"
#include "engine/storage/storage.h"
#include "screens/screen_text.h"
#include "startup/config.h"
#include "startup/game_pi.h"
#include "startup/record_store.h"
#include "startup/scene_changes.h"

namespace screens {

using engine::Easing;
using engine::Prop;
using engine::ScenePhase;
using engine::console::print;
using startup::at1;
namespace scene = startup::scene;

namespace {

// Quarter turns round an ellipse, by world number: 3 is the left end, 4 the bottom, 2 the top and
// 1 the right end.
constexpr std::array<double, 5> kCoordenadaX{0, 3, 4, 2, 1};
constexpr std::array<double, 5> kCoordenadaY{0, 3, 4, 2, 1};
using startup::kPi;

// Where the lock mark and the crown stand, from the sign's hanging point (the sign is 240 px
// high, hung 24 px below its top): the mark on the sign's free panel, the crown below the sign.
constexpr double kLockedDy = 124, kPriceDy = 172, kCrownDy = 276;

bool isOpen(const startup::Globals& g, int world) {
    return at1(g.mundos, world) == 1;
}

}  // namespace

// On 1136 x 640 with LEFT 0, world 1 lands at about (189, 310), world 2 at (568, 392), world 3 at
// (568, 88) and world 4 at (947, 230). The sine spreads the signs sideways by ANCHO / 3 less half
// of LEFT, the cosine up and down by ANCHO / 7, and the last lines nudge single worlds. The world
// number indexes five-slot tables, so it must stay within 1 to 4.
SignPosition signPosition(int world, double ANCHO, double ALTO, double LEFT) {
    SignPosition p;
    p.x = ANCHO / 2 + (ANCHO / 3 - LEFT / 2) * std::sin(kCoordenadaX[world] * kPi / 2);
    p.y = ALTO / 2 + ANCHO / 7 * std::cos(kCoordenadaY[world] * kPi / 2) - 70;
    if (world == 1) p.y += 60;
    if (world == 2 || world == 4) p.y -= 20;
    return p;
}

Menu::Menu(startup::Game& game) : m_game(game) {
    print("MENU");
    auto& audio = game.platform.audio();
    m_cashmachine = audio.loadSound(game.asset("mp3/cashmachine.mp3"));
    m_nocompra = audio.loadSound(game.asset("mp3/nocompra.mp3"));
    game.platform.native().setImmersiveMode(engine::services::ImmersiveMode::ImmersiveSticky);
}

void Menu::create(const engine::SceneEvent&) {
    startup::Globals& g = m_game.g;
    auto& assets = m_game.platform.assets();
    auto& transitions = m_game.engine.transitions();

    auto mapa = engine::Image::load(assets, "images/mapamundi.jpg");
    mapa->x = g.ANCHO / 2;
    mapa->y = g.ALTO / 2;
    view().insert(mapa);
    auto aura = engine::Image::load(assets, "images/aura.png");
    aura->x = g.ANCHO / 2;
    aura->y = g.ALTO / 2;
    aura->alpha = 0.6;
    view().insert(aura);

    struct Weather {
        const char* file;
        double x, y;
    };
    for (const Weather& w :
         {Weather{"lava.json", g.ANCHO - g.LEFT - 190, 150}, Weather{"lluviamini.json", g.LEFT + 170, 200},
          Weather{"nievemini.json", g.ANCHO / 2, 0}}) {
        auto emitter = m_game.particles.newEmitter(w.file);
        emitter->x = w.x;
        emitter->y = w.y;
        view().insert(emitter);
    }

    // Kept beyond the first loop so that the marks and crowns hang from the same points as the
    // signs. Slot 0 is unused.
    std::array<SignPosition, 5> at{};
    for (int i = 1; i <= 4; ++i) {
        at[i] = signPosition(i, g.ANCHO, g.ALTO, g.LEFT);
        engine::ButtonOptions o;
        o.defaultFile = "images/pol" + std::to_string(i) + ".png";
        o.id = std::to_string(i);
        o.x = at[i].x;
        o.y = at[i].y;
        // A tenth of the 240 px height puts the anchor 24 px below the top, where the pin is
        // drawn, so the sign swings about its pin.
        o.anchorY = 0.1;
        o.onRelease = [this, i](const engine::ButtonEvent&) { onWorldRelease(i); };
        auto sign = m_game.widgets.newButton(o);
        sign->name = "pol" + std::to_string(i);
        view().insert(sign);
        // The time differs per sign, from 3300 ms for world 1 to 4200 ms for world 4, so that they
        // don't swing in step. hide cancels these transitions.
        transitions.to(sign, {{Prop::Rotation, -5}},
                       {.timeMs = 3000.0 + 300 * i, .easing = Easing::ContinuousLoop, .iterations = 0});
        m_signs[i] = sign;

        auto pin = engine::Image::load(assets, "images/pin" + std::to_string(i) + ".png");
        pin->x = at[i].x;
        pin->y = at[i].y;
        view().insert(pin);
    }

    // A second loop, so that the marks are inserted after the signs and pins and lie above them, a
    // neighbour's included.
    for (int i = 1; i <= 4; ++i) {
        auto mark = std::make_shared<engine::Group>();
        mark->name = "lock" + std::to_string(i);
        mark->x = at[i].x;
        mark->y = at[i].y;
        auto locked = std::make_shared<engine::EmbossedText>(assets, "LOCKED", "Coluna", 42);
        locked->y = kLockedDy;
        mark->insert(locked);
        auto price =
            std::make_shared<engine::EmbossedText>(assets, numberText(kWorldPrices[i]), "Coluna", 40);
        auto coin = engine::Image::load(assets, "garage/score.png");
        // The coin and the price side by side, centred on the panel together.
        const double gap = 8, row = coin->width() + gap + price->width();
        // With a coin 40 wide and a price 100 wide the row is 148: the coin's centre is at -54 and
        // the price runs from -26 to 74. The price is anchored at its left edge, so its x needs no
        // half width.
        coin->x = -row / 2 + coin->width() / 2;
        coin->y = kPriceDy;
        price->anchorX = 0;
        price->x = -row / 2 + coin->width() + gap;
        price->y = kPriceDy;
        price->name = "price" + std::to_string(i);
        mark->insert(coin);
        mark->insert(price);
        // An open world gets its mark too, but invisible. The value is set only here: a purchase
        // leaves for the level screen instead of clearing the mark.
        mark->alpha = isOpen(g, i) ? 0 : 1;
        view().insert(mark);

        // A world has twenty levels and nivel is the highest open one, so 21 means that the
        // twentieth has been won.
        if (at1(g.niveles, i) == 21) {
            auto crown = engine::Image::load(assets, "images/tiarel.png");
            crown->name = "crown" + std::to_string(i);
            crown->x = at[i].x;
            crown->y = at[i].y + kCrownDy;
            crown->xScale = crown->yScale = 1.2;
            crown->alpha = 0.9;
            view().insert(crown);
        }
    }

    // Makes one of the bottom buttons. A null `pressed` leaves overFile at its default. The action
    // is moved into the release handler, which therefore owns it after create returns, and it runs
    // after the click sound.
    auto button = [&](const char* name, const char* file, const char* pressed, double x,
                      std::function<void()> act) {
        engine::ButtonOptions o;
        o.defaultFile = file;
        if (pressed) o.overFile = pressed;
        o.x = x;
        o.y = g.ALTO - 62;
        o.onRelease = [this, act = std::move(act)](const engine::ButtonEvent&) {
            m_game.playClick();
            act();
        };
        auto b = m_game.widgets.newButton(o);
        b->name = name;
        b->xScale = b->yScale = 0.8;
        view().insert(b);
        return b;
    };
    // The handlers below capture the Game this refers to, not the local name, so they stay valid
    // when create has returned.
    startup::Game& game = m_game;
    button("games", "images/games.png", nullptr, g.LEFT + 70, [&game] {
        const std::string publisher = game.services.settings().id("EditorTienda");
        if (game.g.isAndroid) {
            print("abriendo market google");
            game.platform.native().openURL("market://search?q=pub:" + publisher);
        } else {
            print("abriendo market apple");
            game.platform.native().openURL(game.services.settings().id("TiendaDesarrollador"));
        }
    });
    button("records", "images/records.png", nullptr, g.ANCHO - g.LEFT - 190,
           [&game] { game.platform.gameServices().showLeaderboards(); });
    auto settings =
        button("settings", "images/settings.png", "images/settingsp.png", g.ANCHO - g.LEFT - 70, [&game] {
            game.engine.scenes().showOverlay(scene::kGamesettings,
                                             {true, engine::SceneEffect::ZoomInOutFade, 300, {}});
        });
    settings->alpha = 0.9;

    m_counter = addCoinCounter(m_game, view());

    m_game.platform.audio().fadeAll(500, 1);
}

void Menu::onWorldRelease(int world) {
    startup::Game& game = m_game;
    startup::Globals& g = game.g;
    auto& scenes = game.engine.scenes();
    auto& audio = game.platform.audio();
    game.playClick();

    if (isOpen(g, world)) {
        g.mundo = world;
        print("MUNDO\t" + std::to_string(world) + "\twas touched");
        // The level screen works from mundo and nivel, so both are set before it is built.
        g.nivel = at1(g.niveles, g.mundo);
        // Drops a level screen left from an earlier visit, which was built for the world and level
        // of that time.
        scenes.removeScene(scene::kLevelselect);
        // The sign jumps to 1.1 times its size and springs back in 300 ms; the timer below waits
        // just as long before changing scene.
        game.engine.transitions().from(m_signs[world], {{Prop::XScale, 1.1}, {Prop::YScale, 1.1}},
                                       {.timeMs = 300, .easing = Easing::OutElastic});
        auto& settings = game.services.settings();
        // World 1 has no achievement of its own. The one for four worlds is reported on entering a
        // world while the four are open, not at the purchase.
        if (world >= 2) game.services.LogroGameCenter(settings.id("LogroMundo" + std::to_string(world)));
        if (isOpen(g, 1) && isOpen(g, 2) && isOpen(g, 3) && isOpen(g, 4))
            game.services.LogroGameCenter(settings.id("LogroCuatroMundos"));
        // Captures the Game and not `this`, so the callback doesn't touch this screen when it
        // fires.
        game.engine.timers().performWithDelay(300, [&game](const engine::TimerEvent&) {
            game.engine.scenes().gotoScene(scene::kLevelselect, {engine::SceneEffect::CrossFade, 400, {}});
        });
        return;
    }

    const double price = kWorldPrices[world];
    // The exact price is enough: 60000 coins buy world 4 and leave 0.
    if (g.numMonedas >= price) {
        print("Compra mundo");
        // The world is opened and both copies of the balance are lowered before saveSettings.
        at1(g.mundos, world) = 1;
        g.numMonedas -= price;
        g.TablaSettings.numMonedas = g.numMonedas;
        game.saveSettings();
        if (g.soundOn) audio.play(m_cashmachine);
        g.mundo = world;
        g.nivel = at1(g.niveles, g.mundo);
        // Unlike entering an open world, this starts the change at once, with no bounce and no 300
        // ms wait.
        scene::enterAfresh(scenes, scene::kLevelselect, {engine::SceneEffect::CrossFade, 400, {}});
    } else {
        if (g.soundOn) audio.play(m_nocompra);
        // When this overlay closes it calls actualizamonedas, so coins earned there show up in the
        // counter.
        scenes.showOverlay(scene::kMorecoins, {true, engine::SceneEffect::ZoomInOutFade, 300, {}});
    }
}

void Menu::actualizamonedas() {
    popCoinCounter(m_game, m_counter);
}

void Menu::show(const engine::SceneEvent& event) {
    if (event.phase != ScenePhase::Did) return;
    startup::Globals& g = m_game.g;
    if (g.musiOn) {
        auto& audio = m_game.platform.audio();
        audio.play(audio.loadStream(m_game.asset("musica/menu.mp3")), {.loops = -1});
    }
    signIn();
    askForRating();
}

void Menu::signIn() {
    auto& client = m_game.platform.gameServices();
    // Login is tried only after init has answered without an error. A failed init ends the attempt
    // quietly, and the next entry to the menu tries again.
    client.init([&client](const engine::services::GameServicesEvent& e) {
        if (e.isError) return;
        client.login([](const engine::services::GameServicesEvent& login) {
            print("Login event:\t" + engine::storage::prettyJson(login.toJson()));
        });
    });
}

void Menu::askForRating() {
    startup::Game& game = m_game;
    // A reference, so the increment below changes the stored count itself. Only the step to
    // exactly 4 asks: from 0 that is the fourth entry, and higher counts pass by.
    double& invited = game.g.TablaRate.NumInvitados;
    invited += 1;
    if (invited != 4) return;
    game.platform.alerts().showAlert(
        "RATE OUR APP", "If you love our app, please take a moment to rate it in the Store",
        {"Rate", "No Thanks"}, [&game](const engine::services::AlertEvent& e) {
            if (!e.clicked) return;
            // Either button moves the count past 4 and saves it, so the question doesn't return.
            // This comes before the index check so that a refusal is recorded too.
            game.g.TablaRate.NumInvitados = 5;
            game.records.saveRate(game.g);
            // Buttons are counted from 1, so 1 is "Rate" and "No Thanks" stops here.
            if (e.index != 1) return;
            print("puntuando market");
            game.playClick();
            if (game.platform.native().platformName() == "iPhone OS") {
                game.platform.native().openURL(game.services.settings().id("TiendaApp"));
            } else if (game.g.isAndroid) {
                game.platform.native().openURL(std::string("market://details?id=") +
                                               startup::config::kPackageId);
            }
        });
}

void Menu::hide(const engine::SceneEvent& event) {
    if (event.phase != ScenePhase::Will) return;
    // The signs' swings have no end of their own here, so they are stopped as the screen starts to
    // leave.
    m_game.engine.transitions().cancelAll();
    m_game.platform.audio().fadeOutAll(500);
}

}  // namespace screens
