#pragma once
/// The two advertising services, simulated (see ad_simulation.h):
///  - VideoAdService serves interstitials and rewarded videos and validates the reward of a
///    video watched to its end;
///  - InterstitialAdService serves interstitials only.
/// Keys and identifiers come from the game's settings and are only checked for being given.
///
/// Events go to the listener from update(nowMs), which the frame loop calls every frame with the
/// wall clock, suspended frames included; never from inside init, load or show. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/services/ad_simulation.h"

namespace engine::services {

using AdListener = std::function<void(const AdEvent&)>;

class VideoAdService {
public:
    VideoAdService();
    VideoAdService(const VideoAdService&) = delete;
    VideoAdService& operator=(const VideoAdService&) = delete;

    /// Answers with an Init event, an error when the key is empty. A second init replaces the
    /// listener and answers again.
    void init(AdListener listener, const std::string& sdkKey, bool verboseLogging = false);
    /// Loads the service's default kind, an interstitial.
    void load() { load(AdType::Interstitial); }
    /// Loaded or Failed follows after the load delay; nothing happens while one of that type is
    /// loaded, loading or showing.
    void load(AdType type);
    bool isLoaded(AdType type) const;
    /// Shows a loaded ad: Displayed, then at the end of its countdown Hidden; a rewarded video
    /// watched to its end sends PlaybackEnded and RewardValidated before Hidden. False when no
    /// ad of that type is loaded.
    bool show(AdType type);

    void update(double nowMs);

    void setPresenter(AdPresenter* presenter) { m_presenter = presenter; }
    /// How a shown ad suspends the app under it.
    void setSuspension(AppSuspension suspension) { m_suspension = std::move(suspension); }
    AdSimulatorSettings& settings() { return m_settings; }

private:
    SimulatedAd& slot(AdType type) { return type == AdType::Interstitial ? m_interstitial : m_rewarded; }
    bool showing() const { return m_interstitial.isShowing() || m_rewarded.isShowing(); }

    AdListener m_listener;
    bool m_ready = false;
    double m_nowMs = 0;
    AdSimulatorSettings m_settings;
    AdPresenter* m_presenter = nullptr;
    AppSuspension m_suspension;
    SimulatedAd m_interstitial;
    SimulatedAd m_rewarded;
    std::vector<AdEvent> m_events;
};

class InterstitialAdService {
public:
    InterstitialAdService();
    InterstitialAdService(const InterstitialAdService&) = delete;
    InterstitialAdService& operator=(const InterstitialAdService&) = delete;

    /// Answers with an Init event naming the provider, an error when the app id is empty.
    void init(AdListener listener, const std::string& appId, bool testMode = false);
    /// Loaded or Failed follows after the load delay (Failed when the unit id is empty).
    void load(const std::string& unitId);
    bool isLoaded() const { return m_ad.isLoaded(); }
    /// Displayed, then Closed at the end of its countdown. False when none is loaded.
    bool show();

    void update(double nowMs);

    void setPresenter(AdPresenter* presenter) { m_presenter = presenter; }
    /// How a shown ad suspends the app under it.
    void setSuspension(AppSuspension suspension) { m_suspension = std::move(suspension); }
    AdSimulatorSettings& settings() { return m_settings; }
    bool testMode() const { return m_testMode; }

private:
    AdListener m_listener;
    bool m_ready = false;
    bool m_testMode = false;
    double m_nowMs = 0;
    AdSimulatorSettings m_settings;
    AdPresenter* m_presenter = nullptr;
    AppSuspension m_suspension;
    SimulatedAd m_ad;
    std::vector<AdEvent> m_events;
};

}  // namespace engine::services
