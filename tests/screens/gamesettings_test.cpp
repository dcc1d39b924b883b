/*
 * Checks the two switches of the settings overlay: what they start from, what they save and what
 * happens to the sounds at that moment. openSettings() brings a harness to the open overlay, and
 * press() spreads a touch over two frames so that the frame of the press can be examined by
 * itself. Sounds end in the audio's own time and not by frames, so the tests stop them or wait
 * before they judge a channel count.
 */
#include <gtest/gtest.h>

#include "engine/widgets/on_off_switch.h"
#include "startup/saved_record.h"
#include "tests/screens/screens_harness.h"

using screens::testing::ScreensHarness;

namespace {

// The world map with its settings overlay open and its opening sound over.
void openSettings(ScreensHarness& h, bool soundOn, bool musiOn) {
    startup::startUp(h.game);
    // Sets the live flag and its copy in the record together, before the world map is entered,
    // because its music starts on entry.
    h.game.g.soundOn = h.game.g.TablaSettings.soundOn = soundOn;
    h.game.g.musiOn = h.game.g.TablaSettings.musiOn = musiOn;
    h.step(2);
    h.enter("menu");
    h.step(5);
    h.tapOn("settings");
    ASSERT_TRUE(h.runUntil(
        [&] { return h.scenes().overlayName() == "gamesettings" && !h.scenes().isChanging(); }, 30));
    h.step(90);
}

engine::OnOffSwitch& switchOf(ScreensHarness& h, const char* id) {
    // Call while the overlay is open: id must name one of its switches, since the result of the
    // cast is dereferenced.
    return *dynamic_cast<engine::OnOffSwitch*>(h.find(id));
}

// A touch that begins on the switch: its handler runs in this frame. Released a frame later.
// Tells whether the click plays after the press, and how many channels are busy then.
void press(ScreensHarness& h, const char* id, int& busyAtPress, bool* clicked = nullptr) {
    double x = 0, y = 0;
    h.centreOf(switchOf(h, id), x, y);
    // plays() is a running total, so a click shows as a rise over this number.
    const int clicksBefore = h.plays("mp3/boton.mp3");
    h.touch(engine::TouchPhase::Began, x, y);
    h.step();
    busyAtPress = h.busyChannels();
    if (clicked) *clicked = h.plays("mp3/boton.mp3") > clicksBefore;
    h.touch(engine::TouchPhase::Ended, x, y);
    h.step();
}

}  // namespace

TEST(Gamesettings, TheSwitchesStartFromTheRecordAndDoneClosesIt) {
    struct Case {
        bool soundOn, musiOn;
    } cases[] = {{true, true}, {false, true}, {true, false}};
    for (const auto& c : cases) {
        ScreensHarness h;
        openSettings(h, c.soundOn, c.musiOn);
        EXPECT_EQ(switchOf(h, "soundOnOffSwitch").isOn(), c.soundOn);
        EXPECT_EQ(switchOf(h, "musicOnOffSwitch").isOn(), c.musiOn);
        EXPECT_DOUBLE_EQ(switchOf(h, "musicOnOffSwitch").xScale, 1.5);
        if (c.soundOn && c.musiOn) h.shoot("gamesettings.png");
        h.clearLines();
        h.tapOn("done");
        // Six frames are 200 ms, inside the fade; six more make 400 ms, past its end.
        h.step(6);
        EXPECT_EQ(h.scenes().overlayName(), "gamesettings") << "a 300 ms fade";
        h.step(6);
        EXPECT_EQ(h.scenes().overlayName(), "");
        EXPECT_EQ(h.current(), "menu");
        EXPECT_DOUBLE_EQ(h.find("monedas")->xScale, 1) << "the world map's counter does not pop";
    }
}

TEST(Gamesettings, TheSoundSwitchClicksOnlyWhenSwitchedOff) {
    struct Case {
        bool before;
        // The click follows the setting as it was before the press: switching off still clicks,
        // switching on is silent.
        bool clicks;
        const char* line;
    } cases[] = {{true, true, "TablaSettings.soundOn false"}, {false, false, "TablaSettings.soundOn true"}};
    for (const auto& c : cases) {
        ScreensHarness h;
        openSettings(h, c.before, false);
        // Sounds end in the audio's own time: none may be left to end during the press.
        h.platform().audio().stopAll();
        h.step();
        int atPress = 0;
        bool clicked = false;
        press(h, "soundOnOffSwitch", atPress, &clicked);
        EXPECT_EQ(clicked, c.clicks) << c.before;
        EXPECT_TRUE(h.hasLine(c.line));
        EXPECT_EQ(h.game.g.soundOn, !c.before);
        EXPECT_EQ(h.stored(startup::kSettingsFile)["soundOn"], !c.before);
        EXPECT_EQ(h.game.g.musiOn, false) << "the other setting stays";
    }
}

TEST(Gamesettings, MusicOffCutsEverySoundAtOnceAndMusicOnStartsNothingHere) {
    ScreensHarness h;
    openSettings(h, true, true);
    ASSERT_GE(h.busyChannels(), 1) << "the world map's music";
    int atPress = 0;
    press(h, "musicOnOffSwitch", atPress);
    // The cut has to come after the click has started, or one channel would be busy here.
    EXPECT_EQ(atPress, 0) << "the music and this press's click are cut";
    EXPECT_TRUE(h.hasLine("TablaSettings.musiOn false"));
    EXPECT_FALSE(h.game.g.musiOn);

    press(h, "musicOnOffSwitch", atPress);
    // Music coming back with the switch would make it 2.
    EXPECT_EQ(atPress, 1) << "only the click";
    EXPECT_TRUE(h.hasLine("TablaSettings.musiOn true"));
    EXPECT_TRUE(h.game.g.musiOn);
    h.tapOn("done");
    // The clicks end in the audio's own time; music would play on.
    EXPECT_TRUE(h.runUntil([&] { return h.busyChannels() == 0; }, 900));
    h.step(30);
    EXPECT_EQ(h.scenes().overlayName(), "");
    EXPECT_EQ(h.busyChannels(), 0) << "the world map's music starts only when it is entered again";

    h.enter("levelselect");
    h.step(2);
    EXPECT_GE(h.busyChannels(), 1) << "the level path's music";
}

TEST(Gamesettings, TwoPressesOfOneSwitchSaveTwiceAndEndWhereTheyStarted) {
    struct Case {
        const char* id;
        const char* member;
    } cases[] = {{"soundOnOffSwitch", "soundOn"}, {"musicOnOffSwitch", "musiOn"}};
    for (const auto& c : cases) {
        ScreensHarness h;
        openSettings(h, true, true);
        int atPress = 0;
        press(h, c.id, atPress);
        // Read between the presses, because the end equals the start: the final value alone could
        // not tell two saves from none.
        EXPECT_EQ(h.stored(startup::kSettingsFile)[c.member], false) << c.member << ", the first save";
        press(h, c.id, atPress);
        EXPECT_EQ(h.stored(startup::kSettingsFile)[c.member], true) << c.member << ", the second save";
        EXPECT_TRUE(switchOf(h, c.id).isOn());
        EXPECT_TRUE(h.game.g.soundOn && h.game.g.musiOn);
    }
}
