/*
 * Builds the race scene and carries it from creation to leaving. The constructor takes tuning,
 * world and camera figures from the game state; create then lays out the sky, layers, display,
 * buttons and sounds while the physics stands paused. show builds the level and hooks the frame
 * listener before the change of screen, and starts the countdown and engine sound after it; hide
 * takes down listeners, timers, transitions and sound. The remaining methods redraw coins, clock,
 * fuel gauge and shadow from the race's current values.
 */
#include "race/game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "levels/spline.h"
#include "race/frame_update.h"
#include "race/level_builder.h"
#include "race/outcome.h"
#include "startup/game.h"

namespace race {

using engine::console::print;
using startup::at1;

namespace {

// Pads with zeros to six characters, so 1234 gives 001234; a longer number is printed in full.
std::string format06(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%06lld", engine::wholePart(value));
    return buf;
}

// Two is the least width, not a limit: 7 gives 07 and 123 stays 123.
std::string format02(long long value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", value);
    return buf;
}

}  // namespace

// t is not held to 0..1; showRaceCoins passes a start of 0 to get one step's share of a
// difference.
double lerp(double a, double b, double t) { return a + t * (b - a); }

GameScene::GameScene(startup::Game& g)
    : game(g),
      physics(g.platform.physics()),
      particles(g.platform.particles()),
      widgets(g.platform.widgets()),
      pausamenu(g, widgets),
      m_engine(g.engine) {
    auto& s = game.g;
    // A car the record marks as not owned is raced as car 1; the record keeps the choice.
    if (at1(s.CochesComprados, s.Ncoche) == 0) s.Ncoche = 1;
    // Read after the fallback to car 1, so that the upgrade levels looked up next belong to the
    // car that is raced.
    const int c = s.Ncoche;
    tuning = carTuning(c, at1(s.motores, c), at1(s.suspensiones, c), at1(s.tires, c), s.mundo);
    print("CARGANDO mundo .. " + levels::formatConsoleNumber(s.mundo));
    worldModule = &game.levels.load(s.mundo);
    shielded = s.modoDIOS;
    // The side inset LEFT moves the car's place on screen to the right and widens the view: with
    // LEFT at 90 the anchor is 380 and the base zoom 1.4.
    cameraAnchorX = 350 + s.LEFT / 3;
    zoomBase = 1.5 - s.LEFT / 900;
    zoomTarget = zoomBase;
    print("zoomBase=" + levels::formatConsoleNumber(zoomBase));
    // The number shown starts level with the coins owned, so the first count-up covers only what
    // the race has added.
    raceCoins = shownCoins = s.numMonedas;
}

// Both frame listeners capture this scene, so they have to be gone before it is. Either call does
// nothing if hide has already removed its listener.
GameScene::~GameScene() {
    endCountUp();
    removeOnFrame();
}

double GameScene::now() const { return game.engine.clock().frameTimeMs(); }

bool GameScene::soundOn() const { return game.g.soundOn; }

// Returns 0 when sound is off or the handle is empty, so a sound that was not loaded is simply
// skipped. A nonzero channel is stopped first, so the new sound replaces what plays there.
int GameScene::playEffect(const engine::audio::SoundHandle& sound, int channel) {
    if (!soundOn() || !sound) return 0;
    engine::audio::PlayOptions o;
    o.channel = channel;
    if (channel != 0) game.platform.audio().stop(channel);
    return game.platform.audio().play(sound, o);
}

engine::audio::SoundHandle GameScene::loadEffect(const std::string& file) {
    return game.platform.audio().loadSound(game.asset(file));
}

std::shared_ptr<engine::Image> GameScene::newImage(const std::string& file) {
    return engine::Image::load(game.platform.assets(), file);
}

// The sprite gets a single sequence that covers the sheet from frame 1 and bears the file's path
// as its name.
std::shared_ptr<engine::Sprite> GameScene::newSprite(const std::string& file, int frameW, int frameH, int frames,
                                                     double timeMs, int loopCount) {
    auto sheet = engine::ImageSheet::load(game.platform.assets(), file, frameW, frameH, frames);
    engine::SpriteSequence seq;
    seq.name = file;
    seq.start = 1;
    seq.count = frames;
    seq.timeMs = timeMs;
    seq.loopCount = loopCount;
    return std::make_shared<engine::Sprite>(&game.platform.sprites(), sheet, std::vector{seq});
}

// Repeated calls keep a single listener, so onFrame does not run twice in a frame. Asking the
// engine as well as the handle lets a handle whose listener is already gone be replaced.
void GameScene::addOnFrame() {
    if (onFrameHandle && game.engine.frameListeners().contains(onFrameHandle)) return;
    onFrameHandle = game.engine.frameListeners().add([this](const engine::FrameEvent&) { onFrame(*this); });
}

void GameScene::removeOnFrame() {
    if (onFrameHandle) m_engine.frameListeners().remove(onFrameHandle);
    onFrameHandle = {};
}

void GameScene::create(const engine::SceneEvent&) {
    // Set before anything is built, because the build methods below insert into it.
    sceneView = &view();
    print("scene create");
    // Started and at once paused: the world does not run while the scene is put together, and show
    // starts it again.
    physics.start();
    physics.pause();
    // The largest pictures of the race decoded side by side: in a large window their larger
    // variants would take a good part of a second one after the other, here and in the level build.
    const std::string folder = "mundo" + std::to_string(game.g.mundo) + "/", body = std::to_string(game.g.Ncoche);
    game.platform.assets().preloadDisplayPictures({folder + "cielo.jpg", folder + "01.png", folder + "02.png",
                                                   folder + "03.png", folder + "textura.png", folder + "templo.png",
                                                   "coches/car" + body + ".png", "images/moneda.png"});
    buildSkyAndLayers();
    hudGroup = std::make_shared<engine::Group>();
    sceneView->insert(hudGroup);
    buildHud();
    buildFuelGauge();
    const auto& s = game.g;
    lowFuelImage = {newImage("images/energy_out.png"), false};
    lowFuelImage->x = s.ANCHO / 2;
    lowFuelImage->y = s.ALTO / 2;
    // In place from the start but unseen, at alpha 0.
    lowFuelImage->alpha = 0;
    sceneView->insert(lowFuelImage.object);
    buildButtons();
    loadAudio();
}

void GameScene::buildSkyAndLayers() {
    const auto& s = game.g;
    const std::string folder = "mundo" + std::to_string(s.mundo) + "/";
    cameraGroup = std::make_shared<engine::Group>();
    sceneView->insert(cameraGroup);
    auto sky = newImage(folder + "cielo.jpg");
    sky->x = s.ANCHO / 2;
    sky->y = s.ALTO / 2;
    // Level 1 keeps the picture's own colours; each later level turns the hue 10 further, so level
    // 4 is turned by 30.
    if (s.nivel > 1) sky->setFillEffect(engine::FillEffect::hue((s.nivel - 1) * 10.0));
    cameraGroup->insert(sky);

    farLayer = std::make_shared<engine::Group>();
    middleLayer = std::make_shared<engine::Group>();
    nearLayer = std::make_shared<engine::Group>();
    // Each layer has two copies, placed by their left edges at 0 and 2048. The start place is
    // stored beside the picture because parallax works out x from it on each pass, and moves that
    // stored x when a piece wraps.
    for (int i = 0; i < 2; ++i) {
        auto far = newImage(folder + "01.png");
        far->anchorX = 0, far->anchorY = 1;
        far->x = 2048.0 * i, far->y = s.ALTO - 20;
        farLayer->insert(far);
        farPieces.push_back({far, far->x, far->y});
    }
    // The lava emitters join farPieces as well as the far layer, so they scroll and wrap by the
    // same rule as the far pictures.
    if (s.mundo == 4) {
        for (double lx : {375.0, 1855.0}) {
            auto lava = particles.newEmitter("lava.json");
            lava->x = lx, lava->y = 130;
            farLayer->insert(lava);
            farPieces.push_back({lava, lava->x, lava->y});
        }
    }
    for (int i = 0; i < 2; ++i) {
        auto mid = newImage(folder + "02.png");
        mid->anchorX = 0, mid->anchorY = 1;
        mid->x = 2048.0 * i, mid->y = s.ALTO;
        middleLayer->insert(mid);
        middlePieces.push_back({mid, mid->x, mid->y});
    }
    for (int i = 0; i < 2; ++i) {
        auto near = newImage(folder + "03.png");
        near->anchorX = 0, near->anchorY = 0;
        // Holds only until parallax first runs; that sets y from the stored 0, a fixed drop and
        // the car's height.
        near->x = 2048.0 * i, near->y = 0;
        near->alpha = i == 0 ? 0.5 : 0.3;
        nearLayer->insert(near);
        nearPieces.push_back({near, near->x, near->y});
    }
    // All three layers go into cameraGroup with the sky, so the zoom scales them together.
    cameraGroup->insert(farLayer);
    cameraGroup->insert(middleLayer);
    cameraGroup->insert(nearLayer);
}

void GameScene::buildHud() {
    auto& assets = game.platform.assets();
    const auto& s = game.g;
    const double L = s.LEFT;
    // Text shrinks as the side inset grows: 80 with no inset, 71 with LEFT at 90.
    const double big = 80 - L / 10;
    // Each text enters hudGroup as it is made, so callers only have to place it.
    auto text = [&](const std::string& t, double size) {
        auto e = std::make_shared<engine::EmbossedText>(assets, t, "Coluna", size);
        hudGroup->insert(e);
        return e;
    };
    coinIcon = newImage("images/score.png");
    coinIcon->x = 36 + L, coinIcon->y = 40;
    hudGroup->insert(coinIcon);
    coinText = text(format06(s.numMonedas), big);
    // Anchored at its left edge, so a longer number grows away from the icon.
    coinText->anchorX = 0;
    coinText->x = 68 + L, coinText->y = 40;
    coinText->name = "coinText";

    // The clock sits on its own row under the pause button, laid out from the right edge: at its
    // size the digits do not fit between the progress bar and the button.
    const double row = 136;
    // The running right edge of the clock: each placeLeftOf call sets a piece against it, then
    // moves it left by the piece's width and 2 px. That is why the clock is built backwards, from
    // the hundredths to the minutes and the icon.
    double right = s.ANCHO - 12 - L;
    // The digits stand in cells of one width, so the clock keeps still while it runs.
    auto placeLeftOf = [&](const std::shared_ptr<engine::EmbossedText>& t, double y) {
        // Set before the width is read below, so that the edge moves by the room the digit cells
        // take.
        t->setTabularDigits(true);
        t->anchorX = 1;
        t->x = right, t->y = y;
        right -= t->width() + 2;
    };
    clockHundredths = text("00", big * 5 / 8);
    // With big at 80 the hundredths are 50 in size and sit 7.5 px below the row.
    placeLeftOf(clockHundredths, row + big * 3 / 32);
    placeLeftOf(text("''", big), row);
    clockSeconds = text("00", big);
    placeLeftOf(clockSeconds, row);
    placeLeftOf(text("'", big), row);
    clockMinutes = text("00", big);
    placeLeftOf(clockMinutes, row);
    auto crono = newImage("images/crono.png");
    // x is the icon's centre here, hence the half width taken off the running edge.
    crono->x = right - crono->width() / 2, crono->y = row;
    hudGroup->insert(crono);
    clockMinutes->name = "clockMinutes", clockSeconds->name = "clockSeconds";
    clockHundredths->name = "clockHundredths";

    levelText = text("Level : " + format02(s.nivel), 32);
    levelText->x = s.ANCHO / 2, levelText->y = 118;
    levelText->setFillColor(0.5, 0.5, 0.5);
    levelText->alpha = 0.6;
    levelText->name = "levelText";

    // The scale k and the start x0 fit the progress bar between the insets: with LEFT at 57 they
    // are 0.8 and 398. The track, flag, trail and marker are all placed from these figures, so
    // they must change together.
    const double k = 1 - L / 285, x0 = 360 + L / 1.5;
    // Both pictures lie at the same place: meta4 goes in first, faint, and meta3 over it as the
    // track proper.
    for (const char* file : {"images/meta4.png", "images/meta3.png"}) {
        auto track = newImage(file);
        track->anchorX = 0;
        track->x = x0, track->y = 70;
        track->xScale = k;
        if (std::string(file) == "images/meta4.png") track->alpha = 0.2;
        else track->name = "progressTrack";
        hudGroup->insert(track);
    }
    auto flag = newImage("images/meta1.png");
    flag->x = 363 + L / 1.5 + 420 * k, flag->y = 70;
    hudGroup->insert(flag);
    progressFill = std::make_shared<engine::Rect>(2, 56);
    // Anchored at the left, so that a change of width moves only its right end.
    progressFill->anchorX = 0;
    progressFill->x = x0, progressFill->y = 70;
    progressFill->alpha = 0.5;
    hudGroup->insert(progressFill);
    progressTrail = newImage("images/meta7.png");
    progressTrail->x = x0 + 2 - 20 * k, progressTrail->y = 70;
    hudGroup->insert(progressTrail);
    // Ox keeps the marker's start x, the right end of the 2 px fill.
    progressMarker = {newImage("images/meta5.png"), x0 + 2};
    progressMarker->x = progressMarker.Ox, progressMarker->y = 70;
    progressMarker->name = "progressMarker";
    hudGroup->insert(progressMarker.object);
}

// The insertion order is the stacking: plate, fill, needle, then the frame over them all.
void GameScene::buildFuelGauge() {
    const auto& s = game.g;
    auto plate = newImage("images/gasoil.png");
    plate->anchorY = 1;
    plate->x = s.ANCHO / 2, plate->y = s.ALTO + 2;
    plate->alpha = 0.7;
    sceneView->insert(plate);
    fuelGaugeFill = newImage("images/gasoilk.png");
    fuelGaugeFill->x = s.ANCHO / 2, fuelGaugeFill->y = s.ALTO - 66;
    fuelGaugeFill->setMask(game.platform.assets().mask("images/gasoilkm.png"));
    // A starting value only; updateFuelGauge puts the mask at 94 for a fuel of 100.
    fuelGaugeFill->maskX = 200;
    fuelGaugeFill->name = "fuelGaugeFill";
    sceneView->insert(fuelGaugeFill);
    fuelNeedle = newImage("images/aguja.png");
    fuelNeedle->anchorY = 1;
    // The anchor is the needle's lower end, 98 px below the content's bottom edge, so it turns
    // about a point under the screen.
    fuelNeedle->x = s.ANCHO / 2, fuelNeedle->y = s.ALTO + 98;
    // The angle updateFuelGauge gives for a fuel of 100: -33 + 64.
    fuelNeedle->rotation = 31;
    fuelNeedle->name = "fuelNeedle";
    sceneView->insert(fuelNeedle);
    auto frame = newImage("images/gasoilm.png");
    frame->anchorY = 1;
    frame->x = s.ANCHO / 2, frame->y = s.ALTO + 2;
    sceneView->insert(frame);
}

void GameScene::buildButtons() {
    const auto& s = game.g;
    auto& input = game.platform.input();
    engine::ButtonOptions gas;
    gas.defaultFile = "images/play.png";
    gas.overFile = "images/playp.png";
    gas.x = s.ANCHO - 100 - s.LEFT, gas.y = s.ALTO - 100;
    gas.id = "gas";
    gas.onPress = [this](const engine::ButtonEvent&) { gasPress(*this); };
    gas.onRelease = [this](const engine::ButtonEvent&) { gasRelease(*this); };
    // A press that ends outside the button ends the pedal all the same.
    gas.onEvent = [this](const engine::ButtonEvent& e) {
        if (e.phase == engine::TouchPhase::Cancelled) gasRelease(*this);
    };
    gasButton = widgets.newButton(gas);
    gasButton->alpha = 0.9;
    gasButton->name = "gasButton";
    sceneView->insert(gasButton);

    // Starts as a copy of the gas button for its pictures and y. The id and all three handlers
    // must be replaced, since a handler left over would work the gas pedal.
    engine::ButtonOptions brake = gas;
    brake.x = 100 + s.LEFT;
    brake.id = "brake";
    brake.onPress = [this](const engine::ButtonEvent&) { brakePress(*this); };
    brake.onRelease = [this](const engine::ButtonEvent&) { brakeRelease(*this); };
    brake.onEvent = [this](const engine::ButtonEvent& e) {
        if (e.phase == engine::TouchPhase::Cancelled) brakeRelease(*this);
    };
    brakeButton = widgets.newButton(brake);
    // The gas picture turned round serves for the brake.
    brakeButton->rotation = 180;
    brakeButton->alpha = 0.9;
    brakeButton->name = "brakeButton";
    sceneView->insert(brakeButton);

    engine::ButtonOptions pause;
    pause.defaultFile = "images/botonpause.png";
    pause.x = s.ANCHO - 56 - s.LEFT, pause.y = 56;
    pause.id = "pause";
    // Acts on release, whereas the pedals act from the press on.
    pause.onRelease = [this](const engine::ButtonEvent&) { pauseRace(*this); };
    pauseButton = widgets.newButton(pause);
    pauseButton->name = "pauseButton";
    sceneView->insert(pauseButton);

    // A desktop has one mouse: the arrow keys hold the pedals.
    input.bindKey("Right", gasButton);
    input.bindKey("Up", gasButton);
    input.bindKey("Left", brakeButton);
    input.bindKey("Down", brakeButton);
}

void GameScene::loadAudio() {
    auto& audio = game.platform.audio();
    const auto& s = game.g;
    audio.fadeAll(500, 1);
    // With music off musicSound stays empty, which hide checks before it disposes of the stream.
    if (s.musiOn) {
        musicSound = audio.loadStream(game.asset("musica/musica" + std::to_string(engine::random::random(4)) + ".mp3"));
        engine::audio::PlayOptions o;
        o.loops = -1;
        musicChannel = audio.play(musicSound, o);
    }
    sounds.coin = loadEffect("mp3/coin.mp3");
    SoundEscudo = loadEffect("mp3/escudo.mp3");
    sounds.pila = loadEffect("mp3/pila.mp3");
    sounds.nobatery = loadEffect("mp3/nobatery.mp3");
    // Chosen by Ncoche, which the constructor may have set back to 1, so the sound matches the car
    // raced.
    engineSound = loadEffect("mp3/motor" + std::to_string(s.Ncoche) + game.loopExtension());
    sounds.flip = loadEffect("mp3/flip.mp3");
    // Slots 0 to 2 hold files golpe1 to golpe3.
    for (int i = 0; i < 3; ++i) sounds.golpe[static_cast<size_t>(i)] = loadEffect("mp3/golpe" + std::to_string(i + 1) + ".mp3");
    sounds.crash4 = loadEffect("mp3/crash4.mp3");
    sounds.crash1 = loadEffect("mp3/crash1.mp3");
    sounds.crash2 = loadEffect("mp3/crash2.mp3");
    sounds.crash5 = loadEffect("mp3/crash5.mp3");
    sounds.frenazo = loadEffect("mp3/frenazo.mp3");
    sounds.startengine = loadEffect("mp3/startengine.mp3");
    sounds.victory = loadEffect("mp3/victory.mp3");
}

// Runs in two phases. Will comes before the change of screen and builds the level; the other phase
// starts the sounds and the countdown once the scene is up.
void GameScene::show(const engine::SceneEvent& event) {
    if (event.phase == engine::ScenePhase::Will) {
        print("show will");
        // Ends the pause set in create, before nuevoNivel makes the bodies.
        physics.start();
        nuevoNivel(*this);
        // Holds only until the second phase, where countdown stops the race until its 2400 ms are
        // over.
        racing = true;
        raceCoins = game.g.numMonedas;
        addOnFrame();
        return;
    }
    print("show did");
    playEffect(sounds.startengine);
    countdown(*this);
    if (soundOn() && engineSound) {
        engine::audio::PlayOptions o;
        o.loops = -1;
        engineChannel = game.platform.audio().play(engineSound, o);
        // Kept so that the pitch can follow the car's speed while the loop plays.
        engineSource = game.platform.audio().source(engineChannel);
        engineSource.setPitch(enginePitch);
    }
    game.platform.native().setImmersiveMode(engine::services::ImmersiveMode::ImmersiveSticky);
}

void GameScene::hide(const engine::SceneEvent& event) {
    if (event.phase != engine::ScenePhase::Will) return;
    print("hide will");
    auto& audio = game.platform.audio();
    if (engineChannel) {
        // The pitch is set on the channel's source, not on the sound, so it is put back before the
        // channel is given up; a later sound there could otherwise play at the engine's pitch.
        engineSource.setPitch(1);
        audio.stop(engineChannel);
        engineChannel = 0;
        engineSource = {};
        engineSound.reset();
    }
    audio.fadeOutAll(500);
    // The stream may still be fading out, so it is disposed of only when it has stopped. The
    // exchange empties the member, so a second hide does not hand it over again.
    if (musicSound) audio.disposeWhenStopped(std::exchange(musicSound, nullptr));
    hudGroup->isVisible = false;
    game.engine.transitions().cancelAll();
    if (raceTimer) game.engine.timers().cancel(raceTimer);
    if (crashTimer) game.engine.timers().cancel(crashTimer);
    // Emptied after the cancel, so that a later hide finds no old handle to cancel.
    raceTimer = {}, crashTimer = {};
    endCountUp();
    removeOnFrame();
}

// Does nothing without a running count-up, so it can be called at will: before a new count, at its
// end, on hide and from the destructor.
void GameScene::endCountUp() {
    if (countUpHandle) m_engine.frameListeners().remove(countUpHandle);
    countUpHandle = {};
}

void GameScene::showRaceCoins(double total) {
    playEffect(sounds.coin);
    endCountUp();
    auto& tr = game.engine.transitions();
    // The transition ends at the scale the icon has when it starts. A pulse cut short would leave
    // it between sizes, so it is cancelled and the scale set to 1 first.
    tr.cancelAll(*coinIcon);
    coinIcon->xScale = coinIcon->yScale = 1;
    tr.from(coinIcon, {{engine::Prop::XScale, 0.8}, {engine::Prop::YScale, 0.8}},
            {.timeMs = 300, .easing = engine::Easing::OutElastic});
    if (total == 0) return;
    constexpr double kSteps = 2000.0 / 60;
    // Shared pointers, because the listener changes the value and the step count from frame to
    // frame, long after this call has returned.
    auto value = std::make_shared<double>(shownCoins);
    // A count takes about 33 frames whatever the amount: from 1000 to 1100 the step is 3.
    const double step = lerp(0, total - shownCoins, 1 / kSteps);
    auto steps = std::make_shared<int>(0);
    // Moved on at once and not when the count ends, so a coin taken midway starts the next count
    // from this total.
    shownCoins = total;
    countUpHandle = game.engine.frameListeners().add([this, value, step, steps, total](const engine::FrameEvent&) {
        // Once the race stops the count is cut short, and the next frame shows the total.
        if (*steps < kSteps && racing) {
            *value += step;
            coinText->setText(format06(*value));
            *steps += 1;
            return;
        }
        // Writes the exact total, which the steps need not hit: 34 steps of 3 from 1000 come to
        // 1102, not 1100.
        coinText->setText(format06(total));
        // Comes last, since it removes the very listener that is running.
        endCountUp();
    });
}

// Splits the milliseconds since startTime, cutting and not rounding: 83456 ms gives 1 minute, 23
// seconds and 45 hundredths. Minutes do not wrap at 60.
void GameScene::updateClock() {
    const double e = now() - startTime;
    const auto hundredths = engine::wholePart(std::floor(std::floor(std::fmod(e, 1000)) / 10));
    const double s = std::floor(e / 1000);
    const auto minutes = engine::wholePart(std::floor(s / 60));
    const auto seconds = engine::wholePart(std::floor(std::fmod(s, 60)));
    clockMinutes->setText(format02(minutes));
    clockSeconds->setText(format02(seconds));
    clockHundredths->setText(format02(hundredths));
}

// Each value runs in a straight line with the fuel. From 100 down to 0 the needle turns from 31 to
// -33, the mask slides from 94 to -95 and its rotation goes from 25 to -25. Fuel slightly below 0
// carries them a little further.
void GameScene::updateFuelGauge() {
    fuelNeedle->rotation = -33 + fuel * 64 / 100;
    fuelGaugeFill->maskX = fuel * 189 / 100 - 95;
    fuelGaugeFill->maskRotation = fuel * 25 / 50 - 25;
}

}  // namespace race

