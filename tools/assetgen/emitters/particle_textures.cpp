#include "tools/assetgen/emitters/particle_textures.h"

#include <cmath>

#include "tools/assetgen/draw/canvas.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A white disc fading to transparent: `core` (0..1) of the radius stays opaque.
void softDisc(cairo_t* cr, double cx, double cy, double r, double core, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, core, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Smoke, fire and steam: a wide soft puff.
void drawSoft(const std::filesystem::path& file) {
    Canvas c(64, 64);
    softDisc(c.cr(), 32, 32, 31, 0.1, 1.0);
    c.savePng(file);
}

// A rain streak, long along y.
void drawDrop(const std::filesystem::path& file) {
    Canvas c(8, 32);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 32);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 1.0);
    cairo_set_source(cr, g);
    cairo_move_to(cr, 4, 0);
    cairo_curve_to(cr, 5.5, 12, 7, 24, 7, 28);
    cairo_arc(cr, 4, 28, 3, 0, kPi);
    cairo_curve_to(cr, 1, 24, 2.5, 12, 4, 0);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    c.savePng(file);
}

// A snowflake: a soft dot with six faint arms.
void drawFlake(const std::filesystem::path& file) {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 6; ++k) {
        const double a = k * kPi / 3.0;
        cairo_move_to(cr, 16, 16);
        cairo_line_to(cr, 16 + 13 * std::cos(a), 16 + 13 * std::sin(a));
    }
    cairo_stroke(cr);
    softDisc(cr, 16, 16, 10, 0.45, 1.0);
    c.savePng(file);
}

// A clod of mud or snow: a lumpy, nearly solid blob.
void drawMud(const std::filesystem::path& file) {
    Canvas c(24, 24);
    cairo_t* cr = c.cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    for (int k = 0; k <= 10; ++k) {
        const double a = k * 2 * kPi / 10.0;
        const double r = 8.5 + 1.8 * std::sin(3 * a) + 1.0 * std::cos(5 * a);
        const double x = 12 + r * std::cos(a), y = 12 + r * std::sin(a);
        if (k == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    softDisc(cr, 12, 12, 11.5, 0.7, 0.6);
    c.savePng(file);
}

// A paper strip of confetti.
void drawConfetti(const std::filesystem::path& file) {
    Canvas c(24, 16);
    cairo_t* cr = c.cr();
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_rectangle(cr, 2, 3, 20, 10);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.15);  // a crease, so a turning strip catches the light
    cairo_rectangle(cr, 11, 3, 2, 10);
    cairo_fill(cr);
    c.savePng(file);
}

// A glowing spark: a bright core with a four-pointed glint.
void drawSpark(const std::filesystem::path& file) {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    softDisc(cr, 16, 16, 15, 0.05, 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_move_to(cr, 16, 1);
    cairo_line_to(cr, 17.5, 14.5);
    cairo_line_to(cr, 31, 16);
    cairo_line_to(cr, 17.5, 17.5);
    cairo_line_to(cr, 16, 31);
    cairo_line_to(cr, 14.5, 17.5);
    cairo_line_to(cr, 1, 16);
    cairo_line_to(cr, 14.5, 14.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    c.savePng(file);
}

const std::vector<ParticleTexture> kTextures = {
    {"particle_soft.png", drawSoft},   {"particle_drop.png", drawDrop},         {"particle_flake.png", drawFlake},
    {"particle_mud.png", drawMud},     {"particle_confetti.png", drawConfetti}, {"particle_spark.png", drawSpark},
};

}  // namespace

const std::vector<ParticleTexture>& particleTextures() { return kTextures; }

}  // namespace assetgen
