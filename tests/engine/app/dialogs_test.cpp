/*
 * Runs the platform's own dialogs in a PlatformHarness, which steps frames and finds what is shown
 * by name. The leaderboard panel and the ad card must cover the scenes, the ad card must count
 * down and close on a tap, and an alert must wrap its message. Each dialog is looked at after a
 * step, so that a frame has run since it was asked for.
 */
#include "engine/app/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/text.h"
#include "engine/testing/platform_harness.h"

using namespace engine;
using engine::testing::PlatformHarness;

TEST(Dialogs, TheAdCardAndTheLeaderboardPanelLetNothingOfTheGameThrough) {
    PlatformHarness h;
    h.platform().gameServices().showLeaderboards();
    h.step();
    ASSERT_NE(h.find("leaderboards"), nullptr);
    EXPECT_TRUE(h.hidesTheScenesAt({{568, 180}, {300, 320}, {800, 450}}));
    h.platform().gameServices().closeLeaderboards();

    auto& video = h.platform().videoAds();
    video.init([](const services::AdEvent&) {}, "key");
    video.load(services::AdType::RewardedVideo);
    // Thirty frames, one second, let the load finish before show is called.
    h.step(30);
    ASSERT_TRUE(video.show(services::AdType::RewardedVideo));
    h.step();
    EXPECT_TRUE(h.hidesTheScenesAt({{5, 5}, {568, 320}, {1130, 635}, {300, 500}}));
}

TEST(Dialogs, TheAdCardCountsDownAndItsCloseControlEndsTheVideoUnpaid) {
    PlatformHarness h;
    std::vector<services::AdPhase> phases;
    auto& video = h.platform().videoAds();
    video.settings().rewardedVideoMs = 4000;
    video.init([&](const services::AdEvent& e) { phases.push_back(e.phase); }, "key");
    video.load(services::AdType::RewardedVideo);
    h.step(30);
    ASSERT_TRUE(video.show(services::AdType::RewardedVideo));
    h.step();
    auto countdown = [&] { return dynamic_cast<Text*>(h.find("ad countdown"))->text(); };
    EXPECT_EQ(countdown(), "4");
    // About 1.5 s have run since the show, so some 2.5 of the 4 seconds remain and the card must
    // read 3.
    h.step(45);
    EXPECT_EQ(countdown(), "3");
    ASSERT_TRUE(h.tapOn("ad close"));
    h.step();
    EXPECT_EQ(h.find("ad card"), nullptr);
    // Closing early pays no reward, yet still reports the end of the video exactly once.
    EXPECT_EQ(std::count(phases.begin(), phases.end(), services::AdPhase::RewardValidated), 0);
    EXPECT_EQ(std::count(phases.begin(), phases.end(), services::AdPhase::Hidden), 1);
}

TEST(Dialogs, AnAlertsMessageIsBrokenIntoLinesInsideItsPanel) {
    PlatformHarness h;
    const std::string message = "If you love our app, please take a moment to rate it in the Store";
    h.platform().alerts().showAlert("RATE OUR APP", message, {"Rate", "No Thanks"},
                                    [](const services::AlertEvent&) {});
    h.step();
    auto* alert = dynamic_cast<Group*>(h.find("alert"));
    ASSERT_NE(alert, nullptr);
    // The engine's own look: a 640 px panel.
    std::string rejoined;
    int lines = 0;
    for (const auto& child : alert->children()) {
        auto* line = dynamic_cast<Text*>(child.get());
        // Direct Text children other than the title count as message lines; a button label placed
        // directly here would spoil the rejoined string.
        if (!line || line->text() == "RATE OUR APP") continue;
        EXPECT_LE(line->width(), 640 - 120) << line->text();
        rejoined += (rejoined.empty() ? "" : " ") + line->text();
        ++lines;
    }
    EXPECT_EQ(rejoined, message);
    EXPECT_GE(lines, 2);
}
