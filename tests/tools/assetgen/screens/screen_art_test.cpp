// The screen art, generated on its own into a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "../asset_checks.h"
#include "../generated_art.h"
#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/registry.h"

namespace fs = std::filesystem;

namespace {

// Generates the screen images once for the whole suite into a folder named after the process id,
// then checks the files on disk against the asset list and against one another. Suite setup fills
// the job list and writes run "a"; the tests read that run, and the repeat test writes a run "b"
// beside it. Job list and folder are static, so the tests share them, and teardown removes the
// folder with everything in it. The contact sheet is saved next to "a", which keeps it out of the
// folder it pictures.
class ScreenArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        assetgen::addScreenArt(s_jobs, assetgen::Inputs{CRESTLINE_SOURCE_DIR "/assets"});
        s_dir = fs::temp_directory_path() / ("crestline-screenart-" + std::to_string(::getpid()));
        fs::remove_all(s_dir);
        EXPECT_TRUE(assetgen::testing::runJobs(s_jobs, s_dir / "a").empty());
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }

    static std::map<std::string, assetcheck::Row> listed() {
        std::map<std::string, assetcheck::Row> rows;
        for (auto& r : assetcheck::readAssetList()) rows[r.path] = r;
        return rows;
    }
    // Weights each pixel by its opacity, so clear margins do not count as black. An opaque grey of
    // 200 beside a clear pixel gives 200, not 100. A wholly clear image gives 0 instead of
    // dividing by zero.
    static double meanLuminance(const assetcheck::Pixels& px) {
        double sum = 0, weight = 0;
        for (size_t i = 0; i < px.rgba.size(); i += 4) {
            const double a = px.rgba[i + 3] / 255.0;
            sum += a * (0.3 * px.rgba[i] + 0.59 * px.rgba[i + 1] + 0.11 * px.rgba[i + 2]);
            weight += a;
        }
        return weight > 0 ? sum / weight : 0;
    }

    static inline assetgen::Jobs s_jobs;
    static inline fs::path s_dir;
};

TEST_F(ScreenArt, EveryFileIsListedDecodesAndMeetsItsSize) {
    const auto rows = listed();
    ASSERT_FALSE(s_jobs.empty());
    std::set<std::string> seen;
    for (const auto& job : s_jobs) {
        SCOPED_TRACE(job.path);
        EXPECT_TRUE(seen.insert(job.path).second) << "made twice";
        const auto row = rows.find(job.path);
        ASSERT_NE(row, rows.end()) << "not in the asset list";
        EXPECT_EQ(assetcheck::problemsWith(row->second, s_dir / "a"), "");
    }
}

TEST_F(ScreenArt, PressedImagesLookSunkenBesideTheirButtons) {
    int pairs = 0;
    for (const auto& [path, row] : listed()) {
        // A size that starts with "=" names another image whose size this one must share;
        // substr(1) below turns it into that button's path. The rfind from position 0 matches only
        // a description that begins with "pressed".
        if (row.size.empty() || row.size[0] != '=' || row.depicts.rfind("pressed", 0) != 0) continue;
        if (!fs::exists(s_dir / "a" / path)) continue;  // another family's button
        SCOPED_TRACE(path);
        const auto pressed = assetcheck::decodeImage(s_dir / "a" / path);
        const auto button = assetcheck::decodeImage(s_dir / "a" / row.size.substr(1));
        ASSERT_TRUE(pressed && button);
        EXPECT_EQ(pressed->width, button->width);
        EXPECT_EQ(pressed->height, button->height);
        EXPECT_LT(meanLuminance(*pressed), meanLuminance(*button) - 3) << "a pressed look should be darker";
        ++pairs;
    }
    // Without this the test would pass when the filters above let no pair through.
    EXPECT_GT(pairs, 0);
}

// Tiles laid side by side: the step from the last column to the first must look like the
// steps between neighbouring columns inside the tile, also band by band (a prop cut at the edge
// shows only in a few rows).
TEST_F(ScreenArt, LevelPathTilesJoinWithoutASeam) {
    constexpr int kBand = 16;
    for (int w = 1; w <= 4; ++w) {
        const std::string path = "mundo" + std::to_string(w) + "/levels.jpg";
        SCOPED_TRACE(path);
        const auto px = assetcheck::decodeImage(s_dir / "a" / path);
        ASSERT_TRUE(px);
        // the largest mean step over any band of rows, from column x0 to x1
        auto worstBandStep = [&](int x0, int x1) {
            double worst = 0;
            for (int y0 = 0; y0 + kBand <= px->height; y0 += kBand) {
                double sum = 0;
                for (int y = y0; y < y0 + kBand; ++y)
                    for (int k = 0; k < 3; ++k)
                        sum += std::abs(px->rgba[(static_cast<size_t>(y) * px->width + x0) * 4 + k] -
                                        px->rgba[(static_cast<size_t>(y) * px->width + x1) * 4 + k]);
                // Averages 16 rows of 3 channels, 48 differences. A jump of 60 confined to one
                // band counts as 60 here, but over a whole height of 480 it would shrink to 2.
                worst = std::max(worst, sum / (kBand * 3.0));
            }
            return worst;
        };
        std::vector<double> inside;
        // The outer columns are left out, so a bad edge cannot raise the very limit it is judged
        // by.
        for (int x = 8; x + 1 < px->width - 8; ++x) inside.push_back(worstBandStep(x, x + 1));
        std::sort(inside.begin(), inside.end());
        // The 90th percentile: of 1000 sorted steps, the one at index 900. A few hard edges in the
        // drawing therefore do not set the limit.
        const double typical = inside[inside.size() * 9 / 10];
        // With a typical step of 4 the join may reach just under 7. The fixed 2 leaves some room
        // where the tile is almost flat.
        EXPECT_LT(worstBandStep(px->width - 1, 0), 1.25 * typical + 2) << "steps inside reach " << typical;
    }
}

TEST_F(ScreenArt, TwoRunsWriteTheSameBytes) {
    EXPECT_TRUE(assetgen::testing::runJobs(s_jobs, s_dir / "b").empty());
    for (const auto& job : s_jobs) {
        SCOPED_TRACE(job.path);
        EXPECT_TRUE(assetgen::testing::fileBytes(s_dir / "a" / job.path) ==
                    assetgen::testing::fileBytes(s_dir / "b" / job.path));
    }
}

TEST_F(ScreenArt, ContactSheetHoldsEveryImage) {
    const fs::path sheet = s_dir / "sheet.png";
    EXPECT_EQ(assetgen::writeContactSheet(s_dir / "a", sheet), static_cast<int>(s_jobs.size()));
    const auto px = assetcheck::decodeImage(sheet);
    ASSERT_TRUE(px);
    EXPECT_GT(px->height, px->width / 2);  // 119 tiles in rows of ten
}

}  // namespace
