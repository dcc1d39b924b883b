// Parallax layers ("mundo<w>/01.png" far, "02.png" middle, "03.png" near) and skies ("cielo.jpg").
// The layers are 2048 px tiles laid side by side, so everything on them repeats over 2048 px.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/draw/blur.h"
#include "tools/assetgen/draw/tiling.h"
#include "tools/assetgen/world/art_job.h"
#include "tools/assetgen/world/flora.h"
#include "tools/assetgen/world/theme.h"

namespace assetgen {

namespace {

// Paints three hill layers and an opaque sky for each of four worlds, and queues them as image
// jobs. A layer is built on functions that give the y of a ridge for any x and repeat over the
// tile; the same function fills the land, clips what is painted on it and places what stands on
// it, so these stay in step. Shapes that may cross a side of the tile go through forEachWrap,
// which hands back the x for each copy. Trees, cacti and rocks are painted before the ground in
// front of them, which hides their feet.
constexpr int kTile = 2048;
constexpr int kFarH = 512, kMidH = 600, kNearH = 640;
// The sky must cover the view down to a zoom of about 0.7 (the view at zoom 1 needs 1296 x 744).
constexpr int kSkyW = 2400, kSkyH = 1400;
// World 4's far layer carries two lava emitters at these x, 22 px below the layer's top.
constexpr double kVolcanoX[] = {375, 1855};
constexpr double kCraterY = 22;

// A zigzag wave; floor keeps t between 0 and 1 for negative x too. A quarter of the way through a
// period t is 0.25 and the result 0. It closes over the tile only if the period divides kTile a
// whole number of times, as kTile / 7.0 does.
double tri(double x, double period) {
    const double t = x / period - std::floor(x / period);
    return 1 - 2 * std::fabs(t - 0.5) * 2;  // 1 at the middle, -1 at the ends
}

void rainVeils(cairo_t* cr, std::uint32_t seed, double height) {
    for (int i = 0; i < 7; ++i) {
        const double x = hash01(seed, i) * kTile, w = 90 + hash01(seed, i, 1) * 160;
        forEachWrap(x, kTile, w, [&](double cx) {
            // The veil fades to nothing at top and bottom, so it has no hard ends, and is densest
            // a fifth of the way down. Its foot is shifted 60 px to the left of its top to make
            // the rain slant.
            sourceLinear(cr, 0, 0, 0, height,
                         {{0, hex(0x6f8794, 0.0)}, {0.2, hex(0x6f8794, 0.28)}, {1, hex(0x6f8794, 0.0)}});
            cairo_move_to(cr, cx - w / 2, 0);
            cairo_line_to(cr, cx + w / 2, 0);
            cairo_line_to(cr, cx + w / 2 - 60, height);
            cairo_line_to(cr, cx - w / 2 - 60, height);
            cairo_close_path(cr);
            cairo_fill(cr);
        });
    }
}

void drawFar(cairo_t* cr, int world, std::uint32_t seed) {
    const WorldTheme& t = worldTheme(world);
    const double H = kFarH;
    // Both give y measured from the top of the layer, so a smaller value means higher ground. They
    // are kept as functions because several of the passes below need the very same ridge again.
    std::function<double(double)> back, front;
    switch (world) {
        case 1:
            back = [=](double x) { return 210 + 70 * periodicWave(seed, x, kTile, 2, 9); };
            front = [=](double x) { return 300 + 45 * periodicWave(seed + 1, x, kTile, 3, 14); };
            break;
        case 2:
            // tanh flattens the wave near its extremes and steepens it in between, which turns
            // hills into mesas. A wave value of 0.5 already gives tanh(1.5) = 0.91, so y is about
            // 187, close to the limit of 180.
            back = [=](double x) { return 250 - 70 * std::tanh(3 * periodicWave(seed, x, kTile, 2, 7)); };
            front = [=](double x) {
                return 330 - 45 * std::tanh(4 * periodicWave(seed + 1, x, kTile, 3, 11));
            };
            break;
        case 3:
            // Seven peaks per tile. The tri term is brought into 0 to 1 before pow, which could
            // not take a negative base here, and the exponent above 1 narrows the peaks and widens
            // the valleys: halfway up the zigzag, 0.5 becomes 0.33. With the waves at 0, y runs
            // from 250 in a valley to 140 on a peak. The front range has 11 peaks, so the two do
            // not line up.
            back = [=](double x) {
                return 250 -
                       (110 + 50 * periodicWave(seed + 11, x, kTile, 1, 3)) *
                           std::pow(0.5 + 0.5 * tri(x + 90, kTile / 7.0), 1.6) -
                       30 * periodicWave(seed, x, kTile, 5, 20);
            };
            front = [=](double x) {
                return 330 -
                       (70 + 30 * periodicWave(seed + 12, x, kTile, 1, 4)) *
                           std::pow(0.5 + 0.5 * tri(x + 40, kTile / 11.0), 1.4) -
                       20 * periodicWave(seed + 1, x, kTile, 8, 30);
            };
            break;
        default:
            back = [=](double x) {
                double y = 240 + 40 * periodicWave(seed, x, kTile, 2, 10);
                for (double vx : kVolcanoX) {
                    double d = std::fabs(x - vx);
                    // Distance to the volcano the short way round the tile, so its slope carries
                    // on across the seam. For the one at 1855, x = 0 gives 2048 - 1855 = 193, the
                    // same as x = 2048, and both sides get the same height.
                    d = std::min(d, kTile - d);
                    const double cone =
                        kCraterY + 4 + std::max(0.0, d - 34) * 0.62 + std::max(0.0, d - 160) * 0.5;
                    // The crater floor is at y 30 in the middle and rises to 26 at d = 34, just
                    // where the cone starts, so the lip has no step. The cone gets steeper beyond
                    // d = 160. Taking the smaller y lets the higher of the hills and the cone win.
                    y = std::min(y, d < 34 ? kCraterY + 6 + 2 * std::cos(d / 34 * std::numbers::pi) : cone);
                }
                return y;
            };
            front = [=](double x) { return 340 - 40 * std::fabs(periodicWave(seed + 1, x, kTile, 3, 16)); };
            break;
    }

    sourceLinear(cr, 0, 100, 0, H, {{0, t.farBack}, {1, mix(t.farBack, t.skyHorizon, 0.55)}});
    ridgePath(cr, 0, kTile, H, back);
    cairo_fill(cr);

    if (world == 3) {  // snow caps down from each peak
        cairo_save(cr);
        ridgePath(cr, 0, kTile, H, back);
        cairo_clip(cr);
        ridgePath(cr, 0, kTile, H, [&](double x) {
            // The depth of the snow grows with the height of the peak: at b = 140 it is about 41
            // px, and from y 215 down it is 0 apart from the ripple. The max keeps the snow line
            // from rising above the ridge.
            const double b = back(x);
            return b + std::max(0.0, (215 - b) * 0.55 + 8 * periodicWave(seed + 5, x, kTile, 20, 60));
        });
        // With the even-odd rule, ground covered by both this path and the one before it cancels
        // out. What is left is the strip between the ridge and the snow line.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        ridgePath(cr, 0, kTile, H + 1, back);
        setColor(cr, withAlpha(t.farCap, 0.9));
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_restore(cr);
    }
    if (world == 2) {  // strata on the mesas
        cairo_save(cr);
        ridgePath(cr, 0, kTile, H, back);
        cairo_clip(cr);
        for (int i = 0; i < 9; ++i) {
            const double y = 170 + i * 28;
            // Each band is a thin strip with a wavy top and a flat bottom at y + 8. The clip keeps
            // the strips on the mesas, so they can simply run over the whole tile.
            ridgePath(cr, 0, kTile, y + 8,
                      [&](double x) { return y + 3 * periodicWave(seed + 20 + i, x, kTile, 1, 5); });
            setColor(cr, withAlpha(i % 2 ? t.farCap : shade(t.farBack, -0.3), 0.18));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    if (world == 4) {  // glowing craters and lava streams
        for (double vx : kVolcanoX) {
            softShadow(
                cr, 0, 0, kTile, kFarH, [&](cairo_t* m) { ellipse(m, vx, kCraterY + 6, 46, 16); }, 18,
                withAlpha(t.farCap, 0.9));
            // One stream down each flank, mirrored by s. They end 90 px from the crater, at most
            // at x 1945, so they stay inside the tile and need no wrapped copy. The crater pool is
            // drawn afterwards and covers their upper ends.
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, vx + s * 12, kCraterY + 8);
                cairo_curve_to(cr, vx + s * 40, 90, vx + s * 30, 150, vx + s * 90, 250);
                setColor(cr, withAlpha(t.accent, 0.8));
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
            }
            ellipse(cr, vx, kCraterY + 6, 30, 6);
            setColor(cr, hex(0xffc040));
            cairo_fill(cr);
        }
    }

    sourceLinear(cr, 0, 250, 0, H, {{0, t.farFront}, {1, mix(t.farFront, t.skyHorizon, 0.4)}});
    ridgePath(cr, 0, kTile, H, front);
    cairo_fill(cr);
    if (world == 3) {
        ridgePath(cr, 0, kTile, H, front);
        // A frosting that is strongest near y 200 and gone at y 356, halfway down the gradient, so
        // only the upper slopes look snowy.
        sourceLinear(cr, 0, 200, 0, H, {{0, withAlpha(t.farCap, 0.55)}, {0.5, withAlpha(t.farCap, 0.0)}});
        cairo_fill(cr);
    }
    // Haze at the foot of the ranges.
    cairo_rectangle(cr, 0, 0, kTile, H);
    // The rectangle covers the whole layer, but the gradient is fully clear down to about y 282,
    // so the crests above that keep their colour.
    sourceLinear(cr, 0, H * 0.55, 0, H, {{0, withAlpha(t.skyHorizon, 0)}, {1, withAlpha(t.skyHorizon, 0.6)}});
    cairo_fill(cr);
    if (world == 1) rainVeils(cr, seed + 9, H);
}

void drawMiddle(cairo_t* cr, int world, std::uint32_t seed) {
    const WorldTheme& t = worldTheme(world);
    const double H = kMidH;
    auto top = [=](double x) {
        switch (world) {
            case 1:
                return 190 + 55 * periodicWave(seed, x, kTile, 2, 10) +
                       6 * periodicWave(seed + 3, x, kTile, 20, 40);
            case 2:
                return 200 - 60 * std::tanh(3.5 * periodicWave(seed, x, kTile, 3, 12)) +
                       4 * periodicWave(seed + 3, x, kTile, 30, 60);
            case 3:
                return 200 + 50 * periodicWave(seed, x, kTile, 2, 9);
            default:
                return 210 - 60 * std::fabs(periodicWave(seed, x, kTile, 3, 14)) +
                       10 * periodicWave(seed + 3, x, kTile, 20, 50);
        }
    };
    Rng rng(seed + 77);
    // Trees and cacti stand behind the hill line, so draw them first.
    const int count = world == 4 ? 10 : world == 2 ? 14 : 46;
    for (int i = 0; i < count; ++i) {
        // Each plant gets its own slot of the tile and a random place within it, which keeps the
        // spacing uneven without large gaps or heaps. With 46 trees a slot is about 44.5 px wide.
        const double x = (i + rng.range(0.1, 0.9)) * kTile / count;
        const double h = rng.range(60, 110);
        // A shape that crosses the seam is drawn more than once, and each copy starts a new Rng
        // from this seed. Drawing from the shared rng inside the callback would give the copies
        // different shapes, and the halves would not meet at the seam.
        const std::uint32_t localSeed = static_cast<std::uint32_t>(rng.next() * 4e9);
        forEachWrap(x, kTile, 80, [&](double cx) {
            Rng local(localSeed);
            // The foot sits 8 px below the crest, where the hill painted later hides it. cx may
            // lie outside the tile for a wrapped copy; top repeats, so the height is the same.
            const double yy = top(cx) + 8;
            switch (world) {
                case 1:
                    if (i % 3 == 0)
                        pineTree(cr, cx, yy, h * 1.1, shade(t.midDark, -0.15), hex(0x3b2a1c));
                    else
                        roundTree(cr, cx, yy, h, shade(t.midLight, -0.1), hex(0x4a3322), local);
                    break;
                case 2:
                    cactus(cr, cx, yy, h * 0.7, shade(t.accent, -0.25), local);
                    break;
                case 3: {
                    const Rgba snow = hex(0xffffff);
                    pineTree(cr, cx, yy, h * 1.15, hex(0x2f5a4c), hex(0x3b2a1c), &snow);
                    break;
                }
                default:
                    deadTree(cr, cx, yy, h, hex(0x140c0c), local);
                    break;
            }
        });
    }
    sourceLinear(cr, 0, 120, 0, H, {{0, t.midLight}, {0.6, t.midDark}, {1, shade(t.midDark, -0.2)}});
    ridgePath(cr, 0, kTile, H, top);
    cairo_fill(cr);
    // A lit rim along the crest.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, top(0));
    // The rim is its own open line, because stroking the ridge path would also draw along the
    // sides and bottom. Steps of 4 px divide 2048 evenly, so the last point falls exactly on the
    // edge and meets the next tile.
    for (double x = 4; x <= kTile; x += 4) cairo_line_to(cr, x, top(x));
    setColor(cr, world == 4 ? withAlpha(t.accent, 0.7) : withAlpha(shade(t.midLight, 0.4), 0.8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);

    cairo_save(cr);
    ridgePath(cr, 0, kTile, H, top);
    cairo_clip(cr);
    if (world == 2) {
        for (int i = 0; i < 12; ++i) {
            const double y = 150 + i * 34;
            ridgePath(cr, 0, kTile, y + 12,
                      [&](double x) { return y + 5 * periodicWave(seed + 40 + i, x, kTile, 2, 8); });
            setColor(cr, withAlpha(i % 2 ? hex(0xffd39a) : hex(0x5a2a14), 0.16));
            cairo_fill(cr);
        }
    } else if (world == 4) {  // lava rivers in the cracks
        for (int i = 0; i < 5; ++i) {
            const double x0 = (i + 0.5) * kTile / 5;
            forEachWrap(x0, kTile, 300, [&](double cx) {
                cairo_move_to(cr, cx, top(x0) + 10);
                cairo_curve_to(cr, cx - 60, 330, cx + 80, 420, cx - 20, H);
                setColor(cr, withAlpha(t.accent, 0.35));
                cairo_set_line_width(cr, 14);
                // The path is kept for a second stroke: a wide, faint glow first, then a narrow,
                // bright core on top.
                cairo_stroke_preserve(cr);
                setColor(cr, hex(0xffb347, 0.9));
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            });
        }
    } else {  // soft lighter hills in front
        // These hills follow top, at least roughly 110 px lower apart from their own wave, and the
        // clip still in force keeps them within the main hill.
        ridgePath(cr, 0, kTile, H,
                  [&](double x) { return top(x) + 110 + 40 * periodicWave(seed + 8, x, kTile, 3, 12); });
        setColor(cr,
                 withAlpha(world == 3 ? hex(0xffffff) : shade(t.midLight, 0.1), world == 3 ? 0.55 : 0.45));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawNear(cairo_t* cr, int world, std::uint32_t seed) {
    const WorldTheme& t = worldTheme(world);
    const double H = kNearH;
    Rng rng(seed + 5);
    const Rgba c = t.nearColor;
    auto band = [=](double x) { return 330 + 40 * periodicWave(seed, x, kTile, 3, 16); };
    const int count = world == 2 ? 7 : 16;
    for (int i = 0; i < count; ++i) {
        const double x = (i + rng.range(0.15, 0.85)) * kTile / count;
        const double h = rng.range(200, 300);
        const std::uint32_t localSeed = static_cast<std::uint32_t>(rng.next() * 4e9);
        forEachWrap(x, kTile, 180, [&](double cx) {
            Rng local(localSeed);
            const double y = band(cx) + 20;
            switch (world) {
                case 1:
                    roundTree(cr, cx, y, h, shade(c, 0.08), shade(c, -0.2), local);
                    break;
                case 2: {  // hoodoo pillars with a cap stone, and cacti
                    // Odd slots hold cacti and even ones pillars, so the seven slots give four
                    // pillars and three cacti. The break leaves the switch before w is drawn.
                    if (i % 2) {
                        cactus(cr, cx, y, h * 0.6, shade(t.accent, -0.45), local);
                        break;
                    }
                    const double w = local.range(40, 70);
                    cairo_move_to(cr, cx - w, y);
                    cairo_curve_to(cr, cx - w * 0.4, y - h * 0.5, cx - w * 0.7, y - h * 0.7, cx - w * 0.5,
                                   y - h * 0.8);
                    cairo_line_to(cr, cx + w * 0.5, y - h * 0.8);
                    cairo_curve_to(cr, cx + w * 0.7, y - h * 0.7, cx + w * 0.4, y - h * 0.5, cx + w, y);
                    cairo_close_path(cr);
                    setColor(cr, c);
                    cairo_fill(cr);
                    ellipse(cr, cx, y - h * 0.82, w * 0.95, 18);
                    setColor(cr, shade(c, -0.2));
                    cairo_fill(cr);
                    break;
                }
                case 3: {  // dim snow: these stand behind the race display
                    const Rgba snow = mix(c, hex(0xf4fbff), 0.35);
                    pineTree(cr, cx, y, h * 1.1, c, shade(c, -0.3), &snow);
                    break;
                }
                default: {  // jagged spires
                    const double w = local.range(30, 60);
                    cairo_move_to(cr, cx - w, y);
                    cairo_line_to(cr, cx - w * 0.3, y - h * 0.55);
                    cairo_line_to(cr, cx - w * 0.1, y - h * local.range(0.8, 1.0));
                    cairo_line_to(cr, cx + w * 0.25, y - h * 0.5);
                    cairo_line_to(cr, cx + w, y);
                    cairo_close_path(cr);
                    setColor(cr, c);
                    cairo_fill(cr);
                    // The glowing crack starts at 0.7 of the height, below the lowest possible tip
                    // at 0.8, so it begins on the rock and not in the air.
                    cairo_move_to(cr, cx - w * 0.1, y - h * 0.7);
                    cairo_line_to(cr, cx + w * 0.05, y - h * 0.3);
                    cairo_line_to(cr, cx - w * 0.2, y);
                    setColor(cr, withAlpha(t.accent, 0.6));
                    cairo_set_line_width(cr, 3);
                    cairo_stroke(cr);
                    break;
                }
            }
        });
    }
    // Painted last, so that the ground covers the feet, which were set 20 px below its edge.
    sourceLinear(cr, 0, 300, 0, H, {{0, c}, {1, shade(c, -0.3)}});
    ridgePath(cr, 0, kTile, H, band);
    cairo_fill(cr);
}

// Adds one cloud to the path of the mask and does not fill it. The puffs shrink towards the ends:
// the factor is 0.93 for i = 3 and 4 but 0.5 for i = 0. With w = 300, the first puff has a radius
// of 30 to 42 px and a middle one about 43 to 65. The flat bar ties them together at the base.
void drawCloud(cairo_t* m, double x, double y, double w, Rng& rng) {
    const int puffs = 7;
    for (int i = 0; i < puffs; ++i) {
        const double px = x - w / 2 + w * (i + 0.5) / puffs;
        const double r = w * rng.range(0.1, 0.18) * (1 - std::fabs(i - puffs / 2.0) / puffs);
        // Without this, cairo would join each arc to the end of the one before with a straight
        // line.
        cairo_new_sub_path(m);
        cairo_arc(m, px, y - r * 0.4, r + w * 0.05, 0, 2 * std::numbers::pi);
    }
    roundedRect(m, x - w / 2, y - w * 0.06, w, w * 0.12, w * 0.06);
}

void drawSky(cairo_t* cr, int world, Rng& rng) {
    const WorldTheme& t = worldTheme(world);
    const double W = kSkyW, H = kSkyH;
    // The view at rest sees about x 700..1470, y 470..900 of the sky; its top, down to about y 600,
    // lies behind the race display, so the sky keeps a deep colour down to there and the sun, its
    // glow and the clouds stay below it.
    cairo_rectangle(cr, 0, 0, W, H);
    sourceLinear(cr, 0, 0, 0, H,
                 {{0, shade(t.skyTop, -0.5)},
                  {0.43, shade(t.skyTop, -0.4)},
                  {0.5, t.skyTop},
                  {0.6, t.skyMid},
                  {0.72, t.skyHorizon},
                  {1, mix(t.skyHorizon, t.farBack, 0.4)}});
    cairo_fill(cr);

    const double sunX = world == 2 ? 1300 : world == 3 ? 1000 : 1250, sunY = world == 2 ? 790 : 760;
    // World 1 has an overcast sky with neither sun nor glow. World 4 gets a wide glow but no disc.
    if (world != 1) {
        const Rgba glow = world == 4 ? hex(0xff7a30) : world == 2 ? hex(0xfff1c0) : hex(0xffffff);
        cairo_rectangle(cr, 0, 0, W, H);
        sourceRadial(cr, sunX, sunY, 0, sunX, sunY, world == 4 ? 700 : 300,
                     {{0, withAlpha(glow, 0.7)}, {1, withAlpha(glow, 0)}});
        cairo_fill(cr);
        if (world != 4) {
            cairo_arc(cr, sunX, sunY, world == 2 ? 70 : 46, 0, 2 * std::numbers::pi);
            setColor(cr, world == 2 ? hex(0xfff6d8) : hex(0xffffff, 0.95));
            cairo_fill(cr);
        }
    }
    const int layers = world == 1 ? 3 : 2;
    // Layers go from back to front, each 40 px lower than the last. In worlds 1 and 4 the later
    // ones are also lighter: in world 1 the mix goes 0, 0.5, 1.
    for (int l = 0; l < layers; ++l) {
        Rgba cloud = world == 1   ? mix(hex(0x7d8f9c), hex(0xe6ecef), l / 2.0)
                     : world == 2 ? hex(0xfff0d8, 0.8)
                     : world == 3 ? hex(0xffffff, 0.85)
                                  : mix(hex(0x2a1518), hex(0x70302c), l * 0.6);
        const int n = world == 1 ? 9 : world == 2 ? 5 : 7;
        softShadow(
            cr, 0, 0, W, H,
            [&](cairo_t* m) {
                for (int i = 0; i < n; ++i) {
                    const double w = rng.range(200, 420) * (world == 2 ? 1.3 : 1.0);
                    drawCloud(m, rng.range(0, W), rng.range(750, 860) + l * 40, w, rng);
                }
            },
            world == 2 ? 40 : 24, cloud);
    }
    if (world == 4) {  // drifting embers
        for (int i = 0; i < 160; ++i) {
            cairo_arc(cr, rng.range(0, W), rng.range(200, H), rng.range(1, 3), 0, 2 * std::numbers::pi);
            setColor(cr, hex(0xffa040, rng.range(0.3, 0.9)));
            cairo_fill(cr);
        }
    }
}

}  // namespace

void addScenery(Jobs& jobs) {
    for (int w = 1; w <= 4; ++w) {
        const std::string dir = "mundo" + std::to_string(w) + "/";
        // The seed comes from the folder name, so each world keeps its own landscape from run to
        // run. The offsets 1 to 3 set the layers apart, and the layers ignore the Rng of the job;
        // only the sky uses it.
        const std::uint32_t seed = seedOf(dir);
        jobs.push_back(
            pngJob(dir + "01.png", kTile, kFarH, [=](cairo_t* cr, Rng&) { drawFar(cr, w, seed + 1); }));
        jobs.push_back(
            pngJob(dir + "02.png", kTile, kMidH, [=](cairo_t* cr, Rng&) { drawMiddle(cr, w, seed + 2); }));
        jobs.push_back(
            pngJob(dir + "03.png", kTile, kNearH, [=](cairo_t* cr, Rng&) { drawNear(cr, w, seed + 3); }));
        // The sky fills its whole picture, so it can be a JPEG, which has no transparency. The
        // layers need PNG because the area above their ridges must stay clear.
        jobs.push_back(
            jpgJob(dir + "cielo.jpg", kSkyW, kSkyH, [=](cairo_t* cr, Rng& rng) { drawSky(cr, w, rng); }));
    }
}

}  // namespace assetgen
