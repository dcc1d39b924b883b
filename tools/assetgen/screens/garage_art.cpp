// The garage and its overlays: backdrop, car window, showroom cars, the fox, the upgrade rows,
// buttons, notes, panels and the soft shadows of the scrolling lists.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/screens/buttons.h"
#include "tools/assetgen/screens/figures.h"
#include "tools/assetgen/screens/landscape.h"
#include "tools/assetgen/screens/lettering.h"
#include "tools/assetgen/screens/screen_jobs.h"
#include "tools/assetgen/world/cars.h"

namespace assetgen::screens {

namespace {

// Colours only the panel of marcobase. The window frame and the spring's end caps write the same
// value out themselves, so they don't follow a change made here.
const Rgba kSteel = hex(0x4a5866);

// Paints back to front and lets later layers hide the overrun of earlier ones. At 640 px height
// floorY is 499.2; the last brick row, row 17, reaches y = 502 and the floor covers the excess.
// The random generator is used for the brick tones alone, one number a brick.
void paintGarage(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    const double W = c.width(), H = c.height(), floorY = H * 0.78;
    cairo_rectangle(cr, 0, 0, W, floorY);
    fillVertical(cr, 0, floorY, hex(0x6a5a50), hex(0x4a3c36));
    // brick courses
    for (int row = 0; row * 28 < floorY; ++row) {
        // A brick of 72 x 24 sits in a cell of 76 x 28, which leaves 4 px of mortar between
        // neighbours. Odd rows start 38 px, half a cell, to the left of the canvas, so their
        // joints fall on the middle of the bricks above and below without a gap at the left edge.
        const double y = row * 28, shift = row % 2 ? 38 : 0;
        for (double x = -shift; x < W; x += 76) {
            cairo_new_path(cr);
            roundedRect(cr, x + 2, y + 2, 72, 24, 3);
            const double tone = rng.uniform(0.9, 1.1);
            setColor(cr, scaleShade(hex(0x8a5a44), tone), 0.55);
            cairo_fill(cr);
        }
    }
    // lamp light from above
    sourceRadial(cr, W / 2, -60, 40, W / 2, -60, W * 0.7,
                 {{0, {1, 0.95, 0.75, 0.55}}, {1, {1, 0.95, 0.75, 0}}});
    // The light covers the whole canvas, but at this point only the wall exists. The pegboard,
    // floor and tyres come later and keep their own colours.
    cairo_paint(cr);
    // pegboard with tool outlines at the right
    const Shape board = [&](cairo_t* k) { roundedRect(k, W * 0.58, 40, W * 0.38, floorY - 80, 10); };
    softShadow(cr, board, 0, 6, 14, 0.5);
    cairo_new_path(cr);
    board(cr);
    fillVertical(cr, 40, floorY - 40, hex(0xb89a70), hex(0x8a7050));
    // The board's right edge is at 0.58 W + 0.38 W = 0.96 W, and its lower edge at floorY - 40.
    // Stopping 8 px before both keeps holes of radius 3 clear of the rim. The limits repeat the
    // board's numbers, so moving the board means changing them too.
    for (double x = W * 0.58 + 14; x < W * 0.96 - 8; x += 22)
        for (double y = 54; y < floorY - 48; y += 22) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
            setColor(cr, hex(0x4a3a28), 0.6);
            cairo_fill(cr);
        }
    // floor with a painted lane and a soft reflection
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, floorY, W, H - floorY);
    fillVertical(cr, floorY, H, hex(0x5a6068), hex(0x2a2e34));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, floorY, W, 8);
    setColor(cr, hex(0xf0c020));
    cairo_fill(cr);
    for (double x = 0; x < W; x += 60) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, floorY);
        // Each dark stripe is 30 px wide in a step of 60, so yellow and dark take equal shares.
        // Its lower end lies 8 px further left over a height of 8 px, a slant of 45 degrees.
        cairo_line_to(cr, x + 30, floorY);
        cairo_line_to(cr, x + 22, floorY + 8);
        cairo_line_to(cr, x - 8, floorY + 8);
        cairo_close_path(cr);
        setColor(cr, hex(0x202020));
        cairo_fill(cr);
    }
    // a stack of tyres at the left
    for (int i = 0; i < 3; ++i) {
        const double y = floorY - 10 - i * 34;
        cairo_new_path(cr);
        roundedRect(cr, 20, y - 30, 110, 34, 14);
        strokeColor(cr, hex(0x0a0a0a), 3, 1, true);
        fillVertical(cr, y - 30, y + 4, hex(0x4a4a4a), hex(0x1a1a1a));
    }
    // vignette
    sourceRadial(cr, W / 2, H / 2, H * 0.4, W / 2, H / 2, W * 0.7, {{0, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.5}}});
    // Painted last so that it darkens everything in the picture. It is clear up to 0.4 H and
    // reaches half black at 0.7 W: on 1136 x 640 that is 256 px and 795 px, and a corner, 652 px
    // from the centre, gets an alpha of about 0.37.
    cairo_paint(cr);
}

void paintWindowFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double W = c.width(), H = c.height();
    const Shape outer = [&](cairo_t* k) { roundedRect(k, 8, 6, W - 16, H - 16, 18); };
    softShadow(cr, outer, 0, 8, 14, 0.55);
    cairo_new_path(cr);
    outer(cr);
    strokeColor(cr, hex(0x1a1e24), 4, 1, true);
    fillVertical(cr, 6, H - 10, hex(0x9aa8b6), hex(0x4a5866));
    gloss(cr, outer, 6, H * 0.4, 0.3);
    // the opening (the world picture lies over it)
    const double ix = (W - 432) / 2, iy = (H - 290) / 2 - 2;
    cairo_new_path(cr);
    roundedRect(cr, ix - 4, iy - 4, 440, 298, 8);
    setColor(cr, hex(0x101418));
    cairo_fill(cr);
    for (double bx : {22.0, W - 22})
        for (double by : {20.0, H - 24}) {
            cairo_new_path(cr);
            cairo_arc(cr, bx, by, 6, 0, 2 * M_PI);
            strokeColor(cr, hex(0x20242a), 2, 1, true);
            fillRadial(cr, bx - 2, by - 2, 7, hex(0xf0f4f8), hex(0x6a7480));
        }
}

// The block is four overlapping boxes in a single path. They are stroked together and then filled
// together, so the fill hides the lines where boxes overlap and a single silhouette is left.
// Outlining and filling box by box would show the seams. The plugs and the wheel come afterwards,
// on top of the block.
void engineGlyph(cairo_t* cr, double cx, double cy, double s) {
    const Rgba metal = hex(0x8a98a6);
    cairo_new_path(cr);
    roundedRect(cr, cx - 0.75 * s, cy - 0.35 * s, 1.3 * s, 0.95 * s, 0.12 * s);
    roundedRect(cr, cx - 0.55 * s, cy - 0.6 * s, 0.9 * s, 0.3 * s, 0.08 * s);
    roundedRect(cr, cx + 0.5 * s, cy - 0.1 * s, 0.35 * s, 0.45 * s, 0.08 * s);
    roundedRect(cr, cx - 0.95 * s, cy - 0.05 * s, 0.25 * s, 0.35 * s, 0.06 * s);
    strokeColor(cr, hex(0x1a1e24), s * 0.08, 1, true);
    fillVertical(cr, cy - 0.6 * s, cy + 0.6 * s, scaleShade(metal, 1.4), scaleShade(metal, 0.6));
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        roundedRect(cr, cx - 0.5 * s + i * 0.3 * s, cy - 0.85 * s, 0.2 * s, 0.28 * s, 0.05 * s);
        strokeColor(cr, hex(0x1a1e24), s * 0.05, 1, true);
        setColor(cr, hex(0xe8402a));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx - 0.1 * s, cy + 0.12 * s, 0.24 * s, 0, 2 * M_PI);
    strokeColor(cr, hex(0x1a1e24), s * 0.06, 1, true);
    fillRadial(cr, cx - 0.15 * s, cy + 0.05 * s, 0.3 * s, hex(0xffffff), hex(0x6a7480));
}

void springGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    roundedRect(cr, cx - 0.12 * s, cy - 0.95 * s, 0.24 * s, 1.9 * s, 0.1 * s);
    strokeColor(cr, hex(0x1a1e24), s * 0.06, 1, true);
    fillVertical(cr, cy - s, cy + s, hex(0xdfe6ee), hex(0x6a7480));
    cairo_new_path(cr);
    // The coil is a polyline of 72 segments, 12 to a turn. Sine swings x by 0.5 s while y moves
    // steadily down by 1.4 s, and the small cosine term tilts the turns so that they read as
    // loops. The bound is inclusive so that the last turn is completed, and the end caps are drawn
    // later to cover both ends.
    const int turns = 6;
    for (int i = 0; i <= turns * 12; ++i) {
        const double t = i / (turns * 12.0), a = t * turns * 2 * M_PI;
        cairo_line_to(cr, cx + 0.5 * s * std::sin(a), cy - 0.7 * s + 1.4 * s * t + 0.08 * s * std::cos(a));
    }
    strokeColor(cr, hex(0x1a1e24), s * 0.2);
    strokeColor(cr, hex(0xf0c020), s * 0.12);
    for (double y : {-0.9, 0.9}) {
        cairo_new_path(cr);
        roundedRect(cr, cx - 0.55 * s, cy + y * s - 0.1 * s, 1.1 * s, 0.2 * s, 0.08 * s);
        strokeColor(cr, hex(0x1a1e24), s * 0.05, 1, true);
        setColor(cr, hex(0x4a5866));
        cairo_fill(cr);
    }
}

void tyreGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 0.9 * s, 0, 2 * M_PI);
    strokeColor(cr, hex(0x050505), s * 0.06, 1, true);
    fillRadial(cr, cx - 0.2 * s, cy - 0.3 * s, 1.2 * s, hex(0x5a5a5a), hex(0x141414));
    for (int i = 0; i < 12; ++i) {
        // The twelve grooves are 30 degrees apart and lean by 0.15 rad on their way out. They end
        // at 0.88 s, just inside the tyre's radius of 0.9 s.
        const double a = i * M_PI / 6;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 0.7 * s * std::cos(a), cy + 0.7 * s * std::sin(a));
        cairo_line_to(cr, cx + 0.88 * s * std::cos(a + 0.15), cy + 0.88 * s * std::sin(a + 0.15));
        strokeColor(cr, hex(0x0a0a0a), s * 0.1);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 0.45 * s, 0, 2 * M_PI);
    strokeColor(cr, hex(0x3a3a3a), s * 0.05, 1, true);
    fillRadial(cr, cx - 0.1 * s, cy - 0.15 * s, 0.55 * s, hex(0xffffff), hex(0x8a929a));
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        cairo_new_path(cr);
        cairo_arc(cr, cx + 0.26 * s * std::cos(a), cy + 0.26 * s * std::sin(a), 0.06 * s, 0, 2 * M_PI);
        setColor(cr, hex(0x4a5058));
        cairo_fill(cr);
    }
}

using Glyph = void (*)(cairo_t*, double, double, double);
// Indexed by upgrade group minus one, in the same order as kGroupNames and the two file name
// tables in addGarageArt. Reordering one of the four without the others would put a wrong picture
// or word on a row.
const Glyph kGroupGlyphs[3] = {engineGlyph, springGlyph, tyreGlyph};
const char* const kGroupNames[3] = {"ENGINE", "SUSPENSION", "TYRES"};

