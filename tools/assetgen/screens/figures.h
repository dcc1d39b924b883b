#pragma once
/// The characters and objects that recur on several screens: the fox driver, the six cars
/// as the showroom shows them, coins.

#include <cairo.h>

#include "tools/assetgen/screens/paint.h"

namespace assetgen::screens {

/// The fox's head (goggles pushed up on the forehead), its centre at (cx, cy), `s` px per head radius.
void drawFoxHead(cairo_t* cr, double cx, double cy, double s, bool helmet = false);
/// The fox from the waist up in its racing suit; `wave` raises a paw.
void drawFoxBust(cairo_t* cr, double cx, double cy, double s, bool wave);

constexpr int kCarCount = 6;
/// Car `model` (1..6) in side view facing right, centred on (cx, cy); 360 px long at scale 1,
/// about 200 px high with its wheels. `driver` puts the fox behind the side window; without
/// it the window glass is see-through, so a figure drawn behind the car shows in it.
void drawCar(cairo_t* cr, int model, double cx, double cy, double scale, bool driver);

/// The world's symbol, about 2s across, centred on (cx, cy): 1 a leaf, 2 the sun over a butte,
/// 3 a snowflake, 4 a volcano.
void drawWorldSymbol(cairo_t* cr, int world, double cx, double cy, double s);

void drawCoin(cairo_t* cr, double cx, double cy, double r);

/// A sheet of parchment filling the box, with a ragged, scorched edge; `rolled` adds a roll at
/// each end (a scroll).
void drawParchment(cairo_t* cr, double x, double y, double w, double h, Rng& rng, bool rolled);

}  // namespace assetgen::screens
