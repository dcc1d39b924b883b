#pragma once
/// Everything the game stands on, put together around an Engine: the window and drawing, input,
/// sprites, physics, audio, storage and the native services, each wired into the Engine's frame.
///
/// Frame wiring (see engine.h for the frame order):
///   Input hook      SDL events are taken (real clock only), then queued input is dispatched;
///   Physics hook    the physics world steps;
///   Collisions hook its contacts are dispatched;
///   service updates sprites, widgets, particles, audio, game services, in that order (after the
///                   per-frame listeners, so what the game moved this frame counts);
///   wall clock      the ad simulators, also while the app is suspended;
///   Draw hook       the stage is drawn and presented.
/// A shown ad suspends the engine (see engine.h) and pauses the channels that play; they resume
/// when the card is gone.
/// Escape goes to an open ad card or alert first, then to the game's key listeners.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/app/dialog_style.h"
#include "engine/app/engine.h"
#include "engine/audio/audio.h"
#include "engine/display/sprite.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/assets.h"
#include "engine/render/renderer.h"
#include "engine/services/ad_services.h"
#include "engine/services/alerts.h"
#include "engine/services/game_services.h"
#include "engine/services/native_services.h"
#include "engine/storage/storage.h"
#include "engine/widgets/widgets.h"

namespace engine {

class Dialogs;

struct PlatformOptions {
    RendererOptions renderer;
    /// The app's storage folder; empty: CRESTLINE_DATA_DIR or the per-user folder.
    std::filesystem::path dataFolder;
};

class Platform {
public:
    /// The engine must outlive the platform.
    Platform(Engine& engine, const PlatformOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Engine& engine() { return m_engine; }
    Assets& assets() { return m_assets; }
    Renderer& renderer() { return *m_renderer; }
    Input& input() { return *m_input; }
    SpriteRegistry& sprites() { return m_sprites; }
    Widgets& widgets() { return *m_widgets; }
    ParticleSystem& particles() { return m_particles; }
    physics::PhysicsWorld& physics() { return m_physics; }
    audio::Audio& audio() { return m_audio; }
    storage::Storage& storage() { return m_storage; }
    services::NativeServices& native() { return m_native; }
    services::Alerts& alerts() { return m_alerts; }
    services::VideoAdService& videoAds() { return m_videoAds; }
    services::InterstitialAdService& interstitialAds() { return m_interstitialAds; }
    services::GameServices& gameServices() { return m_gameServices; }

    /// The look of the engine's dialogs (alerts, ad cards, the leaderboard panel) from now on.
    void setDialogStyle(const DialogStyle& style);

    /// Runs the real-time loop until the app is left (window closed or requestExit()).
    void run() { m_engine.run(); }

private:
    void takeSdlEvents();
    void suspendApp();
    void resumeApp();

    Engine& m_engine;
    Assets m_assets;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<Input> m_input;
    SpriteRegistry m_sprites;
    std::unique_ptr<Widgets> m_widgets;
    ParticleSystem m_particles{m_assets};
    physics::PhysicsWorld m_physics;
    audio::Audio m_audio;
    storage::Storage m_storage;
    services::NativeServices m_native;
    services::Alerts m_alerts;
    services::VideoAdService m_videoAds;
    services::InterstitialAdService m_interstitialAds;
    services::GameServices m_gameServices;
    std::unique_ptr<Dialogs> m_dialogs;
    ServiceUpdateHandle m_serviceUpdate{};
    ServiceUpdateHandle m_wallClockUpdate{};
    std::vector<int> m_heldChannels;  ///< paused by the suspension, resumed with it
};

}  // namespace engine
