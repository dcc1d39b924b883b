/*
 * Runs one race from loading to teardown and keeps its display in step with the race state. The
 * constructor picks the car, world and camera values, `create` builds the pictures, buttons and
 * sounds, and `show` prepares the level, then starts the per-frame update and the countdown. From
 * then on `onFrame`, the pedal functions and the pause handler work on the parts of this one
 * object. `hide` stops sounds, timers, transitions and listeners, and the destructor removes the
 * listeners again in case `hide` did not run. The remaining functions turn race values into text,
 * needle angles, marker positions and the shape of the shadow.
 */
#include "race/race_scene.h"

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
#include "startup/game_state.h"

namespace race {

using engine::console::print;
using startup::at1;

namespace {

// Pads with zeros to six places, so 250 becomes "000250"; a longer number is printed in full
// rather than cut.
std::string format06(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%06lld", engine::wholePart(value));
    return buf;
}

// Pads to two places: 7 becomes "07", while 123 stays "123".
std::string format02(long long value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", value);
    return buf;
}

}  // namespace

// `t` is not clamped, so values outside 0 to 1 run past the ends.
double lerp(double a, double b, double t) {
    return a + t * (b - a);
}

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
    // Read after the fallback above, so the tuning and upgrade levels belong to the car that is
    // really raced.
    const int c = s.Ncoche;
    rig.tuning = carTuning(c, at1(s.motores, c), at1(s.suspensiones, c), at1(s.tires, c), s.mundo);
    print("CARGANDO mundo .. " + levels::formatConsoleNumber(s.mundo));
    level.worldModule = &game.levels.load(s.mundo);
    running.shielded = s.modoDIOS;
    // A larger `LEFT` moves the anchor right and lowers the zoom: 0 gives 350 and 1.5, and 90
    // moves the anchor to 380.
    camera.cameraAnchorX = 350 + s.LEFT / 3;
    camera.zoomBase = 1.5 - s.LEFT / 900;
    camera.zoomTarget = camera.zoomBase;
    print("zoomBase=" + levels::formatConsoleNumber(camera.zoomBase));
    // Both counters start from the saved balance, so the first coin counts up from there and not
    // from zero.
    running.raceCoins = display.shownCoins = s.numMonedas;
}

// Both listeners capture `this`, so they have to be gone before the members are destroyed.
GameScene::~GameScene() {
    endCountUp();
    removeOnFrame();
}

double GameScene::now() const {
    return game.engine.clock().frameTimeMs();
}

bool GameScene::soundOn() const {
    return game.g.soundOn;
}

// Returns 0 when effects are off or the handle is empty. A named channel is stopped first so the
// new sound can take it over; channel 0 stops nothing.
int GameScene::playEffect(const engine::audio::SoundHandle& effect, int channel) {
    if (!soundOn() || !effect) return 0;
    engine::audio::PlayOptions o;
    o.channel = channel;
    if (channel != 0) game.platform.audio().stop(channel);
    return game.platform.audio().play(effect, o);
}

engine::audio::SoundHandle GameScene::loadEffect(const std::string& file) {
    return game.platform.audio().loadSound(game.asset(file));
}

std::shared_ptr<engine::Image> GameScene::newImage(const std::string& file) {
    return engine::Image::load(game.platform.assets(), file);
}

// The sequence starts at frame 1 and covers `frames` frames. It carries the file name as its own
// name, which is what to use when selecting it.
std::shared_ptr<engine::Sprite> GameScene::newSprite(const std::string& file, int frameW, int frameH,
                                                     int frames, double timeMs, int loopCount) {
    auto sheet = engine::ImageSheet::load(game.platform.assets(), file, frameW, frameH, frames);
    engine::SpriteSequence seq;
    seq.name = file;
    seq.start = 1;
    seq.count = frames;
    seq.timeMs = timeMs;
    seq.loopCount = loopCount;
    return std::make_shared<engine::Sprite>(&game.platform.sprites(), sheet, std::vector{seq});
}

