#pragma once
/// The game's side of the advertising services and the game-services client: their set-up, the
/// events they send, and the wrappers the screens call (`muestranuncios`, `PrecargaRewarded`,
/// `muestraRewarded`, `MarcadorGameCenter`, `LogroGameCenter`).

#include <functional>
#include <string>

#include "engine/services/ad_services.h"
#include "engine/services/game_services.h"
#include "engine/services/native_services.h"
#include "startup/globals.h"
#include "startup/record_store.h"
#include "startup/service_settings.h"

namespace startup {

/// What the wrappers need of the rest of the app, given as calls so the wrappers stand alone.
struct ServiceHooks {
    std::function<double()> nowMs;
    std::function<void(const std::string& file)> playSound;  ///< plays a sound effect once
    std::function<void(int timeMs)> closeOverlayWithFade;    ///< does nothing without an overlay
};

class AdGameServices {
public:
    AdGameServices(Globals& g, RecordStore& records, engine::services::VideoAdService& video,
                   engine::services::InterstitialAdService& interstitial,
                   engine::services::GameServices& gameServices, engine::services::NativeServices& native,
                   ServiceSettings settings, ServiceHooks hooks);

    /// The advertising set-up of start-up; starts the pacing clock.
    void setUpAds(bool ios);
    /// Keeps the client and starts the sign-in once it reports a clean initialisation.
    void setUpGameServices();

    void muestranuncios();
    void PrecargaRewarded();
    void muestraRewarded();
    /// A score given as text is submitted as the number it holds (text that holds no number
    /// is not submitted).
    void MarcadorGameCenter(const std::string& leaderboardId, const std::string& score);
    void MarcadorGameCenter(const std::string& leaderboardId, double score);
    void LogroGameCenter(const std::string& achievementId);

    engine::services::GameServices& gameServices() { return m_games; }
    const ServiceSettings& settings() const { return m_settings; }

private:
    void onVideoEvent(const engine::services::AdEvent& e);
    void onInterstitialEvent(const engine::services::AdEvent& e);
    void grantReward();

    Globals& m_g;
    RecordStore& m_records;
    engine::services::VideoAdService& m_video;
    engine::services::InterstitialAdService& m_interstitial;
    engine::services::GameServices& m_games;
    engine::services::NativeServices& m_native;
    ServiceSettings m_settings;
    ServiceHooks m_hooks;
};

}  // namespace startup
