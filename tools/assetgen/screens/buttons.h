#pragma once
/// Button faces and the pictograms on them. A pressed image has the size of its button and
/// shows the same face sunk in: darker, moved down, with an inner shadow and a smaller drop shadow.

#include <string>

#include "tools/assetgen/screens/paint.h"

namespace assetgen::screens {

enum class ButtonShape { Round, Pill, Rounded };

/// Where the face lies on the canvas, after the shadow margin and the press offset.
struct Face {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

Face buttonFace(const Canvas& canvas, bool pressed, double margin);
/// Draws the face: drop shadow, dark rim, gradient body, gloss; returns the face box.
Face drawButtonBody(Canvas& canvas, ButtonShape shape, Rgba base, bool pressed, double margin = 8);

/// A pictogram path in unit coordinates (about -1..1), filled with the even-odd rule.
using Icon = void (*)(cairo_t*);
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double radius, Rgba fill = {1, 1, 1},
              Rgba outline = {0.12, 0.12, 0.16});

namespace icons {
void arrowLeft(cairo_t* cr);
void arrowRight(cairo_t* cr);
void back(cairo_t* cr);
void play(cairo_t* cr);
void next(cairo_t* cr);
void retry(cairo_t* cr);
void list(cairo_t* cr);
void gear(cairo_t* cr);
void trophy(cairo_t* cr);
void grid(cairo_t* cr);
void car(cairo_t* cr);
void cross(cairo_t* cr);
void check(cairo_t* cr);
void plus(cairo_t* cr);
void lock(cairo_t* cr);
void wrench(cairo_t* cr);
void brush(cairo_t* cr);
}  // namespace icons

/// A round button with a pictogram, size x size.
Job roundButtonJob(const std::string& path, int size, Rgba base, Icon icon, bool pressed);
/// A pill or rounded button with a word (and an optional pictogram at its left).
Job labelButtonJob(const std::string& path, int w, int h, ButtonShape shape, Rgba base,
                   const std::string& label, bool pressed, Icon icon = nullptr);

}  // namespace assetgen::screens
