/*
 * Draws the fox, the coin, the world symbols and the parchment as vector shapes on a cairo
 * context, keeping no state between calls. The fox, the coin and the symbols are laid out in
 * multiples of a size argument around a centre, and small path helpers turn the fox's unit lists
 * into pixels. Shapes go down back to front, usually as an ink stroke that keeps its path and then
 * a fill over it, so that only the outer half of the stroke stays visible. The bust paints its own
 * parts first and then calls the head routine, so the head overlaps them. The parchment takes its
 * ragged edge and stains from the caller's random generator.
 */
#include "tools/assetgen/screens/figures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::screens {

namespace {

const Rgba kFur = hex(0xf08a24), kFurDark = hex(0xb8500e), kCream = hex(0xfff4e2), kInk = hex(0x2a1608);

// Adds a unit circle under a scaled matrix. Cairo stores path points already transformed, so
// restoring the matrix here leaves the oval in place while a later stroke keeps an even pen width.
// Both radii must be nonzero: a zero scale puts the context into an error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void poly(cairo_t* cr, const std::vector<double>& xy, double ox, double oy, double k) {
    cairo_new_sub_path(cr);
    for (size_t i = 0; i + 1 < xy.size(); i += 2) cairo_line_to(cr, ox + xy[i] * k, oy + xy[i + 1] * k);
    cairo_close_path(cr);
}

// Takes the list by value because the points are turned into pixels in place. The loop touches
// xy[i + 1] without a check, so the list must hold whole pairs. smoothClosed gets the number of
// points, not of values: the fox's head passes 20 values and the count 10.
void smooth(cairo_t* cr, std::vector<double> xy, double ox, double oy, double k) {
    for (size_t i = 0; i < xy.size(); i += 2) {
        xy[i] = ox + xy[i] * k;
        xy[i + 1] = oy + xy[i + 1] * k;
    }
    smoothClosed(cr, xy.data(), static_cast<int>(xy.size() / 2));
}

// The path survives the stroke, so a fill has to follow before the next shape is begun. At s = 40
// the fox's line is 2.4 px wide, of which about 1.2 px shows outside the fill.
void inked(cairo_t* cr, double width) {
    strokeColor(cr, kInk, width, 1, true);
}

}  // namespace

