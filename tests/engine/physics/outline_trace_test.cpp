/*
 * Checks that an image's alpha is traced into convex pieces measured from the image's centre. Test
 * images are drawn with SDL and either traced directly with traceOutline or saved as PNG and
 * traced by path through OutlineCache, which hands back the same outline for the same path. The
 * pieces have to pass checkConvexPolygon and match the drawn shape, by sample points or by area.
 * One test goes on to build a body from an outline and reads the area back as mass.
 */
#include "engine/physics/outline_trace.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/physics/physics_world.h"
#include "physics_test_support.h"

using namespace engine;
using namespace engine::physics;

namespace {

// A U of 56 x 40 px in a 64 x 48 image, open at the top: a notch of 24 x 26 px.
constexpr int kW = 64, kH = 48;
// The notch test is strict, so points on the notch's rim belong to the U. (32, 20) lies in the
// notch and gives false, (32, 35) lies in the base and gives true.
bool inU(double x, double y) {
    const bool outer = x >= 4 && x <= 60 && y >= 4 && y <= 44;
    const bool notch = x > 20 && x < 44 && y < 30;
    return outer && !notch;
}

// Inside (or outside) with every point within `margin` inside (or outside) as well.
bool insideBy(double x, double y, double margin, bool wantInside) {
    // Nine points stand in for the whole square around (x, y). That is enough because the U's
    // arms, base and notch are all far wider than the 2 px between the outermost points.
    for (double dx : {-margin, 0.0, margin}) {
        for (double dy : {-margin, 0.0, margin}) {
            if (inU(x + dx, y + dy) != wantInside) return false;
        }
    }
    return true;
}

// The point has to lie on the non-negative side of each edge, which holds only for convex pieces
// wound with positive area. A point on an edge counts as inside, so one on a seam is inside both
// neighbours.
bool insidePiece(double x, double y, const std::vector<Point>& piece) {
    for (size_t i = 0; i < piece.size(); ++i) {
        if (cross(piece[i], piece[(i + 1) % piece.size()], {x, y}) < 0) return false;
    }
    return true;
}

struct OutlineTraceTest : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // The name joins the test seed and the fixture's address. create_directories does not mind
        // if the directory is already there.
        dir = std::filesystem::temp_directory_path() /
              ("crestline-outline-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string writeU() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        // The background is white but fully transparent, so a trace that went by colour instead of
        // alpha would take the whole image.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Judges a pixel by its centre: column 4 (4.5) is in, column 59 (59.5) is in,
                // column 60 (60.5) is out, which gives the 56 columns.
                if (!inU(x + 0.5, y + 0.5)) continue;
                SDL_Rect px{x, y, 1, 1};
                SDL_FillRect(s, &px, SDL_MapRGBA(s->format, 200, 40, 40, 255));
            }
        }
        const std::string path = (dir / "u.png").string();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return path;
    }
};

TEST_F(OutlineTraceTest, ConcaveImageBecomesConvexPiecesCoveringItWithinAPixel) {
    OutlineCache cache;
    const std::string path = writeU();
    auto outline = cache.trace(path);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->imageWidth, kW);
    EXPECT_EQ(outline->imageHeight, kH);
    EXPECT_GE(outline->pieces.size(), 3u);  // a U takes at least three convex pieces
    EXPECT_EQ(outline->piecesLeftOut, 0);
    for (const auto& piece : outline->pieces) {
        std::vector<Point> cleaned;
        EXPECT_EQ(checkConvexPolygon(piece, cleaned), "");
        EXPECT_LE(piece.size(), 8u);
    }
    int insideSamples = 0, outsideSamples = 0;
    for (double y = 0.1; y < kH; y += 0.4) {
        for (double x = 0.1; x < kW; x += 0.4) {
            int covering = 0;
            // The pieces have their origin at the image's centre, so image point (32, 24) is
            // looked up as (0, 0).
            for (const auto& piece : outline->pieces)
                covering += insidePiece(x - kW / 2.0, y - kH / 2.0, piece);
            // Samples within about a pixel of the outline fall in neither branch, which is the
            // pixel of error the trace is allowed.
            if (insideBy(x, y, 1.0, true)) {
                ++insideSamples;
                EXPECT_GE(covering, 1) << x << ", " << y;
            } else if (insideBy(x, y, 1.0, false)) {
                ++outsideSamples;
                EXPECT_EQ(covering, 0) << x << ", " << y;
            }
        }
    }
    // Without these counts the test would also pass if insideBy turned down each sample and
    // nothing was compared.
    EXPECT_GT(insideSamples, 1000);
    EXPECT_GT(outsideSamples, 1000);

    EXPECT_EQ(cache.trace(path), outline);  // traced once per file
}

