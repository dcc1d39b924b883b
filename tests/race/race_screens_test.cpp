// Screenshots of built races, for a look at sky, parallax, ground, pickups and display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/picture.h"
#include "race_test_support.h"

using race::testing::RaceHarness;

TEST(RaceScreens, StartOfWorldOneLevelOneAndWorldFourLevelTwenty) {
    struct Case {
        int mundo, nivel;
        const char* file;
    } cases[] = {{1, 1, "race_w1_l1_start.png"}, {4, 20, "race_w4_l20_start.png"}};
    for (const auto& c : cases) {
        RaceHarness h;
        h.enter(c.mundo, c.nivel, 30);
        h.shoot(c.file);
        // The sky fills the top corner behind the display; the ground fills the bottom middle.
        const auto sky = h.pixelAt(300, 200);
        EXPECT_GT(sky.r + sky.g + sky.b, 60) << c.file;
    }
}

TEST(RaceScreens, TheCarOnTheCourse) {
    RaceHarness h;
    auto& r = h.enter(1, 1, 90);
    h.shoot("race_car_start.png");
    h.platform().input().injectKey("Right", true);
    h.step(150);
    h.shoot("race_car_driving.png");
    EXPECT_TRUE(r.running.racing());
}

namespace {

// Relative luminance of an sRGB colour (0..1).
double luminance(const std::uint8_t* px) {
    auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(px[0] / 255.0) + 0.7152 * lin(px[1] / 255.0) + 0.0722 * lin(px[2] / 255.0);
}

// How a light element of the race display stands out from the darker sky behind it: over the
// pixels it lightens, the contrast ratio between the frame with the display and the frame without
// it, at a share of those pixels (a text's median is its fill; a line's upper tail is the line).
double contrastOf(const engine::DisplayObject& element, const engine::Picture& shown,
                  const engine::Picture& behind, double share) {
    const auto b = element.contentBounds();
    std::vector<double> ratios;
    for (int y = std::max(0, static_cast<int>(b.yMin));
         y < std::min(shown.height(), static_cast<int>(b.yMax)); ++y)
        for (int x = std::max(0, static_cast<int>(b.xMin));
             x < std::min(shown.width(), static_cast<int>(b.xMax)); ++x) {
            const double r = (luminance(shown.pixel(x, y)) + 0.05) / (luminance(behind.pixel(x, y)) + 0.05);
            if (r > 1.15) ratios.push_back(r);
        }
    if (ratios.empty()) return 1;
    const auto at =
        ratios.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(ratios.size() - 1));
    std::nth_element(ratios.begin(), at, ratios.end());
    return *at;
}

}  // namespace

// The white figures, the progress bar's frame and the grey level text (whose colour and alpha are
// fixed: it reads as light, embossed letters against a deep sky) on each world's first and last
// level, whose skies differ in hue.
TEST(RaceScreens, TheDisplayStandsOutOnEveryWorld) {
    struct Element {
        const char* name;
        double share, least;
    };
    const Element elements[] = {{"coinText", 0.5, 3},     {"clockMinutes", 0.5, 3},
                                {"clockSeconds", 0.5, 3}, {"clockHundredths", 0.5, 3},
                                {"levelText", 0.5, 1.55}, {"progressTrack", 0.9, 3}};
    for (int mundo = 1; mundo <= 4; ++mundo)
        for (int nivel : {1, 20}) {
            const std::string name =
                "race_w" + std::to_string(mundo) + "_l" + std::to_string(nivel) + "_display.png";
            SCOPED_TRACE(name);
            RaceHarness h;
            auto& r = h.enter(mundo, nivel, 90);
            h.shoot(name);
            const auto shown = h.platform().renderer().readFrame();
            r.display.hudGroup->isVisible = false;
            h.step(1);
            const auto behind = h.platform().renderer().readFrame();
            for (const Element& e : elements) {
                const auto* object = h.find(e.name);
                ASSERT_NE(object, nullptr) << e.name;
                const double c = contrastOf(*object, *shown, *behind, e.share);
                EXPECT_GE(c, e.least) << e.name;
            }
        }
}
