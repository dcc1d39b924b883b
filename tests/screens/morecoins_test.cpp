/*
 * Plays through the coin offer that opens over the world map and checks what a rewarded video, the
 * close button and a missing video each do to the balance, the saved settings and the counters on
 * screen. Each test opens the offer through openFromTheMap, acts by taps and lets frames pass,
 * because ads, overlays and animations move on with the frames. The balance lives in the game's
 * globals; a counter shows it as of its last refresh, so the two can differ for a while.
 */
#include <gtest/gtest.h>

#include "engine/display/text.h"
#include "startup/saved_record.h"
#include "tests/screens/screens_harness.h"

using screens::testing::ScreensHarness;
using startup::at1;

namespace {

// The named object has to exist and be a Text, since the result of the cast is dereferenced at
// once.
std::string textOf(ScreensHarness& h, const std::string& name) {
    return dynamic_cast<engine::Text*>(h.find(name))->text();
}

bool overlayOpen(ScreensHarness& h) {
    return h.scenes().overlayName() == "morecoins";
}

// The world map with `balance` coins, and the coin offer opened by a tap on locked world 3.
void openFromTheMap(ScreensHarness& h, double balance, bool conAnuncios = true) {
    startup::startUp(h.game);
    h.game.g.numMonedas = h.game.g.TablaSettings.numMonedas = balance;
    h.game.g.conAnuncios = conAnuncios;
    h.platform().videoAds().settings().rewardedVideoMs = 3000;
    h.step(2);
    h.enter("menu");
    const auto* sign = h.find("pol3");
    h.tap(sign->x, sign->y + 60);
    // Waits until the overlay change is over, so that the caller's first tap meets a settled
    // offer. A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(h.runUntil([&] { return overlayOpen(h) && !h.scenes().isChanging(); }, 30));
}

bool videoLoaded(ScreensHarness& h) {
    return h.platform().videoAds().isLoaded(engine::services::AdType::RewardedVideo);
}

}  // namespace

TEST(Morecoins, AWatchedVideoAddsTheCoinsClosesTheOfferAndTheMapShowsThem) {
    ScreensHarness h;
    openFromTheMap(h, 1234);
    EXPECT_EQ(textOf(h, "morecoins monedas"), "001234");
    ASSERT_TRUE(h.runUntil([&] { return videoLoaded(h); }, 30)) << "loaded when the offer shows";
    h.shoot("morecoins.png");
    // Drops the lines printed so far, so the two expected below can only come from this tap.
    h.clearLines();
    ASSERT_TRUE(h.tapOn("offer 1"));
    EXPECT_TRUE(h.hasLine("Opcion 1"));
    EXPECT_TRUE(h.hasLine("Show Rewarded"));
    h.step(15);
    ASSERT_NE(h.find("ad card"), nullptr);
    h.shoot("ad_card_video.png");
    EXPECT_TRUE(overlayOpen(h)) << "the offer stays open while the video plays";
    EXPECT_EQ(textOf(h, "morecoins monedas"), "001234");

    ASSERT_TRUE(h.runUntil([&] { return !overlayOpen(h); }, 200)) << "the reward closes the offer";
    EXPECT_EQ(h.find("ad card"), nullptr);
    // 1234 + 5000 = 6234, in memory, in the saved file and on the map's counter alike.
    EXPECT_DOUBLE_EQ(h.game.g.numMonedas, 6234);
    EXPECT_EQ(h.stored(startup::kSettingsFile)["numMonedas"], 6234);
    EXPECT_EQ(textOf(h, "monedas"), "006234");
    EXPECT_LT(h.find("monedas")->xScale, 1) << "the map's counter pops";
    h.step(30);
    EXPECT_DOUBLE_EQ(h.find("monedas")->xScale, 1);
    // The reward adds coins and nothing else: world 3's entry is still 0.
    EXPECT_EQ(at1(h.game.g.mundos, 3), 0);
}

