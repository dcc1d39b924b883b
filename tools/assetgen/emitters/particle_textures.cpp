#include "tools/assetgen/emitters/particle_textures.h"

#include <cmath>

#include "tools/assetgen/draw/paint.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A white disc fading to transparent: `core` (0..1) of the radius stays opaque.
void softDisc(cairo_t* cr, double cx, double cy, double r, double core, double alpha) {
    const Rgba white{1, 1, 1, alpha};
    sourceRadial(cr, cx, cy, 0, cx, cy, r, {{0.0, white}, {core, white}, {1.0, withAlpha(white, 0.0)}});
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
}

// Smoke, fire and steam: a wide soft puff.
void drawSoft(cairo_t* cr) {
    softDisc(cr, 32, 32, 31, 0.1, 1.0);
}

// A rain streak, long along y.
void drawDrop(cairo_t* cr) {
    sourceLinear(cr, 0, 0, 0, 32, {{0.0, {1, 1, 1, 0.0}}, {0.7, {1, 1, 1, 0.9}}, {1.0, {1, 1, 1, 1.0}}});
    cairo_move_to(cr, 4, 0);
    cairo_curve_to(cr, 5.5, 12, 7, 24, 7, 28);
    cairo_arc(cr, 4, 28, 3, 0, kPi);
    cairo_curve_to(cr, 1, 24, 2.5, 12, 4, 0);
    cairo_fill(cr);
}

// A snowflake: a soft dot with six faint arms.
void drawFlake(cairo_t* cr) {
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
}

// A clod of mud or snow: a lumpy, nearly solid blob.
void drawMud(cairo_t* cr) {
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    for (int k = 0; k <= 10; ++k) {
        const double a = k * 2 * kPi / 10.0;
        const double r = 8.5 + 1.8 * std::sin(3 * a) + 1.0 * std::cos(5 * a);
        const double x = 12 + r * std::cos(a), y = 12 + r * std::sin(a);
        if (k == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    softDisc(cr, 12, 12, 11.5, 0.7, 0.6);
}

// A paper strip of confetti.
void drawConfetti(cairo_t* cr) {
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_rectangle(cr, 2, 3, 20, 10);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.15);  // a crease, so a turning strip catches the light
    cairo_rectangle(cr, 11, 3, 2, 10);
    cairo_fill(cr);
}

// A glowing spark: a bright core with a four-pointed glint.
void drawSpark(cairo_t* cr) {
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
}

const std::vector<ParticleTexture> kTextures = {
    {"particle_soft.png", 64, 64, drawSoft},         {"particle_drop.png", 8, 32, drawDrop},
    {"particle_flake.png", 32, 32, drawFlake},       {"particle_mud.png", 24, 24, drawMud},
    {"particle_confetti.png", 24, 16, drawConfetti}, {"particle_spark.png", 32, 32, drawSpark},
};

}  // namespace

const std::vector<ParticleTexture>& particleTextures() {
    return kTextures;
}

}  // namespace assetgen
