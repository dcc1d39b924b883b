#pragma once
/// Body outlines traced from an image's alpha.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/convex_polygon.h"

struct SDL_Surface;

namespace engine::physics {

/// A traced outline as convex pieces Box2D accepts (each checked by checkConvexPolygon).
/// Corners are px of the image, relative to its centre: they fit a display object of the image's
/// size anchored at its centre (the default anchor), whatever its scale.
struct Outline {
    int imageWidth = 0, imageHeight = 0;
    std::vector<std::vector<Point>> pieces;
    int piecesLeftOut = 0;  ///< pieces too thin for Box2D, dropped
};

/// Alpha above this counts as inside.
inline constexpr int kDefaultAlphaThreshold = 127;

/// Traces every outer outline of the pixels whose alpha exceeds `alphaThreshold` (after a 3 x 3
/// blur that straightens hard-edged staircases): marching squares over the pixel centres in 1 px
/// steps, placed where alpha crosses the threshold (a hard edge on the pixels' border), simplified
/// by Douglas-Peucker within 0.35 px, then split into convex pieces, neighbours merged into their
/// hull where that reaches no more than 0.5 px beyond the outline. Holes are filled; specks under
/// 1 px² and pieces too thin for Box2D are left out. An image without an inside pixel gives no
/// pieces.
Outline traceOutline(SDL_Surface& surface, int alphaThreshold = kDefaultAlphaThreshold);

/// Traces of image files, kept per file name and threshold for the lifetime of the cache.
class OutlineCache {
public:
    /// The outline of the image file at `path` (loaded with SDL_image; no renderer needed).
    /// Returns nullptr, with a console line, when the file cannot be read or has no inside pixel.
    std::shared_ptr<const Outline> trace(const std::string& path,
                                         int alphaThreshold = kDefaultAlphaThreshold);

private:
    std::unordered_map<std::string, std::shared_ptr<const Outline>> m_traces;
};

}  // namespace engine::physics
