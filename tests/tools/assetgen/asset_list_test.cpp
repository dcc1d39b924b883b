// The asset list against itself and against the generated asset folder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "asset_checks.h"
#include "engine/render/assets.h"

namespace {

using assetcheck::Row;

// A failed check on one row does not stop the others, and the trace names the row's path. Only an
// empty list ends the test early.
TEST(AssetList, RowsAreWellFormedAndUnique) {
    const std::vector<Row> rows = assetcheck::readAssetList();
    ASSERT_FALSE(rows.empty());
    const std::set<std::string> kinds = {"image", "sheet", "sound", "music", "emitter", "font"};
    std::set<std::string> paths;
    // A set drops repeats, so a smaller count than the rows means a duplicate. It is filled before
    // the second loop because a "=PATH" size may name a row further down.
    for (const Row& r : rows) paths.insert(r.path);
    EXPECT_EQ(paths.size(), rows.size()) << "a path is listed twice";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_TRUE(kinds.count(r.kind)) << "unknown kind " << r.kind;
        EXPECT_FALSE(r.depicts.empty());
        // Compares two truths, so it fails both for a sheet with "-" and for any other kind with a
        // frame value.
        EXPECT_EQ(r.kind == "sheet", r.frames != "-") << "sheets, and only sheets, give their frames";
        if (!r.size.empty() && r.size[0] == '=') {
            EXPECT_TRUE(paths.count(r.size.substr(1))) << "size refers to an unlisted file";
        }
    }
}

// Reports every listed file that is missing or malformed, one failure each, its larger variants too.
TEST(AssetList, EveryListedFileIsGeneratedAndWellFormed) {
    const auto root = assetcheck::assetRoot();
    for (const Row& r : assetcheck::readAssetList()) {
        const std::string problem = assetcheck::problemsWith(r, root);
        if (!problem.empty()) ADD_FAILURE() << r.path << " " << problem;
        const std::string variants = assetcheck::scaledVariantProblems(r, root);
        if (!variants.empty()) ADD_FAILURE() << r.path << ": " << variants;
    }
}

// The size index gives every listed picture the size it was drawn at.
TEST(AssetList, TheSizeIndexHoldsEveryPictureAtItsSize) {
    const auto root = assetcheck::assetRoot();
    std::ifstream in(root / engine::kImageSizeIndex);
    ASSERT_TRUE(in) << "no size index";
    std::map<std::string, std::pair<int, int>> index;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string path;
        int w = 0, h = 0;
        // The path runs to the first tab; the numbers after it are split at any whitespace.
        // Missing numbers leave 0, which then fails the comparison below.
        std::getline(fields, path, '\t');
        fields >> w >> h;
        index[path] = {w, h};
    }
    for (const Row& r : assetcheck::readAssetList()) {
        if (r.kind != "image" && r.kind != "sheet") continue;
        const auto pixels = assetcheck::decodeImage(root / r.path);
        ASSERT_TRUE(pixels) << r.path;
        // A path the index lacks is created here as {0, 0}, so it shows up as a size mismatch.
        EXPECT_EQ(index[r.path], std::make_pair(pixels->width, pixels->height)) << r.path;
    }
}

}  // namespace