// Can be called repeatedly: a handle that is still registered is kept, so `onFrame` never runs
// twice per frame through this handle. A handle the listener list no longer knows is replaced.
void GameScene::addOnFrame() {
    if (onFrameHandle && game.engine.frameListeners().contains(onFrameHandle)) return;
    onFrameHandle = game.engine.frameListeners().add([this](const engine::FrameEvent&) { onFrame(*this); });
}

// Goes through `m_engine` because the destructor calls it too. Clearing the handle makes a second
// call harmless.
void GameScene::removeOnFrame() {
    if (onFrameHandle) m_engine.frameListeners().remove(onFrameHandle);
    onFrameHandle = {};
}

// `sceneView` must be set first, since all the build functions insert into it. The insertion order
// is also the stacking order: camera, race display, fuel gauge, low-fuel picture, then the
// buttons. Physics is left paused until `show` starts it.
void GameScene::create(const engine::SceneEvent&) {
    sceneView = &view();
    print("scene create");
    physics.start();
    physics.pause();
    // The largest pictures of the race decoded side by side: in a large window their larger
    // variants would take a good part of a second one after the other, here and in the level build.
    const std::string folder = "mundo" + std::to_string(game.g.mundo) + "/",
                      body = std::to_string(game.g.Ncoche);
    game.platform.assets().preloadDisplayPictures(
        {folder + "cielo.jpg", folder + "01.png", folder + "02.png", folder + "03.png",
         folder + "textura.png", folder + "templo.png", "coches/car" + body + ".png", "images/moneda.png"});
    buildSkyAndLayers();
    display.hudGroup = std::make_shared<engine::Group>();
    sceneView->insert(display.hudGroup);
    buildHud();
    buildFuelGauge();
    const auto& s = game.g;
    display.lowFuelImage = {newImage("images/energy_out.png"), false};
    display.lowFuelImage->x = s.ANCHO / 2;
    display.lowFuelImage->y = s.ALTO / 2;
    // Inserted fully transparent, so it takes its place in the stack without being seen yet.
    display.lowFuelImage->alpha = 0;
    sceneView->insert(display.lowFuelImage.object);
    buildButtons();
    loadAudio();
}

// Each scrolling layer consists of two copies of its picture set side by side. Every piece is
// stored together with its starting x and y, so its later position can be worked out from a fixed
// base instead of from accumulated moves.
void GameScene::buildSkyAndLayers() {
    const auto& s = game.g;
    const std::string folder = "mundo" + std::to_string(s.mundo) + "/";
    camera.cameraGroup = std::make_shared<engine::Group>();
    sceneView->insert(camera.cameraGroup);
    auto sky = newImage(folder + "cielo.jpg");
    sky->x = s.ANCHO / 2;
    sky->y = s.ALTO / 2;
    // The first level keeps the original colours; each further level turns the hue by 10 more, so
    // level 4 gets 30.
    if (s.nivel > 1) sky->setFillEffect(engine::FillEffect::hue((s.nivel - 1) * 10.0));
    camera.cameraGroup->insert(sky);

    camera.farLayer = std::make_shared<engine::Group>();
    camera.middleLayer = std::make_shared<engine::Group>();
    camera.nearLayer = std::make_shared<engine::Group>();
    for (int i = 0; i < 2; ++i) {
        auto far = newImage(folder + "01.png");
        far->anchorX = 0, far->anchorY = 1;
        far->x = Camera::kLayerPieceWidth * i, far->y = s.ALTO - 20;
        camera.farLayer->insert(far);
        camera.farPieces.push_back({far, far->x, far->y});
    }
    // The lava emitters go into the far layer and its piece list, so they are treated just like
    // the far pictures.
    if (s.mundo == 4) {
        for (double lx : {375.0, 1855.0}) {
            auto lava = particles.newEmitter("lava.json");
            lava->x = lx, lava->y = 130;
            camera.farLayer->insert(lava);
            camera.farPieces.push_back({lava, lava->x, lava->y});
        }
    }
    for (int i = 0; i < 2; ++i) {
        auto mid = newImage(folder + "02.png");
        mid->anchorX = 0, mid->anchorY = 1;
        mid->x = Camera::kLayerPieceWidth * i, mid->y = s.ALTO;
        camera.middleLayer->insert(mid);
        camera.middlePieces.push_back({mid, mid->x, mid->y});
    }
    for (int i = 0; i < 2; ++i) {
        auto near = newImage(folder + "03.png");
        near->anchorX = 0, near->anchorY = 0;
        near->x = Camera::kLayerPieceWidth * i, near->y = 0;
        near->alpha = i == 0 ? 0.5 : 0.3;
        camera.nearLayer->insert(near);
        camera.nearPieces.push_back({near, near->x, near->y});
    }
    // Added from back to front above the sky, which is already in the group.
    camera.cameraGroup->insert(camera.farLayer);
    camera.cameraGroup->insert(camera.middleLayer);
    camera.cameraGroup->insert(camera.nearLayer);
}

