// Effect sheets under "images/", each one row of frames: impact stars (6 of 96), the exhaust puff
// (10 of 64), the wreck explosion (6 of 118), and the ground shadow (6 strips of 32 forming one
// soft 192 x 32 shadow, as it is also drawn whole).
#include <cmath>
#include <numbers>

#include "tools/assetgen/draw/blur.h"
#include "tools/assetgen/draw/sheet.h"
#include "tools/assetgen/world/art_job.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Stars burst out from the centre, grow, then fade; the sprite stays on its last frame after a
// burst, so that frame is empty.
void starsFrame(cairo_t* cr, int f) {
    if (f == 5) return;
    const double t = (f + 1) / 5.0, c = 48;
    const double alpha = f < 3 ? 1.0 : 1.0 - (f - 2) * 0.35;
    cairo_arc(cr, c, c, 10 + 30 * t, 0, 2 * kPi);
    setColor(cr, hex(0xffffff, 0.35 * (1 - t)));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5 + 0.3;
        const double d = 8 + 30 * t, r = 6 + 5 * std::sin(t * kPi * 0.9);
        starPath(cr, c + d * std::cos(a), c + d * std::sin(a), 5, r, r * 0.45, a);
        setColor(cr, i % 2 ? hex(0xfff36a, alpha) : hex(0xffffff, alpha));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xd08a10, alpha));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    starPath(cr, c, c, 8, 20 * (1 - t) + 4, 6 * (1 - t) + 2);
    setColor(cr, hex(0xffffff, alpha));
    cairo_fill(cr);
}

// Exhaust puff: a grey cloud that swells and thins out.
void puffFrame(cairo_t* cr, int f) {
    const double t = f / 9.0, c = 32;
    const double alpha = 0.85 * (1 - t) + 0.05;
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5 + t;
        const double d = 4 + 14 * t, r = 7 + 12 * t;
        cairo_arc(cr, c + d * std::cos(a), c + d * std::sin(a), r, 0, 2 * kPi);
        sourceRadial(cr, c + d * std::cos(a) - r * 0.3, c + d * std::sin(a) - r * 0.3, 0, c + d * std::cos(a),
                     c + d * std::sin(a), r,
                     {{0, hex(0xf0f0f0, alpha)}, {0.7, hex(0xb4b4b8, alpha * 0.8)}, {1, hex(0x8a8a90, 0)}});
        cairo_fill(cr);
    }
}

// Wreck explosion: a flash, a fireball, then dark smoke; empty in the last frame, on which the
// sprite stays where the car was wrecked.
void blastFrame(cairo_t* cr, int f) {
    if (f == 5) return;
    const double c = 59, t = f / 4.0;
    const double r = 18 + 38 * std::sqrt(t);
    const Rgba core = f < 3 ? hex(0xfffbe0) : hex(0xffb030);
    const Rgba mid = f < 3 ? hex(0xff7a1a) : hex(0x8a3a1a);
    const Rgba edge = f < 3 ? hex(0xd0201a) : hex(0x3a2a28);
    const double alpha = f < 3 ? 1.0 : 1.0 - (f - 2) * 0.35;
    for (int i = 0; i < 9; ++i) {
        const double a = i * 2 * kPi / 9 + f * 0.2;
        const double d = r * 0.45, rr = r * 0.55;
        cairo_arc(cr, c + d * std::cos(a), c + d * std::sin(a), rr, 0, 2 * kPi);
        sourceRadial(
            cr, c, c, 0, c, c, r * 1.05,
            {{0, withAlpha(core, alpha)}, {0.45, withAlpha(mid, alpha)}, {1, withAlpha(edge, alpha * 0.9)}});
        cairo_fill(cr);
    }
    if (f < 2) {
        starPath(cr, c, c, 10, r * 1.1, r * 0.4);
        setColor(cr, hex(0xffffff, 0.8));
        cairo_fill(cr);
    }
    for (int i = 0; i < 6 && f >= 1; ++i) {  // flying debris
        const double a = i * 2 * kPi / 6 + 0.5, d = r * (1.0 + 0.1 * i);
        cairo_rectangle(cr, c + d * std::cos(a) - 2, c + d * std::sin(a) - 2, 4, 4);
        setColor(cr, hex(0x2a2426, alpha));
        cairo_fill(cr);
    }
}

void groundShadow(cairo_t* cr) {
    softShadow(
        cr, 0, 0, 192, 32, [](cairo_t* m) { ellipse(m, 96, 16, 80, 8); }, 10, hex(0x000000, 0.55));
}

}  // namespace

void addEffects(Jobs& jobs) {
    jobs.push_back(pngJob("images/estrellas.png", 6 * 96, 96, [](cairo_t* cr, Rng&) {
        forEachFrame(cr, 6, 96, 96, [&](int f) { starsFrame(cr, f); });
    }));
    jobs.push_back(pngJob("images/explosion.png", 10 * 64, 64, [](cairo_t* cr, Rng&) {
        forEachFrame(cr, 10, 64, 64, [&](int f) { puffFrame(cr, f); });
    }));
    jobs.push_back(pngJob("images/explosionv.png", 6 * 118, 118, [](cairo_t* cr, Rng&) {
        forEachFrame(cr, 6, 118, 118, [&](int f) { blastFrame(cr, f); });
    }));
    jobs.push_back(pngJob("images/shadow.png", 192, 32, [](cairo_t* cr, Rng&) { groundShadow(cr); }));
}

}  // namespace assetgen
