/*
 * Checks the pictures made by the world art jobs: sizes, sprite frames, tile seams, car outlines,
 * masks, button pairs and repeatability. Most tests load a picture with art(), which looks up a
 * job's relative path in the shared art directory, and then inspect its RGBA bytes directly. The
 * last test does not use that directory; it runs all the jobs twice into two folders of its own
 * and compares the raw files. Many expected sizes and counts are written out here, so a deliberate
 * change to the art has to be matched in these tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "generated_art.h"

namespace assetgen::testing {
namespace {

namespace fs = std::filesystem;

Picture art(const std::string& path) {
    return readPicture(worldArtDir() / path);
}

// Reads in binary mode so that no platform translates line endings. A file that cannot be opened
// comes back as an empty string, not as an error.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Starts at index 3 and moves by four, so it looks at alpha alone. One pixel with any opacity is
// enough.
bool anyVisible(const Picture& p) {
    for (size_t i = 3; i < p.rgba.size(); i += 4)
        if (p.rgba[i] > 0) return true;
    return false;
}

TEST(WorldArt, EveryFileIsWrittenAndDecodesWithSomethingVisible) {
    std::set<std::string> paths;
    for (const Job& j : worldArtJobs()) {
        EXPECT_TRUE(paths.insert(j.path).second) << "two jobs write " << j.path;
        const Picture p = art(j.path);
        ASSERT_GT(p.w, 0) << j.path << " does not decode";
        EXPECT_TRUE(anyVisible(p)) << j.path << " is empty";
    }
    // Counts distinct paths, so adding or removing a job means changing this number.
    EXPECT_EQ(paths.size(), 145u);
}

// Sizes the game fixes: body boxes it gives, frames it cuts, tiles it lays side by side.
TEST(WorldArt, SizesMatchWhatTheGameExpects) {
    struct Case {
        std::string path;
        int w, h;  // 0: not fixed
    };
    std::vector<Case> cases = {
        {"images/castillo3.png", 12, 114},    {"images/castillo4.png", 248, 0},
        {"images/castillo1.png", 256, 0},     {"images/deslizh1.png", 320, 0},
        {"images/balancin1.png", 330, 0},     {"images/sierra.png", 128, 128},
        {"images/engranaje.png", 108, 108},   {"images/femur.png", 52, 0},
        {"images/calavera.png", 24, 24},      {"images/ball1.png", 32, 32},
        {"images/shadow.png", 192, 32},       {"images/muelle.png", 0, 136},
        {"images/balancin_base.png", 0, 136},
    };
    for (int w = 1; w <= 4; ++w) {
        const std::string dir = "mundo" + std::to_string(w) + "/";
        for (const char* layer : {"01.png", "02.png", "03.png"}) cases.push_back({dir + layer, 2048, 0});
        cases.push_back({dir + "textura.png", 1024, 1024});
        cases.push_back({dir + "templo.png", 1024, 204});
        cases.push_back({"images/bolardo" + std::to_string(w) + ".png", 86, 154});
        cases.push_back({"images/pinchos" + std::to_string(w) + ".png", 0, 38});
    }
    for (const auto& c : cases) {
        const Picture p = art(c.path);
        // A zero in the table switches off the check of that side: the row with 248 and 0 fixes
        // the width and leaves the height free.
        if (c.w) {
            EXPECT_EQ(p.w, c.w) << c.path;
        }
        if (c.h) {
            EXPECT_EQ(p.h, c.h) << c.path;
        }
    }
}

TEST(WorldArt, SkiesCoverTheViewAtZoomOne) {
    for (int w = 1; w <= 4; ++w) {
        const Picture p = art("mundo" + std::to_string(w) + "/cielo.jpg");
        EXPECT_GE(p.w, 1296) << w;
        EXPECT_GE(p.h, 744) << w;
    }
}

TEST(WorldArt, SheetsAreOneRowOfWholeFrames) {
    struct Case {
        std::string path;
        int frameW, frameH, frames;
        bool lastEmpty = false;  // played once and left standing on its last frame
    };
    std::vector<Case> cases = {
        {"images/moneda.png", 64, 64, 20},    {"images/estrellas.png", 96, 96, 6, true},
        {"images/explosion.png", 64, 64, 10}, {"images/explosionv.png", 118, 118, 6, true},
        {"images/shadow.png", 32, 32, 6},     {"coches/cabeza.png", 39, 31, 2}};
    for (int n = 1; n <= 7; ++n) cases.push_back({"images/gem" + std::to_string(n) + ".png", 64, 64, 20});
    for (int w = 1; w <= 4; ++w)
        cases.push_back({"mundo" + std::to_string(w) + "/textura.png", 32, 1024, 32});
    for (const auto& c : cases) {
        const Picture p = art(c.path);
        // The frame loop below runs only if this width holds, because its column numbers come from
        // the expected frame size and would run past the edge of a narrower picture.
        EXPECT_EQ(p.w, c.frameW * c.frames) << c.path;
        EXPECT_EQ(p.h, c.frameH) << c.path;
        // Every frame has something in it, but the last of a sheet whose sprite stays on it.
        for (int f = 0; f < c.frames && p.w == c.frameW * c.frames; ++f) {
            bool seen = false;
            for (int y = 0; y < p.h && !seen; ++y)
                for (int x = f * c.frameW; x < (f + 1) * c.frameW && !seen; ++x) seen = p.at(x, y)[3] > 0;
            // For a six-frame sheet marked lastEmpty, frames 1 to 5 must show something and frame
            // 6 must be fully clear. Such a sprite stays on its last frame, so anything drawn
            // there would remain on screen.
            const bool empty = c.lastEmpty && f == c.frames - 1;
            EXPECT_EQ(seen, !empty) << c.path << " frame " << f + 1
                                    << (empty ? " shows something" : " is empty");
        }
    }
}

// Mean difference of two columns over all rows, premultiplied so that clear pixels compare equal.
double columnDiff(const Picture& p, int a, int b) {
    double sum = 0;
    for (int y = 0; y < p.h; ++y) {
        const std::uint8_t *pa = p.at(a, y), *pb = p.at(b, y);
        for (int k = 0; k < 4; ++k) {
            // Colour is scaled by opacity, while alpha is compared as it is. A colour of 200 at
            // alpha 128 counts as about 100, and a clear pixel counts as 0 whatever colour is
            // stored in it.
            const double va = k < 3 ? pa[k] * pa[3] / 255.0 : pa[3],
                         vb = k < 3 ? pb[k] * pb[3] / 255.0 : pb[3];
            sum += std::fabs(va - vb);
        }
    }
    // Averages over the rows but adds up the four channels: two opaque columns that differ by 2 in
    // each colour give 6.
    return sum / p.h;
}

TEST(WorldArt, TilesContinueFromTheirRightEdgeIntoTheirLeftEdge) {
    for (int w = 1; w <= 4; ++w) {
        for (const char* name : {"01.png", "02.png", "03.png", "textura.png"}) {
            const std::string path = "mundo" + std::to_string(w) + "/" + name;
            const Picture p = art(path);
            ASSERT_GT(p.w, 2) << path;
            double interior = 0;
            for (int x = 0; x + 1 < p.w; ++x) interior += columnDiff(p, x, x + 1);
            // The loop above visits w - 1 neighbouring pairs, so this is the mean step inside the
            // tile.
            interior /= p.w - 1;
            const double seam = columnDiff(p, p.w - 1, 0);
            // A mean step of 5 allows a seam of 16. The added 1 keeps the limit above zero for a
            // tile whose columns are all alike.
            EXPECT_LE(seam, 3 * interior + 1.0)
                << path << " seam " << seam << " vs typical step " << interior;
        }
    }
}

TEST(WorldArt, CarOutlinesShareSizeAndPlaceWithTheirBodies) {
    // Wheel centres from the car origin (the image centre), as the car rig places them.
    const std::map<int, std::pair<std::pair<int, int>, std::pair<int, int>>> wheels = {
        {1, {{-62, 42}, {55, 48}}}, {2, {{-54, 52}, {64, 53}}}, {3, {{-60, 40}, {70, 40}}},
        {4, {{-69, 67}, {55, 67}}}, {5, {{-58, 37}, {61, 37}}}, {6, {{-71, 40}, {59, 40}}}};
    for (const auto& [c, wh] : wheels) {
        const std::string n = std::to_string(c);
        const Picture body = art("coches/car" + n + ".png"), outline = art("coches/car" + n + "_s.png");
        // Both sizes are asserted first because the loop below reads the two pictures at the same
        // coordinates.
        ASSERT_EQ(outline.w, body.w) << c;
        ASSERT_EQ(outline.h, body.h) << c;
        // A pixel is solid from alpha 128 up, so the faint fringe of the outline is ignored. It
        // lies outside the body only where the body's alpha is exactly 0; a soft body edge still
        // counts as covered.
        size_t solid = 0, outsideBody = 0;
        for (int y = 0; y < body.h; ++y)
            for (int x = 0; x < body.w; ++x)
                if (outline.at(x, y)[3] >= 128) {
                    ++solid;
                    if (body.at(x, y)[3] == 0) ++outsideBody;
                }
        // The outline must fill more than a sixth of the picture: over 4800 pixels in one of 240
        // by 120. This keeps an almost empty outline from passing the check below.
        EXPECT_GT(solid, static_cast<size_t>(body.w * body.h / 6)) << "car " << c << " outline too small";
        EXPECT_EQ(outsideBody, 0u) << "car " << c << " outline reaches where the picture is clear";
        // The outline is in the body's middle band, the wheels hang below it and stay inside the picture.
        const Picture wheel = art("coches/rueda" + n + ".png");
        // The wheel has to be square because half its width serves as the radius in both
        // directions.
        EXPECT_EQ(wheel.w, wheel.h) << c;
        const double r = wheel.w / 2.0;
        for (auto [wx, wy] : {wh.first, wh.second}) {
            // Wheel centres count from the middle of the picture, so the far rim is compared with
            // half the width. A wheel at -62 with radius 20 reaches 82, which needs a body at
            // least 162 wide, given the one pixel of tolerance.
            EXPECT_LE(std::fabs(wx) + r, body.w / 2.0 + 1) << "car " << c;
            // No absolute value here: y grows downwards and only the lower edge is tested.
            EXPECT_LE(wy + r, body.h / 2.0 + 1) << "car " << c;
        }
    }
}

TEST(WorldArt, MasksAreOpaqueGreyWithBlackBorders) {
    for (const char* path : {"images/gasoilkm.png", "images/bolardomask.png", "images/sierra_m.png"}) {
        const Picture p = art(path);
        ASSERT_GT(p.w, 8) << path;
        bool white = false;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const std::uint8_t* px = p.at(x, y);
                // The checks inside the pixel loops are fatal, so a bad mask stops the test at its
                // first wrong pixel and does not report thousands.
                ASSERT_EQ(px[3], 255) << path;
                ASSERT_TRUE(px[0] == px[1] && px[1] == px[2]) << path << " not grey at " << x << "," << y;
                // Three pixels on every side: in a mask 128 wide, columns 0 to 2 and 125 to 127.
                const bool border = x < 3 || y < 3 || x >= p.w - 3 || y >= p.h - 3;
                if (border) {
                    ASSERT_EQ(px[0], 0) << path << " border not black at " << x << "," << y;
                }
                // Only a full 255 counts, so a mask that stops at light grey is reported as hiding
                // everything.
                white = white || px[0] == 255;
            }
        EXPECT_TRUE(white) << path << " hides everything";
        EXPECT_EQ(p.w % 4, 0) << path;
        EXPECT_EQ(p.h % 4, 0) << path;
    }
}

TEST(WorldArt, PressedImagesMatchTheirButtonsInSizeButNotInLook) {
    for (const char* name : {"play", "resume", "restart", "mainmenu"}) {
        // The pressed file has the button's name with a "p" added: play.png goes with playp.png.
        const std::string up = std::string("images/") + name + ".png",
                          down = std::string("images/") + name + "p.png";
        const Picture a = art(up), b = art(down);
        EXPECT_EQ(a.w, b.w) << name;
        EXPECT_EQ(a.h, b.h) << name;
        // Compares the whole pixel buffers, so a single differing byte is enough; how the two
        // looks differ is not judged.
        EXPECT_NE(a.rgba, b.rgba) << name;
    }
}

TEST(WorldArt, TheSameBytesOnEveryRun) {
    const TempDir first("crestline_worldart_first"), second("crestline_worldart_second");
    // Both runs must succeed before the comparison means anything: readBytes() returns an empty
    // string for a missing file, so a picture absent from both folders would compare as equal.
    ASSERT_TRUE(runJobs(worldArtJobs(), first.path).empty());
    ASSERT_TRUE(runJobs(worldArtJobs(), second.path).empty());
    for (const Job& j : worldArtJobs())
        EXPECT_EQ(readBytes(first.path / j.path), readBytes(second.path / j.path))
            << j.path << " differs between runs";
}

}  // namespace
}  // namespace assetgen::testing
