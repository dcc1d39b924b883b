#pragma once
/// The race scene "game": one level of one world driven with the chosen car. The scene object is
/// the race module: its members are the race state, set to their values at load by the
/// constructor, which every entry gets afresh because every entry removes the scene first. The
/// pieces of the race (level builder, car, per-frame update, outcome, pause menu) are free
/// functions in the files beside this one, working on this object.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound.h"
#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "engine/display/sprite.h"
#include "engine/display/text.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/timing/frame_listeners.h"
#include "engine/timing/timers.h"
#include "engine/timing/transitions.h"
#include "engine/widgets/widgets.h"
#include "levels/perfil.h"
#include "levels/world_module.h"
#include "race/car.h"
#include "race/far_obstacles.h"
#include "race/gems.h"
#include "race/pausamenu.h"

namespace startup {
class Game;
}

namespace race {

class Car;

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

/// The sound effects that create loads once.
struct RaceSounds {
    engine::audio::SoundHandle coin, pila, nobatery, flip, crash4, crash1, crash2, crash5, frenazo,
        startengine, victory;
    std::array<engine::audio::SoundHandle, 3> golpe;
};

class GameScene : public engine::Scene {
public:
    explicit GameScene(startup::Game& game);
    ~GameScene() override;

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;

    startup::Game& game;
    engine::physics::PhysicsWorld& physics;
    engine::ParticleSystem& particles;
    engine::Widgets& widgets;
    PausaMenu pausamenu;

    // Scene and display groups.
    engine::Group* sceneView = nullptr;
    std::shared_ptr<engine::Group> cameraGroup, farLayer, middleLayer, nearLayer, worldGroup, levelGroup,
        hudGroup;
    std::vector<LayerPiece> farPieces, middlePieces, nearPieces;

    // The car and what follows it.
    std::shared_ptr<Car> car;
    std::shared_ptr<engine::Sprite> headSprite, puffSprite, explosionSprite, starSprite;
    std::shared_ptr<engine::Group> carShadow;
    const double shadowStripWidth = 32;
    double carHeight = 0, carWidth = 0, wheelRadius = 0;
    int carNumber = 0;
    Mud mudRear, mudFront;
    std::shared_ptr<engine::ParticleEmitter> fireEmitter, smokeEmitter, noFuelEmitter, emitterConf;
    WithOx<engine::ParticleEmitter> snowEmitter;
    std::shared_ptr<engine::Image> shieldBubble;

    // Level data.
    const levels::WorldModule* worldModule = nullptr;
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
    std::vector<std::shared_ptr<engine::Image>> fuelCellMarks;
    int torpedoCount = 0;
    FarObstacles farObstacles;

    // Race values.
    bool racing = false;
    bool cameraFollows = true;
    double startTime = 0, pauseStart = 0;
    double fuel = 100;
    bool overturned = false;
    bool shielded = false;
    int flipCount = 0;
    double pedal = 0;
    bool rearInAir = false, frontInAir = false;
    double restDistRear = 0, restDistFront = 0;
    double gasPressTime = 0, gasPressX = 0;
    double raceCoins = 0, shownCoins = 0;
    double distruedaT = 0, distruedaD = 0;

    // Camera and zoom.
    double cameraAnchorX = 0;
    const double cameraAnchorY = 350;
    const double parallaxFactor = 0.05;
    double zoomBase = 1.5;
    double zoomTarget = 1.5;
    double zoomLast = 1;
    engine::TransitionHandle zoomTween;

    // Race display.
    std::shared_ptr<engine::Image> coinIcon;
    std::shared_ptr<engine::EmbossedText> coinText, clockMinutes, clockSeconds, clockHundredths, levelText;
    WithOx<engine::Image> progressMarker;
    std::shared_ptr<engine::Image> progressTrail;
    std::shared_ptr<engine::Rect> progressFill;
    std::shared_ptr<engine::Image> fuelNeedle, fuelGaugeFill;
    LowFuelImage lowFuelImage;
    engine::TransitionHandle lowFuelTween;
    std::shared_ptr<engine::Button> gasButton, brakeButton, pauseButton;

    // Sound.
    engine::audio::SoundHandle musicSound, engineSound, SoundEscudo;
    int musicChannel = 0, engineChannel = 0;
    engine::audio::Source engineSource;
    double enginePitch = 0.7;
    int pitchFrameCount = 0;
    RaceSounds sounds;

    // Timers and listeners.
    engine::TimerHandle crashTimer, raceTimer;
    engine::FrameListenerHandle onFrameHandle, countUpHandle;

    // Tuning of the car raced and of the world's ground.
    CarTuning tuning;

    /// The platform clock now, ms since the app started.
    double now() const;
    bool soundOn() const;
    /// Plays a loaded sound effect when sound effects are on; returns the channel (0: none).
    int playEffect(const engine::audio::SoundHandle& sound, int channel = 0);
    /// Loads a sound effect from the asset folder.
    engine::audio::SoundHandle loadEffect(const std::string& file);
    /// An image from the asset folder.
    std::shared_ptr<engine::Image> newImage(const std::string& file);
    /// A sprite of the sheet playing one sequence of all its frames.
    std::shared_ptr<engine::Sprite> newSprite(const std::string& file, int frameW, int frameH, int frames,
                                              double timeMs, int loopCount);
    /// Registers and removes the per-frame update `onFrame`.
    void addOnFrame();
    void removeOnFrame();

    // The race display.
    void showRaceCoins(double total);
    void updateClock();
    void updateFuelGauge();
    void updateShadow();

private:
    void buildSkyAndLayers();
    void buildHud();
    void buildFuelGauge();
    void buildButtons();
    void loadAudio();
    void endCountUp();

    // The engine outlives its scenes; the Game does not, so the destructor reaches only this.
    engine::Engine& m_engine;
};

/// a + t × (b - a).
double lerp(double a, double b, double t);

}  // namespace race
