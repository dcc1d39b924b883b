#pragma once
// Reading the project's asset list and checking a generated file against its row.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assetcheck {

struct Row {
    std::string path, kind, frames, size, depicts;
};

/// The rows of assets/asset-list.tsv (comment lines and the header skipped).
std::vector<Row> readAssetList();
/// Where the generated assets are: $CRESTLINE_ASSETS, else build/assets of the source tree.
std::filesystem::path assetRoot();

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  ///< straight alpha, row by row
};
/// PNG through cairo, JPEG through SDL_image; nothing when the file does not decode.
std::optional<Pixels> decodeImage(const std::filesystem::path& file);

/// Everything wrong with the file of `row` under `root` (empty when it is well formed): it must
/// exist and decode as its kind, a sheet must divide into its frames, and an image must meet
/// its size rule (`=PATH` rules are read against the other file under the same root).
std::string problemsWith(const Row& row, const std::filesystem::path& root);

/// Everything wrong with the larger variants of an image or sheet row (empty when they are well
/// formed, and for other kinds): each must exist, decode, and be its scale times the 1x file's size.
std::string scaledVariantProblems(const Row& row, const std::filesystem::path& root);

}  // namespace assetcheck
