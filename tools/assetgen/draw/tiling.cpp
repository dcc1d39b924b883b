/*
 * Repeats features across the seam of a tile and builds closed shapes under a curve.
 */
#include "tools/assetgen/draw/tiling.h"

#include <cmath>

namespace assetgen {

void forEachWrap(double x, double period, double reach, const std::function<void(double)>& draw) {
    // Brings x into [0, period), negative values included: x = -10 with period 100 gives 90, and a
    // reach of 20 then draws at -10 and 90.
    const double base = x - period * std::floor(x / period);
    for (int k = -1; k <= 1; ++k) {
        const double c = base + k * period;
        if (c + reach >= 0 && c - reach <= period) draw(c);
    }
}

void ridgePath(cairo_t* cr, double x0, double x1, double bottom, const std::function<double(double)>& top,
               double step) {
    cairo_move_to(cr, x0, bottom);
    for (double x = x0; x < x1; x += step) cairo_line_to(cr, x, top(x));
    // The loop stops short of x1, so the end point is added exactly, whatever the step.
    cairo_line_to(cr, x1, top(x1));
    cairo_line_to(cr, x1, bottom);
    cairo_close_path(cr);
}

}  // namespace assetgen