void GameScene::buildHud() {
    auto& assets = game.platform.assets();
    const auto& s = game.g;
    const double L = s.LEFT;
    // The text size shrinks as the side margin grows: 80 at a margin of 0, 70 at a margin of 100.
    const double big = 80 - L / 10;
    auto text = [&](const std::string& t, double size) {
        auto e = std::make_shared<engine::EmbossedText>(assets, t, "Coluna", size);
        display.hudGroup->insert(e);
        return e;
    };
    display.coinIcon = newImage("images/score.png");
    display.coinIcon->x = 36 + L, display.coinIcon->y = 40;
    display.hudGroup->insert(display.coinIcon);
    display.coinText = text(format06(s.numMonedas), big);
    display.coinText->anchorX = 0;
    display.coinText->x = 68 + L, display.coinText->y = 40;
    display.coinText->name = "coinText";

    // The clock sits on its own row under the pause button, laid out from the right edge: at its
    // size the digits do not fit between the progress bar and the button.
    const double row = 136;
    // `right` is a cursor that each placed text moves to the left. The calls below therefore run
    // from the hundredths back to the minutes, and changing their order changes the layout.
    double right = s.ANCHO - 12 - L;
    // The digits stand in cells of one width, so the clock keeps still while it runs.
    auto placeLeftOf = [&](const std::shared_ptr<engine::EmbossedText>& t, double y) {
        // Has to come before `width()` is read, because the cell width decides how far the cursor
        // moves. With equal cells the "00" placeholder reserves the room that other two-digit
        // values need.
        t->setTabularDigits(true);
        t->anchorX = 1;
        t->x = right, t->y = y;
        right -= t->width() + 2;
    };
    display.clockHundredths = text("00", big * 5 / 8);
    // The hundredths are set at five eighths of the size and slightly lower: with `big` at 80 that
    // is size 50, moved down by 7.5.
    placeLeftOf(display.clockHundredths, row + big * 3 / 32);
    placeLeftOf(text("''", big), row);
    display.clockSeconds = text("00", big);
    placeLeftOf(display.clockSeconds, row);
    placeLeftOf(text("'", big), row);
    display.clockMinutes = text("00", big);
    placeLeftOf(display.clockMinutes, row);
    auto crono = newImage("images/crono.png");
    // This image is placed by its centre, so half its width is taken off to bring its right edge
    // to the cursor.
    crono->x = right - crono->width() / 2, crono->y = row;
    display.hudGroup->insert(crono);
    display.clockMinutes->name = "clockMinutes", display.clockSeconds->name = "clockSeconds";
    display.clockHundredths->name = "clockHundredths";

    display.levelText = text("Level : " + format02(s.nivel), 32);
    display.levelText->x = s.ANCHO / 2, display.levelText->y = 118;
    display.levelText->setFillColor(0.5, 0.5, 0.5);
    display.levelText->alpha = 0.6;
    display.levelText->name = "levelText";

    // `k` and `x0` are shared by the track, flag, fill, trail and marker. `updateProgress` uses
    // the same scale, so both must change together or the marker will no longer match the track.
    const double k = RaceDisplay::progressScale(L), x0 = 360 + L / 1.5;
    for (const char* file : {"images/meta4.png", "images/meta3.png"}) {
        auto track = newImage(file);
        track->anchorX = 0;
        track->x = x0, track->y = 70;
        track->xScale = k;
        if (std::string(file) == "images/meta4.png")
            track->alpha = 0.2;
        else
            track->name = "progressTrack";
        display.hudGroup->insert(track);
    }
    auto flag = newImage("images/meta1.png");
    flag->x = 363 + L / 1.5 + 420 * k, flag->y = 70;
    display.hudGroup->insert(flag);
    // Only a 2 px sliver at first; `updateProgress` stretches it by moving its right-hand corners.
    display.progressFill = std::make_shared<engine::Rect>(2, 56);
    display.progressFill->anchorX = 0;
    display.progressFill->x = x0, display.progressFill->y = 70;
    display.progressFill->alpha = 0.5;
    display.hudGroup->insert(display.progressFill);
    display.progressTrail = newImage("images/meta7.png");
    // The same place `updateProgress` computes for a car at x 0, so the trail does not jump on the
    // first update.
    display.progressTrail->x = x0 + 2 - 20 * k, display.progressTrail->y = 70;
    display.hudGroup->insert(display.progressTrail);
    // `Ox` keeps the marker's starting x; later positions are offsets from it.
    display.progressMarker = {newImage("images/meta5.png"), x0 + 2};
    display.progressMarker->x = display.progressMarker.Ox, display.progressMarker->y = 70;
    display.progressMarker->name = "progressMarker";
    display.hudGroup->insert(display.progressMarker.object);
}