// An upgrade icon on a round plate; `big` ones (the overlay's sheet) carry a ring of stars.
Job upgradeIconJob(const std::string& path, int size, int group) {
    return pngJob(path, size, size, [group](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        // The plate leaves 6% of the width free on each side for its rim and shadow. An 80 px icon
        // gets r = 35.2 and a 200 px one r = 88; the glyph follows at 0.62 r, so both sizes have
        // the same proportions.
        const double r = c.width() / 2.0 - c.width() * 0.06, cx = c.width() / 2.0, cy = c.height() / 2.0;
        softShadow(
            cr, [&](cairo_t* k) { cairo_arc(k, cx, cy, r, 0, 2 * M_PI); }, 0, r * 0.06, r * 0.1, 0.45);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        strokeColor(cr, hex(0x1a2a3a), r * 0.08, 1, true);
        fillRadial(cr, cx - r * 0.3, cy - r * 0.4, r * 1.6, hex(0x8ad0ff), hex(0x1a5a9a));
        // Groups count from 1, so `group` must be 1, 2 or 3; the index isn't checked.
        kGroupGlyphs[group - 1](cr, cx, cy, r * 0.62);
    });
}

Job titleJob(const std::string& path, int w, int h, const std::string& text, Rgba top, Rgba bottom,
             Rgba outline) {
    return pngJob(path, w, h, [=](Canvas& c, Rng&) {
        LetterStyle style{top, bottom, outline, h * 0.05, 0.45, 4};
        // The text size is fitted to the word, starting from 0.72 of the height and the width less
        // 24 px: a 460 x 90 title passes 64.8 and 436. Long and short words can therefore share
        // one picture size.
        drawText(c.cr(), text, fitTextSize(c.cr(), text, h * 0.72, w - 24), w / 2.0, h / 2.0 - 2, style);
    });
}

