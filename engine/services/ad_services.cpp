/*
 * Passes requests to simulated ads and hands the resulting events to a listener. Both services
 * work alike: init() queues its answer in m_events, while load() and show() act on the ads with
 * the time kept from the last update(). Each update() stores the new time, lets the ads add their
 * events, and delivers the queue last.
 */
#include "engine/services/ad_services.h"

#include "engine/core/console.h"

namespace engine::services {

namespace {

constexpr const char* kVideoProvider = "video-simulator";
constexpr const char* kInterstitialProvider = "interstitial-simulator";

// The listener may call back into the service (even init() again, replacing the listener): it runs
// from a copy, and the events it causes come with a later update.
void deliver(std::vector<AdEvent>& queue, AdListener listener) {
    // The swap empties the queue before the first call, so a listener that causes new events
    // cannot disturb this loop.
    std::vector<AdEvent> events;
    events.swap(queue);
    for (const AdEvent& e : events)
        if (listener) listener(e);
}

}  // namespace

VideoAdService::VideoAdService()
    : m_interstitial(kVideoProvider, AdType::Interstitial, AdPhase::Hidden),
      m_rewarded(kVideoProvider, AdType::RewardedVideo, AdPhase::Hidden) {}

void VideoAdService::init(AdListener listener, const std::string& sdkKey, bool verboseLogging) {
    m_listener = std::move(listener);
    m_ready = !sdkKey.empty();
    if (verboseLogging) console::print(std::string("ads: ") + kVideoProvider + " init");
    m_events.push_back(AdEvent{AdPhase::Init, kVideoProvider, "", !m_ready});
}

void VideoAdService::load(AdType type) {
    slot(type).load(m_nowMs, m_settings, m_ready);
}

bool VideoAdService::isLoaded(AdType type) const {
    return type == AdType::Interstitial ? m_interstitial.isLoaded() : m_rewarded.isLoaded();
}

bool VideoAdService::show(AdType type) {
    // Only one ad shows at a time across both types: a loaded rewarded video is refused while an
    // interstitial is showing.
    if (showing()) return false;
    return slot(type).show(m_nowMs, m_settings, m_presenter, m_suspension);
}

void VideoAdService::update(double nowMs) {
    // Stored first, so a load() or show() made by the listener during delivery uses this frame's
    // time.
    m_nowMs = nowMs;
    m_interstitial.update(nowMs, m_events);
    m_rewarded.update(nowMs, m_events);
    deliver(m_events, m_listener);
}

InterstitialAdService::InterstitialAdService()
    : m_ad(kInterstitialProvider, AdType::Interstitial, AdPhase::Closed) {}

void InterstitialAdService::init(AdListener listener, const std::string& appId, bool testMode) {
    m_listener = std::move(listener);
    m_ready = !appId.empty();
    m_testMode = testMode;
    m_events.push_back(AdEvent{AdPhase::Init, kInterstitialProvider, "", !m_ready});
}

void InterstitialAdService::load(const std::string& unitId) {
    // Either identifier missing makes the ad not ready.
    m_ad.load(m_nowMs, m_settings, m_ready && !unitId.empty());
}

bool InterstitialAdService::show() {
    return m_ad.show(m_nowMs, m_settings, m_presenter, m_suspension);
}

void InterstitialAdService::update(double nowMs) {
    m_nowMs = nowMs;
    m_ad.update(nowMs, m_events);
    deliver(m_events, m_listener);
}

}  // namespace engine::services
