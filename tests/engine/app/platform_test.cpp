#include "engine/testing/platform_harness.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(answers, (std::vector<int>{2, 0}));
    EXPECT_EQ(h.find("alert"), nullptr);
    EXPECT_FALSE(gameSawBack);
    h.pressKey("back");
    EXPECT_TRUE(gameSawBack);
}

TEST(Platform, ADataFolderOfItsOwnHoldsTheRecords) {
    std::filesystem::path folder;
    {
        PlatformHarness h;
        folder = h.dataFolder();
        EXPECT_TRUE(h.platform().storage().saveRecord("x.json", nlohmann::json{{"a", 1}}));
        EXPECT_TRUE(std::filesystem::exists(folder / "x.json"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}
