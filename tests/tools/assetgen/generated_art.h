#pragma once
// Test helpers: run asset jobs into a fresh folder, and read the files back.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/registry.h"

namespace assetgen::testing {

/// Straight RGBA pixels of a decoded picture; w = h = 0 when it could not be read.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

/// PNG through cairo, JPEG through SDL_image.
Picture readPicture(const std::filesystem::path& file);

/// The whole file; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& file);

/// Runs every job into dir (created afresh), in parallel; returns the paths that failed.
std::vector<std::string> runJobs(const Jobs& jobs, const std::filesystem::path& dir);

/// A folder under the system's temporary folder that is removed with this object.
struct TempDir {
    explicit TempDir(const std::string& name);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path path;
};

/// Where the race art is read from: the build's asset folder, or else a fresh run into a temporary folder.
const std::filesystem::path& worldArtDir();
const Jobs& worldArtJobs();

}  // namespace assetgen::testing
