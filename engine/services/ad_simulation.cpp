/*
 * Takes one pretend ad through loading, showing and ending as a small state machine whose clock is
 * the nowMs its callers pass in. load() and show() set the state and the times at which something
 * falls due; update() compares those times with nowMs and appends the resulting events to the
 * caller's vector. An ad must therefore be loaded and updated past its ready time before show()
 * accepts it. Both ways a card can go, run out or closed by the player, meet in end().
 */
#include "engine/services/ad_simulation.h"

#include <cmath>

namespace engine::services {

const char* adTypeName(AdType type) {
    return type == AdType::Interstitial ? "interstitial" : "rewardedVideo";
}

const char* adPhaseName(AdPhase phase) {
    switch (phase) {
        case AdPhase::Init:
            return "init";
        case AdPhase::Loaded:
            return "loaded";
        case AdPhase::Failed:
            return "failed";
        case AdPhase::Displayed:
            return "displayed";
        case AdPhase::Hidden:
            return "hidden";
        case AdPhase::Closed:
            return "closed";
        case AdPhase::PlaybackEnded:
            return "playbackEnded";
        case AdPhase::RewardValidated:
            return "rewardValidated";
    }
    return "";
}

SimulatedAd::SimulatedAd(std::string provider, AdType type, AdPhase goneEvent)
    : m_provider(std::move(provider)), m_type(type), m_goneEvent(goneEvent) {}

AdEvent SimulatedAd::event(AdPhase phase, bool isError) const {
    return AdEvent{phase, m_provider, adTypeName(m_type), isError};
}

void SimulatedAd::load(double nowMs, const AdSimulatorSettings& settings, bool serviceReady) {
    if (m_state == State::Showing) {
        // A provider loads the next ad while one plays; it becomes ready after the current one.
        m_loadAfterShow = true;
        // The outcome is settled now, but the delay counts from the end of the current ad. Asking
        // again during the same ad overwrites these values, so one load follows, not two.
        m_queuedLoadFails = settings.failLoads || !serviceReady;
        m_queuedLoadDelayMs = settings.loadDelayMs;
        return;
    }
    if (m_state != State::Idle) return;
    m_state = State::Loading;
    m_readyAtMs = nowMs + settings.loadDelayMs;
    m_loadFails = settings.failLoads || !serviceReady;
}

bool SimulatedAd::show(double nowMs, const AdSimulatorSettings& settings, AdPresenter* presenter,
                       const AppSuspension& suspension) {
    if (m_state != State::Loaded) return false;
    m_state = State::Showing;
    const double lengthMs =
        m_type == AdType::Interstitial ? settings.interstitialMs : settings.rewardedVideoMs;
    m_endAtMs = nowMs + lengthMs;
    // Rounded up, so 5000 ms starts at 5 and 4200 ms starts at 5 too.
    m_secondsLeft = static_cast<int>(std::ceil(lengthMs / 1000));
    m_closedByPlayer = false;
    m_displayedSent = false;
    m_validationDelayMs = settings.rewardValidationDelayMs;
    m_presenter = presenter;
    if (m_presenter)
        m_presenter->showAdCard(AdCardView{m_provider, m_type, m_secondsLeft, [this] {
                                               // Only a flag is set, because ending needs the time
                                               // and the event list that update() has. The callback
                                               // holds this object's address, so the ad must stay
                                               // in place while the card can call it.
                                               if (m_state == State::Showing) m_closedByPlayer = true;
                                           }});
    m_suspension = suspension;
    if (m_suspension.suspend) m_suspension.suspend();
    return true;
}

void SimulatedAd::update(double nowMs, std::vector<AdEvent>& events) {
    // Checked before the state, so a delayed confirmation still arrives when the ad is idle,
    // loading or showing again.
    if (m_validationPending && nowMs >= m_validateAtMs) {
        m_validationPending = false;
        events.push_back(event(AdPhase::RewardValidated));
    }
    if (m_state == State::Loading && nowMs >= m_readyAtMs) {
        // A failed load returns to Idle, from which load() can try again.
        m_state = m_loadFails ? State::Idle : State::Loaded;
        events.push_back(event(m_loadFails ? AdPhase::Failed : AdPhase::Loaded, m_loadFails));
    }
    if (m_state != State::Showing) return;
    if (!m_displayedSent) {
        events.push_back(event(AdPhase::Displayed));
        m_displayedSent = true;
    }
    // Tested before the timer: if both are due in one update, the video counts as closed early and
    // earns nothing.
    if (m_closedByPlayer) {
        end(false, nowMs, events);
        return;
    }
    if (nowMs >= m_endAtMs) {
        end(true, nowMs, events);
        return;
    }
    int secondsLeft = static_cast<int>(std::ceil((m_endAtMs - nowMs) / 1000));
    if (secondsLeft != m_secondsLeft) {
        m_secondsLeft = secondsLeft;
        if (m_presenter) m_presenter->updateCountdown(secondsLeft);
    }
}

void SimulatedAd::end(bool watchedToTheEnd, double nowMs, std::vector<AdEvent>& events) {
    if (m_type == AdType::RewardedVideo && watchedToTheEnd) {
        events.push_back(event(AdPhase::PlaybackEnded));
        // Without a delay, PlaybackEnded, RewardValidated and the gone event come in that order
        // from one update; with one, RewardValidated follows in a later update.
        if (m_validationDelayMs > 0) {
            m_validationPending = true;
            m_validateAtMs = nowMs + m_validationDelayMs;
        } else {
            events.push_back(event(AdPhase::RewardValidated));
        }
    }
    m_state = State::Idle;
    if (m_loadAfterShow) {
        m_loadAfterShow = false;
        m_state = State::Loading;
        m_readyAtMs = nowMs + m_queuedLoadDelayMs;
        m_loadFails = m_queuedLoadFails;
    }
    if (m_presenter) m_presenter->closeAdCard();
    m_presenter = nullptr;
    if (m_suspension.resume) m_suspension.resume();
    m_suspension = {};
    events.push_back(event(m_goneEvent));
}

}  // namespace engine::services
