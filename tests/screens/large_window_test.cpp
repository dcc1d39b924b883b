// A desktop window of 1920 x 1080: the map and a race lay out, take touches and move exactly as
// in a window of the content area's size, whichever pictures the window draws them with.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/screens/screens_harness.h"

using screens::testing::ScreensHarness;

namespace {

// Every object of the stage, front to back in tree order: its kind of size and where it lies.
struct Placed {
    std::string name;
    double w, h;
    engine::DisplayObject::Bounds bounds;
};

std::vector<Placed> layout(ScreensHarness& h) {
    std::vector<Placed> out;
    std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& o) {
        out.push_back({o.name, o.width(), o.height(), o.contentBounds()});
        if (const auto* g = dynamic_cast<const engine::Group*>(&o))
            for (const auto& child : g->children()) walk(*child);
    };
    walk(h.engine().stage().root());
    return out;
}

void expectSameLayout(ScreensHarness& small, ScreensHarness& large) {
    const std::vector<Placed> a = layout(small), b = layout(large);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].name + " (object " + std::to_string(i) + ")");
        EXPECT_EQ(a[i].name, b[i].name);
        EXPECT_DOUBLE_EQ(a[i].w, b[i].w);
        EXPECT_DOUBLE_EQ(a[i].h, b[i].h);
        EXPECT_DOUBLE_EQ(a[i].bounds.xMin, b[i].bounds.xMin);
        EXPECT_DOUBLE_EQ(a[i].bounds.yMin, b[i].bounds.yMin);
        EXPECT_DOUBLE_EQ(a[i].bounds.xMax, b[i].bounds.xMax);
        EXPECT_DOUBLE_EQ(a[i].bounds.yMax, b[i].bounds.yMax);
    }
}

}  // namespace

TEST(LargeWindow, TheMapKeepsItsLayoutAndItsSignsTakeTheSameTouches) {
    ScreensHarness small, large({}, {}, 1920, 1080);
    for (ScreensHarness* h : {&small, &large}) {
        h->startAt("menu");
        h->step(20);
    }
    expectSameLayout(small, large);
    large.shoot("menu_1920x1080.png", false);
    // A tap a little below where the first world's sign hangs (it sways least there) enters its level path.
    const engine::DisplayObject* sign = large.find("pol1");
    const double x = sign->x, y = sign->y + 60;
    for (ScreensHarness* h : {&small, &large}) {
        h->tap(x, y);
        h->runUntil([&] { return h->current() == "levelselect" && !h->scenes().isChanging(); }, 90);
        EXPECT_EQ(h->current(), "levelselect");
    }
}

TEST(LargeWindow, ARaceKeepsItsLayoutAndRunsTheSame) {
    ScreensHarness small, large({}, {}, 1920, 1080);
    for (ScreensHarness* h : {&small, &large}) {
        h->startAt("game", 1, 1);
        h->step(150);
    }
    expectSameLayout(small, large);
    large.shoot("race_1920x1080.png", false);
}
