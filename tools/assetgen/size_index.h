#pragma once
/// The size index of the generated pictures: the game reads it to give a picture that cannot be
/// read the size it was drawn at, so that the screen around it keeps its layout.

#include <filesystem>

#include "tools/assetgen/registry.h"

namespace assetgen {

/// Reads back every PNG and JPEG job's file under `out` (the 1x ones: sizes are in content px) and writes
/// their sizes to out/engine::kImageSizeIndex, one "path<TAB>width<TAB>height" line each, through a ".part"
/// file. Throws std::runtime_error naming a file that cannot be read back.
void writeImageSizeIndex(const Jobs& jobs, const std::filesystem::path& out);

}  // namespace assetgen
