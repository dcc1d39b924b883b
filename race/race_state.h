#pragma once
/// The race state of the scene "game", in the parts that own it: the camera with its parallax
/// layers, the race display, the car rig with what follows it, the level data, the running state
/// and the race's sound. Every value keeps the name the game's design gives it; those that do not
/// read for themselves:
///
///   racing (RunningState)   the race is running: the pedals drive, fuel burns, the clock runs;
///                           changed only by RunningState's startCountdown, start, run, stop, pause
///                           and resume
///   time0 (Mud)             frames of mud a wheel's emitter has left to throw
///   Ox, Oy                  a scrolling piece's start x and y, moved on by the wrap
///   ruedat, ruedad (Car)    the car's rear wheel (rueda trasera) and front wheel (delantera)
///   restDistRear, -Front    (CarRig) squared wheel-to-body distance when the car was placed
///   distruedaT, distruedaD  (RunningState) the same distances this frame, for the broken-car test
///   tocada (Pickup)         the pickup has been touched and acts no more
///   Mostrado (LowFuelImage) the low-fuel warning has been shown; a fuel cell or a respawn clears it
///   SoundEscudo, golpe, frenazo (RaceSound)  the shield pickup's sound, the three body-impact
///                           sounds, the brake squeal
///   emitterConf (LevelData) the confetti of the finish gem
///   MaxLDampng, MaxAngDampngCoche (CarTuning)  the car body's linear and angular damping

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound.h"
#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "engine/display/sprite.h"
#include "engine/display/text.h"
#include "engine/particles/particle_system.h"
#include "engine/timing/frame_listeners.h"
#include "engine/timing/transitions.h"
#include "engine/widgets/widgets.h"
#include "levels/perfil.h"
#include "levels/world_module.h"
#include "race/car.h"
#include "race/far_obstacles.h"
#include "race/gems.h"

namespace race {

/// An image that scrolls with a parallax layer: its start x (and y) kept for the wrap.
struct LayerPiece {
    std::shared_ptr<engine::DisplayObject> object;
    double Ox = 0, Oy = 0;
};

/// An object of the race with the start x kept on it (its field `Ox`).
template <class T>
struct WithOx {
    std::shared_ptr<T> object;
    double Ox = 0;
    T* operator->() const { return object.get(); }
    explicit operator bool() const { return object != nullptr; }
};

/// The low-fuel image with its field `Mostrado`: the warning has been shown.
struct LowFuelImage {
    std::shared_ptr<engine::Image> object;
    bool Mostrado = false;
    engine::Image* operator->() const { return object.get(); }
};

/// A pickup (coin, fuel cell, shield, finish gem) with its sensor body.
struct Pickup {
    std::shared_ptr<engine::DisplayObject> object;
    std::string id;  ///< "moneda", "pila", "escudo" or "gema"
    bool tocada = false;
};

/// A mud emitter of one wheel and the frames of mud it has left.
struct Mud {
    std::shared_ptr<engine::ParticleEmitter> emitter;
    int time0 = 0;
};

/// The camera: the zoomed group with the sky and the three parallax layers, the world group it
/// moves to hold the car in place, the zoom, and the world-3 snow that scrolls with it.
struct Camera {
    /// Each parallax layer is two copies of one image this wide, side by side.
    static constexpr double kLayerPieceWidth = 2048;

    std::shared_ptr<engine::Group> cameraGroup, farLayer, middleLayer, nearLayer, worldGroup;
    std::vector<LayerPiece> farPieces, middlePieces, nearPieces;
    WithOx<engine::ParticleEmitter> snowEmitter;
    bool cameraFollows = true;
    double cameraAnchorX = 0;
    const double cameraAnchorY = 350;
    const double parallaxFactor = 0.05;
    double zoomBase = 1.5;
    double zoomTarget = 1.5;
    double zoomLast = 1;
    engine::TransitionHandle zoomTween;
};

/// The race display: coin counter, clock, level text, progress bar, fuel gauge, low-fuel image
/// and the three buttons.
struct RaceDisplay {
    /// The progress marker's run from start to finish on an unshrunk bar, px.
    static constexpr double kProgressTravelPx = 440;
    /// The bar shrinks by 1 for every this many px of `LEFT`, to stay clear of the clock.
    static constexpr double kProgressShrinkPx = 285;
    /// The bar's horizontal scale k for the screen's `LEFT`.
    static double progressScale(double LEFT) { return 1 - LEFT / kProgressShrinkPx; }

