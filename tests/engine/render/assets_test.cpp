// Where pictures come from when a file is missing or damaged, and when the asset folder is.
#include "engine/render/assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/console.h"

namespace fs = std::filesystem;

// A listed file that is damaged or absent still yields a picture of its listed size with alpha 0;
// a file with no usable entry yields null.
TEST(Assets, APictureThatCannotBeReadKeepsItsIndexedSizeAndIsNamed) {
    const fs::path root = fs::temp_directory_path() / ("crestline-assets-" + std::to_string(::getpid()));
    fs::create_directories(root / "images");
    // The file exists but holds no valid PNG, which keeps the damaged case apart from the absent
    // images/gone.png.
    std::ofstream(root / "images/pol1.png") << "\x89PNG damaged";
    std::ofstream(root / engine::kImageSizeIndex) << "# path\twidth\theight\nimages/pol1.png\t300\t210\n"
                                                     "images/gone.png\t40\t20\nimages/bad.png\tx\t1\n";
    std::vector<std::string> lines;
    engine::console::setCapture([&](const std::string& l) { lines.push_back(l); });
    {
        // This scope destroys the loader before the capture is lifted and its folder is deleted.
        engine::Assets assets;
        assets.setAssetRoot(root.string());
        const engine::PicturePtr damaged = assets.picture("images/pol1.png");
        ASSERT_NE(damaged, nullptr);
        EXPECT_EQ(damaged->width(), 300);
        EXPECT_EQ(damaged->height(), 210);
        EXPECT_EQ(damaged->pixel(150, 100)[3], 0) << "shown empty";
        EXPECT_EQ(assets.picture("images/gone.png")->width(), 40) << "a missing file the same";
        EXPECT_EQ(assets.picture("images/bad.png"), nullptr) << "no usable size";
        EXPECT_EQ(assets.picture("images/unlisted.png"), nullptr);
        EXPECT_EQ(assets.picture("images/pol1.png"), damaged) << "once";
    }
    // The capture refers to the local lines, so it is lifted before the asserts below, which can
    // leave the test early.
    engine::console::setCapture(nullptr);
    fs::remove_all(root);
    // Five requests for four different paths give four lines, as the repeated one returns the same
    // picture without a second report.
    ASSERT_EQ(lines.size(), 4u);
    // A backward search from position 0 can match at the start and nowhere else, which makes rfind
    // a prefix test.
    EXPECT_EQ(
        lines[0].rfind(
            "Image cannot be read: \"images/pol1.png\" (" + (root / "images/pol1.png").string() + ": ", 0),
        0u)
        << lines[0];
    EXPECT_NE(lines[0].find("; shown empty at its size 300x210"), std::string::npos) << lines[0];
}

TEST(Assets, OnlyAFolderIsAnAssetRoot) {
    EXPECT_EQ(engine::Assets::rootProblem(fs::temp_directory_path().string()), "");
    const std::string missing = (fs::temp_directory_path() / "crestline-no-such-assets").string();
    const std::string why = engine::Assets::rootProblem(missing);
    EXPECT_EQ(why.rfind("no asset folder at " + missing + " (", 0), 0u) << why;
    EXPECT_NE(why.find("CRESTLINE_ASSETS"), std::string::npos) << why;
}
