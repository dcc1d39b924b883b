/*
 * Builds plants and rocks from a few simple cairo paths, sized mostly as fractions of the given
 * height or radius and measured upward from the ground point by subtracting from y. The shapes do
 * not call one another and share only the cairo context, on which they leave their colour, line
 * width and caps set. Variation comes solely from the caller's Rng, so adding or dropping a draw
 * in one shape changes whatever is drawn from that generator afterwards.
 */
#include "tools/assetgen/world/flora.h"

#include <cmath>
#include <numbers>

namespace assetgen {

void roundTree(cairo_t* cr, double x, double y, double h, const Rgba& leaf, const Rgba& trunk, Rng& rng) {
    const double w = h * 0.09;
    cairo_move_to(cr, x - w, y + 2);
    cairo_line_to(cr, x - w * 0.6, y - h * 0.55);
    cairo_line_to(cr, x + w * 0.6, y - h * 0.55);
    cairo_line_to(cr, x + w, y + 2);
    cairo_close_path(cr);
    setColor(cr, trunk);
    cairo_fill(cr);
    const double cr0 = h * 0.3;
    const int blobs = 6;
    // The first pass lays the full crown, the second a smaller, lighter one shifted up and left as
    // the lit side. Each pass seeds its own generator with one draw, so a tree costs the caller
    // two draws however many blobs it has.
    for (int pass = 0; pass < 2; ++pass) {
        Rng local(static_cast<std::uint32_t>(rng.next() * 4e9));
        for (int i = 0; i < blobs; ++i) {
            const double a = i * 2 * std::numbers::pi / blobs + local.range(-0.3, 0.3);
            const double bx = x + std::cos(a) * cr0 * 0.55, by = y - h * 0.66 + std::sin(a) * cr0 * 0.45;
            const double r = cr0 * local.range(0.5, 0.7) * (pass ? 0.8 : 1.0);
            // Without a new sub-path cairo would join each circle to the last by a line. The
            // circles are filled together, so their overlaps do not show.
            cairo_new_sub_path(cr);
            cairo_arc(cr, bx - (pass ? r * 0.15 : 0), by - (pass ? r * 0.2 : 0), r, 0, 2 * std::numbers::pi);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y - h * 0.7, cr0 * (pass ? 0.6 : 0.75), 0, 2 * std::numbers::pi);
        setColor(cr, pass ? shade(leaf, 0.12) : leaf);
        cairo_fill(cr);
    }
}

void pineTree(cairo_t* cr, double x, double y, double h, const Rgba& leaf, const Rgba& trunk,
              const Rgba* snow) {
    setColor(cr, trunk);
    cairo_rectangle(cr, x - h * 0.04, y - h * 0.2, h * 0.08, h * 0.22);
    cairo_fill(cr);
    const int tiers = 4;
    // Tiers go from bottom to top, each overlapping the one below. For h = 100 their bases lie 12,
    // 32, 52 and 72 above y with half widths 30, 24, 18 and 12, and the last tip reaches 108, a
    // little over h.
    for (int i = 0; i < tiers; ++i) {
        const double t0 = y - h * 0.12 - i * h * 0.2, hw = h * (0.3 - i * 0.06);
        const double top = t0 - h * 0.36;
        cairo_move_to(cr, x - hw, t0);
        cairo_curve_to(cr, x - hw * 0.5, t0 - h * 0.05, x - hw * 0.2, top + h * 0.1, x, top);
        cairo_curve_to(cr, x + hw * 0.2, top + h * 0.1, x + hw * 0.5, t0 - h * 0.05, x + hw, t0);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? shade(leaf, 0.06) : leaf);
        cairo_fill(cr);
        if (snow) {
            cairo_move_to(cr, x - hw * 0.55, top + (t0 - top) * 0.55);
            cairo_curve_to(cr, x - hw * 0.2, top + (t0 - top) * 0.25, x - hw * 0.1, top + 4, x, top);
            cairo_curve_to(cr, x + hw * 0.1, top + 4, x + hw * 0.2, top + (t0 - top) * 0.3, x + hw * 0.6,
                           top + (t0 - top) * 0.62);
            cairo_curve_to(cr, x + hw * 0.2, top + (t0 - top) * 0.5, x - hw * 0.2, top + (t0 - top) * 0.7,
                           x - hw * 0.55, top + (t0 - top) * 0.55);
            setColor(cr, *snow);
            cairo_fill(cr);
        }
    }
}

void cactus(cairo_t* cr, double x, double y, double h, const Rgba& body, Rng& rng) {
    const double w = h * 0.16;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, body);
    cairo_set_line_width(cr, w);
    cairo_move_to(cr, x, y);
    // The round cap adds half the line width, so stopping w / 2 short puts the top exactly at h.
    cairo_line_to(cr, x, y - h + w / 2);
    cairo_stroke(cr);
    cairo_set_line_width(cr, w * 0.75);
    const double a1 = rng.range(0.35, 0.55), a2 = rng.range(0.45, 0.7);
    cairo_move_to(cr, x, y - h * a1);
    cairo_line_to(cr, x - h * 0.22, y - h * a1);
    cairo_line_to(cr, x - h * 0.22, y - h * (a1 + 0.25));
    cairo_move_to(cr, x, y - h * a2);
    cairo_line_to(cr, x + h * 0.2, y - h * a2);
    cairo_line_to(cr, x + h * 0.2, y - h * (a2 + 0.2));
    cairo_stroke(cr);
    setColor(cr, shade(body, 0.18));
    cairo_set_line_width(cr, w * 0.18);
    cairo_move_to(cr, x - w * 0.2, y - 2);
    cairo_line_to(cr, x - w * 0.2, y - h + w * 0.7);
    cairo_stroke(cr);
}

void deadTree(cairo_t* cr, double x, double y, double h, const Rgba& wood, Rng& rng) {
    setColor(cr, wood);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The lambda takes itself as `self` because it cannot name itself. Depth 3 gives 1 + 2 + 4 + 8
    // = 15 strokes; angles are measured from straight up.
    auto branch = [&](auto&& self, double bx, double by, double len, double ang, double width,
                      int depth) -> void {
        const double ex = bx + std::sin(ang) * len, ey = by - std::cos(ang) * len;
        cairo_set_line_width(cr, width);
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, ex, ey);
        cairo_stroke(cr);
        if (depth == 0) return;
        self(self, ex, ey, len * 0.68, ang - rng.range(0.3, 0.7), width * 0.6, depth - 1);
        self(self, ex, ey, len * 0.62, ang + rng.range(0.3, 0.7), width * 0.6, depth - 1);
    };
    branch(branch, x, y, h * 0.42, rng.range(-0.1, 0.1), h * 0.07, 3);
}

void rockLump(cairo_t* cr, double x, double y, double r, const Rgba& body, Rng& rng) {
    const int n = 9;
    cairo_new_sub_path(cr);
    // Ten points run over the upper half circle from left to right, the first and last on y, so
    // closing the path draws the flat base.
    for (int i = 0; i <= n; ++i) {
        const double a = std::numbers::pi + i * std::numbers::pi / n;
        const double rr = r * rng.range(0.8, 1.1);
        cairo_line_to(cr, x + std::cos(a) * rr * 1.2, y + std::sin(a) * rr * 0.85);
    }
    cairo_close_path(cr);
    sourceLinear(cr, x - r, y - r, x + r, y, {{0, shade(body, 0.2)}, {1, shade(body, -0.25)}});
    cairo_fill(cr);
}

}  // namespace assetgen