// The parts are stacked as plate, fill, needle and frame, so the frame covers the edges of the
// moving parts.
void GameScene::buildFuelGauge() {
    const auto& s = game.g;
    auto plate = newImage("images/gasoil.png");
    plate->anchorY = 1;
    plate->x = s.ANCHO / 2, plate->y = s.ALTO + 2;
    plate->alpha = 0.7;
    sceneView->insert(plate);
    display.fuelGaugeFill = newImage("images/gasoilk.png");
    display.fuelGaugeFill->x = s.ANCHO / 2, display.fuelGaugeFill->y = s.ALTO - 66;
    display.fuelGaugeFill->setMask(game.platform.assets().mask("images/gasoilkm.png"));
    display.fuelGaugeFill->maskX = 200;
    display.fuelGaugeFill->name = "fuelGaugeFill";
    sceneView->insert(display.fuelGaugeFill);
    display.fuelNeedle = newImage("images/aguja.png");
    // The anchor at the bottom makes the needle swing about its lower end, which lies 98 px below
    // the screen edge.
    display.fuelNeedle->anchorY = 1;
    display.fuelNeedle->x = s.ANCHO / 2, display.fuelNeedle->y = s.ALTO + 98;
    // The angle for a fuel value of 100, as `updateFuelGauge` computes it: -33 + 64.
    display.fuelNeedle->rotation = 31;
    display.fuelNeedle->name = "fuelNeedle";
    sceneView->insert(display.fuelNeedle);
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
    display.gasButton = widgets.newButton(gas);
    display.gasButton->alpha = 0.9;
    display.gasButton->name = "gasButton";
    sceneView->insert(display.gasButton);

    // Copies the gas options for the pictures and the y position. All three handlers must be
    // replaced, or the brake button would work the gas pedal.
    engine::ButtonOptions brake = gas;
    brake.x = 100 + s.LEFT;
    brake.id = "brake";
    brake.onPress = [this](const engine::ButtonEvent&) { brakePress(*this); };
    brake.onRelease = [this](const engine::ButtonEvent&) { brakeRelease(*this); };
    brake.onEvent = [this](const engine::ButtonEvent& e) {
        if (e.phase == engine::TouchPhase::Cancelled) brakeRelease(*this);
    };
    display.brakeButton = widgets.newButton(brake);
    // Both pedals use the same picture; the half turn makes this one point the other way.
    display.brakeButton->rotation = 180;
    display.brakeButton->alpha = 0.9;
    display.brakeButton->name = "brakeButton";
    sceneView->insert(display.brakeButton);

    engine::ButtonOptions pause;
    pause.defaultFile = "images/botonpause.png";
    pause.x = s.ANCHO - 56 - s.LEFT, pause.y = 56;
    pause.id = "pause";
    pause.onRelease = [this](const engine::ButtonEvent&) { pauseRace(*this); };
    display.pauseButton = widgets.newButton(pause);
    display.pauseButton->name = "pauseButton";
    sceneView->insert(display.pauseButton);

    // A desktop has one mouse: the arrow keys hold the pedals.
    input.bindKey("Right", display.gasButton);
    input.bindKey("Up", display.gasButton);
    input.bindKey("Left", display.brakeButton);
    input.bindKey("Down", display.brakeButton);
}

