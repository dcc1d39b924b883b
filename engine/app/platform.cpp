/*
 * Builds the services around an Engine and hangs them on its frame through lambdas that capture
 * the platform. Input, physics, collisions and drawing each take a phase hook; the remaining
 * services share one service update, and the ads one wall-clock update. Ads also receive a pair of
 * functions that suspend and resume the app, which hold the playing audio channels together with
 * the engine's counted suspension. The destructor takes all these functions off the engine again.
 */
#include "engine/app/platform.h"

#include <SDL.h>

#include "engine/app/dialogs.h"

namespace engine {

namespace {
std::filesystem::path storageFolder(const PlatformOptions& options) {
    return options.dataFolder.empty() ? storage::defaultFolder("crestline", "Crestline") : options.dataFolder;
}
}  // namespace

// Members are built in the header's declaration order, not in the order of this list, so what a
// constructor takes must be declared before it: the renderer before the input, the storage before
// the game services, the alerts before the dialogs.
Platform::Platform(Engine& engine, const PlatformOptions& options)
    : m_engine(engine),
      m_renderer(std::make_unique<Renderer>(options.renderer, m_assets)),
      m_input(std::make_unique<Input>(engine.stage().root(), m_renderer.get())),
      m_widgets(std::make_unique<Widgets>(*m_input, m_assets)),
      m_storage(storageFolder(options)),
      m_gameServices(m_storage),
      m_dialogs(std::make_unique<Dialogs>(engine.stage(), m_assets, m_alerts)) {
    m_alerts.setPresenter(m_dialogs.get());
    m_videoAds.setPresenter(m_dialogs.get());
    m_interstitialAds.setPresenter(m_dialogs.get());
    m_gameServices.setPresenter(m_dialogs.get());
    m_native.setPixelSize(m_renderer->outputWidth(), m_renderer->outputHeight());
    m_native.setExitHandler([this] { m_engine.requestQuit(); });
    // The dialogs take the back key before any listener the game adds later.
    m_input->addKeyListener([this](const KeyEvent& key) {
        // Returning false lets the key go on to later listeners. While a dialog is open both
        // phases are taken, but only the release acts, so one press closes at most one step.
        if (key.keyName != "back" || !m_dialogs->isOpen()) return false;
        if (key.phase == KeyEvent::Phase::Up) m_dialogs->back();
        return true;
    });

    const bool realClock = engine.clock().mode() == ClockMode::Real;
    engine.setPhaseHook(FramePhase::Input, [this, realClock] {
        if (realClock) takeSdlEvents();
        m_input->dispatchQueued();
    });
    engine.setPhaseHook(FramePhase::Physics, [this] { m_physics.step(); });
    engine.setPhaseHook(FramePhase::Collisions, [this] { m_physics.dispatchCollisions(); });
    m_serviceUpdate = engine.addServiceUpdate([this](const FrameEvent& e) {
        m_sprites.update(e.timeMs);
        m_widgets->update(e.timeMs);
        m_particles.update(e.timeMs);
        m_audio.update(e.timeMs);
        m_gameServices.update();
    });
    // The ad card keeps real time while the app under it stands still.
    m_wallClockUpdate = engine.addWallClockUpdate([this](const FrameEvent& e) {
        m_videoAds.update(e.timeMs);
        m_interstitialAds.update(e.timeMs);
    });
    const services::AppSuspension suspension{[this] { suspendApp(); }, [this] { resumeApp(); }};
    m_videoAds.setSuspension(suspension);
    m_interstitialAds.setSuspension(suspension);
    engine.setPhaseHook(FramePhase::Draw, [this] {
        m_renderer->draw(m_engine.stage().root(), m_engine.clock().frameTimeMs());
        m_renderer->present();
    });
}

Platform::~Platform() {
    // The engine outlives the platform, so a hook left in place would call into a destroyed object
    // in the next frame.
    for (auto phase : {FramePhase::Input, FramePhase::Physics, FramePhase::Collisions, FramePhase::Draw})
        m_engine.setPhaseHook(phase, {});
    m_engine.removeServiceUpdate(m_serviceUpdate);
    m_engine.removeWallClockUpdate(m_wallClockUpdate);
}

void Platform::suspendApp() {
    // Only the outermost suspension collects channels. Channels the game had paused itself are not
    // collected, so the resume leaves them paused.
    if (!m_engine.isSuspended()) {
        for (int channel = 1; channel <= audio::Audio::kChannelCount; ++channel) {
            if (!m_audio.isChannelPlaying(channel)) continue;
            m_audio.pause(channel);
            m_heldChannels.push_back(channel);
        }
    }
    m_engine.suspend();
}

void Platform::resumeApp() {
    m_engine.resume();
    // With two overlapping suspensions the first resume returns here, and the sound stays held
    // until the second.
    if (m_engine.isSuspended()) return;
    for (int channel : m_heldChannels) m_audio.resume(channel);
    m_heldChannels.clear();
}

void Platform::setDialogStyle(const DialogStyle& style) {
    m_dialogs->setStyle(style);
}

void Platform::takeSdlEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            m_engine.requestQuit();
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            m_native.setPixelSize(m_renderer->outputWidth(), m_renderer->outputHeight());
        else
            m_input->handleSdlEvent(event);
    }
}

}  // namespace engine
