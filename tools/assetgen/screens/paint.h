#pragma once
/// Drawing helpers of the screen art on top of draw/: a path-seeded random source, smooth shapes,
/// two-colour fills and soft shadows on a cairo context.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tools/assetgen/draw/canvas.h"
#include "tools/assetgen/draw/noise.h"
#include "tools/assetgen/draw/paint.h"
#include "tools/assetgen/registry.h"

namespace assetgen::screens {

/// Small deterministic generator; seed it from the file path so every file has its own variety.
class Rng {
public:
    explicit Rng(const std::string& seedText);
    std::uint32_t next();
    double uniform(double lo, double hi);
    int between(int lo, int hi);  ///< inclusive

private:
    XorShift64Star m_gen;
};

// Paths (they replace nothing: call cairo_new_path first where needed).
/// Closed smooth curve through the points (Catmull-Rom as Bézier segments).
void smoothClosed(cairo_t* cr, const double* xy, int count);

/// Fills the current path with a vertical gradient from `top` at y0 to `bottom` at y1.
void fillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom, bool preserve = false);
/// Fills the current path with a radial gradient (inner colour at the centre).
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer, bool preserve = false);
/// Strokes the path in c at alpha, round joins and caps.
void strokeColor(cairo_t* cr, Rgba c, double width, double alpha = 1.0, bool preserve = false);

using Shape = std::function<void(cairo_t*)>;

/// A blurred copy of the area `shape` fills, in `color` at `alpha`, moved by (dx, dy); drawn
/// under the current clip. The shape is drawn under the context's current transform.
void softShadow(cairo_t* cr, const Shape& shape, double dx, double dy, double blur, double alpha,
                Rgba color = {0, 0, 0});
/// A shadow cast inward from the shape's edge (a pressed, sunken look), under the shape's top edge.
void innerShadow(cairo_t* cr, const Shape& shape, double dy, double blur, double alpha);
/// A soft glossy highlight over the upper part of the shape.
void gloss(cairo_t* cr, const Shape& shape, double y0, double y1, double alpha);

/// A job that draws one PNG or JPEG of the given size; the random source is seeded from the path.
using Painter = std::function<void(Canvas&, Rng&)>;
Job pngJob(const std::string& path, int width, int height, Painter paint);
Job jpgJob(const std::string& path, int width, int height, Painter paint);

/// The four worlds' palettes: 1 green and rainy, 2 warm brown, 3 snow and ice, 4 volcanic.
struct WorldPalette {
    Rgba skyTop, skyBottom, far, mid, ground, groundDark, accent, trim;
};
const WorldPalette& worldPalette(int world);
/// The name each world goes by on its sign, title and emblem.
const char* worldName(int world);

}  // namespace assetgen::screens
