// The race display and its menus under "images/": countdown, flip rewards, fuel gauge (plate, scale,
// mask, needle, frame), progress bar, pedals, pause button, clock and coin icons, warnings, the pause
// frame and its buttons with their pressed images.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/draw/blur.h"
#include "tools/assetgen/draw/text.h"
#include "tools/assetgen/world/art_job.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
const Rgba kInk = hex(0x1d1b26);

// Fuel gauge geometry, in the 340 x 150 plate and frame (bottom edge on the screen's bottom + 2):
// the needle's pivot is 96 px below their bottom edge; the scale (220 x 100) is centred 164 px above it.
constexpr double kPlateW = 340, kPlateH = 150;
// The pivot lies outside the image: 246 is the plate height of 150 plus 96. Arcs around it are
// therefore cut off by the image's lower edge.
constexpr double kPivotX = 170, kPivotY = 246;
// The same pivot in the scale image's own coordinates: half its height plus 164. On the plate the
// scale's centre falls at y = 246 - 164 = 82, so the scale covers y 32 to 132.
constexpr double kScaleW = 220, kScaleH = 100, kScalePivotY = 50 + 164;
constexpr double kArcIn = 150, kArcOut = 178;
// Half the opening angle, to either side of straight up, so the scale spans 66 degrees. With the
// outer radius of 178 the ends reach about 97 px from the middle, inside the 110 px half width of
// the scale image; a wider sweep or radius has to be checked against that.
constexpr double kSweep = 33 * kPi / 180;

// The glow is the text's own shape blurred in its top colour, and goes down first so that the
// sharp label lies over it. Both use the same size and centre; changing one alone would pull them
// apart.
void countdownDigit(cairo_t* cr, const std::string& text, double w, double h, const Rgba& top,
                    const Rgba& bottom) {
    const Font font;
    softShadow(
        cr, 0, 0, w, h, [&](cairo_t* m) { centredTextPath(m, font, text, h * 0.82, w / 2, h / 2); }, 14,
        withAlpha(top, 0.7));
    drawLabel(cr, font, text, h * 0.82, w / 2, h / 2, top, bottom, kInk, 7);
}

void flipBanner(cairo_t* cr, bool forward) {
    const Font font;
    const double cx = 210, cy = 86;
    // A circular arrow round the number, turning the way of the flip.
    cairo_new_path(cr);
    // Angles grow clockwise on screen because y points down. Both arrows sweep 1.6 pi (288
    // degrees) and mirror each other: the forward one ends at 2.75 pi, lower left, the backward
    // one at 0.25 pi, lower right.
    if (forward)
        cairo_arc(cr, cx, cy, 70, kPi * 1.15, kPi * 2.75);
    else
        cairo_arc_negative(cr, cx, cy, 70, kPi * 1.85, kPi * 0.25);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Keeping the path lets the 10 px blue stroke run over the 16 px ink one, which leaves a 3 px
    // dark edge on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0x7fd6ff));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // These ends must match the arcs above, or the arrowhead comes off its line.
    const double end = forward ? kPi * 2.75 : kPi * 0.25;
    const double ex = cx + 70 * std::cos(end), ey = cy + 70 * std::sin(end);
    // The tangent at the arc's end, a quarter turn on in the direction of travel. The tip lies 20
    // px along it, and the two back corners 15 px out at 2.2 rad (about 126 degrees) to either
    // side.
    const double dir = end + (forward ? kPi / 2 : -kPi / 2);
    cairo_move_to(cr, ex + 20 * std::cos(dir), ey + 20 * std::sin(dir));
    cairo_line_to(cr, ex + 15 * std::cos(dir + 2.2), ey + 15 * std::sin(dir + 2.2));
    cairo_line_to(cr, ex + 15 * std::cos(dir - 2.2), ey + 15 * std::sin(dir - 2.2));
    cairo_close_path(cr);
    setColor(cr, hex(0x7fd6ff));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 3);
    cairo_new_path(cr);
    drawLabel(cr, font, forward ? "360" : "-360", 64, cx, cy, hex(0xffffff), hex(0xbfe8ff), kInk, 5);
    drawLabel(cr, font, "+100", 40, cx, 176, hex(0xfff36a), hex(0xf5a623), kInk, 4);
}

