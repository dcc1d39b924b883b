/*
 * Runs the two ad services on simulated time and checks which events they send, in what order, and
 * what the ad card's presenter is told. A test loads an ad, runs frames until the load is due,
 * shows it, then lets it play out or closes the card. The services report through their listener
 * during update, so events are compared after a run. The app suspension is the exception: it is
 * called directly by show.
 */
#include "engine/services/ad_services.h"

#include <gtest/gtest.h>

using namespace engine::services;

namespace {

// Stands in for the screen that draws an ad. It keeps the last card, whose close callback lets a
// test act as the player closing the ad.
struct CardPresenter : AdPresenter {
    std::optional<AdCardView> card;
    std::vector<int> countdown;
    int closed = 0;
    void showAdCard(const AdCardView& c) override {
        card = c;
        // The card brings the first countdown value and updateCountdown adds the later ones, so
        // the list starts anew with each ad.
        countdown = {c.secondsLeft};
    }
    void updateCountdown(int secondsLeft) override { countdown.push_back(secondsLeft); }
    void closeAdCard() override { ++closed; }
};

// Turns an event into one comparable string such as "failed rewardedVideo error"; an event without
// an ad type gives the phase alone, as in "init".
std::string describe(const AdEvent& e) {
    return std::string(adPhaseName(e.phase)) + (e.type.empty() ? "" : " " + e.type) +
           (e.isError ? " error" : "");
}

// Runs the service's frames at 30 per second, recording the events it sends.
template <class Service>
struct Harness {
    Service service;
    CardPresenter presenter;
    std::vector<std::string> events;
    double nowMs = 0;
    // Fixes the playing times that the tests' waits are built on: 3100 ms is just past an
    // interstitial's end, 5100 ms just past a rewarded video's.
    Harness() {
        service.setPresenter(&presenter);
        service.settings().interstitialMs = 3000;
        service.settings().rewardedVideoMs = 5000;
    }
    AdListener listener() {
        return [this](const AdEvent& e) { events.push_back(describe(e)); };
    }
    // Time moves in whole frames and carries over between calls. A first run(50) updates at 0 and
    // 33.3 ms and leaves the clock at 66.7, so a run can end up to a frame late; the tests keep
    // their waits clear of the exact moments.
    void run(double ms) {
        for (double end = nowMs + ms; nowMs < end; nowMs += 1000.0 / 30) service.update(nowMs);
    }
    // Leaves the list empty, so each check covers only the events since the one before.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Strings = std::vector<std::string>;

TEST(VideoAdService, LoadsAfterItsDelayAndPlaysARewardedVideoToItsReward) {
    Harness<VideoAdService> h;
    h.service.init(h.listener(), "key");
    EXPECT_TRUE(h.take().empty()) << "events come from update only";
    h.run(100);
    EXPECT_EQ(h.take(), Strings{"init"});
    h.service.load(AdType::RewardedVideo);
    h.run(400);
    EXPECT_FALSE(h.service.isLoaded(AdType::RewardedVideo)) << "still loading";
    h.run(200);
    EXPECT_EQ(h.take(), Strings{"loaded rewardedVideo"});
    EXPECT_TRUE(h.service.isLoaded(AdType::RewardedVideo));
    EXPECT_FALSE(h.service.isLoaded(AdType::Interstitial));

    ASSERT_TRUE(h.service.show(AdType::RewardedVideo));
    // Showing uses up the loaded ad at once, so another needs a new load.
    EXPECT_FALSE(h.service.isLoaded(AdType::RewardedVideo));
    ASSERT_TRUE(h.presenter.card);
    EXPECT_EQ(h.presenter.card->type, AdType::RewardedVideo);
    h.run(4900);
    EXPECT_EQ(h.take(), Strings{"displayed rewardedVideo"});
    // Seconds are rounded up: with about 100 ms of the 5000 left, the countdown still reads 1.
    EXPECT_EQ(h.presenter.countdown, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(h.presenter.closed, 0);
    h.run(200);
    // The reward is sent between the end of playback and the hidden event, and only for a video
    // that ran to its end.
    EXPECT_EQ(h.take(), (Strings{"playbackEnded rewardedVideo", "rewardValidated rewardedVideo",
                                 "hidden rewardedVideo"}));
    EXPECT_EQ(h.presenter.closed, 1);
    EXPECT_FALSE(h.service.show(AdType::RewardedVideo)) << "not loaded again by itself";
}

TEST(VideoAdService, AVideoClosedBeforeItsEndEarnsNothing) {
    Harness<VideoAdService> h;
    h.service.init(h.listener(), "key");
    h.service.load(AdType::RewardedVideo);
    h.run(600);
    h.take();
    ASSERT_TRUE(h.service.show(AdType::RewardedVideo));
    h.run(1000);
    // Closed after about 1000 of its 5000 ms, so neither playbackEnded nor rewardValidated may
    // follow.
    h.presenter.card->close();
    h.run(100);
    EXPECT_EQ(h.take(), (Strings{"displayed rewardedVideo", "hidden rewardedVideo"}));
    EXPECT_EQ(h.presenter.closed, 1);
}

TEST(VideoAdService, InterstitialsAreItsDefaultKindAndEndHidden) {
    Harness<VideoAdService> h;
    h.service.init(h.listener(), "key");
    // Called without a type, this loads an interstitial, as the single loaded event below shows.
    h.service.load();
    h.service.load(AdType::Interstitial);  // already loading: no second event
    h.run(600);
    EXPECT_EQ(h.take(), (Strings{"init", "loaded interstitial"}));
    h.service.load(AdType::Interstitial);  // already loaded: nothing
    ASSERT_TRUE(h.service.show(AdType::Interstitial));
    // Refused: a rewarded video was not asked for, and the interstitial is on screen.
    EXPECT_FALSE(h.service.show(AdType::RewardedVideo));
    h.run(3100);
    EXPECT_EQ(h.take(), (Strings{"displayed interstitial", "hidden interstitial"}));
}

// With an empty key, init itself reports an error and the load after it fails as well, although
// failLoads is off. The listener still gets an answer to each call.
TEST(VideoAdService, FailedLoadsAndAMissingKeyReportErrors) {
    struct Case {
        const char* key;
        bool failLoads;
        Strings expected;
    };
    const Case cases[] = {
        {"key", true, {"init", "failed rewardedVideo error"}},
        {"", false, {"init error", "failed rewardedVideo error"}},
    };
    for (const Case& c : cases) {
        Harness<VideoAdService> h;
        h.service.settings().failLoads = c.failLoads;
        h.service.init(h.listener(), c.key);
        h.service.load(AdType::RewardedVideo);
        h.run(600);
        EXPECT_EQ(h.take(), c.expected) << c.key;
        EXPECT_FALSE(h.service.isLoaded(AdType::RewardedVideo));
        EXPECT_FALSE(h.service.show(AdType::RewardedVideo));
        h.service.settings().failLoads = false;
        h.service.load(AdType::RewardedVideo);  // a failed load may be asked for again
        h.run(600);
        // Only the number of events is checked, so this holds for both rows whether the second
        // load succeeds or fails.
        EXPECT_EQ(h.take().size(), 1u);
    }
}

TEST(InterstitialAdService, LoadsShowsAndCloses) {
    Harness<InterstitialAdService> h;
    h.service.init(h.listener(), "app~id", false);
    h.run(50);
    ASSERT_EQ(h.take(), Strings{"init"});
    h.service.load("app/unit");
    h.run(600);
    EXPECT_EQ(h.take(), Strings{"loaded interstitial"});
    ASSERT_TRUE(h.service.show());
    // An ad that is already on screen cannot be shown a second time.
    EXPECT_FALSE(h.service.show());
    h.run(3100);
    // This service ends an ad with "closed", where VideoAdService sends "hidden".
    EXPECT_EQ(h.take(), (Strings{"displayed interstitial", "closed interstitial"}));
    EXPECT_EQ(h.presenter.countdown, (std::vector<int>{3, 2, 1}));

    h.service.settings().failLoads = true;
    h.service.load("app/unit");
    h.run(600);
    EXPECT_EQ(h.take(), Strings{"failed interstitial error"});
    h.service.settings().failLoads = false;
    // An empty unit id is answered with a failed event, like any other failed load, even with
    // failLoads off.
    h.service.load("");
    h.run(600);
    EXPECT_EQ(h.take(), Strings{"failed interstitial error"}) << "no unit id";
}

// The app is resumed before the events of the ad's end reach the game.
TEST(AdServices, AShownAdSuspendsTheAppUntilItsCardIsGone) {
    // Writes into the same list as the listener, so the order of suspend and resume among the
    // events can be compared. The list is held by reference and take only empties it, so it stays
    // the same object.
    auto suspension = [](Strings& log) {
        return AppSuspension{[&log] { log.push_back("suspend"); }, [&log] { log.push_back("resume"); }};
    };
    {
        Harness<VideoAdService> h;
        h.service.setSuspension(suspension(h.events));
        h.service.init(h.listener(), "key");
        h.service.load(AdType::RewardedVideo);
        // Both kinds can be loaded side by side; showing the video first leaves the interstitial
        // ready for later.
        h.service.load(AdType::Interstitial);
        h.run(600);
        h.take();
        ASSERT_TRUE(h.service.show(AdType::RewardedVideo));
        EXPECT_EQ(h.take(), Strings{"suspend"}) << "at once, before the next frame";
        h.run(5100);
        EXPECT_EQ(h.take(), (Strings{"displayed rewardedVideo", "resume", "playbackEnded rewardedVideo",
                                     "rewardValidated rewardedVideo", "hidden rewardedVideo"}));
        ASSERT_TRUE(h.service.show(AdType::Interstitial));
        h.run(100);
        // Closing the card early must resume the app just as playing to the end does.
        h.presenter.card->close();
        h.run(100);
        EXPECT_EQ(h.take(), (Strings{"suspend", "displayed interstitial", "resume", "hidden interstitial"}));
    }
    Harness<InterstitialAdService> h;
    h.service.setSuspension(suspension(h.events));
    h.service.init(h.listener(), "app~id");
    h.service.load("app/unit");
    h.run(600);
    h.take();
    ASSERT_TRUE(h.service.show());
    h.run(3100);
    EXPECT_EQ(h.take(), (Strings{"suspend", "displayed interstitial", "resume", "closed interstitial"}));
}

TEST(InterstitialAdService, EventsNameTheProvider) {
    InterstitialAdService service;
    std::vector<AdEvent> events;
    service.init([&](const AdEvent& e) { events.push_back(e); }, "app~id");
    service.update(0);
    ASSERT_EQ(events.size(), 1u);
    // Only that a provider is given matters here, not which one.
    EXPECT_FALSE(events[0].provider.empty());
}

}  // namespace
