#pragma once
/// A contact sheet of the generated art: every PNG and JPEG under an asset folder on its own
/// labelled tile, scaled to fit, so the whole set can be reviewed at a glance.

#include <filesystem>

namespace assetgen {

/// Lays out every image under `assetDir` (sorted by path; the larger "@2x" variants left out) and writes the
/// sheet as a PNG. Returns the number of images placed; throws when the sheet cannot be written.
int writeContactSheet(const std::filesystem::path& assetDir, const std::filesystem::path& sheetFile);

}  // namespace assetgen
