#pragma once
/// The build configuration the platform reads before any game code runs.

#include "engine/display/content_area.h"

namespace startup::config {

/// The content area as configured (portrait); the game runs it in landscape as 1136 x 640.
inline constexpr int kContentWidth = 640;
inline constexpr int kContentHeight = 1136;
/// Stretch: each axis scaled on its own to fill the screen, centred; nothing cropped, no bars.
inline constexpr bool kStretch = true;
static_assert(kContentWidth == engine::kContentHeight && kContentHeight == engine::kContentWidth,
              "the engine lays the configured content area out in landscape");

inline constexpr const char* kDisplayName = "Crestline";
inline constexpr const char* kVersion = "3.4";
inline constexpr const char* kPackageId = "org.crestline.game";

}  // namespace startup::config