namespace race {

// Drapes the shadow over the ground as six strips 32 px wide, and does nothing until both car and
// shadow exist. The group stands one strip left of the first: for a body at x 1000, x0 is 872 and
// the strips run from 904 to 1096.
void GameScene::updateShadow() {
    if (!car || !carShadow) return;
    const auto& body = *car->body;
    const double x0 = body.x - 96 - 32;
    const double g0 = groundHeight(*this, x0);
    carShadow->x = x0;
    carShadow->y = g0 + 16;
    for (int i = 1; i <= 6; ++i) {
        // Children count from 1 here, and the cast needs each of the six to be an Image.
        auto* strip = static_cast<engine::Image*>(carShadow->child(i));
        const double left = groundHeight(*this, x0 + 32 * i) - g0;
        const double right = groundHeight(*this, x0 + 32 * (i + 1)) - g0;
        // Corners 0 and 1 are the left side, 2 and 3 the right. Both corners of a side get the
        // same shift, measured from the group's own ground height, so a strip slants without
        // growing taller. A strip's right height is the next one's left, which leaves no step
        // between them.
        strip->corners.y[0] = strip->corners.y[1] = left;
        strip->corners.y[2] = strip->corners.y[3] = right;
    }
    const double h = groundHeight(*this, body.x);
    // The shadow spreads and fades as the car rises. With a carHeight of 170 and the body 115 px
    // above the ground, the scale is 1 + 30 / 300 = 1.1 and the alpha 1 - 15 / 100 = 0.85.
    carShadow->xScale = carShadow->yScale = 1 + std::abs(body.y + carHeight / 2 - h) / 300;
    // The floor of 0 keeps the alpha from going negative once the car is far up; in that example
    // it is reached at 200 px.
    carShadow->alpha = std::max(0.0, 1 - std::abs(body.y + carHeight / 1.7 - h) / 100);
}

}  // namespace race
