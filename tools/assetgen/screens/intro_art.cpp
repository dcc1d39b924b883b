// The intro: its backdrop, the game's logo, the idling car with the fox at the wheel, and the
// start post standing in front of it.
#include <cmath>

#include "tools/assetgen/screens/figures.h"
#include "tools/assetgen/screens/landscape.h"
#include "tools/assetgen/screens/lettering.h"
#include "tools/assetgen/screens/screen_jobs.h"
#include "tools/assetgen/world/cars.h"

namespace assetgen::screens {

namespace {

constexpr int kIntroCar = 4;  // the intro idles with car 4's engine

// Only the landscape draws from rng, and it fills the canvas first. The light and the road go over
// it in fixed pixels that match the 1136 by 640 size given in addIntroArt.
void paintIntroBackdrop(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    paintLandscape(cr, c.width(), c.height(), 1, rng, {0.45, 0.72, false});
    // morning light over the rainy valley
    sourceRadial(cr, 880, 120, 20, 880, 120, 700, {{0, {1, 0.92, 0.6, 0.7}}, {1, {1, 0.8, 0.5, 0}}});
    // No path limits this paint, so it reaches the whole canvas, but the outer stop has alpha 0
    // and leaves the landscape as it is from 700 pixels out. It comes before the road so that the
    // road is not tinted.
    cairo_paint(cr);
    // the dirt road the car leaves by
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 560);
    cairo_curve_to(cr, 400, 530, 800, 520, 1136, 540);
    cairo_line_to(cr, 1136, 640);
    cairo_line_to(cr, 0, 640);
    cairo_close_path(cr);
    fillVertical(cr, 520, 640, hex(0xb08050), hex(0x7a5030));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 560);
    // The top edge is traced again and left open, so the green stroke does not run down the sides
    // or along the bottom.
    cairo_curve_to(cr, 400, 530, 800, 520, 1136, 540);
    strokeColor(cr, hex(0x5a8a30), 8);
}

void paintLogo(Canvas& c) {
    cairo_t* cr = c.cr();
    const double W = c.width();
    // a mountain crest behind the name
    const Shape crest = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 40, 150);
        cairo_line_to(k, 170, 40);
        cairo_line_to(k, 230, 90);
        cairo_line_to(k, 320, 14);
        cairo_line_to(k, 420, 100);
        cairo_line_to(k, 470, 60);
        cairo_line_to(k, W - 40, 150);
        cairo_close_path(k);
    };
    softShadow(cr, crest, 0, 6, 10, 0.4);
    cairo_new_path(cr);
    crest(cr);
    // The last argument keeps the path for the fill, which then covers the inner half of the line:
    // of 6 pixels, 3 stay visible outside the crest.
    strokeColor(cr, hex(0x1a2a40), 6, 1, true);
    fillVertical(cr, 14, 150, hex(0x6ab0e8), hex(0x2a5a9a));
    cairo_new_path(cr);
    // The white cap's outer corners sit on the slopes of the peak at 320, 14. The left slope falls
    // 76 over 90 pixels, so at x 285 it is at about 44; if the peak moves, these points must move
    // too.
    cairo_move_to(cr, 285, 44);
    cairo_line_to(cr, 320, 14);
    cairo_line_to(cr, 356, 45);
    cairo_line_to(cr, 336, 40);
    cairo_line_to(cr, 320, 52);
    cairo_line_to(cr, 302, 40);
    cairo_close_path(cr);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    LetterStyle style{hex(0xfff27a), hex(0xf07a1a), hex(0x3a1a08), 7, 0.55, 6};
    drawText(cr, "CRESTLINE", fitTextSize(cr, "CRESTLINE", 120, W - 40), W / 2, 142, style);
    // the strap line on a ribbon
    const Shape ribbon = [&](cairo_t* k) { roundedRect(k, W / 2 - 150, 196, 300, 40, 20); };
    softShadow(cr, ribbon, 0, 4, 6, 0.4);
    cairo_new_path(cr);
    ribbon(cr);
    strokeColor(cr, hex(0x4a0a08), 4, 1, true);
    fillVertical(cr, 196, 236, hex(0xe8443a), hex(0x9a1a14));
    LetterStyle small{hex(0xffffff), hex(0xf0e0d0), hex(0x4a0a08), 0, 0.3, 2};
    drawText(cr, "HILL RACING", 26, W / 2, 216, small);
}

