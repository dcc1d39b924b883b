#pragma once
/// Lettering inside images, in the game's display font, loaded straight from its file
/// (no system font lookup, so the output does not depend on the machine's font setup).

#include <cairo.h>

#include <string>

#include "tools/assetgen/draw/paint.h"

namespace assetgen {

/// The font file the game's lettering is drawn with.
inline constexpr const char* kGameFontFile =
    "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";

/// A new cairo face of the font file (the caller holds the one reference); its FreeType handles
/// are freed with the face.
cairo_font_face_t* loadFontFace(const std::string& file);

/// A font face of one file; each job makes its own (FreeType handles are not shared between threads).
class Font {
public:
    explicit Font(const std::string& file = kGameFontFile);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Selects the face at size px with fixed, hinting-free options.
    void use(cairo_t* cr, double sizePx) const;

private:
    cairo_font_face_t* m_face;
};

/// Adds the outline of text in the context's current font to the path, centred on (cx, cy) by its ink box.
void centredTextPath(cairo_t* cr, const std::string& text, double cx, double cy);
/// The same in font at sizePx.
void centredTextPath(cairo_t* cr, const Font& font, const std::string& text, double sizePx, double cx,
                     double cy);

/// Strokes the current path (letters set at sizePx around cy) with outline, outlinePx beyond their
/// edge (none when 0), then fills it with a vertical gradient from top to bottom; the path is consumed.
void outlineAndFillLetters(cairo_t* cr, double sizePx, double cy, const Rgba& top, const Rgba& bottom,
                           const Rgba& outline, double outlinePx);

/// Game-style lettering: a dark outline, a vertical gradient fill from top to bottom colour, a soft drop.
void drawLabel(cairo_t* cr, const Font& font, const std::string& text, double sizePx, double cx, double cy,
               const Rgba& top, const Rgba& bottom, const Rgba& outline, double outlinePx);

}  // namespace assetgen