void drawFoxHead(cairo_t* cr, double cx, double cy, double s) {
    const double line = std::max(1.5, s * 0.06);
    cairo_save(cr);
    // ears
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        poly(cr, {side * 0.88, -0.3, side * 0.78, -1.38, side * 0.18, -0.78}, cx, cy, s);
        inked(cr, line);
        fillVertical(cr, cy - 1.4 * s, cy - 0.3 * s, kFur, kFurDark);
        cairo_new_path(cr);
        poly(cr, {side * 0.74, -0.45, side * 0.72, -1.15, side * 0.36, -0.75}, cx, cy, s);
        setColor(cr, hex(0x5a2a12));
        cairo_fill(cr);
    }
    // head with flared cheeks
    const std::vector<double> head = {0, -0.86, 0.58, -0.76, 0.92, -0.3, 1.1,   0.22, 0.5,   0.46,
                                      0, 0.78,  -0.5, 0.46,  -1.1, 0.22, -0.92, -0.3, -0.58, -0.76};
    softShadow(
        cr, [&](cairo_t* c) { smooth(c, head, cx, cy, s); }, 0, s * 0.08, s * 0.2, 0.35);
    cairo_new_path(cr);
    smooth(cr, head, cx, cy, s);
    inked(cr, line);
    fillRadial(cr, cx - 0.2 * s, cy - 0.5 * s, 1.4 * s, scaleShade(kFur, 1.2), kFurDark);
    // cream muzzle and cheeks
    cairo_new_path(cr);
    smooth(cr, {-1.0, 0.22, -0.5, 0.1, 0, 0.22, 0.5, 0.1, 1.0, 0.22, 0.5, 0.44, 0, 0.76, -0.5, 0.44}, cx, cy,
           s);
    fillVertical(cr, cy, cy + 0.8 * s, kCream, hex(0xf3dcc0));
    // nose, mouth
    cairo_new_path(cr);
    ellipse(cr, cx, cy + 0.56 * s, 0.14 * s, 0.1 * s);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipse(cr, cx - 0.04 * s, cy + 0.53 * s, 0.04 * s, 0.025 * s);
    setColor(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 0.16 * s, cy + 0.66 * s);
    cairo_curve_to(cr, cx - 0.08 * s, cy + 0.74 * s, cx, cy + 0.7 * s, cx, cy + 0.65 * s);
    cairo_curve_to(cr, cx, cy + 0.7 * s, cx + 0.08 * s, cy + 0.74 * s, cx + 0.16 * s, cy + 0.66 * s);
    strokeColor(cr, kInk, line * 0.8);
    // eyes with a glint
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        ellipse(cr, cx + side * 0.38 * s, cy - 0.02 * s, 0.13 * s, 0.18 * s);
        setColor(cr, kInk);
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipse(cr, cx + side * 0.38 * s + 0.04 * s, cy - 0.08 * s, 0.045 * s, 0.055 * s);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 0.2 * s, cy - 0.3 * s);
        cairo_curve_to(cr, cx + side * 0.3 * s, cy - 0.38 * s, cx + side * 0.48 * s, cy - 0.38 * s,
                       cx + side * 0.56 * s, cy - 0.28 * s);
        strokeColor(cr, kInk, line * 0.9);
    }
    // goggles pushed up on the forehead
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 0.9 * s, cy - 0.42 * s);
    cairo_curve_to(cr, cx - 0.4 * s, cy - 0.62 * s, cx + 0.4 * s, cy - 0.62 * s, cx + 0.9 * s, cy - 0.42 * s);
    strokeColor(cr, hex(0x3a2a22), s * 0.12);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * 0.27 * s, cy - 0.56 * s, 0.2 * s, 0, 2 * M_PI);
        strokeColor(cr, hex(0x8a96a0), line * 1.4, 1, true);
        fillRadial(cr, cx + side * 0.27 * s - 0.06 * s, cy - 0.62 * s, 0.22 * s, hex(0xbff2ff),
                   hex(0x2a8ac0));
    }
    cairo_restore(cr);
}

// (cx, cy) is the centre of the head, not of the whole figure, so the caller must leave room below
// it. The suit ends at cy + 2.2 s and the ears reach cy - 1.38 s: with cy = 78 and s = 40 that is
// y = 22.8 to 166, before outlines.
void drawFoxBust(cairo_t* cr, double cx, double cy, double s, bool wave) {
    const double line = std::max(1.5, s * 0.06);
    const Rgba suit = hex(0x2a66c8);
    cairo_save(cr);
    // tail curling up behind the shoulder
    const std::vector<double> tail = {0.7, 1.9, 1.4, 1.2, 1.75, 0.2, 1.55, -0.2, 1.3, 0.5, 0.9, 1.3};
    cairo_new_path(cr);
    smooth(cr, tail, cx, cy, s);
    inked(cr, line);
    fillVertical(cr, cy - 0.2 * s, cy + 1.9 * s, kFur, kFurDark);
    cairo_new_path(cr);
    smooth(cr, {1.6, -0.15, 1.72, 0.15, 1.52, 0.3, 1.38, 0.12}, cx, cy, s);
    setColor(cr, kCream);
    cairo_fill(cr);
    // shoulders in the racing suit
    const std::vector<double> body = {-1.15, 2.2, -1.05, 1.0, -0.55, 0.62, 0.55, 0.62, 1.05, 1.0, 1.15, 2.2};
    cairo_new_path(cr);
    poly(cr, body, cx, cy, s);
    inked(cr, line);
    fillVertical(cr, cy + 0.6 * s, cy + 2.2 * s, scaleShade(suit, 1.25), scaleShade(suit, 0.75));
    cairo_new_path(cr);
    poly(cr, {-0.12, 0.65, 0.12, 0.65, 0.16, 2.2, -0.16, 2.2}, cx, cy, s);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    // red scarf
    cairo_new_path(cr);
    smooth(cr, {-0.6, 0.62, 0, 0.78, 0.6, 0.62, 0.55, 0.9, 0, 1.0, -0.55, 0.9}, cx, cy, s);
    inked(cr, line);
    fillVertical(cr, cy + 0.6 * s, cy + 1.0 * s, hex(0xf04a3a), hex(0xa82218));
    if (wave) {
        cairo_new_path(cr);
        smooth(cr, {-1.0, 1.1, -1.5, 0.5, -1.6, -0.1, -1.35, -0.2, -1.2, 0.35, -0.75, 0.9}, cx, cy, s);
        inked(cr, line);
        fillVertical(cr, cy - 0.2 * s, cy + 1.1 * s, scaleShade(suit, 1.2), scaleShade(suit, 0.8));
        cairo_new_path(cr);
        ellipse(cr, cx - 1.48 * s, cy - 0.22 * s, 0.2 * s, 0.2 * s);
        inked(cr, line);
        setColor(cr, kCream);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    drawFoxHead(cr, cx, cy, s);
}

void drawCoin(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    softShadow(
        cr, [&](cairo_t* c) { cairo_arc(c, cx, cy, r, 0, 2 * M_PI); }, 0, r * 0.08, r * 0.15, 0.35);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    strokeColor(cr, hex(0x7a4a00), std::max(1.5, r * 0.08), 1, true);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.35, r * 1.4, hex(0xfff2a0), hex(0xd08a10));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * M_PI);
    strokeColor(cr, hex(0xb06a00), std::max(1.0, r * 0.07));
    cairo_new_path(cr);
    starPath(cr, cx, cy + r * 0.03, 5, r * 0.48, r * 0.2);
    strokeColor(cr, hex(0xa86400), std::max(1.0, r * 0.06), 1, true);
    fillVertical(cr, cy - r * 0.5, cy + r * 0.5, hex(0xfff8c8), hex(0xf0b020));
    cairo_restore(cr);
}

