/*
 * Checks the hub that ties ads, game services, saved record and globals together, using the
 * engine's local services and a clock the test moves by hand. The fixture builds the parts, start
 * creates the hub and sets it up, and advance runs the services' frames so that loads, videos and
 * sign-in can finish. Sounds and overlay closings arrive through hooks that just note them, and
 * console lines are captured for comparison.
 */
#include "startup/ad_game_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/console.h"
#include "startup/record_store.h"

namespace fs = std::filesystem;
using namespace startup;
using engine::services::AdType;

namespace {

class AdGameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder named after the test keeps saved records apart between tests; clearing it first
        // removes what an earlier run may have left.
        dir =
            fs::temp_directory_path() /
            ("crestline-ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        storage = std::make_unique<engine::storage::Storage>(dir);
        games = std::make_unique<engine::services::GameServices>(*storage);
        engine::console::setCapture([this](const std::string& l) { lines.push_back(l); });
        records = std::make_unique<RecordStore>(*storage, alerts);
        records->load(g);
    }
    void TearDown() override {
        // The capture holds a pointer to this fixture, so it must be gone before the fixture is.
        engine::console::setCapture(nullptr);
        fs::remove_all(dir);
    }

    // Can be called again within a test: the new hub replaces the old one, while the clock,
    // globals and services carry on. The closing second lets the first loads and the sign-in
    // complete.
    void start(bool conAnuncios) {
        g.conAnuncios = conAnuncios;
        hub = std::make_unique<AdGameServices>(
            g, *records, video, interstitial, *games, native,
            ServiceSettings::load(fs::path(CRESTLINE_SOURCE_DIR) / "startup/services.json", false),
            ServiceHooks{[this] { return now; }, [this](const std::string& f) { sounds.push_back(f); },
                         [this](int ms) { closes.push_back(ms); }});
        hub->setUpAds(false);
        hub->setUpGameServices();
        advance(1000);
    }
    // Runs the services' frames up to `ms` later.
    void advance(double ms) {
        // Updates at the current time first and then moves the clock by a thirtieth of a second,
        // so now ends at the target or less than about one frame past it.
        for (double end = now + ms; now < end; now += 1000.0 / 30) {
            video.update(now);
            interstitial.update(now);
            games->update();
        }
    }
    bool printed(const std::string& text) const {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    fs::path dir;
    double now = 0;
    Globals g;
    std::unique_ptr<engine::storage::Storage> storage;
    engine::services::Alerts alerts;
    std::unique_ptr<RecordStore> records;
    std::unique_ptr<engine::services::GameServices> games;
    engine::services::VideoAdService video;
    engine::services::InterstitialAdService interstitial;
    engine::services::NativeServices native;
    // Declared after the services and records it is given, so it is destroyed before them.
    std::unique_ptr<AdGameServices> hub;
    std::vector<std::string> lines, sounds;
    std::vector<int> closes;
};

}  // namespace

TEST_F(AdGameServicesTest, SetUpLoadsInterstitialsAndSignsIn) {
    start(true);
    EXPECT_TRUE(interstitial.isLoaded());
    EXPECT_TRUE(video.isLoaded(AdType::Interstitial));
    // Set-up does not ask for a rewarded video; that takes a call to PrecargaRewarded.
    EXPECT_FALSE(video.isLoaded(AdType::RewardedVideo));
    EXPECT_TRUE(games->isSignedIn());
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [](auto& l) { return l.rfind("Login event:\t", 0) == 0; }));
}

TEST_F(AdGameServicesTest, PacingShowsAnAdOnlyAfterTheIntervalAndReloads) {
    start(true);
    const double setUp = g.pacing.timeads;
    // The first interval is 84000 ms. At 83000 the pass is refused, prints elapsed time and
    // interval, and leaves the loaded ad alone; at 85000 it is granted and timeads moves to now.
    // Setting now directly runs no service frames.
    now = setUp + 83000;
    lines.clear();
    hub->muestranuncios();
    EXPECT_TRUE(printed("83000\t84000"));
    EXPECT_TRUE(interstitial.isLoaded());

    now = setUp + 85000;
    hub->muestranuncios();
    EXPECT_FALSE(interstitial.isLoaded());  // shown
    EXPECT_DOUBLE_EQ(g.pacing.timeads, now);
    advance(6000);
    EXPECT_TRUE(interstitial.isLoaded());  // the pass asked for the next one
}

TEST_F(AdGameServicesTest, WithoutAdvertisingNothingIsShownOrPreloadedButAVideoStillPlays) {
    start(false);
    EXPECT_FALSE(interstitial.isLoaded());
    hub->PrecargaRewarded();
    advance(1000);
    EXPECT_FALSE(video.isLoaded(AdType::RewardedVideo));
    // Far beyond any interval, so the advertising switch alone is what refuses the pass; the
    // refusal still prints its one line.
    now += 10'000'000;
    lines.clear();
    hub->muestranuncios();
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(video.isLoaded(AdType::Interstitial));  // the video service keeps its own
}

TEST_F(AdGameServicesTest, AValidatedRewardAddsFiveThousandSavesPlaysAndClosesTheOverlay) {
    struct Case {
        bool soundOn;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        start(true);
        g.soundOn = c.soundOn;
        // A fractional balance shows that the reward is added without rounding: 120.4 + 5000 =
        // 5120.4. It is set anew in each round, so the second does not build on the first.
        g.numMonedas = 120.4;
        sounds.clear();
        closes.clear();
        hub->PrecargaRewarded();
        advance(1000);
        ASSERT_TRUE(video.isLoaded(AdType::RewardedVideo));
        hub->muestraRewarded();
        advance(11000);
        EXPECT_DOUBLE_EQ(g.numMonedas, 5120.4);
        EXPECT_EQ(storage->loadRecord(kSettingsFile).record["numMonedas"], 5120.4);
        EXPECT_EQ(closes, std::vector<int>{300});
        // The sound switch silences the reward sound but changes neither the payment nor the
        // closing.
        EXPECT_EQ(sounds.size(), c.soundOn ? 1u : 0u);
        EXPECT_TRUE(printed("Show Rewarded"));
    }
}

TEST_F(AdGameServicesTest, ScoresGivenAsTextAreSubmittedAsNumbers) {
    start(true);
    // The names are looked up in the loaded settings, which turn them into the ids checked below.
    hub->MarcadorGameCenter(hub->settings().id("MarcadorMundo2"), "7");
    hub->LogroGameCenter(hub->settings().id("LogroRapido"));
    EXPECT_EQ(games->bestScore("CgkIlocalboard0002"), 7);
    EXPECT_TRUE(games->isUnlocked("CgkIlocalachiev006"));
}
