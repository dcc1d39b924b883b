/*
 * Runs asset jobs into folders and reads the results back for tests. worldArtDir settles its
 * answer once per process: the CRESTLINE_ASSETS folder if it holds every path of worldArtJobs,
 * else a temporary folder filled by runJobs. runJobs deletes its target folder first, so it must
 * not be given one worth keeping.
 */
#include "generated_art.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <utility>

#include "asset_checks.h"
#include "tools/assetgen/job_runner.h"

namespace assetgen::testing {

namespace fs = std::filesystem;

Picture readPicture(const fs::path& file) {
    std::optional<assetcheck::Pixels> px = assetcheck::decodeImage(file);
    if (!px) return {};
    return {px->width, px->height, std::move(px->rgba)};
}

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> runJobs(const Jobs& jobs, const fs::path& dir) {
    fs::remove_all(dir);
    std::vector<std::string> failed;
    // Between 2 and 8 threads; hardware_concurrency may return 0 when unknown, which becomes 2.
    for (const JobFailure& f :
         assetgen::runJobs(jobs, dir, std::max(2u, std::min(8u, std::thread::hardware_concurrency()))))
        failed.push_back(f.path);
    return failed;
}

const Jobs& worldArtJobs() {
    static const Jobs jobs = [] {
        Jobs j;
        addWorldArt(j, Inputs{fs::path(CRESTLINE_SOURCE_DIR) / "assets"});
        return j;
    }();
    return jobs;
}

// The process id keeps test processes running at once out of each other's folders.
TempDir::TempDir(const std::string& name)
    : path(fs::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {}

TempDir::~TempDir() {
    // The error_code overload reports failures here instead of throwing from a destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

const fs::path& worldArtDir() {
    // The build writes the art into CRESTLINE_ASSETS; without it (or with files missing) make our own.
    static const fs::path built = [] {
        const char* env = std::getenv("CRESTLINE_ASSETS");
        if (!env) return fs::path();
        for (const Job& j : worldArtJobs())
            if (!fs::exists(fs::path(env) / j.path)) return fs::path();
        return fs::path(env);
    }();
    if (!built.empty()) return built;
    // Static, so the folder outlives every returned reference and is removed at normal exit.
    static const TempDir dir("crestline_worldart");
    static const bool generated = [] {
        runJobs(worldArtJobs(), dir.path);
        return true;
    }();
    (void)generated;
    return dir.path;
}

}  // namespace assetgen::testing
