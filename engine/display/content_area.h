#pragma once

namespace engine {

/// The content area every screen is laid out in, landscape, in content px; the renderer stretches
/// it to the window.
inline constexpr int kContentWidth = 1136;
inline constexpr int kContentHeight = 640;

}  // namespace engine