void needle(cairo_t* cr) {
    // 18 x 180: the bottom end is the pivot, the tip reaches the middle of the scale.
    cairo_move_to(cr, 9, 2);
    // The blade widens from a point at x = 9 to 10 px at y = 150, then keeps that width down to
    // the pivot end. The gradient runs across the width, not along it, to make the blade look
    // rounded.
    cairo_line_to(cr, 14, 150);
    cairo_line_to(cr, 14, 180);
    cairo_line_to(cr, 4, 180);
    cairo_line_to(cr, 4, 150);
    cairo_close_path(cr);
    sourceLinear(cr, 4, 0, 14, 0, {{0, hex(0xff6a4a)}, {0.5, hex(0xe02a1a)}, {1, hex(0x8a1008)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 1.5);
    cairo_new_path(cr);
}

// Only builds the path of a ring segment; the caller fills or strokes it. The outer arc runs from
// a0 to a1 and the inner one back, so cairo's joining lines form the two straight ends. It needs
// r0 < r1 and a0 < a1, since cairo_arc adds full turns to an end angle that is smaller than the
// start. Any path still pending is dropped.
void arcBand(cairo_t* cr, double px, double py, double r0, double r1, double a0, double a1) {
    cairo_new_path(cr);
    cairo_arc(cr, px, py, r1, a0, a1);
    cairo_arc_negative(cr, px, py, r0, a1, a0);
    cairo_close_path(cr);
}

void gaugePlate(cairo_t* cr) {
    // A half disc around the pivot whose top is at y = 246 - 214 = 32. It is wider than the image,
    // so the sides cut it off: at x = 0 its edge is at about y = 116.
    cairo_arc(cr, kPivotX, kPivotY, 214, kPi, 2 * kPi);
    cairo_close_path(cr);
    sourceRadial(cr, kPivotX, kPivotY, 90, kPivotX, kPivotY, 214, {{0, hex(0x2a2e38)}, {1, hex(0x0e1016)}});
    cairo_fill(cr);
}

void gaugeScale(cairo_t* cr) {
    const double px = kScaleW / 2, py = kScalePivotY;
    const double up = -kPi / 2;
    // Red at empty through yellow to green at full.
    const int steps = 48;
    for (int i = 0; i < steps; ++i) {
        const double t0 = static_cast<double>(i) / steps, t1 = (i + 1.0) / steps;
        // Two blends meet at yellow, and the weight runs from 0 to 1 in each half: step 12 (t0 =
        // 0.25) is halfway from red to yellow, step 24 pure yellow, step 36 halfway to green.
        const Rgba c = t0 < 0.5 ? mix(hex(0xe8281a), hex(0xffd21a), t0 * 2)
                                : mix(hex(0xffd21a), hex(0x3ad04a), t0 * 2 - 1);
        // Each wedge covers 1.375 degrees plus 0.004 rad, about 0.7 px at the outer edge, so that
        // no antialiased seam shows between neighbours. The next wedge paints over the surplus,
        // and the outline below covers that of the last.
        arcBand(cr, px, py, kArcIn, kArcOut, up - kSweep + t0 * 2 * kSweep,
                up - kSweep + t1 * 2 * kSweep + 0.004);
        setColor(cr, c);
        cairo_fill(cr);
    }
    arcBand(cr, px, py, kArcIn, kArcOut, up - kSweep, up + kSweep);
    strokeKeep(cr, kInk, 2);
    cairo_new_path(cr);
    // Nine ticks 8.25 degrees apart. The even ones cross the whole band and mark empty, the
    // quarters and full; the odd ones are short, from radius 168 to 177.
    for (int i = 0; i <= 8; ++i) {
        const double a = up - kSweep + i * 2 * kSweep / 8;
        const double r0 = i % 2 ? kArcOut - 10 : kArcIn + 2;
        cairo_move_to(cr, px + r0 * std::cos(a), py + r0 * std::sin(a));
        cairo_line_to(cr, px + (kArcOut - 1) * std::cos(a), py + (kArcOut - 1) * std::sin(a));
    }
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// White shows the scale: the left half of the mask, so that sliding it right fills the gauge.
void gaugeMask(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 512, 256);
    setColor(cr, hex(0x000000));
    cairo_fill(cr);
    // A black rim of 4 px stays on the left, top and bottom, so a sampler that clamps to the edge
    // also reads black, which is hidden, outside the image.
    cairo_rectangle(cr, 4, 4, 252, 248);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
}

void gaugeFrame(cairo_t* cr) {
    const Font font;
    const double up = -kPi / 2;
    // The ring starts 6 px outside the scale's band and ends 2 px inside the plate's radius of
    // 214, so a dark rim of the plate stays visible around it.
    arcBand(cr, kPivotX, kPivotY, kArcOut + 6, 212, kPi * 1.0, kPi * 2.0);
    sourceLinear(cr, 0, 30, 0, kPlateH, {{0, hex(0xe8ecf0)}, {0.5, hex(0x9aa4ae)}, {1, hex(0x5a636e)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2.5);
    cairo_new_path(cr);
    // A thin bezel line under the scale.
    cairo_arc(cr, kPivotX, kPivotY, kArcIn - 4, up - kSweep - 0.05, up + kSweep + 0.05);
    setColor(cr, hex(0xc9ced6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // E goes left and F right, 0.14 rad (about 8 degrees) beyond the ends of the scale. Radius 164
    // is the middle of its band, (150 + 178) / 2, so the letters continue its curve; they land
    // near (62, 122) and (278, 122).
    for (int s = -1; s <= 1; s += 2) {
        const double a = up + s * (kSweep + 0.14);
        const double x = kPivotX + 164 * std::cos(a), y = kPivotY + 164 * std::sin(a);
        drawLabel(cr, font, s < 0 ? "E" : "F", 24, x, y, s < 0 ? hex(0xff6a4a) : hex(0x7cf08a), hex(0xffffff),
                  kInk, 2.5);
    }
    // Fuel cell icon below the scale, left of the needle.
    roundedRect(cr, 92, 112, 20, 28, 4);
    setColor(cr, hex(0x7cf08a));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2);
    cairo_new_path(cr);
    roundedRect(cr, 98, 107, 8, 6, 2);
    setColor(cr, hex(0xc9ced6));
    cairo_fill(cr);
}

// The fill of the progress bar is a square-cornered band as high as these images, growing from
// their left edge: the track is that band's frame, so that the fill fills it. A dark edge on both
// sides of the white line keeps it in sight on snow and in a bright sky.
void progressTrack(cairo_t* cr, bool back) {
    // The backing fills the whole image in opaque black, with no frame or dashes.
    if (back) {
        cairo_rectangle(cr, 0, 0, 440, 56);
        setColor(cr, hex(0x000000));
        cairo_fill(cr);
        return;
    }
    // Strokes are centred on their path, so the insets make three lines meet without gap or
    // overlap: this one covers 0 to 3 px from the edge, the white one 3 to 6 and the inner dark
    // one 6 to 7.5. A changed line width needs new insets for the others.
    cairo_rectangle(cr, 1.5, 1.5, 437, 53);
    setColor(cr, withAlpha(kInk, 0.85));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, 4.5, 4.5, 431, 47);
    setColor(cr, hex(0xffffff, 0.95));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, 6.75, 6.75, 426.5, 42.5);
    setColor(cr, withAlpha(kInk, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Fourteen dashes of 12 px, from x = 28 to x = 392, on the middle line. They form one path,
    // stroked first wide and dark, then narrower in white, so each gets a dark rim.
    for (double x = 28; x < 420; x += 28) {
        cairo_move_to(cr, x, 28);
        cairo_line_to(cr, x + 12, 28);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, withAlpha(kInk, 0.5));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xffffff, 0.75));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void progressFlag(cairo_t* cr) {
    cairo_rectangle(cr, 4, 2, 4, 52);
    setColor(cr, hex(0x3a3f48));
    cairo_fill(cr);
    cairo_rectangle(cr, 8, 4, 28, 22);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    // White is already down, so only the squares with an even r + c are gathered, six of twelve,
    // and filled at once. Dividing by 3.0 keeps the row height fractional, so three rows fill the
    // 22 px exactly.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if ((r + c) % 2 == 0) cairo_rectangle(cr, 8 + c * 7, 4 + r * 22 / 3.0, 7, 22 / 3.0);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_rectangle(cr, 8, 4, 28, 22);
    strokeKeep(cr, kInk, 1.5);
    cairo_new_path(cr);
}

void progressMarker(cairo_t* cr) {
    cairo_arc(cr, 24, 24, 21, 0, 2 * kPi);
    sourceLinear(cr, 0, 3, 0, 45, {{0, hex(0xff8a5a)}, {1, hex(0xd0301a)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0xffffff), 3);
    cairo_new_path(cr);
    // A little car.
    roundedRect(cr, 11, 20, 26, 9, 3);
    // The cabin reaches 2 px into the body, so no gap shows between them. The wheels come
    // afterwards to lie over the body's lower edge.
    roundedRect(cr, 16, 14, 12, 8, 3);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    for (double x : {16.0, 32.0}) {
        cairo_arc(cr, x, 31, 3.5, 0, 2 * kPi);
        setColor(cr, kInk);
        cairo_fill(cr);
    }
}

void progressTrail(cairo_t* cr) {
    roundedRect(cr, 0, 4, 40, 12, 6);
    // Both stops have the same yellow and differ only in alpha, so the trail fades out to the left
    // without changing hue.
    sourceLinear(cr, 0, 0, 40, 0, {{0, hex(0xffd21a, 0)}, {1, hex(0xffd21a, 0.9)}});
    cairo_fill(cr);
}

// The gas pedal: an arrow to the right; turned half round it is the brake.
void pedal(cairo_t* cr, bool pressed) {
    // Pressing doubles the inset, so the face shrinks on every side: it spans y 4 to 172 when
    // released and 8 to 168 when pressed. The 4 px taken off its height leave room for the shadow
    // below.
    const double s = 180, c = s / 2, inset = pressed ? 8 : 4;
    softShadow(
        cr, 0, 0, s, s,
        [&](cairo_t* m) { roundedRect(m, inset + 2, inset + 6, s - 2 * inset, s - 2 * inset, 40); }, 8,
        hex(0x000000, 0.45));
    roundedRect(cr, inset, inset, s - 2 * inset, s - 2 * inset - 4, 38);
    // The pressed face turns the light round, dark at the top, and so looks sunk in. Stops is
    // spelled out in both branches because a conditional expression cannot take bare braced lists.
    sourceLinear(cr, 0, 0, 0, s,
                 pressed ? Stops{{0, hex(0x1f8a3a)}, {1, hex(0x5ae06a)}}
                         : Stops{{0, hex(0x7cf08a)}, {1, hex(0x1f8a3a)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 4);
    cairo_new_path(cr);
    // The arrow moves down with the press, and all its points must use dy to keep its shape.
    const double dy = pressed ? 3 : 0;
    cairo_move_to(cr, c - 40, c - 22 + dy);
    cairo_line_to(cr, c + 4, c - 22 + dy);
    cairo_line_to(cr, c + 4, c - 48 + dy);
    cairo_line_to(cr, c + 52, c + dy);
    cairo_line_to(cr, c + 4, c + 48 + dy);
    cairo_line_to(cr, c + 4, c + 22 + dy);
    cairo_line_to(cr, c - 40, c + 22 + dy);
    cairo_close_path(cr);
    setColor(cr, pressed ? hex(0xd8ffd8) : hex(0xffffff));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 4);
    cairo_new_path(cr);
    if (!pressed) {
        roundedRect(cr, inset + 14, inset + 8, s - 2 * inset - 28, 18, 9);
        setColor(cr, hex(0xffffff, 0.35));
        cairo_fill(cr);
    }
}

void pauseButton(cairo_t* cr) {
    cairo_arc(cr, 48, 48, 44, 0, 2 * kPi);
    sourceLinear(cr, 0, 4, 0, 92, {{0, hex(0xffe27a)}, {1, hex(0xf0a020)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 4);
    cairo_new_path(cr);
    // Each bar is filled and outlined as a path of its own; clearing the path afterwards keeps the
    // first bar from being painted again with the second.
    for (double x : {33.0, 53.0}) {
        roundedRect(cr, x, 28, 11, 40, 4);
        setColor(cr, hex(0xffffff));
        cairo_fill_preserve(cr);
        strokeKeep(cr, kInk, 3);
        cairo_new_path(cr);
    }
}

void stopwatch(cairo_t* cr) {
    // The crown is drawn before the case, whose outline then covers its lower edge.
    roundedRect(cr, 30, 2, 12, 10, 3);
    setColor(cr, hex(0x9aa4ae));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2);
    cairo_new_path(cr);
    cairo_arc(cr, 36, 44, 31, 0, 2 * kPi);
    sourceLinear(cr, 0, 12, 0, 76, {{0, hex(0xf0f4f8)}, {1, hex(0xa8b2bc)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 3.5);
    cairo_new_path(cr);
    cairo_arc(cr, 36, 44, 24, 0, 2 * kPi);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    // Twelve marks 30 degrees apart, from radius 20 to the dial's edge at 24, gathered into one
    // path for a single stroke.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, 36 + 20 * std::cos(a), 44 + 20 * std::sin(a));
        cairo_line_to(cr, 36 + 24 * std::cos(a), 44 + 24 * std::sin(a));
    }
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Both hands start at the dial's centre: the long one points straight up for 18 px, the other,
    // about 13 px long, to the right and slightly down.
    cairo_move_to(cr, 36, 44);
    cairo_line_to(cr, 36, 26);
    cairo_move_to(cr, 36, 44);
    cairo_line_to(cr, 48, 50);
    setColor(cr, hex(0xe02a1a));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void coinIcon(cairo_t* cr) {
    // A darker disc 3 px lower than the face shows as a crescent under it and gives the coin its
    // thickness, so it has to come first.
    cairo_arc(cr, 32, 34, 28, 0, 2 * kPi);
    setColor(cr, hex(0xb07a10));
    cairo_fill(cr);
    cairo_arc(cr, 32, 31, 28, 0, 2 * kPi);
    sourceLinear(cr, 6, 4, 58, 58, {{0, hex(0xfff1a0)}, {0.45, hex(0xf5c431)}, {1, hex(0xb07a10)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0x7a5008), 2.5);
    cairo_new_path(cr);
    cairo_arc(cr, 32, 31, 20, 0, 2 * kPi);
    setColor(cr, hex(0xb07a10, 0.8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    starPath(cr, 32, 32, 5, 14, 6);
    setColor(cr, hex(0xfff7d0));
    cairo_fill(cr);
}

void lowFuel(cairo_t* cr) {
    const Font font;
    // On a dark plate of its own, so that it stands out over any sky, ground or car.
    roundedRect(cr, 6, 8, 428, 164, 30);
    setColor(cr, withAlpha(kInk, 0.82));
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0xff3a2a), 5);
    cairo_new_path(cr);
    // An empty battery with a red last bar, beside the words.
    roundedRect(cr, 24, 56, 100, 60, 10);
    setColor(cr, hex(0x2a2e38, 0.9));
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0xffffff), 5);
    cairo_new_path(cr);
    roundedRect(cr, 124, 72, 12, 28, 4);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    // The charge is 20 px of a 100 px wide body, inset 10 px from its left, top and bottom. Body,
    // terminal and charge share the middle line y = 86.
    roundedRect(cr, 34, 66, 20, 40, 4);
    setColor(cr, hex(0xff3a2a));
    cairo_fill(cr);
    drawLabel(cr, font, "LOW", 56, 290, 56, hex(0xffe27a), hex(0xff5a2a), hex(0xffffff), 4);
    drawLabel(cr, font, "FUEL", 56, 290, 122, hex(0xffe27a), hex(0xff5a2a), hex(0xffffff), 4);
}

void gameOver(cairo_t* cr) {
    const Font font;
    roundedRect(cr, 10, 20, 540, 160, 22);
    setColor(cr, hex(0xd0201a, 0.12));
    cairo_fill_preserve(cr);
    // The faint tint is only for the fill. This opaque red then stays the source for both frames,
    // as the inner one sets just its line width.
    setColor(cr, hex(0xd0201a));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    roundedRect(cr, 26, 36, 508, 128, 14);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    drawLabel(cr, font, "GAME OVER", 92, 280, 102, hex(0xff5a3a), hex(0xc0100a), hex(0xffffff), 5);
}

void pauseFrame(cairo_t* cr) {
    const double w = 520, h = 420;
    softShadow(
        cr, 0, 0, w, h, [&](cairo_t* m) { roundedRect(m, 16, 22, w - 32, h - 32, 36); }, 12,
        hex(0x000000, 0.5));
    // The panel ends at y = 404, which leaves 16 px of the image for the shadow. The shadow's
    // shape is 4 px narrower on each side and reaches down to 410, so it shows mainly below.
    roundedRect(cr, 12, 12, w - 24, h - 28, 34);
    sourceLinear(cr, 0, 12, 0, h, {{0, hex(0x4a6a9a)}, {1, hex(0x223458)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 5);
    cairo_new_path(cr);
    roundedRect(cr, 24, 24, w - 48, h - 52, 26);
    setColor(cr, hex(0xffffff, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double x : {34.0, w - 34}) {
        for (double y : {34.0, h - 50}) {
            cairo_arc(cr, x, y, 6, 0, 2 * kPi);
            setColor(cr, hex(0xf2c12e));
            cairo_fill_preserve(cr);
            strokeKeep(cr, kInk, 2);
            cairo_new_path(cr);
        }
    }
}

void menuButton(cairo_t* cr, const std::string& label, const Rgba& color, bool pressed) {
    const Font font;
    const double w = 360, h = 120, inset = pressed ? 6 : 2;
    if (!pressed)
        softShadow(
            cr, 0, 0, w, h, [&](cairo_t* m) { roundedRect(m, 6, 12, w - 12, h - 16, 34); }, 6,
            hex(0x000000, 0.45));
    // The lower edge stays at y = 110 in both states while the top moves from 6 to 10, so the
    // button seems to be pushed down. The label's centre follows, from 57 to 60.
    roundedRect(cr, 4 + inset, 4 + inset, w - 8 - 2 * inset, h - 14 - inset, 32);
    // Only the base is darkened; the three gradient stops derive from it, so one colour per button
    // serves both images.
    const Rgba base = pressed ? shade(color, -0.25) : color;
    sourceLinear(cr, 0, 0, 0, h, {{0, shade(base, 0.35)}, {0.5, base}, {1, shade(base, -0.35)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 4);
    cairo_new_path(cr);
    if (!pressed) {
        roundedRect(cr, 26, 14, w - 52, 18, 9);
        setColor(cr, hex(0xffffff, 0.3));
        cairo_fill(cr);
    }
    drawLabel(cr, font, label, 46, w / 2, h / 2 - 3 + (pressed ? 3 : 0), hex(0xffffff), hex(0xe8eef8), kInk,
              3.5);
}

}  // namespace

// Appends one job per image; the drawing itself happens when a job's function is called. None of
// these functions uses its Rng, so the pictures have no random part. Most of them hold their image
// size as fixed numbers, so a size changed here has to be changed in the drawing function too.
void addRaceHud(Jobs& jobs) {
    struct Digit {
        const char* path;
        const char* text;
        double width;
        unsigned top, bottom;
    };
    for (const Digit& d : {Digit{"images/3.png", "3", 200, 0xff8a5a, 0xd0301a},
                           Digit{"images/2.png", "2", 200, 0xffe27a, 0xf0a020},
                           Digit{"images/1.png", "1", 200, 0x7cf08a, 0x1f8a3a},
                           Digit{"images/0.png", "GO!", 400, 0x7fd6ff, 0x1a6ad0}}) {
        const std::string text = d.text;
        const double w = d.width;
        const Rgba top = hex(d.top), bottom = hex(d.bottom);
        // The job outlives this loop pass, so the lambda captures by value; references to text or
        // the colours would dangle. The width is captured too, as "GO!" takes 400 px and the
        // digits 200.
        jobs.push_back(pngJob(d.path, static_cast<int>(w), 240,
                              [=](cairo_t* cr, Rng&) { countdownDigit(cr, text, w, 240, top, bottom); }));
    }
    jobs.push_back(pngJob("images/360f.png", 420, 210, [](cairo_t* cr, Rng&) { flipBanner(cr, true); }));
    jobs.push_back(pngJob("images/360b.png", 420, 210, [](cairo_t* cr, Rng&) { flipBanner(cr, false); }));
    jobs.push_back(pngJob("images/aguja.png", 18, 180, [](cairo_t* cr, Rng&) { needle(cr); }));
    jobs.push_back(pngJob("images/gasoil.png", kPlateW, kPlateH, [](cairo_t* cr, Rng&) { gaugePlate(cr); }));
    jobs.push_back(pngJob("images/gasoilk.png", kScaleW, kScaleH, [](cairo_t* cr, Rng&) { gaugeScale(cr); }));
    jobs.push_back(pngJob("images/gasoilkm.png", 512, 256, [](cairo_t* cr, Rng&) { gaugeMask(cr); }));
    // The frame has the same size as the plate and uses the same pivot, so the two line up when
    // laid over each other.
    jobs.push_back(pngJob("images/gasoilm.png", kPlateW, kPlateH, [](cairo_t* cr, Rng&) { gaugeFrame(cr); }));
    jobs.push_back(pngJob("images/meta4.png", 440, 56, [](cairo_t* cr, Rng&) { progressTrack(cr, true); }));
    jobs.push_back(pngJob("images/meta3.png", 440, 56, [](cairo_t* cr, Rng&) { progressTrack(cr, false); }));
    jobs.push_back(pngJob("images/meta1.png", 40, 56, [](cairo_t* cr, Rng&) { progressFlag(cr); }));
    jobs.push_back(pngJob("images/meta5.png", 48, 48, [](cairo_t* cr, Rng&) { progressMarker(cr); }));
    jobs.push_back(pngJob("images/meta7.png", 40, 20, [](cairo_t* cr, Rng&) { progressTrail(cr); }));
    jobs.push_back(pngJob("images/play.png", 180, 180, [](cairo_t* cr, Rng&) { pedal(cr, false); }));
    jobs.push_back(pngJob("images/playp.png", 180, 180, [](cairo_t* cr, Rng&) { pedal(cr, true); }));
    jobs.push_back(pngJob("images/botonpause.png", 96, 96, [](cairo_t* cr, Rng&) { pauseButton(cr); }));
    jobs.push_back(pngJob("images/crono.png", 72, 80, [](cairo_t* cr, Rng&) { stopwatch(cr); }));
    jobs.push_back(pngJob("images/score.png", 64, 64, [](cairo_t* cr, Rng&) { coinIcon(cr); }));
    jobs.push_back(pngJob("images/energy_out.png", 440, 180, [](cairo_t* cr, Rng&) { lowFuel(cr); }));
    jobs.push_back(pngJob("images/gameover.png", 560, 200, [](cairo_t* cr, Rng&) { gameOver(cr); }));
    jobs.push_back(pngJob("images/marcob.png", 520, 420, [](cairo_t* cr, Rng&) { pauseFrame(cr); }));
    struct Button {
        const char* name;
        const char* label;
        unsigned color;
    };
    // Each entry yields two files, the pressed one with a "p" after the name, as in
    // images/resume.png and images/resumep.png.
    for (const Button& b : {Button{"resume", "RESUME", 0x3ab04a}, Button{"restart", "RESTART", 0xf0a020},
                            Button{"mainmenu", "MAIN MENU", 0x3a7ad0}}) {
        const std::string label = b.label;
        const Rgba color = hex(b.color);
        jobs.push_back(pngJob(std::string("images/") + b.name + ".png", 360, 120,
                              [=](cairo_t* cr, Rng&) { menuButton(cr, label, color, false); }));
        jobs.push_back(pngJob(std::string("images/") + b.name + "p.png", 360, 120,
                              [=](cairo_t* cr, Rng&) { menuButton(cr, label, color, true); }));
    }
}

}  // namespace assetgen