TEST_F(OutlineTraceTest, CurvedSilhouetteWithAHoleTracesAsFewFilledPieces) {
    // An ellipse of half axes 90 x 35 with a round window, as a car's shape might be; drawn with
    // soft (antialiased) edges and with hard ones, whose staircases must not multiply the pieces.
    for (bool soft : {true, false}) {
        SCOPED_TRACE(soft ? "soft edges" : "hard edges");
        constexpr int w = 200, h = 90;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // pitch is in bytes and the pixels are 32 bits wide, so a row is pitch / 4 elements long,
        // which may be more than w.
        auto* px = static_cast<uint32_t*>(s->pixels);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double dx = (x + 0.5 - 100) / 90, dy = (y + 0.5 - 45) / 35;
                // Exact along the short axis, too small along the long one: 9 px in from the
                // ellipse's right end gives 3.5. Near the rim, where alpha changes, the sign is
                // what matters most.
                const double rim = (1 - std::sqrt(dx * dx + dy * dy)) * 35;  // px inside the rim, roughly
                // The second term is the distance from a window of radius 10 about (130, 40),
                // negative within it, so the smaller of the two is negative in the hole as well as
                // outside the ellipse.
                const double depth = std::min(rim, std::hypot(x + 0.5 - 130, y + 0.5 - 40) - 10);
                // Soft edges fade over one pixel of depth: -0.5 gives 0, 0 gives a half, 0.5 gives
                // 1.
                const double alpha = soft ? std::clamp(depth + 0.5, 0.0, 1.0) : depth > 0 ? 1.0 : 0.0;
                px[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, 0, 0, 0, static_cast<uint8_t>(alpha * 255));
            }
        }
        const Outline traced = traceOutline(*s);
        SDL_FreeSurface(s);
        double area = 0;
        for (const auto& piece : traced.pieces) {
            std::vector<Point> cleaned;
            EXPECT_EQ(checkConvexPolygon(piece, cleaned), "");
            area += twiceSignedArea(piece) / 2;
        }
        // The ellipse has about 9896 square px, so 1% is about 99. The window is about 314, so
        // leaving it open would miss the tolerance by far.
        EXPECT_NEAR(area, std::numbers::pi * 90 * 35,
                    0.01 * std::numbers::pi * 90 * 35);  // the window is filled
        EXPECT_LE(traced.pieces.size(), 20u);
        EXPECT_EQ(traced.piecesLeftOut, 0);
    }
}

TEST_F(OutlineTraceTest, TracedBodyHasTheImagesArea) {
    PhysicsWorld world;
    auto group = std::make_shared<Group>();
    auto car = physics_test::makeObject(*group, 100, 100, kW, kH);
    Body* body = world.addBody(*car, {.id = "coche"},
                               {Shape::outline(world.outlines().trace(writeU()), {.density = 2})});
    ASSERT_NE(body, nullptr);
    const double areaPx = 56 * 40 - 24 * 26;
    // 1616 square px at 30 px to the metre are about 1.8 square metres, so density 2 gives about
    // 3.6 kg. Bounds instead of the outline would count the notch and the margins too.
    EXPECT_NEAR(body->mass(), 2 * areaPx / (kPxPerMetre * kPxPerMetre), 0.01 * body->mass());
}

TEST_F(OutlineTraceTest, UnreadableOrEmptyImagesGiveNoOutline) {
    physics_test::ConsoleLines console;
    OutlineCache cache;
    EXPECT_EQ(cache.trace((dir / "missing.png").string()), nullptr);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    const std::string empty = (dir / "empty.png").string();
    IMG_SavePNG(s, empty.c_str());
    SDL_FreeSurface(s);
    EXPECT_EQ(cache.trace(empty), nullptr);
    // One line for the file that is not there and one for the image without a visible pixel.
    EXPECT_EQ(console.lines.size(), 2u);
}

}  // namespace
