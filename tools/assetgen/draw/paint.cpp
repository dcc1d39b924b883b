/*
 * Small helpers over cairo for colours, gradients and shapes. The colour functions return new
 * values with straight alpha; the others change the context, by setting its source or adding to
 * its current path. The shape functions only build a path, which the caller then fills or strokes,
 * and none of the stroke helpers restores the pen settings it changes.
 */
#include "tools/assetgen/draw/paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

Rgba hex(unsigned rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// t is not clamped: 0 gives a, 1 gives b, and values outside run past them.
Rgba mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba shade(const Rgba& c, double amount) {
    // The target keeps c's alpha, so only the colour moves. A channel of 0.4 becomes 0.55 with
    // amount 0.25 and 0.3 with -0.25.
    const Rgba target = amount >= 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
    return mix(c, target, std::fabs(amount));
}

Rgba scaleShade(const Rgba& c, double f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    // Above 1 the excess is the share of white, so 1.25 moves a quarter of the way and 2 or more
    // is pure white.
    return mix(c, {1, 1, 1, c.a}, std::min(1.0, f - 1));
}

Rgba withAlpha(const Rgba& c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}

void setColor(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void setColor(cairo_t* cr, const Rgba& c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

static void addStops(cairo_pattern_t* p, Stops stops) {
    for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

void sourceLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this one can be dropped at once.
    cairo_pattern_destroy(p);
}

void sourceRadial(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                  Stops stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    addStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A 100x20 box asked for r = 30 gets 10, which makes its ends half circles; more would make
    // the arcs overlap.
    r = std::min({r, w / 2, h / 2});
    const double pi = std::numbers::pi;
    // Without this, cairo would draw a line from the previous point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the context into an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    // The path stays after the restore, while the scaling goes, so a later stroke has an even
    // width.
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, int n, double r1, double r0, double turnRad) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        // Starts straight up and turns by half a point each step: 36 degrees for n = 5, outer and
        // inner corners alternating.
        const double a = turnRad - std::numbers::pi / 2 + i * std::numbers::pi / n;
        const double r = i % 2 ? r0 : r1;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void fillStroke(cairo_t* cr, const Rgba& fill, const Rgba& line, double width) {
    setColor(cr, fill);
    // Keeps the path for the stroke, which is drawn second so that the fill does not cover its
    // inner half. The stroke then uses the path up.
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void strokeKeep(cairo_t* cr, const Rgba& line, double width) {
    setColor(cr, line);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is left in place, so another stroke or a fill can follow.
    cairo_stroke_preserve(cr);
}

}  // namespace assetgen
