/*
 * Paints a layered side view of one of several worlds, from back to front: sky, sun or glow,
 * clouds, far range, hills with props, near ground and its details. paintLandscape runs the
 * sequence; each skyline is a Ridge, which later steps query to place things on it. For seamless
 * pictures, shapes that could cross an edge go through a helper that repeats them one width to
 * each side. All random values come from one Rng in a fixed order and are drawn outside the
 * repeated callbacks, so the copies match, and an added or moved draw changes everything painted
 * after it.
 */
#include "tools/assetgen/screens/landscape.h"

#include <cmath>
#include <vector>

namespace assetgen::screens {

namespace {

// A skyline made of whole waves over the width, so it repeats exactly with the width.
class Ridge {
public:
    // Wave k gets 0.3 to 1.0 of the amplitude, divided by the root of k, so short waves stay lower
    // than long ones can be. The waves add up: with maxWave 4 the skyline can stray from the base
    // by up to 1 + 0.71 + 0.58 + 0.5, about 2.8 times the amplitude. Each wave takes two values
    // from rng, so a change of maxWave shifts all later draws.
    Ridge(Rng& rng, double width, double base, double amplitude, int maxWave) : m_width(width), m_base(base) {
        for (int k = 1; k <= maxWave; ++k) {
            const double amp = amplitude * rng.uniform(0.3, 1.0) / std::sqrt(k);
            m_waves.push_back({k, amp, rng.uniform(0, 2 * M_PI)});
        }
    }
    // Since k is whole, x and x + width give the same height: for k = 3 the angle just grows by
    // three full turns. This holds outside the picture too, which callers use at -8 and at wrapped
    // positions. Larger values are lower on the canvas.
    double at(double x) const {
        double y = m_base;
        for (const Wave& w : m_waves) y += w.amp * std::sin(2 * M_PI * w.k * x / m_width + w.phase);
        return y;
    }
    // Starts a new path and leaves the closed area under the skyline as the current path, for the
    // caller to fill or clip. The 8 pixel margin keeps the side and bottom edges out of the
    // picture; the last 3 pixel step may stop short of width + 8 but still lies past the width.
    void path(cairo_t* cr, double height) const {
        cairo_new_path(cr);
        cairo_move_to(cr, -8, height + 8);
        for (double x = -8; x <= m_width + 8; x += 3) cairo_line_to(cr, x, at(x));
        cairo_line_to(cr, m_width + 8, height + 8);
        cairo_close_path(cr);
    }

private:
    struct Wave {
        int k;
        double amp, phase;
    };
    double m_width, m_base;
    std::vector<Wave> m_waves;
};

// Draws `draw` at x and, on a seamless picture, again one width to each side.
template <typename F>
void wrapped(double x, double width, bool seamless, F draw) {
    // In a picture 1000 wide, a shape at x 10 that reaches 30 to the left is cut at the left edge;
    // its copy at 1010 shows the missing part at the right. The callback may run three times, so
    // it must not draw random numbers.
    draw(x);
    if (seamless) {
        draw(x - width);
        draw(x + width);
    }
}

void cloud(cairo_t* cr, double x, double y, double s, Rgba c, double alpha) {
    const Shape blobs = [&](cairo_t* k) {
        // Each row is an x offset, a y offset and a radius in units of s, so the cloud spans from
        // -1.6 s to 1.65 s around x.
        const double parts[][3] = {
            {0, 0, 1}, {-0.9, 0.25, 0.7}, {0.9, 0.2, 0.75}, {-0.35, -0.45, 0.7}, {0.45, -0.4, 0.6}};
        for (auto& p : parts) {
            cairo_new_sub_path(k);
            cairo_arc(k, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * M_PI);
        }
    };
    // The cloud has no hard fill: a darker, wider blur shifted down gives the underside, and a
    // tighter blur in the cloud's own colour over it gives the body.
    softShadow(cr, blobs, 0, s * 0.15, s * 0.3, alpha * 0.35, scaleShade(c, 0.5));
    softShadow(cr, blobs, 0, 0, s * 0.12, alpha, c);
}

// x, y is the foot of the tree. The trunk goes 0.05 s below it, and the crown tops out at 1.45 s
// above it.
void tree(cairo_t* cr, double x, double y, double s, Rgba leaf) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 0.08 * s, y - 0.45 * s, 0.16 * s, 0.5 * s);
    setColor(cr, hex(0x6a4024));
    cairo_fill(cr);
    const double blobs[][3] = {{0, -0.85, 0.42}, {-0.3, -0.6, 0.32}, {0.3, -0.62, 0.32}, {0, -1.15, 0.3}};
    cairo_new_path(cr);
    for (auto& b : blobs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + b[0] * s, y + b[1] * s, b[2] * s, 0, 2 * M_PI);
    }
    // All four circles are outlined as one path and then filled, which hides the lines where they
    // overlap and leaves one contour round the crown. The width never drops below 1 pixel, so
    // small trees keep their outline.
    strokeColor(cr, scaleShade(leaf, 0.45), std::max(1.0, s * 0.04), 1, true);
    fillRadial(cr, x - 0.2 * s, y - 1.1 * s, 0.9 * s, scaleShade(leaf, 1.35), scaleShade(leaf, 0.75));
}

