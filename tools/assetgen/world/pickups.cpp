// Pickups and finish under "images/": the spinning coin and the seven sparkling gems (20 frames of
// 64 x 64 in one row each), the fuel cell, the shield and its bubble, the crown and the finish banner.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assetgen/draw/blur.h"
#include "tools/assetgen/draw/sheet.h"
#include "tools/assetgen/draw/text.h"
#include "tools/assetgen/world/art_job.h"

namespace assetgen {

namespace {

// Draws the coin, gems, power-ups, crown and finish banner with cairo, and queues one PNG job for
// each picture. addPickups, at the end, is the way in: it stores callbacks in the job list, and
// each callback runs one drawing function on the surface it is handed. Coin and gems are strips,
// so forEachFrame calls their functions with a frame number, and a frame depends on that number
// alone, not on the frame before. Coordinates are pixels with y growing downwards; later shapes
// cover earlier ones, so the order of the calls matters.
constexpr double kPi = std::numbers::pi;
constexpr int kFrames = 20, kFrame = 64;
const Rgba kInk = hex(0x1d1b26);
const Rgba kGold = hex(0xf5c431), kGoldDark = hex(0xb07a10), kGoldLight = hex(0xfff1a0);

void coinFrame(cairo_t* cr, int f) {
    // Frame 20 would equal frame 0, so the strip loops without a jump. sx is how wide the face
    // looks and edge how much of the 5 px rim shows: 1 and 0 at f = 0, about 0 and 5 at f = 5.
    const double theta = 2 * kPi * f / kFrames;
    const double c = kFrame / 2.0, r = 27, thick = 5;
    const double sx = std::cos(theta), edge = std::sin(theta) * thick;
    const double rx = std::max(std::fabs(sx) * r, 0.01);
    // The rim seen edge-on, between the two faces.
    cairo_rectangle(cr, c - std::fabs(edge) / 2, c - r, std::fabs(edge), 2 * r);
    ellipse(cr, c + edge / 2, c, rx, r);
    sourceLinear(cr, 0, c - r, 0, c + r, {{0, kGold}, {1, kGoldDark}});
    cairo_fill(cr);
    ellipse(cr, c - edge / 2, c, rx, r);
    sourceLinear(cr, c - rx, c - r, c + rx, c + r, {{0, kGoldLight}, {0.45, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, shade(kGoldDark, -0.3), 1.6);
    cairo_new_path(cr);
    // The face: an inner ring and a star, squeezed with the turn.
    cairo_save(cr);
    cairo_translate(cr, c - edge / 2, c);
    // This squeezes the ring and star and also the pen, since cairo applies the current matrix
    // when it strokes. A scale of zero would put the context in an error state and stop all later
    // drawing, hence the floor of 0.02.
    cairo_scale(cr, std::max(std::fabs(sx), 0.02), 1);
    cairo_arc(cr, 0, 0, r * 0.74, 0, 2 * kPi);
    setColor(cr, withAlpha(kGoldDark, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    starPath(cr, 0, 1, 5, r * 0.5, r * 0.22);
    setColor(cr, withAlpha(kGoldLight, 0.95));
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(kGoldDark, 0.9));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    // A glint that runs over the face when it faces the viewer.
    if (std::fabs(sx) > 0.6) {
        ellipse(cr, c - edge / 2 - rx * 0.4, c - r * 0.45, rx * 0.18, r * 0.14);
        // The opacity starts from 0 at the 0.6 threshold, so the glint fades in rather than
        // popping up. At f = 2, sx is 0.809 and the opacity about 0.44; face-on it is 0.85.
        setColor(cr, hex(0xffffff, 0.85 * (std::fabs(sx) - 0.6) / 0.4));
        cairo_fill(cr);
    }
}

// Lengths here are in units of 25 px about the centre of the cell, so a point at 0.98 lies 24.5 px
// out and stays inside the 64 px cell. tableScale shrinks the outline to give the flat top facet.
struct GemShape {
    Rgba color;
    std::vector<Point2> outline;  // unit coordinates about the centre
    double tableScale;
    Point2 sparkleAt;
};

// Points spaced evenly on an ellipse, clockwise on screen, the first at the top when turn (in
// radians) is 0: ring(3, 0.98, 0.98) starts at (0, -0.98) and goes on to about (0.85, 0.49). The
// first point is not repeated at the end, so the drawing code has to close the outline.
std::vector<Point2> ring(int n, double rx, double ry, double turn = 0) {
    std::vector<Point2> v;
    for (int i = 0; i < n; ++i) {
        const double a = turn + i * 2 * kPi / n - kPi / 2;
        v.push_back({rx * std::cos(a), ry * std::sin(a)});
    }
    return v;
}

// The default branch serves gem 7 and would also take any other number outside 1 to 6. gemFrame
// picks its white shading by its own test for 7, so the two must agree.
GemShape gemShape(int n) {
    switch (n) {
        case 1:
            return {hex(0x2f7fff),
                    {{-0.55, -0.6}, {0.55, -0.6}, {0.95, -0.15}, {0, 0.92}, {-0.95, -0.15}},
                    0.48,
                    {0.55, -0.6}};
        case 2:
            return {hex(0xe8283a), ring(12, 0.78, 0.95), 0.55, {0.45, -0.75}};
        case 3:
            return {hex(0x22c35a),
                    {{-0.45, -0.95},
                     {0.45, -0.95},
                     {0.75, -0.65},
                     {0.75, 0.65},
                     {0.45, 0.95},
                     {-0.45, 0.95},
                     {-0.75, 0.65},
                     {-0.75, -0.65}},
                    0.55,
                    {0.75, -0.65}};
        case 4: {
            std::vector<Point2> heart;
            // The well-known heart curve, with y negated because cairo's y grows downwards. Step 0
            // gives the notch at y = -0.39 and step 9, where t is pi, the bottom tip at y = 0.886.
            // An odd number of steps would miss the tip.
            for (int i = 0; i < 18; ++i) {
                const double t = i * 2 * kPi / 18;
                heart.push_back(
                    {0.058 * 16 * std::pow(std::sin(t), 3), -0.058 * (13 * std::cos(t) - 5 * std::cos(2 * t) -
                                                                      2 * std::cos(3 * t) - std::cos(4 * t)) -
                                                                0.1});
            }
            return {hex(0xc0104a), heart, 0.5, {-0.5, -0.7}};
        }
        case 5:
            return {hex(0xffc81e), ring(3, 0.98, 0.98), 0.5, {0, -0.98}};
        case 6:
            return {hex(0x9a3fe0), ring(6, 0.72, 0.98), 0.5, {0, -0.98}};
        default:
            return {hex(0xe8f4ff), ring(16, 0.92, 0.92), 0.5, {0.65, -0.65}};
    }
}

void polygon(cairo_t* cr, const std::vector<Point2>& pts, double cx, double cy, double s, double dy = 0) {
    cairo_new_path(cr);
    for (const auto& p : pts) cairo_line_to(cr, cx + p.x * s, cy + p.y * s + dy);
    cairo_close_path(cr);
}

void gemFrame(cairo_t* cr, int n, int f) {
    const GemShape g = gemShape(n);
    const double c = kFrame / 2.0, s = 25;
    const bool white = n == 7;
    const Rgba base = g.color;
    const double pulse = 0.5 + 0.5 * std::sin(2 * kPi * f / kFrames);
    // A dark layer under the facets. Neighbouring polygons with smoothed edges leave faint seams,
    // which now show dark stone instead of the transparent background.
    polygon(cr, g.outline, c, c, s);
    setColor(cr, shade(base, -0.55));
    cairo_fill(cr);
    // Facets between the outline and the table, lit from the top left.
    const size_t m = g.outline.size();
    // Point i of the table belongs to point i of the outline, so facet i is the four-sided piece
    // between points i and i + 1 of both. The % m joins the last point to the first.
    std::vector<Point2> table;
    for (const auto& p : g.outline) table.push_back({p.x * g.tableScale, p.y * g.tableScale - 0.12});
    for (size_t i = 0; i < m; ++i) {
        const Point2 a = g.outline[i], b = g.outline[(i + 1) % m];
        const Point2 ta = table[i], tb = table[(i + 1) % m];
        const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        // The middle of the edge stands in for the way the facet faces. Its dot product with
        // (-0.6, -0.8), a unit vector to the upper left, gives -1 to 1; the floor of 0.2 avoids
        // dividing by almost nothing. The top edge of gem 1 has its middle at (0, -0.6), so light
        // is 0.48 / 0.6 = 0.8 and the shade 0.26.
        const double light = (-mx * 0.6 - my * 0.8) / std::max(0.2, std::hypot(mx, my));
        cairo_new_path(cr);
        cairo_move_to(cr, c + a.x * s, c + a.y * s);
        cairo_line_to(cr, c + b.x * s, c + b.y * s);
        cairo_line_to(cr, c + tb.x * s, c + tb.y * s);
        cairo_line_to(cr, c + ta.x * s, c + ta.y * s);
        cairo_close_path(cr);
        // For gem 7 the amount runs from -0.5 to 0, so its facets only get darker: the colour is
        // nearly white already and has no room to lighten.
        setColor(cr, shade(base, white ? -0.25 + light * 0.25 : light * 0.45 - 0.1));
        cairo_fill(cr);
    }
    polygon(cr, table, c, c, s);
    sourceLinear(cr, c - s, c - s, c + s, c + s,
                 {{0, shade(base, 0.55 + 0.15 * pulse)}, {1, shade(base, 0.05)}});
    cairo_fill(cr);
    // A glint band sweeps across the stone in the first half of the cycle.
    if (f < 10) {
        cairo_save(cr);
        polygon(cr, g.outline, c, c, s);
        cairo_clip(cr);
        // At the height of the centre the band covers x - 9 to x: -17 to -8 at f = 0 and 59.5 to
        // 68.5 at f = 9. Both lie outside the stone, so there the band slides in and out.
        const double x = c - 40 + f * 8.5;
        cairo_move_to(cr, x, c - 30);
        cairo_line_to(cr, x + 9, c - 30);
        cairo_line_to(cr, x - 9, c + 30);
        cairo_line_to(cr, x - 18, c + 30);
        cairo_close_path(cr);
        setColor(cr, hex(0xffffff, 0.55));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    polygon(cr, g.outline, c, c, s);
    strokeKeep(cr, shade(base, -0.7), 1.6);
    cairo_new_path(cr);
    // Sparkles: a big one at a tip late in the cycle, a small one early.
    auto sparkle = [&](double x, double y, double size) {
        if (size <= 0.3) return;
        softShadow(
            cr, 0, 0, kFrame, kFrame, [&](cairo_t* glow) { cairo_arc(glow, x, y, size * 0.6, 0, 2 * kPi); },
            4, hex(0xffffff, 0.8));
        starPath(cr, x, y, 4, size, size * 0.18);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
    };
    // A ramp around frame 14: 0 at f = 10, 6.5 at f = 12, 13 at f = 14 and 0 again at f = 18. The
    // small sparkle does the same between frames 1 and 7, so the two never show together and
    // neither shows where the strip loops.
    const double big = std::max(0.0, 1 - std::fabs(f - 14) / 4.0) * 13;
    sparkle(c + g.sparkleAt.x * s, c + g.sparkleAt.y * s, big);
    const double small = std::max(0.0, 1 - std::fabs(f - 4) / 3.0) * 7;
    sparkle(c - 0.4 * s, c + 0.2 * s, small);
}

void fuelCell(cairo_t* cr) {
    // 44 x 72: a battery standing upright with a lightning bolt.
    roundedRect(cr, 14, 1.5, 16, 8, 3);
    setColor(cr, hex(0x9aa4ae));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2);
    cairo_new_path(cr);
    roundedRect(cr, 2, 8, 40, 62, 9);
    // Both ends share one y, so the colour changes only across the body, with the light band at 35
    // %, x = 16. This makes the flat shape look round.
    sourceLinear(cr, 2, 0, 42, 0,
                 {{0, hex(0x1f8a3a)}, {0.35, hex(0x7cf08a)}, {0.7, hex(0x2fbf4a)}, {1, hex(0x146a2a)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 25, 16);
    cairo_line_to(cr, 12, 42);
    cairo_line_to(cr, 21, 42);
    cairo_line_to(cr, 17, 62);
    cairo_line_to(cr, 32, 34);
    cairo_line_to(cr, 23, 34);
    cairo_close_path(cr);
    setColor(cr, hex(0xfff36a));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 1.8);
    cairo_new_path(cr);
}

void shield(cairo_t* cr) {
    // 64 x 72 heraldic shield.
    auto path = [](cairo_t* c, double inset) {
        // Traces the outline moved inwards by inset: with 6, the top goes from y 2 to 8, the sides
        // from x 3 and 61 to 9 and 55, and the tip from y 70 to 61.6. The halves mirror each other
        // about x = 32, so a change to one needs its match in the other.
        cairo_new_path(c);
        cairo_move_to(c, 32, 2 + inset);
        cairo_curve_to(c, 44, 9, 52, 10, 61 - inset, 10 + inset * 0.5);
        cairo_curve_to(c, 61 - inset, 40, 52 - inset, 58, 32, 70 - inset * 1.4);
        cairo_curve_to(c, 12 + inset, 58, 3 + inset, 40, 3 + inset, 10 + inset * 0.5);
        cairo_curve_to(c, 12, 10, 20, 9, 32, 2 + inset);
        cairo_close_path(c);
    };
    path(cr, 0);
    sourceLinear(cr, 0, 0, 64, 72, {{0, hex(0xf0f4f8)}, {1, hex(0x8a96a8)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2.5);
    path(cr, 6);
    sourceLinear(cr, 0, 0, 0, 72, {{0, hex(0x5ab0ff)}, {1, hex(0x1a4ab0)}});
    cairo_fill(cr);
    starPath(cr, 32, 36, 5, 15, 6.5);
    setColor(cr, hex(0xfff36a));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 1.5);
    cairo_new_path(cr);
}

// 300 x 300: wide enough to hold the biggest car inside the pulse's smallest size.
void bubble(cairo_t* cr) {
    const double c = 150, r = 146;
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    // The gradient starts about 80 px from the centre. Inside that, cairo keeps the colour of the
    // first stop, so the middle stays almost clear.
    sourceRadial(cr, c, c, r * 0.55, c, c, r,
                 {{0, hex(0x7fd6ff, 0.05)}, {0.75, hex(0x7fd6ff, 0.35)}, {1, hex(0x2f8fff, 0.85)}});
    cairo_fill(cr);
    cairo_arc(cr, c, c, r - 1.5, 0, 2 * kPi);
    setColor(cr, hex(0xbfefff, 0.9));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, r * 0.82, kPi * 1.1, kPi * 1.45);
    setColor(cr, hex(0xffffff, 0.8));
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, c - 70, c - 20, 6, 0, 2 * kPi);
    setColor(cr, hex(0xffffff, 0.7));
    cairo_fill(cr);
}

// 128 x 160: the crown fills the top 50 rows, so that centred on the finish gem (about 80 px high
// at the gem's scale) it rests on the gem's top instead of hiding it.
void crown(cairo_t* cr) {
    cairo_move_to(cr, 26, 40);
    cairo_line_to(cr, 18, 10);
    cairo_line_to(cr, 42, 26);
    cairo_line_to(cr, 64, 4);
    cairo_line_to(cr, 86, 26);
    cairo_line_to(cr, 110, 10);
    cairo_line_to(cr, 102, 40);
    cairo_close_path(cr);
    sourceLinear(cr, 0, 4, 0, 40, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, shade(kGoldDark, -0.4), 2.5);
    cairo_new_path(cr);
    // The band overlaps the foot of the points by 3 px and hides the lower line of their outline,
    // so it has to come after them.
    roundedRect(cr, 24, 37, 80, 11, 4);
    sourceLinear(cr, 0, 37, 0, 48, {{0, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, shade(kGoldDark, -0.4), 2);
    cairo_new_path(cr);
    const Rgba jewels[] = {hex(0xe8283a), hex(0x2f7fff), hex(0x22c35a)};
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 44 + i * 20, 42.5, 3.5, 0, 2 * kPi);
        setColor(cr, jewels[i]);
        cairo_fill(cr);
    }
    for (const Point2 tip : {Point2{18, 10}, Point2{64, 4}, Point2{110, 10}}) {
        cairo_arc(cr, tip.x, tip.y, 4, 0, 2 * kPi);
        setColor(cr, hex(0xfff7d0));
        cairo_fill_preserve(cr);
        strokeKeep(cr, shade(kGoldDark, -0.4), 1.5);
        cairo_new_path(cr);
    }
}

// 440 x 400, standing on the ground; the gem hangs 130 px under the centre, between the posts.
void finishBanner(cairo_t* cr) {
    const Font font;
    for (double x : {18.0, 402.0}) {
        cairo_rectangle(cr, x, 60, 20, 340);
        sourceLinear(cr, x, 0, x + 20, 0, {{0, hex(0x8a96a2)}, {0.4, hex(0xf0f4f8)}, {1, hex(0x6a7480)}});
        cairo_fill_preserve(cr);
        strokeKeep(cr, kInk, 2.5);
        cairo_new_path(cr);
        roundedRect(cr, x - 8, 384, 36, 14, 4);
        setColor(cr, hex(0x4a525c));
        cairo_fill(cr);
    }
    // The banner, with a checker band and lettering.
    roundedRect(cr, 8, 24, 424, 104, 12);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, 8, 24, 424, 104, 12);
    cairo_clip(cr);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 27; ++i)
            if ((i + row) % 2 == 0) {
                // The squares of both checker bands gather in one path, which the single fill
                // after the loops paints. 27 squares of 16 px make 432 px, 8 more than the banner
                // is wide; the clip cuts off the excess and rounds the corners.
                cairo_rectangle(cr, 8 + i * 16, 24 + row * 16, 16, 16);
                cairo_rectangle(cr, 8 + i * 16, 96 + row * 16, 16, 16);
            }
    setColor(cr, hex(0x1d1b26));
    cairo_fill(cr);
    cairo_rectangle(cr, 8, 56, 424, 40);
    sourceLinear(cr, 0, 56, 0, 96, {{0, hex(0xff5a3a)}, {1, hex(0xc0201a)}});
    cairo_fill(cr);
    cairo_restore(cr);
    // Stroked once the clip is gone, since inside it the outer half of the 4 px line would be
    // lost.
    roundedRect(cr, 8, 24, 424, 104, 12);
    strokeKeep(cr, kInk, 4);
    cairo_new_path(cr);
    drawLabel(cr, font, "FINISH", 38, 220, 77, hex(0xffffff), hex(0xffe9a0), kInk, 3);
    // Pennants on the post tops.
    for (double x : {28.0, 412.0}) {
        cairo_move_to(cr, x, 24);
        cairo_line_to(cr, x, 0);
        cairo_line_to(cr, x + (x < 200 ? -22 : 22), 7);
        cairo_line_to(cr, x, 14);
        setColor(cr, hex(0xf2c12e));
        cairo_fill(cr);
    }
}

}  // namespace

void addPickups(Jobs& jobs) {
    jobs.push_back(pngJob("images/moneda.png", kFrames * kFrame, kFrame, [](cairo_t* cr, Rng&) {
        forEachFrame(cr, kFrames, kFrame, kFrame, [&](int f) { coinFrame(cr, f); });
    }));
    // n is captured by value because the callback is stored in the list and can outlive the loop
    // variable.
    for (int n = 1; n <= 7; ++n)
        jobs.push_back(pngJob(
            "images/gem" + std::to_string(n) + ".png", kFrames * kFrame, kFrame, [n](cairo_t* cr, Rng&) {
                forEachFrame(cr, kFrames, kFrame, kFrame, [&](int f) { gemFrame(cr, n, f); });
            }));
    jobs.push_back(pngJob("images/pila.png", 44, 72, [](cairo_t* cr, Rng&) { fuelCell(cr); }));
    jobs.push_back(pngJob("images/escudo.png", 64, 72, [](cairo_t* cr, Rng&) { shield(cr); }));
    jobs.push_back(pngJob("images/cochescudo.png", 300, 300, [](cairo_t* cr, Rng&) { bubble(cr); }));
    jobs.push_back(pngJob("images/tiarel.png", 128, 160, [](cairo_t* cr, Rng&) { crown(cr); }));
    jobs.push_back(pngJob("images/meta.png", 440, 400, [](cairo_t* cr, Rng&) { finishBanner(cr); }));
}

}  // namespace assetgen