// Effects are loaded whatever the sound setting is, because `playEffect` checks it at the moment
// of playing. The music is only loaded when it is switched on, so `musicSound` can stay empty.
void GameScene::loadAudio() {
    auto& audio = game.platform.audio();
    const auto& s = game.g;
    audio.fadeAll(500, 1);
    if (s.musiOn) {
        sound.musicSound = audio.loadStream(
            game.asset("musica/musica" + std::to_string(engine::random::random(4)) + ".mp3"));
        engine::audio::PlayOptions o;
        o.loops = -1;
        sound.musicChannel = audio.play(sound.musicSound, o);
    }
    sound.coin = loadEffect("mp3/coin.mp3");
    sound.SoundEscudo = loadEffect("mp3/escudo.mp3");
    sound.pila = loadEffect("mp3/pila.mp3");
    sound.nobatery = loadEffect("mp3/nobatery.mp3");
    sound.engineSound = loadEffect("mp3/motor" + std::to_string(s.Ncoche) + game.loopExtension());
    sound.flip = loadEffect("mp3/flip.mp3");
    for (int i = 0; i < 3; ++i)
        sound.golpe[static_cast<size_t>(i)] = loadEffect("mp3/golpe" + std::to_string(i + 1) + ".mp3");
    sound.crash4 = loadEffect("mp3/crash4.mp3");
    sound.crash1 = loadEffect("mp3/crash1.mp3");
    sound.crash2 = loadEffect("mp3/crash2.mp3");
    sound.crash5 = loadEffect("mp3/crash5.mp3");
    sound.frenazo = loadEffect("mp3/frenazo.mp3");
    sound.startengine = loadEffect("mp3/startengine.mp3");
    sound.victory = loadEffect("mp3/victory.mp3");
}

// The first phase prepares the race before the scene is visible; the second starts what the player
// hears and the countdown. The frame update is registered last in the first phase, so `onFrame`
// first runs after `nuevoNivel` and `run()`.
void GameScene::show(const engine::SceneEvent& event) {
    if (event.phase == engine::ScenePhase::Will) {
        print("show will");
        physics.start();
        nuevoNivel(*this);
        running.run();
        // Taken from the balance again, so the race starts with the coins held at this moment.
        running.raceCoins = game.g.numMonedas;
        addOnFrame();
        return;
    }
    print("show did");
    playEffect(sound.startengine);
    countdown(*this);
    if (soundOn() && sound.engineSound) {
        engine::audio::PlayOptions o;
        o.loops = -1;
        sound.engineChannel = game.platform.audio().play(sound.engineSound, o);
        // The source is kept beside the channel so the engine pitch can be changed while the loop
        // plays.
        sound.engineSource = game.platform.audio().source(sound.engineChannel);
        sound.engineSource.setPitch(sound.enginePitch);
    }
    game.platform.native().setImmersiveMode(engine::services::ImmersiveMode::ImmersiveSticky);
}