// A soft band along one edge of a scrolling list: dark at `darkAtTop` or at the bottom.
Job listShadowJob(const std::string& path, bool darkAtTop) {
    return pngJob(path, 620, 36, [darkAtTop](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        cairo_pattern_t* v = cairo_pattern_create_linear(0, 0, 0, c.height());
        cairo_pattern_add_color_stop_rgba(v, 0, 0.15, 0.08, 0.02, darkAtTop ? 0.55 : 0);
        cairo_pattern_add_color_stop_rgba(v, 1, 0.15, 0.08, 0.02, darkAtTop ? 0 : 0.55);
        // The band must fade both down its height and toward its two ends, which one linear
        // gradient can't do. The first gradient becomes the source and this one the mask, and
        // their alphas multiply: 25 px from the left the mask is about 0.5, so the dark edge drops
        // from 0.55 to about 0.28 there. Only the mask's alpha counts, so its black adds no
        // colour.
        cairo_pattern_t* h = cairo_pattern_create_linear(0, 0, c.width(), 0);
        cairo_pattern_add_color_stop_rgba(h, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(h, 0.08, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(h, 0.92, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(h, 1, 0, 0, 0, 0);
        cairo_set_source(cr, v);
        cairo_mask(cr, h);
        // The context holds its own reference to its source, so both patterns can be released
        // here; leaving this out would leak them for each picture.
        cairo_pattern_destroy(v);
        cairo_pattern_destroy(h);
    });
}

// A pressed panel moves down 3 px and swaps its gloss for an inner shadow, with darker shades and
// a smaller drop shadow. The box is 14 px shorter than the canvas so that there is room below for
// both shift and shadow: at 116 px height it spans 4 to 106, and 7 to 109 when pressed. The inner
// line uses the same offset and moves along.
void panel(Canvas& c, Rgba base, bool pressed) {
    cairo_t* cr = c.cr();
    const double off = pressed ? 3 : 0;
    const Shape shape = [&](cairo_t* k) { roundedRect(k, 6, 4 + off, c.width() - 12, c.height() - 14, 16); };
    softShadow(cr, shape, 0, pressed ? 2 : 5, pressed ? 4 : 9, 0.5);
    cairo_new_path(cr);
    shape(cr);
    strokeColor(cr, scaleShade(base, 0.3), 4, 1, true);
    fillVertical(cr, 4, c.height() - 10, scaleShade(base, pressed ? 0.85 : 1.2),
                 scaleShade(base, pressed ? 0.6 : 0.75));
    if (pressed)
        innerShadow(cr, shape, 4, 8, 0.5);
    else
        gloss(cr, shape, 4, c.height() * 0.5, 0.25);
    cairo_new_path(cr);
    roundedRect(cr, 14, 12 + off, c.width() - 28, c.height() - 30, 10);
    strokeColor(cr, scaleShade(base, 1.5), 2, 0.5);
}

void postit(Canvas& c, bool pressed) {
    cairo_t* cr = c.cr();
    const double off = pressed ? 3 : 0;
    cairo_save(cr);
    // With the origin at the note's centre, the rotation turns it on the spot, 4 degrees
    // counterclockwise. The brush and the word are drawn under the same matrix and so tilt with
    // the paper. On a 150 px canvas s is 57, which leaves 18 px around the untilted note.
    cairo_translate(cr, c.width() / 2.0, c.height() / 2.0 + off);
    cairo_rotate(cr, -4 * M_PI / 180);
    const double s = c.width() * 0.38;
    const Shape note = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, -s, -s);
        cairo_line_to(k, s, -s);
        cairo_line_to(k, s, s * 0.75);
        // The bottom edge curves from 0.75 s at the right to the full s at the left, so the right
        // corner looks lifted off the wall.
        cairo_curve_to(k, s * 0.6, s * 0.9, s * 0.2, s * 0.95, -s, s);
        cairo_close_path(k);
    };
    softShadow(cr, note, pressed ? 1 : 4, pressed ? 2 : 6, pressed ? 3 : 8, 0.45);
    cairo_new_path(cr);
    note(cr);
    fillVertical(cr, -s, s, pressed ? hex(0xd8c040) : hex(0xfff27a), pressed ? hex(0xc0a820) : hex(0xf2d840));
    cairo_new_path(cr);
    cairo_rectangle(cr, -s, -s, 2 * s, s * 0.22);
    setColor(cr, hex(0xe8c830), 0.6);
    cairo_fill(cr);
    drawIcon(cr, icons::brush, -s * 0.05, -s * 0.1, s * 0.45, hex(0xe8402a), hex(0x4a1a10));
    LetterStyle style{hex(0x2a5ab8), hex(0x1a3a88), {0, 0, 0}, 0, 0, 0};
    // The size is fixed at 0.42 s and not fitted to the width, so a longer word would need a
    // smaller factor.
    drawText(cr, "PAINT", s * 0.42, 0, s * 0.68, style);
    cairo_restore(cr);
}

// The showroom shows the race cars themselves, without the driver (the mascot stands behind the
// car), all at one scale so that they keep their sizes beside each other, each centred on what
// it inks; the largest fits the car window with a margin.
constexpr int kShowroomW = 412, kShowroomH = 290;
// Within the 412 x 290 picture this leaves at least 8 px at the sides and 14 px above and below.
constexpr double kShowroomFitW = 396, kShowroomFitH = 262;

// Works in two passes because the common scale is known only once all the cars are measured. Each
// job then copies that scale and its own box, since the local array is gone when this function
// returns. The measuring and the drawing call must pass the same second argument, or a car would
// be centred by the wrong box.
void addShowroomCars(Jobs& jobs) {
    CarBox boxes[kRaceCarCount];
    double scale = 1e9;
    for (int car = 1; car <= kRaceCarCount; ++car) {
        const CarBox& b = boxes[car - 1] = assembledCarBox(car, false);
        // The tightest limit of all cars wins, and the huge start value gives way to the first
        // one. A box of 500 x 200 would allow 396 / 500 = 0.792 by width and 262 / 200 = 1.31 by
        // height, and so lowers the scale to 0.792.
        scale = std::min({scale, kShowroomFitW / b.width(), kShowroomFitH / b.height()});
    }
    for (int car = 1; car <= kRaceCarCount; ++car)
        jobs.push_back(pngJob("garage/coche" + std::to_string(car) + ".png", kShowroomW, kShowroomH,
                              [car, scale, b = boxes[car - 1]](Canvas& c, Rng&) {
                                  cairo_t* cr = c.cr();
                                  // Cairo applies the latest transform first: the box centre goes
                                  // to the origin, is scaled there and then lands in the middle of
                                  // the canvas. Another order would scale the offset too and push
                                  // the car off centre.
                                  cairo_translate(cr, c.width() / 2.0, c.height() / 2.0);
                                  cairo_scale(cr, scale, scale);
                                  cairo_translate(cr, -(b.left + b.right) / 2, -(b.top + b.bottom) / 2);
                                  drawAssembledCar(cr, car, false);
                              }));
}

}  // namespace