void paintStartPost(Canvas& c) {
    cairo_t* cr = c.cr();
    // a wooden post with a chequered start flag
    const Shape post = [](cairo_t* k) { roundedRect(k, 14, 30, 18, 264, 6); };
    softShadow(cr, post, 3, 4, 6, 0.45);
    cairo_new_path(cr);
    post(cr);
    strokeColor(cr, hex(0x3a2410), 3, 1, true);
    sourceLinear(cr, 14, 0, 32, 0, {{0, {0.78, 0.52, 0.28}}, {1, {0.45, 0.28, 0.12}}});
    cairo_fill(cr);
    const double fx = 32, fy = 36, fw = 70, fh = 54;
    // One full sine wave over the flag's width: no shift at x 32 and 102, 5 pixels down at x 49.5.
    // The outline and the squares both use it, so they bend together.
    auto wave = [&](double x, double y) { return y + 5 * std::sin((x - fx) / fw * 2 * M_PI); };
    const Shape flag = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        for (double x = fx; x <= fx + fw; x += 2) cairo_line_to(k, x, wave(x, fy));
        // The lower edge runs from right to left so that the outline closes without crossing
        // itself.
        for (double x = fx + fw; x >= fx; x -= 2) cairo_line_to(k, x, wave(x, fy + fh));
        cairo_close_path(k);
    };
    softShadow(cr, flag, 2, 4, 5, 0.4);
    cairo_save(cr);
    cairo_new_path(cr);
    flag(cr);
    // The squares have straight edges between their corners, so the clip trims them to the finer
    // curve of the outline.
    cairo_clip(cr);
    const int cols = 6, rows = 4;
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            const double x0 = fx + fw * i / cols, x1 = fx + fw * (i + 1) / cols;
            cairo_new_path(cr);
            cairo_move_to(cr, x0, wave(x0, fy + fh * j / rows));
            cairo_line_to(cr, x1, wave(x1, fy + fh * j / rows));
            cairo_line_to(cr, x1, wave(x1, fy + fh * (j + 1) / rows));
            cairo_line_to(cr, x0, wave(x0, fy + fh * (j + 1) / rows));
            cairo_close_path(cr);
            setColor(cr, (i + j) % 2 ? hex(0x181818) : hex(0xf8f8f8));
            cairo_fill(cr);
        }
    // The clip must be gone before the outline is stroked, or the outer half of the line would be
    // cut off.
    cairo_restore(cr);
    cairo_new_path(cr);
    flag(cr);
    strokeColor(cr, hex(0x101010), 2);
    cairo_new_path(cr);
    cairo_arc(cr, 23, 28, 9, 0, 2 * M_PI);
    strokeColor(cr, hex(0x5a3a00), 2, 1, true);
    fillRadial(cr, 20, 25, 10, hex(0xfff080), hex(0xd09010));
}

}  // namespace

void addIntroArt(Jobs& jobs) {
    jobs.push_back(pngJob("intro/fondo.png", 1136, 640, paintIntroBackdrop));
    jobs.push_back(pngJob("intro/logo.png", 600, 250, [](Canvas& c, Rng&) { paintLogo(c); }));
    // The race's own car with the fox at the wheel, facing left: it drives off to the left.
    jobs.push_back(pngJob("intro/coche.png", 440, 270, [](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        constexpr double kScale = 1.4, kGroundY = 248;
        const CarBox box = assembledCarBox(kIntroCar, true);
        // The shadow is drawn before the transforms below, so it works in canvas pixels and
        // multiplies by kScale itself.
        softShadow(
            cr, [&](cairo_t* k) { ellipse(k, 224, kGroundY - 4, 0.45 * box.width() * kScale, 10); }, 0, 0, 12,
            0.45);
        cairo_translate(cr, 224, kGroundY - box.bottom * kScale);
        // The three transforms send a car point (px, py) to x = 224 - 1.4 * (px - middle) and y =
        // 248 + 1.4 * (py - bottom). The negative x scale mirrors the car, its middle lands on 224
        // and its bottom on kGroundY.
        cairo_scale(cr, -kScale, kScale);
        cairo_translate(cr, -(box.left + box.right) / 2, 0);
        drawAssembledCar(cr, kIntroCar, true);
    }));
    jobs.push_back(pngJob("intro/palo.png", 110, 300, [](Canvas& c, Rng&) { paintStartPost(c); }));
}

}  // namespace assetgen::screens
