/*
 * Turns strings into cairo letter paths and paints them with shadow, outline and gradient.
 * fitTextSize measures with the same shared face that textPath draws with, so its result can go
 * straight into drawText as the size.
 */
#include "tools/assetgen/screens/lettering.h"

#include "tools/assetgen/draw/text.h"

namespace assetgen::screens {

cairo_font_face_t* gameFont() {
    // Loaded once for the whole run and kept until exit: the jobs share it across threads.
    static cairo_font_face_t* face = loadFontFace(kGameFontFile);
    return face;
}

namespace {

void useFont(cairo_t* cr, double size) {
    cairo_set_font_face(cr, gameFont());
    cairo_set_font_size(cr, size);
}

}  // namespace

double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth) {
    cairo_save(cr);
    useFont(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    // Width grows in proportion to size, so one scaling is enough: 300 px of ink at size 30 with
    // maxWidth 240 gives 30 * 240 / 300 = 24.
    return ext.width > maxWidth ? size * maxWidth / ext.width : size;
}

void textPath(cairo_t* cr, const std::string& text, double size, double cx, double cy) {
    useFont(cr, size);
    centredTextPath(cr, text, cx, cy);
}

void drawText(cairo_t* cr, const std::string& text, double size, double cx, double cy,
              const LetterStyle& style) {
    const Shape letters = [&](cairo_t* c) { textPath(c, text, size, cx, cy); };
    cairo_save(cr);
    if (style.shadowAlpha > 0) {
        const Shape fat = [&](cairo_t* c) {
            letters(c);
            if (style.outlineWidth > 0) {
                // Half of a stroke falls inside the letters, so the doubled width makes the shadow
                // reach outlineWidth beyond them. The path is preserved because blurredCoverage
                // fills it afterwards.
                cairo_set_line_width(c, style.outlineWidth * 2);
                cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(c);
            }
        };
        softShadow(cr, fat, 0, style.shadowOffset, size * 0.12, style.shadowAlpha);
    }
    cairo_new_path(cr);
    letters(cr);
    outlineAndFillLetters(cr, size, cy, style.top, style.bottom, style.outline, style.outlineWidth);
    cairo_restore(cr);
}

}  // namespace assetgen::screens
