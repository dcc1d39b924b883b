#pragma once
/// The race scene "game": one level of one world driven with the chosen car. The scene object is
/// the race module: it owns the race state (race/race_state.h) in its parts, set to their values
/// at load by the constructor, which every entry gets afresh because every entry removes the scene
/// first. The pieces of the race (level builder, car, per-frame update, outcome, pause menu) are
/// free functions in the files beside this one.

#include <memory>
#include <string>

#include "engine/app/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/timing/frame_listeners.h"
#include "engine/timing/timers.h"
#include "engine/widgets/widgets.h"
#include "race/pausamenu.h"
#include "race/race_state.h"

namespace startup {
class Game;
}

namespace race {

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

    /// The scene's own view group: the camera, the race display, later the screen-fixed effects.
    engine::Group* sceneView = nullptr;
    Camera camera;
    RaceDisplay display;
    CarRig rig;
    LevelData level;
    RunningState running;
    RaceSound sound;

    // Timers and the per-frame update.
    engine::TimerHandle crashTimer, raceTimer;
    engine::FrameListenerHandle onFrameHandle;

    /// The platform clock now, ms since the app started.
    double now() const;
    bool soundOn() const;
    /// Plays a loaded sound effect when sound effects are on; returns the channel (0: none).
    int playEffect(const engine::audio::SoundHandle& effect, int channel = 0);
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

    /// The coin count-up of the race display towards `total`.
    void showRaceCoins(double total);
    /// The clock from the race time now.
    void updateClock();
    /// The fuel gauge from the race's fuel.
    void updateFuelGauge();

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

/// Lays the car's shadow along the ground under the car body.
void updateShadow(CarRig& rig, const LevelData& level);

}  // namespace race
