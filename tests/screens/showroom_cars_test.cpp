// The garage's car pictures are the cars the race drives: the race puts a body and two wheels
// together, the showroom shows one picture of the whole car, tinted whole by the paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "engine/testing/platform_harness.h"
#include "race/car.h"

namespace {

using engine::testing::PlatformHarness;

struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    double midX() const { return (left + right) / 2; }
    double midY() const { return (top + bottom) / 2; }
};

// What a picture inks (alpha above the faintest shade), placed with its centre at (cx, cy).
void addInked(Box& box, const engine::Picture& p, double cx, double cy) {
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.pixel(x, y)[3] > 16) {
                box.left = std::min(box.left, cx - p.width() / 2.0 + x);
                box.right = std::max(box.right, cx - p.width() / 2.0 + x + 1);
                box.top = std::min(box.top, cy - p.height() / 2.0 + y);
                box.bottom = std::max(box.bottom, cy - p.height() / 2.0 + y + 1);
            }
}

struct Pair {
    std::shared_ptr<engine::Group> race;  // origin at the car origin
    std::shared_ptr<engine::Image> showroom;
    Box raceBox, showroomBox;
};

// The race's body and wheels at their places in the rig, and the garage picture; `hue` paints both
// the way each screen paints (the race tints the body only).
Pair makePair(engine::Assets& assets, int car, double hue) {
    const auto tuning = race::carTuning(car, 1, 1, 1, 1);
    Pair p;
    p.race = std::make_shared<engine::Group>();
    auto body = engine::Image::load(assets, "coches/car" + std::to_string(car) + ".png");
    if (hue != 0) body->setFillEffect(engine::FillEffect::hue(hue));
    p.race->insert(body);
    addInked(p.raceBox, *body->picture(), 0, 0);
    for (const auto& w : {tuning.rear, tuning.front}) {
        auto wheel = engine::Image::load(assets, "coches/rueda" + std::to_string(car) + ".png");
        wheel->x = w.x, wheel->y = w.y;
        p.race->insert(wheel);
        addInked(p.raceBox, *wheel->picture(), w.x, w.y);
    }
    p.showroom = engine::Image::load(assets, "garage/coche" + std::to_string(car) + ".png");
    if (hue != 0) p.showroom->setFillEffect(engine::FillEffect::hue(hue));
    addInked(p.showroomBox, *p.showroom->picture(), 0, 0);
    return p;
}

// Puts the race car at scale k with the middle of what it inks at (x, y).
void placeRace(Pair& p, double k, double x, double y) {
    p.race->xScale = p.race->yScale = k;
    p.race->x = x - k * p.raceBox.midX();
    p.race->y = y - k * p.raceBox.midY();
}
void placeShowroom(Pair& p, double k, double x, double y) {
    p.showroom->xScale = p.showroom->yScale = k;
    p.showroom->x = x - k * p.showroomBox.midX();
    p.showroom->y = y - k * p.showroomBox.midY();
}

std::shared_ptr<engine::Rect> backdrop(PlatformHarness& h) {
    auto back = std::make_shared<engine::Rect>(1136, 640);
    back->x = 568, back->y = 320;
    back->setFillColor(0.55, 0.6, 0.65);
    h.engine().stage().scenes().insert(back);
    return back;
}

constexpr double kPaint = 150;

bool isBackdrop(const std::uint8_t* px, const std::uint8_t* back) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(px[c] - back[c]) > 3) return false;
    return true;
}

TEST(ShowroomCars, AreTheRaceCarsInShapeColourAndPaint) {
    PlatformHarness h;
    auto& assets = h.platform().assets();
    auto back = backdrop(h);
    std::vector<Pair> contact;
    // For the eye: each race car above its showroom picture, unpainted, then painted.
    for (int car = 1; car <= 6; ++car)
        for (int row = 0; row < 2; ++row) {
            Pair p = makePair(assets, car, row ? kPaint : 0);
            const double x = 95 + 189 * (car - 1), y = 85 + 320 * row, k = 0.44;
            placeRace(p, k * p.showroomBox.width() / p.raceBox.width(), x, y);
            placeShowroom(p, k, x, y + 150);
            h.engine().stage().scenes().insert(p.race);
            h.engine().stage().scenes().insert(p.showroom);
            contact.push_back(p);
        }
    h.step();
    const auto dir = std::filesystem::path(CRESTLINE_SOURCE_DIR) / "build/screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(h.screenshot((dir / "garage_cars_beside_race_cars.png").string()));
    for (auto& p : contact) p.race->removeSelf(), p.showroom->removeSelf();

    for (int car = 1; car <= 6; ++car) {
        for (double hue : {0.0, kPaint}) {
            SCOPED_TRACE("car " + std::to_string(car) + " hue " + std::to_string(hue));
            Pair p = makePair(assets, car, hue);
            ASSERT_GT(p.raceBox.width(), 0);
            ASSERT_GT(p.showroomBox.width(), 0);
            // The same proportions: one scale takes the race car's width and height to the picture's.
            const double k = p.showroomBox.width() / p.raceBox.width();
            EXPECT_NEAR(p.showroomBox.height() / p.raceBox.height(), k, 0.03 * k);
            placeRace(p, k, 284, 320);
            placeShowroom(p, 1, 852, 320);
            h.engine().stage().scenes().insert(p.race);
            h.engine().stage().scenes().insert(p.showroom);
            h.step();
            const auto frame = h.platform().renderer().readFrame();
            // Side by side, pixel for pixel over the car: the same body, colours and paint.
            const std::uint8_t* backColour = frame->pixel(2, 2);
            double diff = 0;
            int counted = 0;
            const int halfW = static_cast<int>(p.showroomBox.width() / 2) + 4;
            const int halfH = static_cast<int>(p.showroomBox.height() / 2) + 4;
            for (int dy = -halfH; dy < halfH; ++dy)
                for (int dx = -halfW; dx < halfW; ++dx) {
                    const auto* a = frame->pixel(284 + dx, 320 + dy);
                    const auto* b = frame->pixel(852 + dx, 320 + dy);
                    if (isBackdrop(a, backColour) && isBackdrop(b, backColour)) continue;
                    for (int c = 0; c < 3; ++c) diff += std::abs(a[c] - b[c]);
                    ++counted;
                }
            ASSERT_GT(counted, 0);
            EXPECT_LT(diff / (3.0 * counted), 12.0);
            p.race->removeSelf();
            p.showroom->removeSelf();
        }
    }
}

}  // namespace
