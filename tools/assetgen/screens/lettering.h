#pragma once
/// Text inside images, in the game's display font (League Spartan Bold through cairo's FreeType
/// backend). The face is loaded once and shared by every job; cairo locks it per use.

#include <cairo.h>

#include <string>

#include "tools/assetgen/screens/paint.h"

namespace assetgen::screens {

/// The display font (draw/text.h's kGameFontFile), shared by every job.
cairo_font_face_t* gameFont();

struct LetterStyle {
    Rgba top{1, 1, 1};              ///< fill at the top of the letters
    Rgba bottom{0.85, 0.85, 0.85};  ///< fill at the bottom
    Rgba outline{0.1, 0.1, 0.15};
    double outlineWidth = 0;    ///< 0: no outline
    double shadowAlpha = 0.45;  ///< soft drop shadow under the letters; 0: none
    double shadowOffset = 3;
};

/// Size at which `text` is at most `maxWidth` wide (never above `size`).
double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth);
/// Adds the outline of `text` to the path, its ink box centred on (cx, cy).
void textPath(cairo_t* cr, const std::string& text, double size, double cx, double cy);
/// Lettering centred on (cx, cy): shadow, outline, gradient fill.
void drawText(cairo_t* cr, const std::string& text, double size, double cx, double cy,
              const LetterStyle& style);

}  // namespace assetgen::screens
