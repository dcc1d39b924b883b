#pragma once
/// Landscapes of the four worlds, drawn in vector layers: sky, far range, hills, ground and the
/// world's props (trees, cacti, snowy pines, lava). With `seamless` every layer repeats with the
/// image width, so copies laid side by side join without a seam.

#include <cairo.h>

#include "tools/assetgen/screens/paint.h"

namespace assetgen::screens {

struct LandscapeLayout {
    double horizon;  ///< y where the far range sits, as a fraction of the height
    double ground;   ///< y where the near ground begins, as a fraction of the height
    bool seamless;
    bool props = true;  ///< trees and the like on the hills
};

/// One of the world's props standing on (x, y), `s` px tall: world 1 trees, 2 cacti and rocks,
/// 3 snowy pines, 4 charred rocks; `variant` picks among them.
void drawProp(cairo_t* cr, int world, double x, double y, double s, int variant);

void paintLandscape(cairo_t* cr, int width, int height, int world, Rng& rng, const LandscapeLayout& layout);

}  // namespace assetgen::screens
