#pragma once
/// Animation sheets: frames side by side in one row, each drawn in its own cell.

#include <cairo.h>

#include <functional>

namespace assetgen {

/// Calls draw(frame) for frames 0..count-1, clipped to and translated into its frameW x frameH
/// cell of a one-row sheet.
void forEachFrame(cairo_t* cr, int count, double frameW, double frameH, const std::function<void(int)>& draw);

}  // namespace assetgen