// World 4 has no case of its own: the volcano is the default, so 0 or 5 draws it too. The cases
// put several pieces on one path in turn, which works because a stroke or fill without the keep
// flag empties it; the new_path before the switch clears what the caller left behind.
void drawWorldSymbol(cairo_t* cr, int world, double cx, double cy, double s) {
    const Rgba ink = hex(0x2a1a10);
    cairo_new_path(cr);
    switch (world) {
        case 1: {  // a leaf with its veins
            cairo_move_to(cr, cx, cy + s);
            cairo_curve_to(cr, cx - s * 1.1, cy + s * 0.2, cx - s * 0.6, cy - s * 0.8, cx, cy - s);
            cairo_curve_to(cr, cx + s * 0.6, cy - s * 0.8, cx + s * 1.1, cy + s * 0.2, cx, cy + s);
            strokeColor(cr, ink, s * 0.08, 1, true);
            fillRadial(cr, cx - s * 0.3, cy - s * 0.4, s * 1.3, hex(0x9be870), hex(0x2e8a2a));
            cairo_move_to(cr, cx, cy + s * 1.1);
            cairo_line_to(cr, cx, cy - s * 0.75);
            for (int i = 0; i < 3; ++i) {
                const double y = cy + s * (0.45 - i * 0.4);
                cairo_move_to(cr, cx, y);
                cairo_line_to(cr, cx - s * 0.4, y - s * 0.3);
                cairo_move_to(cr, cx, y);
                cairo_line_to(cr, cx + s * 0.4, y - s * 0.3);
            }
            strokeColor(cr, hex(0x1e5a1c), s * 0.06);
            break;
        }
        case 2: {  // the sun over a flat-topped butte
            cairo_arc(cr, cx, cy - s * 0.2, s * 0.55, 0, 2 * M_PI);
            fillRadial(cr, cx, cy - s * 0.2, s * 0.55, hex(0xfff6c0), hex(0xffa020));
            for (int i = 0; i < 12; ++i) {
                const double a = i * M_PI / 6;
                cairo_move_to(cr, cx + s * 0.68 * std::cos(a), cy - s * 0.2 + s * 0.68 * std::sin(a));
                cairo_line_to(cr, cx + s * 0.9 * std::cos(a), cy - s * 0.2 + s * 0.9 * std::sin(a));
            }
            strokeColor(cr, hex(0xffb030), s * 0.09);
            // The butte has to follow the sun. Its flat top lies at cy + 0.2 s while the disc
            // reaches down to cy + 0.35 s, so the fill cuts off the bottom of the disc and the
            // rays beneath it.
            cairo_move_to(cr, cx - s * 1.0, cy + s * 0.9);
            cairo_line_to(cr, cx - s * 0.6, cy + s * 0.2);
            cairo_line_to(cr, cx + s * 0.5, cy + s * 0.2);
            cairo_line_to(cr, cx + s * 1.0, cy + s * 0.9);
            cairo_close_path(cr);
            strokeColor(cr, ink, s * 0.08, 1, true);
            fillVertical(cr, cy + s * 0.2, cy + s * 0.9, hex(0xd0783a), hex(0x7a3a16));
            break;
        }
        case 3: {  // a snowflake
            for (int i = 0; i < 6; ++i) {
                const double a = i * M_PI / 3;
                const double ex = cx + s * std::cos(a), ey = cy + s * std::sin(a);
                cairo_move_to(cr, cx, cy);
                cairo_line_to(cr, ex, ey);
                for (double t : {0.5, 0.75}) {
                    const double bx = cx + s * t * std::cos(a), by = cy + s * t * std::sin(a);
                    for (double da : {-0.6, 0.6}) {
                        cairo_move_to(cr, bx, by);
                        cairo_line_to(cr, bx + s * 0.25 * std::cos(a + da), by + s * 0.25 * std::sin(a + da));
                    }
                }
            }
            // All six arms share one path that is stroked twice, so the first stroke must keep it.
            // White at 0.1 s over blue at 0.2 s leaves a blue edge of 0.05 s on each side;
            // stroking arm by arm would lay blue across the arms already finished.
            strokeColor(cr, hex(0x1f4f8a), s * 0.2, 1, true);
            strokeColor(cr, hex(0xffffff), s * 0.1);
            break;
        }
        default: {  // a volcano spitting lava
            cairo_move_to(cr, cx - s, cy + s * 0.9);
            cairo_line_to(cr, cx - s * 0.25, cy - s * 0.2);
            cairo_line_to(cr, cx + s * 0.25, cy - s * 0.2);
            cairo_line_to(cr, cx + s, cy + s * 0.9);
            cairo_close_path(cr);
            strokeColor(cr, ink, s * 0.08, 1, true);
            fillVertical(cr, cy - s * 0.2, cy + s * 0.9, hex(0x6a4a40), hex(0x2a1a16));
            cairo_move_to(cr, cx - s * 0.2, cy - s * 0.18);
            cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.2, cx + s * 0.15, cy + s * 0.3, cx + s * 0.05,
                           cy + s * 0.85);
            strokeColor(cr, hex(0xff7a1a), s * 0.12);
            for (int i = 0; i < 5; ++i) {
                const double a = -M_PI / 2 + (i - 2) * 0.35;
                // Without a new sub-path cairo would join each drop to the one before by a
                // straight line. The drops fan out 0.35 rad apart, and i = 2 points straight up,
                // 0.85 s above the centre.
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx + s * 0.75 * std::cos(a), cy - s * 0.25 + s * 0.6 * std::sin(a), s * 0.12, 0,
                          2 * M_PI);
            }
            strokeColor(cr, ink, s * 0.05, 1, true);
            fillRadial(cr, cx, cy - s * 0.8, s * 0.6, hex(0xfff080), hex(0xff5a10));
            break;
        }
    }
}

