// The generator's sounds, music, emitters, textures and fonts come out byte for byte the same on
// every run, so a rebuild never shows changed assets.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/registry.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void runAll(const Jobs& jobs, const fs::path& out) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const fs::path file = out / jobs[i].path;
            fs::create_directories(file.parent_path());
            jobs[i].write(file);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency()); ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
}

TEST(GeneratedAssets, TwoRunsGiveTheSameBytes) {
    const Inputs in{fs::path(CRESTLINE_SOURCE_DIR) / "assets"};
    Jobs jobs;
    addSoundAndMusic(jobs, in);
    addEmittersAndFont(jobs, in);
    ASSERT_FALSE(jobs.empty());
    const fs::path base = fs::temp_directory_path() / ("crestline_determinism_" + std::to_string(::getpid()));
    runAll(jobs, base / "a");
    runAll(jobs, base / "b");
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.path);
        const std::string a = bytesOf(base / "a" / job.path);
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == bytesOf(base / "b" / job.path));
    }
    fs::remove_all(base);
}

}  // namespace
}  // namespace assetgen
