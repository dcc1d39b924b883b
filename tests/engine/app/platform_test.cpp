/*
 * Tests the platform put together: touches and drawing, alerts, the data folder, and ads that
 * suspend the app. Input goes in through the harness as taps and key presses, and the results are
 * read from listeners, named objects, pixels and the app clock. Ad times are counted in stepped
 * frames, 30 to the second.
 */
#include "engine/testing/platform_harness.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <vector>

#include "engine/display/shape.h"
#include "engine/scene/scene.h"

using namespace engine;
using engine::testing::PlatformHarness;

TEST(Platform, TouchesReachTheStageAndTheFrameIsDrawn) {
    PlatformHarness h;
    auto box = std::make_shared<Rect>(100, 100);
    box->x = 300;
    box->y = 200;
    box->setFillColor(1, 0, 0);
    box->name = "box";
    int began = 0, ended = 0;
    box->addTouchListener([&](TouchEvent& e) {
        began += e.phase == TouchPhase::Began;
        ended += e.phase == TouchPhase::Ended;
        return true;
    });
    h.engine().stage().scenes().insert(box);
    h.tap(300, 200);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(h.find("box"), box.get());
    // One pixel inside the box must be red and one well outside it must not, which shows that the
    // box was drawn and at its own place.
    const Rgba p = h.pixelAt(300, 200);
    EXPECT_GT(p.r, 200);
    EXPECT_LT(p.g, 40);
    EXPECT_LT(h.pixelAt(100, 100).r, 40);
}

TEST(Platform, AnAlertTakesTheBackKeyAndItsButtonsAnswer) {
    PlatformHarness h;
    bool gameSawBack = false;
    h.platform().input().addKeyListener([&](const KeyEvent& k) {
        gameSawBack |= k.keyName == "back";
        return true;
    });
    std::vector<int> answers;
    auto ask = [&] {
        h.platform().alerts().showAlert("Rate", "Do you like it?", {"Later", "Yes"},
                                        [&](const services::AlertEvent& e) { answers.push_back(e.index); });
        h.step();
    };
    ask();
    ASSERT_TRUE(h.tapOn("alert button 2"));
    ask();
    h.pressKey("back");
    // Buttons answer with their number counted from 1, and the back key answers 0. The game sees
    // the back key only once the alert is gone.
    EXPECT_EQ(answers, (std::vector<int>{2, 0}));
    EXPECT_EQ(h.find("alert"), nullptr);
    EXPECT_FALSE(gameSawBack);
    h.pressKey("back");
    EXPECT_TRUE(gameSawBack);
}

TEST(Platform, ADataFolderOfItsOwnHoldsTheRecords) {
    std::filesystem::path folder;
    {
        // The harness lives in this inner block so that its end can be observed: the folder goes
        // with it, records included.
        PlatformHarness h;
        folder = h.dataFolder();
        EXPECT_TRUE(h.platform().storage().saveRecord("x.json", nlohmann::json{{"a", 1}}));
        EXPECT_TRUE(std::filesystem::exists(folder / "x.json"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(Platform, AnAdCardSuspendsTheAppAndCountsDownOnTheWallClock) {
    PlatformHarness h;
    auto& ads = h.platform().interstitialAds();
    ads.settings().interstitialMs = 3000;
    ads.init([](const services::AdEvent&) {}, "app~id");
    ads.load("app/unit");
    h.step(30);
    ASSERT_TRUE(ads.isLoaded());

    const auto tone = h.dataFolder() / "tone.wav";
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // One second of a quiet tone, looped below, so that the channel is still busy when the ad ends
    // and can be seen to resume.
    std::vector<float> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(0.3 * std::sin(0.06 * i));
    SNDFILE* f = sf_open(tone.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(f);
    auto& audio = h.platform().audio();
    const int channel = audio.play(audio.loadSound(tone.string()), {.loops = -1});
    ASSERT_NE(channel, 0);

    int listenerCalls = 0;
    h.engine().frameListeners().add([&](const FrameEvent&) { ++listenerCalls; });
    h.step(1);
    ASSERT_TRUE(ads.show());
    // App time at the show; it must stay here until the ad ends, however many frames are stepped.
    const double heldAt = h.nowMs();
    listenerCalls = 0;
    // Half of the 3 s ad: the card is up, and the app clock, the listeners and the sound all stand
    // still.
    h.step(45);
    ASSERT_NE(h.find("ad card"), nullptr);
    EXPECT_TRUE(h.engine().isSuspended());
    EXPECT_DOUBLE_EQ(h.nowMs(), heldAt);
    EXPECT_EQ(listenerCalls, 0);
    EXPECT_TRUE(audio.isChannelPaused(channel));

    h.step(45);  // 3 s of wall time since the show
    EXPECT_EQ(h.find("ad card"), nullptr);
    EXPECT_FALSE(h.engine().isSuspended());
    EXPECT_TRUE(audio.isChannelPlaying(channel));
    h.step(1);
    EXPECT_DOUBLE_EQ(h.nowMs(), heldAt + 1000.0 / 30);
    // One call in the 91 frames since the reset: the frame in which the ad ended did not reach the
    // listeners, the one after it did.
    EXPECT_EQ(listenerCalls, 1);

    // Closed by the back key before its end, it suspends no longer either.
    ads.load("app/unit");
    // The shown ad is used up, so another is loaded and given its second before the next show.
    h.step(30);
    ASSERT_TRUE(ads.show());
    h.step(5);
    h.pressKey("back");
    h.step(1);
    EXPECT_EQ(h.find("ad card"), nullptr);
    EXPECT_FALSE(h.engine().isSuspended());
}