void drawParchment(cairo_t* cr, double x, double y, double w, double h, Rng& rng, bool rolled) {
    // A roll is 1.2 times this value wide, and the sheet is drawn in by half of that on each side
    // so that it ends under the middle of the roll. For h = 500 this is 45: each roll is 54 px
    // wide and the sheet starts 27 px in.
    const double roll = rolled ? h * 0.09 : 0;
    const double px = x + roll * 0.6, pw = w - roll * 1.2;
    // A scroll's sheet bows up between its rollers, which start lower: the screens keep their
    // top corners clear for the coin counter.
    const double arch = rolled ? h * 0.1 : 0;
    // t runs from -1 at the sheet's left end to 1 at its right, so the parabola adds the full arch
    // at both ends and nothing in the middle. With h = 500 a scroll's ends lie 50 px lower than
    // its centre; a flat sheet has arch 0 and a level top.
    const auto topAt = [&](double ex) {
        const double t = 2 * (ex - px) / pw - 1;
        return y + arch * t * t;
    };
    std::vector<double> edge;
    const int perSide = 14;
    // Both random numbers are drawn even where a jitter is 0, so the 42 edge points use 84 of
    // them, rolled or not. Skipping a draw or changing perSide would also move the stains, which
    // take the numbers that follow.
    auto add = [&](double ex, double ey, double jx, double jy) {
        edge.push_back(ex + jx * rng.uniform(-1, 1));
        edge.push_back(ey + jy * rng.uniform(-1, 1));
    };
    const double m = 6;  // room for the ragged edge
    // The outline runs clockwise from the top left, and each side stops one step short of its far
    // corner because the next side starts there. Jitter is at most 3 px against a margin of 6, so
    // the points stay inside the box.
    for (int i = 0; i < perSide; ++i) {
        const double ex = px + m + (pw - 2 * m) * i / perSide;
        add(ex, topAt(ex) + m, 0, rolled ? 1 : 3);
    }
    const double sideTop = topAt(px + pw - m) + m;
    for (int i = 0; i < perSide / 2; ++i)
        add(px + pw - m, sideTop + (y + h - m - sideTop) * i / (perSide / 2), 3, 0);
    for (int i = 0; i < perSide; ++i)
        add(px + pw - m - (pw - 2 * m) * i / perSide, y + h - m, 0, rolled ? 1 : 3);
    for (int i = 0; i < perSide / 2; ++i)
        add(px + m, y + h - m - (y + h - m - sideTop) * i / (perSide / 2), 3, 0);
    // Replays the stored points, so that shadow, fill, inner shadow and outline follow the same
    // ragged edge. Drawing random offsets in here would give each of them a different sheet.
    const Shape sheet = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        for (size_t i = 0; i < edge.size(); i += 2) cairo_line_to(c, edge[i], edge[i + 1]);
        cairo_close_path(c);
    };
    cairo_save(cr);
    softShadow(cr, sheet, 0, 6, 12, 0.45);
    cairo_new_path(cr);
    sheet(cr);
    fillRadial(cr, x + w * 0.45, y + h * 0.4, std::max(w, h) * 0.7, hex(0xfcf0d2), hex(0xe2c48e));
    innerShadow(cr, sheet, 0, 26, 0.35);
    // faint stains
    for (int i = 0; i < 6; ++i) {
        // The bounds stay in order only for a sheet wider than 80 px in a box taller than 60 px.
        const double sx = rng.uniform(px + 40, px + pw - 40), sy = rng.uniform(y + 30, y + h - 30),
                     r = rng.uniform(20, 60);
        softShadow(
            cr, [&](cairo_t* c) { cairo_arc(c, sx, sy, r, 0, 2 * M_PI); }, 0, 0, r * 0.8, 0.06,
            hex(0x8a5a20));
    }
    cairo_new_path(cr);
    sheet(cr);
    strokeColor(cr, hex(0x8a5a2a), 2.5, 0.8);
    if (rolled)
        for (double rx : {x + roll * 0.6, x + w - roll * 0.6}) {
            // The corner radius is half the roll's width, which makes its ends semicircles. At h =
            // 500 the roll reaches 27 px into the sheet and so hides the ragged side edge, and it
            // overshoots the bottom of the box by 2 px.
            const Shape rollShape = [&](cairo_t* c) {
                roundedRect(c, rx - roll * 0.6, y + arch - 2, roll * 1.2, h - arch + 4, roll * 0.6);
            };
            softShadow(cr, rollShape, 0, 4, 8, 0.4);
            cairo_new_path(cr);
            rollShape(cr);
            strokeColor(cr, hex(0x7a4a1a), 2.5, 1, true);
            sourceLinear(cr, rx - roll * 0.6, 0, rx + roll * 0.6, 0,
                         {{0, {0.78, 0.6, 0.36}}, {0.4, {0.99, 0.93, 0.78}}, {1, {0.7, 0.52, 0.3}}});
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

}  // namespace assetgen::screens