// Acts only in the first phase, while the scene's objects still exist. Everything that could call
// back into the race afterwards is cancelled here.
void GameScene::hide(const engine::SceneEvent& event) {
    if (event.phase != engine::ScenePhase::Will) return;
    print("hide will");
    auto& audio = game.platform.audio();
    if (sound.engineChannel) {
        // Put back to normal before the channel is stopped and the source handle dropped, so the
        // source does not keep the race's engine pitch.
        sound.engineSource.setPitch(1);
        audio.stop(sound.engineChannel);
        sound.engineChannel = 0;
        sound.engineSource = {};
        sound.engineSound.reset();
    }
    audio.fadeOutAll(500);
    // The music is still fading for 500 ms, so its disposal waits until it has stopped. The
    // exchange empties the member, so a second `hide` does not hand it over again.
    if (sound.musicSound) audio.disposeWhenStopped(std::exchange(sound.musicSound, nullptr));
    display.hudGroup->isVisible = false;
    // This cancels every transition of the engine, not just those of the race.
    game.engine.transitions().cancelAll();
    if (raceTimer) game.engine.timers().cancel(raceTimer);
    if (crashTimer) game.engine.timers().cancel(crashTimer);
    raceTimer = {}, crashTimer = {};
    endCountUp();
    removeOnFrame();
}

// Harmless when no count-up is running.
void GameScene::endCountUp() {
    if (display.countUpHandle) m_engine.frameListeners().remove(display.countUpHandle);
    display.countUpHandle = {};
}

// A new coin replaces a count-up in progress: the old listener is removed and the new one starts
// from the previous target, not from the number currently on screen.
void GameScene::showRaceCoins(double total) {
    playEffect(sound.coin);
    endCountUp();
    auto& tr = game.engine.transitions();
    tr.cancelAll(*display.coinIcon);
    // `from` animates towards the current scale. Without this reset, a coin taken in the middle of
    // a bounce would leave the icon at a reduced size.
    display.coinIcon->xScale = display.coinIcon->yScale = 1;
    tr.from(display.coinIcon, {{engine::Prop::XScale, 0.8}, {engine::Prop::YScale, 0.8}},
            {.timeMs = 300, .easing = engine::Easing::OutElastic});
    // A total of 0 gives the sound and the bounce but leaves the number as it is.
    if (total == 0) return;
    constexpr double kSteps = 2000.0 / 60;
    auto value = std::make_shared<double>(display.shownCoins);
    // `kSteps` is about 33.3, so each step is 3% of the difference. From 100 to 200 the number
    // grows by 3 per frame for 34 frames, and the next frame writes exactly 200.
    const double step = lerp(0, total - display.shownCoins, 1 / kSteps);
    auto steps = std::make_shared<int>(0);
    display.shownCoins = total;
    display.countUpHandle =
        game.engine.frameListeners().add([this, value, step, steps, total](const engine::FrameEvent&) {
            // As soon as the race is no longer racing, the number jumps straight to the total.
            if (*steps < kSteps && running.racing()) {
                *value += step;
                display.coinText->setText(format06(*value));
                *steps += 1;
                return;
            }
            display.coinText->setText(format06(total));
            // Must stay the last statement, since removing the listener may destroy this lambda
            // along with its captures.
            endCountUp();
        });
}

