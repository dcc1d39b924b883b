#pragma once
/// Small cairo painting helpers shared by the asset families: colours, gradients, rounded shapes.

#include <cairo.h>

#include <initializer_list>
#include <utility>

namespace assetgen {

/// A colour with straight alpha, each channel 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

struct Point2 {
    double x = 0, y = 0;
};

/// 0xRRGGBB with an alpha 0..1.
Rgba hex(unsigned rgb, double alpha = 1.0);
/// Linear blend: t = 0 gives a, t = 1 gives b.
Rgba mix(const Rgba& a, const Rgba& b, double t);
/// amount > 0 blends toward white, < 0 toward black (-1..1).
Rgba shade(const Rgba& c, double amount);
/// f < 1 darkens by scaling toward black, f > 1 lightens toward white (2 = white).
Rgba scaleShade(const Rgba& c, double f);
Rgba withAlpha(const Rgba& c, double alpha);

void setColor(cairo_t* cr, const Rgba& c);
/// The colour at alpha in place of its own.
void setColor(cairo_t* cr, const Rgba& c, double alpha);

using Stops = std::initializer_list<std::pair<double, Rgba>>;
/// Sets a linear gradient from (x0,y0) to (x1,y1) as the source.
void sourceLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops);
/// Sets a radial gradient between two circles as the source.
void sourceRadial(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                  Stops stops);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// A regular star with n points, outer radius r1, inner radius r0, first point up turned by turnRad.
void starPath(cairo_t* cr, double cx, double cy, int n, double r1, double r0, double turnRad = 0);

/// Fills the current path with fill, then strokes it with line at width (the path is consumed).
void fillStroke(cairo_t* cr, const Rgba& fill, const Rgba& line, double width);
/// Strokes the current path keeping it, round joins and caps.
void strokeKeep(cairo_t* cr, const Rgba& line, double width);

}  // namespace assetgen
