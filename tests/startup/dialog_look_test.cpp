/*
 * Checks the dialog look against the game's assets and on the screen. One test resolves the font
 * and each picture name through the harness platform; the other posts scores, opens the
 * leaderboard panel from the menu, and reads its titles and what it covers.
 */
#include "startup/dialog_look.h"

#include <gtest/gtest.h>

#include "engine/display/text.h"
#include "tests/screens/screens_harness.h"

using screens::testing::ScreensHarness;

TEST(DialogLook, EveryPictureOfTheLookIsAnAssetTheGameHas) {
    ScreensHarness h;
    const engine::DialogStyle look = startup::dialogLook();
    EXPECT_NE(h.platform().assets().font(look.font, 30), nullptr);
    for (const std::string* file : {&look.alertPanel, &look.boardPanel, &look.adCard, &look.button,
                                    &look.buttonPressed, &look.closeButton, &look.badge}) {
        // A blank name ends the test here, while a picture that does not load is reported by name
        // and the loop goes on.
        ASSERT_FALSE(file->empty());
        EXPECT_NE(h.platform().assets().picture(*file), nullptr) << *file;
    }
}

TEST(DialogLook, TheLeaderboardPanelNamesTheWorldsAndHidesTheMap) {
    ScreensHarness h;
    h.startAt("menu");
    auto& services = h.game.services;
    // World 1 gets the score 4.0 and world 3 gets 12.0, each under the id its title is later found
    // by.
    for (int world : {1, 3})
        services.MarcadorGameCenter(services.settings().id("MarcadorMundo" + std::to_string(world)),
                                    4.0 * world);
    h.tapOn("records");
    h.step();
    auto title = [&](int world) {
        return dynamic_cast<engine::Text*>(
                   h.find(services.settings().id("MarcadorMundo" + std::to_string(world))))
            ->text();
    };
    EXPECT_EQ(title(1), "WORLD 1");
    EXPECT_EQ(title(3), "WORLD 3");
    h.shoot("leaderboards.png");
    EXPECT_TRUE(h.hidesTheScenesAt({{568, 150}, {300, 330}, {840, 430}}));
}
