/*
 * Connects advertising and game services to the shared game state. Set-up registers listeners,
 * whose events then trigger loading, immersive-mode changes and the coin reward. Screens ask for
 * an interstitial through muestranuncios, which consults the pacing held in Globals before it
 * shows anything. Calls to the rest of the app, such as the clock, sounds and closing an overlay,
 * go through the hooks, so setUpAds needs a working nowMs.
 */
#include "startup/ad_game_services.h"

#include <cstdlib>

#include "engine/core/console.h"
#include "startup/record_store.h"

namespace startup {

using engine::console::print;
using engine::services::AdEvent;
using engine::services::AdPhase;
using engine::services::AdType;
using engine::services::ImmersiveMode;

namespace {
const char* flag(bool b) {
    return b ? "true" : "false";
}
constexpr double kReward = 5000;
}  // namespace

AdGameServices::AdGameServices(Globals& g, RecordStore& records, engine::services::VideoAdService& video,
                               engine::services::InterstitialAdService& interstitial,
                               engine::services::GameServices& gameServices,
                               engine::services::NativeServices& native, ServiceSettings settings,
                               ServiceHooks hooks)
    : m_g(g),
      m_records(records),
      m_video(video),
      m_interstitial(interstitial),
      m_games(gameServices),
      m_native(native),
      m_settings(std::move(settings)),
      m_hooks(std::move(hooks)) {}

void AdGameServices::setUpAds(bool /*ios: the settings already hold this platform's pair*/) {
    // The listeners capture this, so the object must stay alive for as long as the services can
    // send events.
    auto listener = [this](const AdEvent& e) { onVideoEvent(e); };
    m_video.init(listener, m_settings.ClaveRewarded, false);
    if (m_g.conAnuncios) {
        m_video.init(listener, m_settings.ClaveRewarded);
        m_interstitial.init([this](const AdEvent& e) { onInterstitialEvent(e); },
                            m_settings.AppIdIntersticial, false);
    }
    // The first interstitial therefore has to wait a full interval from here: 1.4 minutes, or
    // 84000 ms.
    m_g.pacing.setUp(m_hooks.nowMs());
}

void AdGameServices::setUpGameServices() {
    m_games.init([this](const engine::services::GameServicesEvent& e) {
        // A failed initialisation ends here, without a sign-in attempt.
        if (e.isError) return;
        m_games.login([](const engine::services::GameServicesEvent& login) {
            print("Login event:\t" + engine::storage::prettyJson(login.toJson()));
        });
    });
}

void AdGameServices::onVideoEvent(const AdEvent& e) {
    switch (e.phase) {
        case AdPhase::Init:
            print(flag(e.isError));
            m_video.load();
            m_video.load(AdType::Interstitial);
            break;
        case AdPhase::Loaded:
            m_native.setImmersiveMode(ImmersiveMode::ImmersiveSticky);
            break;
        case AdPhase::Failed:
            print(flag(e.isError));
            break;
        case AdPhase::Hidden:
        case AdPhase::PlaybackEnded:
            print(e.type);
            // Fetches the next interstitial video once one has closed, so muestranuncios has a
            // fallback ready. Rewarded videos are requested again through PrecargaRewarded.
            m_video.load(AdType::Interstitial);
            m_native.setImmersiveMode(ImmersiveMode::Immersive);
            break;
        // Coins are paid on this phase alone; a video that merely ends or is hidden earns nothing.
        case AdPhase::RewardValidated:
            print(e.type + " viewed: reward approved by the video service's server");
            grantReward();
            break;
        default:
            break;
    }
}

void AdGameServices::grantReward() {
    // The balance lives in two places: the working copy and the record that is written out. It
    // must be copied into the record before the save, or the saved balance would lack the reward.
    m_g.numMonedas += kReward;
    m_g.TablaSettings.numMonedas = m_g.numMonedas;
    m_records.saveSettings(m_g);
    if (m_g.soundOn) m_hooks.playSound("mp3/cashmachine.mp3");
    m_hooks.closeOverlayWithFade(300);
    m_native.setImmersiveMode(ImmersiveMode::ImmersiveSticky);
}

void AdGameServices::onInterstitialEvent(const AdEvent& e) {
    if (e.phase == AdPhase::Init) {
        // Loading waits for the Init event; later events are just logged and restore the immersive
        // mode.
        print(e.provider);
        print("interstitial service initialised");
        m_interstitial.load(m_settings.UnidadIntersticial);
        return;
    }
    print(engine::services::adPhaseName(e.phase));
    m_native.setImmersiveMode(ImmersiveMode::ImmersiveSticky);
}

void AdGameServices::muestranuncios() {
    std::string skipped;
    // The pacing comes before the check for a loaded ad, so a pass uses up the interval even when
    // neither service has one ready.
    if (!m_g.pacing.pass(m_hooks.nowMs(), m_g.conAnuncios, &skipped)) {
        print(skipped);
        return;
    }
    // The interstitial service has priority, and the video service fills in when it has nothing
    // loaded.
    if (m_interstitial.isLoaded())
        m_interstitial.show();
    else if (m_video.isLoaded(AdType::Interstitial))
        m_video.show(AdType::Interstitial);
    // Requests an ad for a later call if none is held now, which includes the case where the video
    // service had to step in.
    if (!m_interstitial.isLoaded()) m_interstitial.load(m_settings.UnidadIntersticial);
}

void AdGameServices::PrecargaRewarded() {
    if (!m_video.isLoaded(AdType::RewardedVideo) && m_g.conAnuncios) m_video.load(AdType::RewardedVideo);
}

void AdGameServices::muestraRewarded() {
    print("Show Rewarded");
    if (m_video.isLoaded(AdType::RewardedVideo)) m_video.show(AdType::RewardedVideo);
}

void AdGameServices::MarcadorGameCenter(const std::string& leaderboardId, const std::string& score) {
    char* end = nullptr;
    // strtod leaves end at the start when it finds no number. Text after a number is ignored, so
    // "12.5s" submits 12.5.
    const double value = std::strtod(score.c_str(), &end);
    if (end == score.c_str()) {
        print("leaderboard " + leaderboardId + ": \"" + score + "\" is not a number");
        return;
    }
    MarcadorGameCenter(leaderboardId, value);
}

void AdGameServices::MarcadorGameCenter(const std::string& leaderboardId, double score) {
    m_games.submitScore(leaderboardId, score);
}

void AdGameServices::LogroGameCenter(const std::string& achievementId) {
    m_games.unlockAchievement(achievementId);
}

}  // namespace startup