    std::shared_ptr<engine::Group> hudGroup;
    std::shared_ptr<engine::Image> coinIcon;
    std::shared_ptr<engine::EmbossedText> coinText, clockMinutes, clockSeconds, clockHundredths, levelText;
    WithOx<engine::Image> progressMarker;
    std::shared_ptr<engine::Image> progressTrail;
    std::shared_ptr<engine::Rect> progressFill;
    std::vector<std::shared_ptr<engine::Image>> fuelCellMarks;
    std::shared_ptr<engine::Image> fuelNeedle, fuelGaugeFill;
    LowFuelImage lowFuelImage;
    engine::TransitionHandle lowFuelTween;
    std::shared_ptr<engine::Button> gasButton, brakeButton, pauseButton;
    /// The total that the last coin count-up headed for, and that count-up.
    double shownCoins = 0;
    engine::FrameListenerHandle countUpHandle;

    /// The clock showing a race time of `elapsedMs`.
    void updateClock(double elapsedMs);
    /// The gauge's needle and scale showing `fuel` (100 = full).
    void updateFuelGauge(double fuel);
    /// The marker, its trail and the fill at the car's x on a course `raceLength` long.
    void updateProgress(double carX, double raceLength, double LEFT);
};

/// The car and what follows it: the rig, its shadow, mud, exhaust and explosion sprites, the
/// effects of a wreck or a loss, the shield bubble, and the tuning it was built with.
struct CarRig {
    std::shared_ptr<Car> car;
    std::shared_ptr<engine::Sprite> headSprite, puffSprite, explosionSprite, starSprite;
    std::shared_ptr<engine::Group> carShadow;
    const double shadowStripWidth = 32;
    double carHeight = 0, carWidth = 0, wheelRadius = 0;
    int carNumber = 0;
    Mud mudRear, mudFront;
    double restDistRear = 0, restDistFront = 0;
    std::shared_ptr<engine::ParticleEmitter> fireEmitter, smokeEmitter, noFuelEmitter;
    std::shared_ptr<engine::Image> shieldBubble;
    CarTuning tuning;
};

/// The level raced: its profile, course measures, height table, obstacles and pickups.
struct LevelData {
    const levels::WorldModule* worldModule = nullptr;
    std::shared_ptr<engine::Group> levelGroup;
    levels::perfil raceProfile;
    double raceLength = 0, courseSpan = 0, finishX = 0;
    double stripWidth = 16;
    std::vector<double> heightTable;
    std::vector<double> obstacleXs;
    int plankVariant = 0;
    std::vector<std::shared_ptr<Pickup>> pickups;
    std::shared_ptr<engine::Group> shieldPickups;
    std::shared_ptr<GemSprite> finishGem;
    std::shared_ptr<engine::Image> crownImage;
    std::shared_ptr<engine::ParticleEmitter> emitterConf;
    int torpedoCount = 0;
    FarObstacles farObstacles;
};

/// Whether the race runs, its clock, and what a running race counts: fuel, pedal, flips, coins,
/// the wheels' contact and the distances of the broken-car test.
class RunningState {
public:
    bool racing() const { return m_racing; }

    // Every change of `racing` is one of these.
    /// The countdown begins: stopped, the clock at zero from now.
    void startCountdown(double now);
    /// The countdown ends: running, the clock from zero at now.
    void start(double now);
    /// Running again with the clock as it stands: the scene coming on screen, a respawned car.
    void run();
    /// Stopped: a wreck, a win, a loss, the start of a respawn.
    void stop();
    /// Stopped for the pause menu at `now`.
    void pause(double now);
    /// Running again after a pause; the pause does not count in the race time.
    void resume(double now);

    /// The race time at `now`, ms.
    double raceTime(double now) const { return now - startTime; }

    double startTime = 0, pauseStart = 0;
    double fuel = 100;
    bool overturned = false;
    bool shielded = false;
    int flipCount = 0;
    double pedal = 0;
    bool rearInAir = false, frontInAir = false;
    double gasPressTime = 0, gasPressX = 0;
    double raceCoins = 0;
    double distruedaT = 0, distruedaD = 0;

private:
    bool m_racing = false;
};

/// The race music, the engine loop with its pitch, and the sound effects loaded at create.
struct RaceSound {
    engine::audio::SoundHandle musicSound, engineSound;
    int musicChannel = 0, engineChannel = 0;
    engine::audio::Source engineSource;
    double enginePitch = 0.7;
    int pitchFrameCount = 0;
    engine::audio::SoundHandle SoundEscudo, coin, pila, nobatery, flip, crash4, crash1, crash2, crash5,
        frenazo, startengine, victory;
    std::array<engine::audio::SoundHandle, 3> golpe;
};

}  // namespace race