void pine(cairo_t* cr, double x, double y, double s, Rgba needle, bool snow) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 0.06 * s, y - 0.2 * s, 0.12 * s, 0.25 * s);
    setColor(cr, hex(0x5a3a24));
    cairo_fill(cr);
    // Tiers go from the bottom up, each covering the tip of the one below: tier 0 spans 0.15 s to
    // 0.85 s above the foot, and tier 1 starts at 0.47 s.
    for (int tier = 0; tier < 3; ++tier) {
        const double top = y - (0.55 + tier * 0.32) * s - 0.3 * s, base = y - (0.15 + tier * 0.32) * s;
        const double half = (0.42 - tier * 0.1) * s;
        cairo_new_path(cr);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, base);
        cairo_line_to(cr, x - half, base);
        cairo_close_path(cr);
        strokeColor(cr, scaleShade(needle, 0.5), std::max(1.0, s * 0.03), 1, true);
        fillVertical(cr, top, base, scaleShade(needle, 1.2), scaleShade(needle, 0.8));
        if (snow) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, top);
            // Halfway down, the tier reaches 0.5 * half to each side, so this corner at 0.55 juts
            // out slightly. The left corner sits at 0.55 of the height and so lies right on the
            // edge.
            cairo_line_to(cr, x + half * 0.55, top + (base - top) * 0.5);
            cairo_curve_to(cr, x + half * 0.2, top + (base - top) * 0.6, x - half * 0.2,
                           top + (base - top) * 0.45, x - half * 0.55, top + (base - top) * 0.55);
            cairo_close_path(cr);
            setColor(cr, {1, 1, 1}, 0.95);
            cairo_fill(cr);
        }
    }
}

void cactus(cairo_t* cr, double x, double y, double s) {
    const Rgba g = hex(0x5e9a3a);
    cairo_new_path(cr);
    // The trunk, two upright arms and two joints overlap in a single path, so the fill after the
    // outline hides the inner lines, as in tree.
    roundedRect(cr, x - 0.12 * s, y - s, 0.24 * s, s, 0.12 * s);
    roundedRect(cr, x - 0.42 * s, y - 0.75 * s, 0.18 * s, 0.4 * s, 0.09 * s);
    roundedRect(cr, x - 0.42 * s, y - 0.45 * s, 0.4 * s, 0.14 * s, 0.07 * s);
    roundedRect(cr, x + 0.24 * s, y - 0.9 * s, 0.18 * s, 0.45 * s, 0.09 * s);
    roundedRect(cr, x, y - 0.55 * s, 0.42 * s, 0.14 * s, 0.07 * s);
    strokeColor(cr, scaleShade(g, 0.45), std::max(1.0, s * 0.04), 1, true);
    fillVertical(cr, y - s, y, scaleShade(g, 1.25), scaleShade(g, 0.8));
}

void rock(cairo_t* cr, double x, double y, double s, Rgba c) {
    // Five x, y pairs around the rock. Its base is 2 s wide and flat at y, which is why callers
    // pass about half of a prop's size.
    const double pts[] = {x - s,       y,           x - 0.7 * s, y - 0.55 * s, x - 0.1 * s,
                          y - 0.8 * s, x + 0.6 * s, y - 0.5 * s, x + s,        y};
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0], pts[1]);
    for (int i = 1; i < 5; ++i) cairo_line_to(cr, pts[2 * i], pts[2 * i + 1]);
    cairo_close_path(cr);
    strokeColor(cr, scaleShade(c, 0.4), std::max(1.0, s * 0.06), 1, true);
    fillVertical(cr, y - 0.8 * s, y, scaleShade(c, 1.25), scaleShade(c, 0.7));
}

