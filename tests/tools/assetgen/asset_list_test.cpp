// The asset list against itself and against the generated asset folder.
#include <gtest/gtest.h>

#include <set>

#include "asset_checks.h"

namespace {

using assetcheck::Row;

TEST(AssetList, RowsAreWellFormedAndUnique) {
    const std::vector<Row> rows = assetcheck::readAssetList();
    ASSERT_FALSE(rows.empty());
    const std::set<std::string> kinds = {"image", "sheet", "sound", "music", "emitter", "font"};
    std::set<std::string> paths;
    for (const Row& r : rows) paths.insert(r.path);
    EXPECT_EQ(paths.size(), rows.size()) << "a path is listed twice";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_TRUE(kinds.count(r.kind)) << "unknown kind " << r.kind;
        EXPECT_FALSE(r.depicts.empty());
        EXPECT_EQ(r.kind == "sheet", r.frames != "-") << "sheets, and only sheets, give their frames";
        if (!r.size.empty() && r.size[0] == '=') {
            EXPECT_TRUE(paths.count(r.size.substr(1))) << "size refers to an unlisted file";
        }
    }
}

// Reports every listed file that is missing or malformed, one failure each.
TEST(AssetList, EveryListedFileIsGeneratedAndWellFormed) {
    const auto root = assetcheck::assetRoot();
    for (const Row& r : assetcheck::readAssetList()) {
        const std::string problem = assetcheck::problemsWith(r, root);
        if (!problem.empty()) ADD_FAILURE() << r.path << " " << problem;
    }
}

}  // namespace
