#pragma once
/// The characters and objects that recur on several screens: the fox driver, coins.

#include <cairo.h>

#include "tools/assetgen/screens/paint.h"

namespace assetgen::screens {

/// The fox's head (goggles pushed up on the forehead), its centre at (cx, cy), `s` px per head radius.
void drawFoxHead(cairo_t* cr, double cx, double cy, double s);
/// The fox from the waist up in its racing suit; `wave` raises a paw.
void drawFoxBust(cairo_t* cr, double cx, double cy, double s, bool wave);

/// The world's symbol, about 2s across, centred on (cx, cy): 1 a leaf, 2 the sun over a butte,
/// 3 a snowflake, 4 a volcano.
void drawWorldSymbol(cairo_t* cr, int world, double cx, double cy, double s);

void drawCoin(cairo_t* cr, double cx, double cy, double r);

/// A sheet of parchment filling the box, with a ragged, scorched edge; `rolled` adds a roll at
/// each end (a scroll), which start a tenth of the height down, the sheet bowing up between them.
void drawParchment(cairo_t* cr, double x, double y, double w, double h, Rng& rng, bool rolled);

}  // namespace assetgen::screens
