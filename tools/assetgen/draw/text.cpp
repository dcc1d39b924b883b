/*
 * Loads a font file through FreeType into a cairo face and turns text into paths that are stroked
 * and filled like other shapes. A Font holds one reference to its face, and use() must select it
 * on a context before text is measured there, which the shorter centredTextPath relies on.
 * drawLabel lays the text down twice: first as a lowered dark drop, then as the lettering that
 * outlineAndFillLetters finishes.
 */
#include "tools/assetgen/draw/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace assetgen {

namespace {

struct FtHandles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// Only the address counts: cairo tells user data entries apart by the key's pointer.
const cairo_user_data_key_t kFtKey{};

// cairo may keep the face in its caches past our last reference; it frees FreeType through this.
void releaseFt(void* p) {
    auto* h = static_cast<FtHandles*>(p);
    // The face must go first, because closing the library also destroys the faces still open in
    // it.
    FT_Done_Face(h->face);
    FT_Done_FreeType(h->library);
    delete h;
}

}  // namespace

cairo_font_face_t* loadFontFace(const std::string& file) {
    auto* h = new FtHandles;
    if (FT_Init_FreeType(&h->library) != 0) {
        delete h;
        throw std::runtime_error("cannot start FreeType");
    }
    if (FT_New_Face(h->library, file.c_str(), 0, &h->face) != 0) {
        FT_Done_FreeType(h->library);
        delete h;
        throw std::runtime_error("cannot open font " + file);
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(h->face, 0);
    // Until this succeeds cairo does not own h, so the failure path releases it by hand, after
    // dropping the face built on it.
    if (cairo_font_face_set_user_data(face, &kFtKey, h, releaseFt) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        releaseFt(h);
        throw std::runtime_error("cannot attach font " + file);
    }
    return face;
}

Font::Font(const std::string& file) : m_face(loadFontFace(file)) {}

Font::~Font() {
    cairo_font_face_destroy(m_face);
}

void Font::use(cairo_t* cr, double sizePx) const {
    cairo_set_font_face(cr, m_face);
    cairo_set_font_size(cr, sizePx);
    cairo_font_options_t* o = cairo_font_options_create();
    // Without hinting, glyph shapes and advances are not snapped to whole pixels, so lettering
    // keeps its proportions at any size.
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

void centredTextPath(cairo_t* cr, const Font& font, const std::string& text, double sizePx, double cx,
                     double cy) {
    font.use(cr, sizePx);
    centredTextPath(cr, text, cx, cy);
}

void centredTextPath(cairo_t* cr, const std::string& text, double cx, double cy) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Subtracting the bearings centres the ink, not the pen origin: with width 40, x_bearing 2 and
    // cx 100 the pen starts at 78 and the ink covers 80 to 120.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
}

void drawLabel(cairo_t* cr, const Font& font, const std::string& text, double sizePx, double cx, double cy,
               const Rgba& top, const Rgba& bottom, const Rgba& outline, double outlinePx) {
    cairo_save(cr);
    cairo_new_path(cr);
    centredTextPath(cr, font, text, sizePx, cx, cy + sizePx * 0.06);
    setColor(cr, withAlpha(hex(0x000000), 0.35 * outline.a));
    cairo_set_line_width(cr, outlinePx * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);

    centredTextPath(cr, font, text, sizePx, cx, cy);
    outlineAndFillLetters(cr, sizePx, cy, top, bottom, outline, outlinePx);
    cairo_restore(cr);
}

void outlineAndFillLetters(cairo_t* cr, double sizePx, double cy, const Rgba& top, const Rgba& bottom,
                           const Rgba& outline, double outlinePx) {
    if (outlinePx > 0) {
        setColor(cr, outline);
        // A stroke lies half on each side of the path, so double width leaves outlinePx outside;
        // the fill below covers the inner half.
        cairo_set_line_width(cr, outlinePx * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // The gradient spans 0.8 of the size around cy: size 50 at cy 100 blends from y 80 to 120, and
    // the end colours continue beyond.
    sourceLinear(cr, 0, cy - sizePx * 0.4, 0, cy + sizePx * 0.4, {{0, top}, {1, bottom}});
    cairo_fill(cr);
}

}  // namespace assetgen