TEST(Morecoins, TheCloseButtonLeavesTheBalanceAndTheMapsCounterPops) {
    ScreensHarness h;
    openFromTheMap(h, 1234);
    // Taken with the offer already open, so the comparison at the end covers just the balance
    // change and the closing.
    const nlohmann::json before = h.stored(startup::kSettingsFile);
    // Another writer changes the balance: the offer's counter was set once.
    h.game.g.numMonedas = 4321;
    h.step(5);
    EXPECT_EQ(textOf(h, "morecoins monedas"), "001234");
    ASSERT_TRUE(h.tapOn("close"));
    h.step(6);
    EXPECT_EQ(textOf(h, "monedas"), "004321") << "refreshed when the offer begins to close";
    EXPECT_LT(h.find("monedas")->xScale, 1);
    h.step(6);
    EXPECT_FALSE(overlayOpen(h));
    EXPECT_EQ(h.current(), "menu");
    EXPECT_DOUBLE_EQ(h.game.g.numMonedas, 4321);
    EXPECT_EQ(h.stored(startup::kSettingsFile), before) << "nothing saved";
}

TEST(Morecoins, AVideoConfirmedAfterTheOfferClosedStillPays) {
    ScreensHarness h;
    // The provider's server confirms the video 2 s after its card is gone: time enough for the
    // player to close the offer first.
    h.platform().videoAds().settings().rewardValidationDelayMs = 2000;
    openFromTheMap(h, 0);
    ASSERT_TRUE(h.runUntil([&] { return videoLoaded(h); }, 30));
    h.tapOn("offer 1");
    h.step(3);
    ASSERT_NE(h.find("ad card"), nullptr);
    ASSERT_TRUE(h.runUntil([&] { return h.find("ad card") == nullptr; }, 200));
    // Two frames are far less than the 2000 ms delay, so the balance must still be unpaid and the
    // offer open.
    h.step(2);
    ASSERT_TRUE(overlayOpen(h)) << "nothing confirmed yet";
    ASSERT_TRUE(h.tapOn("close"));
    ASSERT_TRUE(h.runUntil([&] { return !overlayOpen(h); }, 30));
    EXPECT_EQ(textOf(h, "monedas"), "000000");
    EXPECT_DOUBLE_EQ(h.game.g.numMonedas, 0);

    // Long enough for the rest of the delay to run out with the offer gone; the payment must not
    // depend on the overlay.
    h.step(60);
    EXPECT_DOUBLE_EQ(h.game.g.numMonedas, 5000);
    EXPECT_EQ(h.stored(startup::kSettingsFile)["numMonedas"], 5000);
    EXPECT_EQ(h.current(), "menu");
    EXPECT_EQ(textOf(h, "monedas"), "000000") << "until the map's next refresh";
    h.enter("levelselect");
    h.enter("menu");
    EXPECT_EQ(textOf(h, "monedas"), "005000");
}

TEST(Morecoins, WithNoVideoLoadedATapOnlyPrintsAndALaterOneCanPlay) {
    struct Case {
        bool conAnuncios;
        bool laterTapPlays;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        ScreensHarness h;
        openFromTheMap(h, 0, c.conAnuncios);
        // Holds only because the tap follows the opening directly: loading takes some frames,
        // which the other tests wait for.
        ASSERT_FALSE(videoLoaded(h));
        h.clearLines();
        h.tapOn("offer 1");
        h.step(2);
        EXPECT_TRUE(h.hasLine("Opcion 1"));
        EXPECT_TRUE(h.hasLine("Show Rewarded"));
        EXPECT_EQ(h.find("ad card"), nullptr);
        EXPECT_TRUE(overlayOpen(h));
        // Gives a requested video time to load. With conAnuncios true the second tap then brings
        // up the card; with false there is still nothing to play.
        h.step(30);
        h.tapOn("offer 1");
        h.step(2);
        EXPECT_EQ(h.find("ad card") != nullptr, c.laterTapPlays) << c.conAnuncios;
        EXPECT_TRUE(overlayOpen(h));
        EXPECT_DOUBLE_EQ(h.game.g.numMonedas, 0);
    }
}
