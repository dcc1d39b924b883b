#pragma once
/// Local stand-ins for advertising: no provider serves ads on this platform, so an ad "loads"
/// after a short delay and "shows" as a full-screen card with a countdown, drawn by the display
/// through an AdPresenter. The two services built on this (VideoAdService,
/// InterstitialAdService) send the events a real provider would.
///
/// While its card is up an ad suspends the app under it, as a phone does (AppSuspension).
/// Time is the wall clock in ms, given by the services' update(nowMs): the card's countdown and
/// its end run on while the app clock stands still.

#include <functional>
#include <string>
#include <vector>

namespace engine::services {

enum class AdType { Interstitial, RewardedVideo };

/// "interstitial" or "rewardedVideo": the ad type as events name it.
const char* adTypeName(AdType type);

enum class AdPhase {
    Init,             ///< the service is initialised (or failed to be: isError)
    Loaded,           ///< an ad of the event's type is ready to show
    Failed,           ///< a load failed
    Displayed,        ///< the ad covers the app
    Hidden,           ///< the video service's ad is gone
    Closed,           ///< the interstitial service's ad is gone
    PlaybackEnded,    ///< a rewarded video played to its end
    RewardValidated,  ///< the provider approved the reward of a video watched to its end
};

/// "init", "loaded", "failed", "displayed", "hidden", "closed", "playbackEnded",
/// "rewardValidated".
const char* adPhaseName(AdPhase phase);

struct AdEvent {
    AdPhase phase = AdPhase::Init;
    std::string provider;  ///< the service's provider name
    std::string type;      ///< adTypeName, empty for Init
    bool isError = false;
};

/// What the display shows while an ad plays.
struct AdCardView {
    std::string provider;
    AdType type = AdType::Interstitial;
    int secondsLeft = 0;
    /// The player closed the card (its close button or Escape). Call only while the card is
    /// shown; a rewarded video closed before its end earns nothing.
    std::function<void()> close;
};

/// Implemented by the display: a full-screen card over everything with the countdown.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void showAdCard(const AdCardView& card) = 0;
    virtual void updateCountdown(int secondsLeft) = 0;
    virtual void closeAdCard() = 0;
};

/// What a full-screen ad does to the app under it: `suspend` as its card comes up, `resume` once
/// the card is gone (before the events of its end are delivered). Either may be empty.
struct AppSuspension {
    std::function<void()> suspend;
    std::function<void()> resume;
};

/// The settings of a simulated service; the defaults suit a player, tests shorten them.
struct AdSimulatorSettings {
    double loadDelayMs = 500;
    double interstitialMs = 5000;
    double rewardedVideoMs = 10000;
    /// A provider's server may confirm a watched video after its card is gone: 0 confirms it at
    /// once, before the card's end is reported.
    double rewardValidationDelayMs = 0;
    bool failLoads = false;  ///< every load ends in a Failed event
};

/// One ad of one type through load and show. Used by the two services.
class SimulatedAd {
public:
    SimulatedAd(std::string provider, AdType type, AdPhase goneEvent);

    bool isLoaded() const { return m_state == State::Loaded; }
    bool isShowing() const { return m_state == State::Showing; }
    /// Starts loading unless one is loaded or loading; asked while one shows, the load starts
    /// when that one is gone.
    void load(double nowMs, const AdSimulatorSettings& settings, bool serviceReady);
    /// Shows a loaded ad and suspends the app; false when none is loaded.
    bool show(double nowMs, const AdSimulatorSettings& settings, AdPresenter* presenter,
              const AppSuspension& suspension);
    /// Advances its timers and appends the events that became due.
    void update(double nowMs, std::vector<AdEvent>& events);

private:
    enum class State { Idle, Loading, Loaded, Showing };
    void end(bool watchedToTheEnd, double nowMs, std::vector<AdEvent>& events);
    AdEvent event(AdPhase phase, bool isError = false) const;

    std::string m_provider;
    AdType m_type;
    AdPhase m_goneEvent;
    State m_state = State::Idle;
    double m_readyAtMs = 0;
    bool m_loadFails = false;
    double m_endAtMs = 0;
    int m_secondsLeft = 0;
    bool m_closedByPlayer = false;
    bool m_displayedSent = false;
    double m_validationDelayMs = 0;
    bool m_validationPending = false;
    double m_validateAtMs = 0;
    bool m_loadAfterShow = false;
    bool m_queuedLoadFails = false;
    double m_queuedLoadDelayMs = 0;
    AdPresenter* m_presenter = nullptr;
    AppSuspension m_suspension;
};

}  // namespace engine::services
