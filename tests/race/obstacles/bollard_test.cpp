// The bollard: a static post that sinks 103 px and rises again, 7500 ms plus a random 1..100 ms
// a cycle, behind a mask that stays at one place in the world.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/random.h"
#include "obstacle_test_support.h"
#include "race/obstacles/bollard.h"

using namespace race;
using namespace race::testing;

namespace {

constexpr double kFrameMs = 1000.0 / 30;

// Starts of each cycle's sink, read off the post's depth in the middle of the sink.
struct SinkWatch {
    double y0;
    std::vector<double> cycleStarts;
    bool inSink = false;
    double lastDepth = 0;
    void see(double t, double y) {
        const double depth = y - y0;
        // Between a third and two thirds of the way down, going down: only the linear sink.
        const bool sinking = depth > 103.0 / 3 && depth < 2 * 103.0 / 3 && depth > lastDepth;
        if (sinking && !inSink) cycleStarts.push_back(t - 1500 - depth * 1500 / 103);
        inSink = sinking;
        lastDepth = depth;
    }
};

}  // namespace

TEST(Bollard, PartsBodyAndMask) {
    ObstacleFixture f;
    f.setProfile({8669, 8742}, {400, 400});
    auto group = f.build(newBollard, 2);
    EXPECT_TRUE(f.h.hasLine("bolardo\t8742"));
    auto* post = group->findByName("bollardPost");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->x, 8742 - 82);
    EXPECT_EQ(post->y, 400 - 32);
    EXPECT_EQ(post->width(), 86);
    EXPECT_EQ(post->height(), 154);
    EXPECT_EQ(bodyOf(*post).type(), engine::physics::BodyType::Static);
    EXPECT_NE(post->mask(), nullptr);
    EXPECT_EQ(post->maskY, 50);
    auto* cover = group->child(2);
    EXPECT_EQ(cover->y, 400 - 6);
    EXPECT_EQ(cover->alpha, 0.7);
}

TEST(Bollard, CyclesOf7500MsPlusADrawAnewAndTheMaskStaysInPlace) {
    ObstacleFixture f;
    f.setProfile({900, 1000, 2900, 3000}, {-2000, -2000, -2000, -2000});
    auto first = f.build(newBollard, 2);
    auto second = f.build(newBollard, 4);
    auto* a = first->findByName("bollardPost");
    auto* b = second->findByName("bollardPost");
    SinkWatch wa{-2032, {}}, wb{-2032, {}};
    for (int frame = 0; frame < 6 * 7600 / kFrameMs; ++frame) {
        f.h.step();
        const double t = f.h.nowMs();
        EXPECT_NEAR(a->y + a->maskY, -2000 + 18, 1e-9) << t;
        EXPECT_NEAR(b->y + b->maskY, -2000 + 18, 1e-9) << t;
        wa.see(t, a->y);
        wb.see(t, b->y);
    }
    std::set<long> lengths;
    for (const auto* w : {&wa, &wb}) {
        ASSERT_GE(w->cycleStarts.size(), 6u);
        for (size_t k = 1; k < w->cycleStarts.size(); ++k) {
            const double length = w->cycleStarts[k] - w->cycleStarts[k - 1];
            // 7500 + r, r in 1..100, ending on the first frame at or after it.
            EXPECT_GT(length, 7500) << k;
            EXPECT_LT(length, 7600 + kFrameMs + 1e-6) << k;
            lengths.insert(std::lround(length));
        }
    }
    // Cycles restart on a frame, so lengths show r to a frame: 7533, 7567 or 7600 ms.
    EXPECT_GE(lengths.size(), 2u) << "r is drawn anew for each cycle";
    EXPECT_NE(wa.cycleStarts.back(), wb.cycleStarts.back()) << "so two bollards drift apart";
}

TEST(Bollard, SunkItsTopFaceIsNearTheRoad) {
    ObstacleFixture f;
    f.setProfile({900, 1000}, {-2000, -2000});
    const double t0 = f.h.nowMs();
    auto group = f.build(newBollard, 2);
    auto* post = group->findByName("bollardPost");
    EXPECT_EQ(post->y - 77, -2000 - 109) << "up";
    while (f.h.nowMs() - t0 < 3100) f.h.step();
    EXPECT_EQ(post->y - 77, -2000 - 6) << "sunk";
    EXPECT_EQ(post->maskY, -53);
}