void GameScene::updateClock() {
    display.updateClock(running.raceTime(now()));
}

void GameScene::updateFuelGauge() {
    display.updateFuelGauge(running.fuel);
}

// `e` is in milliseconds and every part is rounded down: 83456 gives 1 minute, 23 seconds and 45
// hundredths.
void RaceDisplay::updateClock(double e) {
    const auto hundredths = engine::wholePart(std::floor(std::floor(std::fmod(e, 1000)) / 10));
    const double s = std::floor(e / 1000);
    const auto minutes = engine::wholePart(std::floor(s / 60));
    const auto seconds = engine::wholePart(std::floor(std::fmod(s, 60)));
    clockMinutes->setText(format02(minutes));
    clockSeconds->setText(format02(seconds));
    clockHundredths->setText(format02(hundredths));
}

// All three values are linear in `fuel`, which is not clamped here. At 0 they are -33, -95 and
// -25; at 100 they are 31, 94 and 25. The mask moves and turns along with the needle so the fill
// ends near it.
void RaceDisplay::updateFuelGauge(double fuel) {
    fuelNeedle->rotation = -33 + fuel * 64 / 100;
    fuelGaugeFill->maskX = fuel * 189 / 100 - 95;
    fuelGaugeFill->maskRotation = fuel * 25 / 50 - 25;
}

// Halfway along the race the marker has covered half of `kProgressTravelPx`, times the scale.
// `raceLength` must not be 0, and a car beyond either end moves the marker beyond the bar.
void RaceDisplay::updateProgress(double carX, double raceLength, double LEFT) {
    const double k = progressScale(LEFT);
    const double p = carX * kProgressTravelPx / raceLength;
    progressMarker->x = progressMarker.Ox + p * k;
    // The trail keeps a little behind the marker.
    progressTrail->x = progressMarker.Ox + (p - 20) * k;
    // Corners 2 and 3 form the right edge, so the left edge stays at the start of the track.
    progressFill->corners.x[2] = progressFill->corners.x[3] = p * k;
}

// The shadow is a group of six strips, each 32 px wide, whose corners are bent to follow the
// ground. It does nothing until both the car and the shadow exist.
void updateShadow(CarRig& rig, const LevelData& level) {
    if (!rig.car || !rig.carShadow) return;
    const auto& body = *rig.car->body;
    // Strip 1 begins 32 px right of the group's origin, so the six strips cover 96 px on each side
    // of the body. A body at 1000 puts the origin at 872 and the strips from 904 to 1096.
    const double x0 = body.x - 96 - 32;
    const double g0 = groundHeight(level, x0);
    rig.carShadow->x = x0;
    rig.carShadow->y = g0 + 16;
    for (int i = 1; i <= 6; ++i) {
        // Children are counted from 1. The cast is unchecked, so the group's first six children
        // must be images.
        auto* strip = static_cast<engine::Image*>(rig.carShadow->child(i));
        // Heights are relative to `g0`, which the group's own y already includes. Neighbouring
        // strips use the same ground point for their shared edge, so no gap opens between them.
        const double left = groundHeight(level, x0 + 32 * i) - g0;
        const double right = groundHeight(level, x0 + 32 * (i + 1)) - g0;
        strip->corners.y[0] = strip->corners.y[1] = left;
        strip->corners.y[2] = strip->corners.y[3] = right;
    }
    const double h = groundHeight(level, body.x);
    // The higher the car is above the ground, the larger and fainter its shadow: a distance of 60
    // gives a scale of 1.2 here and an alpha of 0.4 below. From 100 on, the alpha is held at 0.
    rig.carShadow->xScale = rig.carShadow->yScale = 1 + std::abs(body.y + rig.carHeight / 2 - h) / 300;
    rig.carShadow->alpha = std::max(0.0, 1 - std::abs(body.y + rig.carHeight / 1.7 - h) / 100);
}

}  // namespace race