void mountains(cairo_t* cr, const Ridge& ridge, int width, int height, Rgba c, Rgba cap, bool snowCaps) {
    ridge.path(cr, height);
    fillVertical(cr, ridge.at(0) - 120, height, scaleShade(c, 1.1), scaleShade(c, 0.8));
    if (!snowCaps) return;
    cairo_save(cr);
    // The fill has used up the path, so it is built again for the clip, which keeps the caps
    // inside the range.
    ridge.path(cr, height);
    cairo_clip(cr);
    // caps: a band under the skyline that follows it
    cairo_new_path(cr);
    cairo_move_to(cr, -8, ridge.at(-8));
    for (double x = -8; x <= width + 8; x += 3) cairo_line_to(cr, x, ridge.at(x));
    for (double x = width + 8; x >= -8; x -= 3)
        cairo_line_to(cr, x, ridge.at(x) + 18 + 10 * std::sin(x * 2 * M_PI * 9 / width));
    cairo_close_path(cr);
    setColor(cr, cap, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

// x, y is the foot of the prop. The variant picks between two colours in world 1 and the default
// case, makes every third prop a rock in world 2 (0, 3, 6), and is ignored in world 3.
void drawProp(cairo_t* cr, int world, double x, double y, double s, int variant) {
    switch (world) {
        case 1:
            tree(cr, x, y, s, variant % 2 ? hex(0x3f8f3a) : hex(0x4fa83a));
            break;
        case 2:
            (variant % 3 == 0) ? rock(cr, x, y, s * 0.5, hex(0xa86a40)) : cactus(cr, x, y, s * 0.8);
            break;
        case 3:
            pine(cr, x, y, s, hex(0x2f6a58), true);
            break;
        default:
            rock(cr, x, y, s * 0.45, variant % 2 ? hex(0x3a2a28) : hex(0x4a3430));
            break;
    }
}

// Horizon and ground are fractions of the height. How many random values are used depends on the
// world and on layout.props, so with the same seed, switching the props changes the near ground as
// well; switching seamless changes no draws.
void paintLandscape(cairo_t* cr, int width, int height, int world, Rng& rng, const LandscapeLayout& layout) {
    const WorldPalette& pal = worldPalette(world);
    const double W = width, H = height, horizon = layout.horizon * H, groundY = layout.ground * H;
    const bool seam = layout.seamless;

    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    fillVertical(cr, 0, groundY, pal.skyTop, pal.skyBottom);

    // sun or glow
    if (world == 2 || world == 3) {
        // The sun is not wrapped; its centre keeps to the middle 60 percent of the width instead.
        const double sx = W * rng.uniform(0.2, 0.8), sy = horizon * 0.4, r = H * (world == 2 ? 0.09 : 0.07);
        softShadow(
            cr, [&](cairo_t* c) { cairo_arc(c, sx, sy, r * 1.8, 0, 2 * M_PI); }, 0, 0, r, 0.35,
            world == 2 ? hex(0xfff2b0) : hex(0xffffff));
        cairo_new_path(cr);
        cairo_arc(cr, sx, sy, r, 0, 2 * M_PI);
        fillRadial(cr, sx, sy, r, hex(0xfffbe0), world == 2 ? hex(0xffc040) : hex(0xfff4d0));
    }
    if (world == 4) {
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, W, groundY);
        sourceLinear(cr, 0, horizon - H * 0.3, 0, groundY,
                     {{0, {1, 0.4, 0.1, 0}}, {1, {1, 0.45, 0.1, 0.55}}});
        cairo_fill(cr);
    }

    // clouds (rain clouds in world 1, smoke in world 4)
    const int clouds = world == 2 ? 2 : 5;
    for (int i = 0; i < clouds; ++i) {
        // Each cloud has its own strip, which spreads them out: with 5 clouds on a width of 1000,
        // cloud 2 falls between 420 and 580.
        const double x = W * (i + rng.uniform(0.1, 0.9)) / clouds, y = horizon * rng.uniform(0.15, 0.6);
        const double s = H * rng.uniform(0.04, 0.07);
        const Rgba c = world == 1 ? hex(0xe0e6ea) : world == 4 ? hex(0x4a3a3a) : hex(0xffffff);
        const bool raining = world == 1 && i % 2 == 0;
        wrapped(x, W, seam, [&](double xx) {
            if (raining) {  // a grey curtain of rain under the cloud
                cairo_save(cr);
                // The streaks start up to 1.6 s from the middle and slant left, so the clip trims
                // them to 1.4 s on each side. It must be undone before the cloud is drawn over
                // their upper ends.
                cairo_rectangle(cr, xx - s * 1.4, y, s * 2.8, horizon - y + H * 0.05);
                cairo_clip(cr);
                for (double rx = xx - s * 1.6; rx < xx + s * 1.6; rx += s * 0.18) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, rx, y);
                    cairo_line_to(cr, rx - s * 0.4, horizon + H * 0.05);
                    strokeColor(cr, hex(0x8a9aa8), std::max(1.0, s * 0.04), 0.35);
                }
                cairo_restore(cr);
            }
            cloud(cr, xx, y, s, raining ? hex(0xb4bec6) : c, world == 4 ? 0.8 : 0.9);
        });
    }

    // far range
    const Ridge far(rng, W, horizon, H * 0.09, 7);
    mountains(cr, far, width, height, pal.far, hex(0xffffff), world == 1 || world == 3);
    if (world == 2) {
        // sandstone strata following the skyline
        cairo_save(cr);
        far.path(cr, height);
        cairo_clip(cr);
        for (double off : {22.0, 46.0, 78.0}) {
            cairo_new_path(cr);
            for (double x = -8; x <= W + 8; x += 3)
                cairo_line_to(cr, x, far.at(x) + off + 6 * std::sin(x * 2 * M_PI * 5 / W));
            strokeColor(cr, scaleShade(pal.far, 0.75), H * 0.008, 0.7);
        }
        cairo_restore(cr);
    }
    if (world == 4) {
        // a volcano with a glowing crater and a lava stream
        const double vx = W * rng.uniform(0.3, 0.7), top = horizon - H * 0.16;
        wrapped(vx, W, seam, [&](double x) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - H * 0.38, horizon + H * 0.1);
            cairo_line_to(cr, x - H * 0.06, top);
            cairo_line_to(cr, x + H * 0.06, top);
            cairo_line_to(cr, x + H * 0.38, horizon + H * 0.1);
            cairo_close_path(cr);
            fillVertical(cr, top, horizon + H * 0.1, hex(0x4a2a26), hex(0x24160f));
            cairo_new_path(cr);
            cairo_move_to(cr, x - H * 0.05, top + 2);
            cairo_curve_to(cr, x - H * 0.02, top + H * 0.08, x + H * 0.05, top + H * 0.1, x + H * 0.03,
                           horizon + H * 0.1);
            strokeColor(cr, hex(0xff7a1a), H * 0.012);
            softShadow(
                cr, [&](cairo_t* c) { cairo_arc(c, x, top, H * 0.07, 0, 2 * M_PI); }, 0, 0, H * 0.05, 0.8,
                hex(0xff8a20));
        });
    }

    // hills
    const Ridge mid(rng, W, (horizon + groundY) / 2, H * 0.05, 5);
    mid.path(cr, height);
    fillVertical(cr, horizon, groundY, scaleShade(pal.mid, 1.1), scaleShade(pal.mid, 0.75));
    if (layout.props) {
        // Widths under 70 give a count of 0, so the loop and its division by count are skipped;
        // 1136 gives 16 props.
        const int count = static_cast<int>(W / 70);
        for (int i = 0; i < count; ++i) {
            const double x = W * (i + rng.uniform(0, 1)) / count;
            const double s = H * rng.uniform(0.05, 0.08);
            wrapped(x, W, seam, [&](double xx) {
                // The foot is sunk 0.15 s below the skyline so that no gap shows on a slope. A
                // wrapped copy gets the same height because the ridge repeats with the width.
                const double y = mid.at(xx) + s * 0.15;
                drawProp(cr, world, xx, y, s, i);
            });
        }
    }

    // near ground
    const Ridge near(rng, W, groundY, H * 0.025, 4);
    near.path(cr, height);
    fillVertical(cr, groundY - H * 0.03, H, pal.ground, pal.groundDark);
    // a rim of lighter ground along the top
    cairo_new_path(cr);
    // After cairo_new_path the first cairo_line_to acts as a move, so this is an open line, 3
    // pixels below the ground's edge.
    for (double x = -8; x <= W + 8; x += 3) cairo_line_to(cr, x, near.at(x) + 3);
    strokeColor(cr, world == 4 ? hex(0x8a5a40) : scaleShade(pal.ground, 1.3), H * 0.01, 0.9);

    // ground details
    const int details = static_cast<int>(W * H / 9000);
    for (int i = 0; i < details; ++i) {
        const double x = rng.uniform(0, W);
        const double y = rng.uniform(0, 1);
        wrapped(x, W, seam, [&](double xx) {
            // Here y is a depth from 0 to 1, placed between 8 and 98 percent of the way from the
            // skyline to the bottom edge. The size triples with depth, at height 640 from 3.84 to
            // 11.52, so nearer details look larger.
            const double yy = near.at(xx) + (H - near.at(xx)) * (0.08 + 0.9 * y);
            const double s = H * 0.006 * (1 + 2 * y);
            switch (world) {
                case 1:  // grass tufts and flowers
                    cairo_new_path(cr);
                    // Five blades fan out: the roots reach 1.2 s to each side and the tips 2.2 s.
                    for (int b = -2; b <= 2; ++b) {
                        cairo_move_to(cr, xx + b * s * 0.6, yy);
                        cairo_line_to(cr, xx + b * s * 1.1, yy - s * 3);
                    }
                    strokeColor(cr, scaleShade(pal.ground, 0.75), s * 0.6);
                    if (i % 7 == 0) {  // a small flower on the tuft
                        const double fx = xx, fy = yy - s * 3;
                        for (int k = 0; k < 5; ++k) {
                            const double a = k * 2 * M_PI / 5;
                            cairo_new_path(cr);
                            cairo_arc(cr, fx + s * 0.45 * std::cos(a), fy + s * 0.45 * std::sin(a), s * 0.32,
                                      0, 2 * M_PI);
                            setColor(cr, i % 2 ? hex(0xffffff) : hex(0xf8a0c8));
                            cairo_fill(cr);
                        }
                        cairo_new_path(cr);
                        cairo_arc(cr, fx, fy, s * 0.25, 0, 2 * M_PI);
                        setColor(cr, hex(0xffd020));
                        cairo_fill(cr);
                    }
                    break;
                case 2:  // pebbles and cracks
                    cairo_new_path(cr);
                    cairo_save(cr);
                    cairo_translate(cr, xx, yy);
                    // Only the path is built under this scale, giving an ellipse 1.6 s by s in
                    // radius; the restore comes before the fill and leaves the path in place.
                    cairo_scale(cr, s * 1.6, s);
                    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                    cairo_restore(cr);
                    setColor(cr, scaleShade(pal.ground, 0.7), 0.7);
                    cairo_fill(cr);
                    break;
                case 3:  // glints of ice
                    cairo_new_path(cr);
                    starPath(cr, xx, yy, 4, s * 1.6, s * 0.4);
                    setColor(cr, i % 3 ? hex(0xffffff) : hex(0xbfe0ff), 0.8);
                    cairo_fill(cr);
                    break;
                default:  // glowing cracks
                    cairo_new_path(cr);
                    cairo_move_to(cr, xx - s * 4, yy);
                    cairo_line_to(cr, xx - s, yy - s * 1.2);
                    cairo_line_to(cr, xx + s * 1.5, yy + s * 0.5);
                    cairo_line_to(cr, xx + s * 4, yy - s * 0.3);
                    strokeColor(cr, i % 2 ? hex(0xff6a10) : hex(0xffb030), s * 0.8, 0.85);
                    break;
            }
        });
    }
    if (world == 1) {
        // puddles after the rain, mirroring the sky
        for (int i = 0; i < 3; ++i) {
            // One puddle per third of the width, at 35 to 85 percent of the ground's depth.
            const double px = W * (i + rng.uniform(0.2, 0.8)) / 3,
                         py = groundY + (H - groundY) * rng.uniform(0.35, 0.85);
            const double rx = H * rng.uniform(0.05, 0.09), ry = rx * 0.22;
            wrapped(px, W, seam, [&](double x) {
                cairo_new_path(cr);
                cairo_save(cr);
                cairo_translate(cr, x, py);
                cairo_scale(cr, rx, ry);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                strokeColor(cr, scaleShade(pal.groundDark, 0.8), 2, 0.6, true);
                fillVertical(cr, py - ry, py + ry, scaleShade(pal.skyTop, 1.2), pal.skyBottom);
                cairo_new_path(cr);
                cairo_move_to(cr, x - rx * 0.5, py - ry * 0.2);
                cairo_line_to(cr, x + rx * 0.1, py - ry * 0.2);
                strokeColor(cr, {1, 1, 1}, 2, 0.6);
            });
        }
    }
    if (world == 4) {
        // a lava pool in the foreground
        const double lx = rng.uniform(0, W), ly = H * 0.9;
        wrapped(lx, W, seam, [&](double x) {
            softShadow(
                cr,
                [&](cairo_t* c) {
                    // The scale is undone inside the shape, so softShadow gets its matrix back
                    // unchanged while the ellipse stays in the path. The blurred shape alone makes
                    // up the pool.
                    cairo_save(c);
                    cairo_translate(c, x, ly);
                    cairo_scale(c, H * 0.22, H * 0.035);
                    cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
                    cairo_restore(c);
                },
                0, 0, H * 0.02, 0.95, hex(0xff6a10));
        });
    }
    cairo_restore(cr);
}

}  // namespace assetgen::screens
