#pragma once
/// Trees, cacti and rocks of the scenery, drawn standing on a ground point (x, y), in one colour
/// family so that distance can be shown by colour alone.

#include <cairo.h>

#include "tools/assetgen/draw/noise.h"
#include "tools/assetgen/draw/paint.h"

namespace assetgen {

void roundTree(cairo_t* cr, double x, double y, double height, const Rgba& leaf, const Rgba& trunk, Rng& rng);
void pineTree(cairo_t* cr, double x, double y, double height, const Rgba& leaf, const Rgba& trunk,
              const Rgba* snow = nullptr);
void cactus(cairo_t* cr, double x, double y, double height, const Rgba& body, Rng& rng);
void deadTree(cairo_t* cr, double x, double y, double height, const Rgba& wood, Rng& rng);
/// An irregular rock lump, radius r, base on y.
void rockLump(cairo_t* cr, double x, double y, double r, const Rgba& body, Rng& rng);

}  // namespace assetgen
