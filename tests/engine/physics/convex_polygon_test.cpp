/*
 * Checks which polygons may become body shapes and how concave ones are cut up. checkConvexPolygon
 * answers with an empty string and cleaned corners, or with a reason and no corners; addBody is
 * then given the same bad polygons and has to refuse the whole body. The pieces from
 * decomposeConvex go back through that check, and their summed area and a grid of sample points
 * are compared with the source polygon.
 */
#include "engine/physics/convex_polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/physics/convex_decomposition.h"
#include "engine/physics/physics_world.h"
#include "physics_test_support.h"

using namespace engine;
using namespace engine::physics;

namespace {

// Puts n corners evenly on a circle of radius r about the origin, starting at (r, 0). With n = 9
// it makes a polygon with one corner too many, with n = 40 a near circle to split.
std::vector<Point> regular(int n, double r) {
    std::vector<Point> p;
    for (int i = 0; i < n; ++i)
        p.push_back({r * std::cos(2 * std::numbers::pi * i / n), r * std::sin(2 * std::numbers::pi * i / n)});
    return p;
}

TEST(ConvexPolygon, DegeneratePolygonsAreRefusedBeforeBox2dSeesThem) {
    struct Case {
        const char* name;
        std::vector<Point> corners;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row breaks one rule. The slop case is a proper square but only 0.05 px wide, the sliver
    // is 100 px long and 0.1 px high, and the concave one is dented at (10, 5).
    const Case cases[] = {
        {"two corners", {{0, 0}, {10, 0}}},
        {"collinear", {{0, 0}, {10, 0}, {20, 0}}},
        {"all within the slop", {{0, 0}, {0.05, 0}, {0.05, 0.05}, {0, 0.05}}},
        {"sliver", {{0, 0}, {100, 0}, {50, 0.1}}},
        {"concave", {{0, 0}, {20, 0}, {10, 5}, {20, 20}, {0, 20}}},
        {"nine corners", regular(9, 20)},
        {"not a number", {{0, 0}, {10, 0}, {nan, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Point> cleaned;
        EXPECT_FALSE(checkConvexPolygon(c.corners, cleaned).empty());
        // A refusal has to leave the output empty, so that a caller cannot go on with half-cleaned
        // corners.
        EXPECT_TRUE(cleaned.empty());

        physics_test::ConsoleLines console;
        PhysicsWorld world;
        auto group = std::make_shared<Group>();
        auto object = physics_test::makeObject(*group, 0, 0, 10, 10);
        // The circle is good on its own. One bad shape in the list refuses the whole body, with no
        // body made from the rest.
        EXPECT_EQ(world.addBody(*object, {.id = "bad"}, {Shape::circle(5), Shape::polygon(c.corners)}),
                  nullptr);
        EXPECT_EQ(object->attachment, nullptr);
        EXPECT_EQ(world.bodyCount(), 0);
        ASSERT_EQ(console.lines.size(), 1u);
        EXPECT_NE(console.lines[0].find("\"bad\" refused"), std::string::npos) << console.lines[0];
    }
}

TEST(ConvexPolygon, OtherDegenerateShapesAreRefusedToo) {
    PhysicsWorld world;
    auto group = std::make_shared<Group>();
    physics_test::ConsoleLines console;
    auto sizeless = physics_test::makeObject(*group, 0, 0);
    EXPECT_EQ(world.addBody(*sizeless, {}), nullptr);                       // bounds of 0 x 0
    EXPECT_EQ(world.addBody(*sizeless, {}, {Shape::circle(0)}), nullptr);   // no radius
    EXPECT_EQ(world.addBody(*sizeless, {}, {Shape::box(10, 0)}), nullptr);  // flat box
    EXPECT_EQ(world.addBody(*sizeless, {}, {Shape::outline(nullptr)}), nullptr);
    EXPECT_EQ(console.lines.size(), 4u);
    // The same object was refused four times and can still take a body, so a refusal leaves
    // nothing behind on it.
    ASSERT_NE(world.addBody(*sizeless, {}, {Shape::circle(1)}), nullptr);
    EXPECT_EQ(world.addBody(*sizeless, {}, {Shape::circle(1)}), nullptr);  // one body per object
}

TEST(ConvexPolygon, DuplicateAndCollinearCornersAreCleanedAway) {
    std::vector<Point> cleaned;
    // A square, clockwise on screen, with a repeated corner and a point halfway along an edge.
    EXPECT_EQ(checkConvexPolygon({{0, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 5}, {10, 0}}, cleaned), "");
    // Six corners go in; the second (0, 0) and (10, 5), which lies on a straight edge, drop out.
    EXPECT_EQ(cleaned.size(), 4u);
    EXPECT_GT(twiceSignedArea(cleaned), 0);
}

// Keeps the sign of the winding, so a polygon wound the other way gives a negative area.
double area(const std::vector<Point>& p) {
    return twiceSignedArea(p) / 2;
}

// Even-odd test: counts the edges crossed by a ray from p towards larger x, and an odd count means
// inside. Comparing with > on both ends counts a corner at p's height once and skips horizontal
// edges, which also keeps the division from meeting zero. It works for concave polygons too.
bool inside(const Point& p, const std::vector<Point>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point &a = poly[i], &b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

TEST(ConvexDecomposition, ConcavePolygonsSplitIntoConvexPiecesThatTileThem) {
    struct Case {
        const char* name;
        std::vector<Point> polygon;
    };
    std::vector<Point> star;
    for (int i = 0; i < 24; ++i) {
        // Radii 30 and 12 take turns every 15 degrees, which makes twelve spikes with a concave
        // corner between neighbours.
        const double r = i % 2 ? 12 : 30, a = 2 * std::numbers::pi * i / 24;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const Case cases[] = {
        {"L", {{0, 0}, {10, 0}, {10, 30}, {30, 30}, {30, 40}, {0, 40}}},
        {"comb",
         {{0, 0},
          {50, 0},
          {50, 30},
          {40, 30},
          {40, 10},
          {30, 10},
          {30, 30},
          {20, 30},
          {20, 10},
          {10, 10},
          {10, 30},
          {0, 30}}},
        {"star", star},
        {"circle of 40", regular(40, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = decomposeConvex(c.polygon);
        double total = 0;
        for (const auto& piece : pieces) {
            std::vector<Point> cleaned;
            EXPECT_EQ(checkConvexPolygon(piece, cleaned), "");
            EXPECT_LE(piece.size(), 8u);
            total += area(piece);
        }
        // abs because the source may be wound either way. Equal area alone would miss an overlap
        // that makes up for a gap, hence the grid below.
        EXPECT_NEAR(total, std::abs(area(c.polygon)), 1e-6);
        // Samples land on quarters such as -60.25 and -58.75, never on whole pixels, so none lies
        // on an edge of the L or the comb, where inside or outside would be arbitrary.
        for (double y = -60.25; y < 60; y += 1.5) {
            for (double x = -60.25; x < 60; x += 1.5) {
                int covering = 0;
                for (const auto& piece : pieces) covering += inside({x, y}, piece);
                // Exactly one piece has to cover an inner point: 0 would be a gap, 2 an overlap.
                EXPECT_EQ(covering, inside({x, y}, c.polygon) ? 1 : 0) << x << ", " << y;
            }
        }
    }
}

}  // namespace
