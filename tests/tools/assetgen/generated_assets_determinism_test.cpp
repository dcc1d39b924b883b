// The generator's sounds, music, emitters, textures and fonts come out byte for byte the same on
// every run, so a rebuild never shows changed assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "generated_art.h"
#include "tools/assetgen/registry.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

TEST(GeneratedAssets, TwoRunsGiveTheSameBytes) {
    const Inputs in{fs::path(CRESTLINE_SOURCE_DIR) / "assets"};
    Jobs jobs;
    addSoundAndMusic(jobs, in);
    addEmittersAndFont(jobs, in);
    ASSERT_FALSE(jobs.empty());
    const fs::path base = fs::temp_directory_path() / ("crestline_determinism_" + std::to_string(::getpid()));
    EXPECT_TRUE(testing::runJobs(jobs, base / "a").empty());
    EXPECT_TRUE(testing::runJobs(jobs, base / "b").empty());
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.path);
        const std::string a = testing::fileBytes(base / "a" / job.path);
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == testing::fileBytes(base / "b" / job.path));
    }
    fs::remove_all(base);
}

}  // namespace
}  // namespace assetgen
