#pragma once
/// Cheap blurs: repeated box passes on an image surface, and soft shadows and glows drawn
/// at reduced resolution so that big radii stay fast.

#include <cairo.h>

#include <functional>

#include "tools/assetgen/draw/paint.h"

namespace assetgen {

/// How a box pass turns the window's sum into a sample.
enum class BlurRounding { Nearest, Down };

/// Blurs an A8 or ARGB32 image surface in place: `passes` box passes of half-width radius px.
void boxBlur(cairo_surface_t* surface, int radius, int passes = 3,
             BlurRounding rounding = BlurRounding::Nearest);

/// Paints color through a blurred copy of the filled shape, moved by (dx, dy): a soft shadow,
/// or with a light colour a glow. shape builds a path in the user coordinates of cr; only the part
/// inside the area (x0, y0, width, height) is kept.
void softShadow(cairo_t* cr, double x0, double y0, double width, double height,
                const std::function<void(cairo_t*)>& shape, double blurPx, const Rgba& color, double dx = 0,
                double dy = 0);

}  // namespace assetgen
