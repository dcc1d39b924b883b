#pragma once
/// Helpers for pictures that repeat side by side: a feature drawn near one edge is drawn again
/// one period over, so the right edge continues exactly into the left edge.

#include <cairo.h>

#include <functional>

namespace assetgen {

/// Calls draw(x') for every copy x' = x + k * period that can touch [0, period) with the given reach.
void forEachWrap(double x, double period, double reach, const std::function<void(double)>& draw);

/// A closed path under the curve y = top(x) for x in [x0, x1], down to y = bottom.
void ridgePath(cairo_t* cr, double x0, double x1, double bottom, const std::function<double(double)>& top,
               double step = 4);

}  // namespace assetgen