// Queues one job per picture; the drawing code sits in the callbacks. They capture loop variables
// by value, because a reference to `p`, `w` or `g` would no longer be valid once its loop has
// moved on. The backdrops that fill their canvas go out as JPEG, the rest as PNG, which keeps the
// transparency around the shapes.
void addGarageArt(Jobs& jobs) {
    jobs.push_back(jpgJob("garage/fondogaraje.jpg", 1136, 640, paintGarage));
    jobs.push_back(pngJob("garage/marco.png", 480, 340, [](Canvas& c, Rng&) { paintWindowFrame(c); }));
    for (int w = 1; w <= 4; ++w)
        jobs.push_back(
            jpgJob("garage/fondov" + std::to_string(w) + ".jpg", 460, 320, [w](Canvas& c, Rng& rng) {
                paintLandscape(c.cr(), c.width(), c.height(), w, rng, {0.45, 0.75, false});
            }));
    jobs.push_back(pngJob("garage/zorro.png", 200, 220,
                          [](Canvas& c, Rng&) { drawFoxBust(c.cr(), 100, 78, 40, true); }));
    addShowroomCars(jobs);

    const Rgba orange = hex(0xf08a1c), green = hex(0x3cb44a), red = hex(0xd83a2a), gold = hex(0xe8b820);
    // Makes each button twice, at rest and pressed. The pressed file has the same name with a "p"
    // before the extension, so "garage/buy.png" pairs with "garage/buyp.png".
    for (bool p : {false, true}) {
        const std::string s = p ? "p" : "";
        jobs.push_back(roundButtonJob("garage/botleft" + s + ".png", 100, orange, icons::arrowLeft, p));
        jobs.push_back(roundButtonJob("garage/botright" + s + ".png", 100, orange, icons::arrowRight, p));
        jobs.push_back(roundButtonJob("garage/botback" + s + ".png", 120, red, icons::back, p));
        jobs.push_back(labelButtonJob("garage/botgetmore" + s + ".png", 270, 100, ButtonShape::Pill, gold,
                                      "GET MORE", p, icons::plus));
        jobs.push_back(labelButtonJob("garage/botstart" + s + ".png", 270, 100, ButtonShape::Pill, green,
                                      "START", p, icons::play));
        jobs.push_back(
            labelButtonJob("garage/buy" + s + ".png", 170, 78, ButtonShape::Pill, hex(0x2a9ae0), "BUY", p));
        // the offer button carries its word over it, so its face stays plain
        jobs.push_back(pngJob("garage/bamarillo" + s + ".png", 200, 86, [p](Canvas& c, Rng&) {
            drawButtonBody(c, ButtonShape::Pill, hex(0xf8c81a), p);
        }));
        jobs.push_back(
            pngJob("garage/postit" + s + ".png", 150, 150, [p](Canvas& c, Rng&) { postit(c, p); }));
        jobs.push_back(
            pngJob("garage/marcobase" + s + ".png", 440, 116, [p](Canvas& c, Rng&) { panel(c, kSteel, p); }));
    }
    jobs.push_back(roundButtonJob("garage/botclose.png", 84, red, icons::cross, false));

    const char* const rowTitles[3] = {"garage/text_eng.png", "garage/text_susp.png", "garage/text_tyres.png"};
    const char* const rowIcons[3] = {"garage/engineicon.png", "garage/suspenicon.png",
                                     "garage/tiresicon.png"};
    // Each group yields four pictures: a row title, a row icon, a large icon and a large title.
    // Both titles take their word from kGroupNames, so a change of wording reaches both.
    for (int g = 1; g <= 3; ++g) {
        jobs.push_back(titleJob(rowTitles[g - 1], 230, 48, kGroupNames[g - 1], hex(0xffffff), hex(0xd8e4f0),
                                hex(0x1a2430)));
        jobs.push_back(upgradeIconJob(rowIcons[g - 1], 80, g));
        jobs.push_back(upgradeIconJob("garage/icon" + std::to_string(g) + ".png", 200, g));
        jobs.push_back(titleJob("garage/t" + std::to_string(g) + ".png", 460, 90, kGroupNames[g - 1],
                                hex(0xfff4c0), hex(0xf0a020), hex(0x4a2008)));
    }
    jobs.push_back(
        titleJob("garage/getcoins.png", 460, 90, "GET COINS", hex(0xfff4c0), hex(0xf0a020), hex(0x4a2008)));

    jobs.push_back(pngJob("garage/marconivel.png", 190, 44, [](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        const Shape frame = [](cairo_t* k) { roundedRect(k, 2, 2, 186, 40, 10); };
        cairo_new_path(cr);
        frame(cr);
        strokeColor(cr, hex(0x0e1216), 3, 1, true);
        fillVertical(cr, 2, 42, hex(0x1e252c), hex(0x3a4450));
        innerShadow(cr, frame, 3, 6, 0.6);
        // Four dividers split the 186 px frame into five equal cells of 37.2 px, the first line
        // being at x = 39.2. They are drawn after the inner shadow so that it doesn't darken them.
        for (int i = 1; i < 5; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, 2 + 186.0 * i / 5, 8);
            cairo_line_to(cr, 2 + 186.0 * i / 5, 36);
            strokeColor(cr, hex(0x6a7888), 1.5, 0.6);
        }
    }));
    jobs.push_back(pngJob("garage/bot_llave.png", 80, 80, [](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        softShadow(
            cr, [](cairo_t* k) { cairo_arc(k, 40, 40, 34, 0, 2 * M_PI); }, 0, 3, 5, 0.45);
        cairo_new_path(cr);
        cairo_arc(cr, 40, 40, 34, 0, 2 * M_PI);
        strokeColor(cr, hex(0x5a3a00), 3, 1, true);
        fillRadial(cr, 30, 28, 50, hex(0xfff080), hex(0xe09010));
        drawIcon(cr, icons::wrench, 40, 40, 24, hex(0xe8eef4));
    }));
    jobs.push_back(pngJob("garage/slot.png", 460, 84, [](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        const Shape shape = [](cairo_t* k) { roundedRect(k, 4, 4, 452, 74, 14); };
        softShadow(cr, shape, 0, 3, 6, 0.35);
        cairo_new_path(cr);
        shape(cr);
        strokeColor(cr, hex(0x6a4a2a), 3, 1, true);
        fillVertical(cr, 4, 78, hex(0xf4e2c0), hex(0xd8bc90));
        innerShadow(cr, shape, 3, 8, 0.35);
    }));
    // The centre is 1 px above the middle, which leaves 3 px over the coin and 5 px under it for
    // the shadow.
    jobs.push_back(pngJob("garage/score.png", 44, 44, [](Canvas& c, Rng&) { drawCoin(c.cr(), 22, 21, 18); }));
    jobs.push_back(pngJob("garage/monedas.png", 130, 100, [](Canvas& c, Rng&) {
        // Listed from the bottom row up, four, three, two and one, and drawn in that order, so
        // each higher coin overlaps those it rests on. Sorting the list differently would turn the
        // heap inside out.
        const double coins[][2] = {{30, 78}, {58, 82}, {86, 80}, {104, 76}, {44, 62},
                                   {72, 64}, {96, 58}, {58, 44}, {82, 40},  {68, 24}};
        for (auto& p : coins) drawCoin(c.cr(), p[0], p[1], 17);
    }));
    jobs.push_back(pngJob("garage/chincheta.png", 44, 44, [](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        // The needle starts inside the head's circle and is drawn first, so the head hides its
        // upper end.
        cairo_move_to(cr, 22, 24);
        cairo_line_to(cr, 30, 40);
        strokeColor(cr, hex(0x8a929a), 3);
        softShadow(
            cr, [](cairo_t* k) { cairo_arc(k, 20, 18, 13, 0, 2 * M_PI); }, 2, 4, 4, 0.5);
        cairo_new_path(cr);
        cairo_arc(cr, 20, 18, 13, 0, 2 * M_PI);
        strokeColor(cr, hex(0x5a0a0a), 2.5, 1, true);
        fillRadial(cr, 15, 13, 20, hex(0xff9a8a), hex(0xb81a1a));
    }));
    jobs.push_back(pngJob("garage/hoja.png", 280, 320, [](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_translate(cr, 140, 160);
        cairo_rotate(cr, 2 * M_PI / 180);
        const Shape sheet = [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, -120, -140);
            cairo_line_to(k, 120, -140);
            cairo_line_to(k, 120, 110);
            cairo_curve_to(k, 100, 130, 60, 138, -120, 140);
            cairo_close_path(k);
        };
        softShadow(cr, sheet, 3, 6, 10, 0.45);
        cairo_new_path(cr);
        sheet(cr);
        fillVertical(cr, -140, 140, hex(0xffffff), hex(0xeeeae0));
        for (int i = 0; i < 9; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, -110, -100 + i * 26);
            cairo_line_to(cr, 110, -100 + i * 26);
            strokeColor(cr, hex(0x8ab0e0), 1.5, 0.7);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, -90, -140);
        cairo_line_to(cr, -90, 140);
        strokeColor(cr, hex(0xe86a6a), 1.5, 0.7);
        cairo_restore(cr);
    }));
    jobs.push_back(pngJob("garage/rect_gris.png", 600, 120, [](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        const Shape shape = [](cairo_t* k) { roundedRect(k, 4, 4, 592, 110, 20); };
        softShadow(cr, shape, 0, 3, 6, 0.35);
        cairo_new_path(cr);
        shape(cr);
        strokeColor(cr, hex(0x3a4048), 3, 1, true);
        fillVertical(cr, 4, 114, hex(0xb8bec6), hex(0x8a929c));
        gloss(cr, shape, 4, 60, 0.3);
    }));
    jobs.push_back(listShadowJob("garage/sombrasup.png", true));
    jobs.push_back(listShadowJob("garage/sombrainf.png", false));
    jobs.push_back(listShadowJob("garage/sombrai.png", false));
    jobs.push_back(pngJob("garage/velo.png", 640, 310, [](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        // Nothing but the blurred, cream-coloured shadow is painted, with no offset, so the
        // picture is a soft patch of light without a hard edge. The box keeps 14 px from the
        // canvas border to give the blur room.
        softShadow(
            cr, [](cairo_t* k) { roundedRect(k, 14, 14, 612, 282, 24); }, 0, 0, 16, 0.4, hex(0xfff6e0));
    }));
    // The flat sheet leaves 10 px on each side of the 860 x 580 canvas for its shadow.
    jobs.push_back(pngJob("images/pergamin.png", 860, 580,
                          [](Canvas& c, Rng& rng) { drawParchment(c.cr(), 10, 10, 840, 560, rng, false); }));
}

}  // namespace assetgen::screens
