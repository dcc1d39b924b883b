// Ground texture bands ("mundo<w>/textura.png": 32 strips of 32 x 1024 side by side, one seamless
// 1024 px band) and the end scenery ("mundo<w>/templo.png", drawn plain and mirrored edge to edge).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "tools/assetgen/draw/blur.h"
#include "tools/assetgen/draw/tiling.h"
#include "tools/assetgen/world/art_job.h"
#include "tools/assetgen/world/theme.h"

namespace assetgen {

namespace {

// The noise cells of 64 and 256 units and the 4 px path step all divide this width, which is what
// lets the left and right edges join without a seam.
constexpr int kBand = 1024;  // 32 frames of 32 px
constexpr int kBandH = 1024;
// The physics ground line falls 63..71 px below the top of the band as the game stretches it.
constexpr double kGroundRow = 64;
constexpr int kTempleW = 1024, kTempleH = 204;

// Packs a colour as cairo's premultiplied ARGB32. Colour channels are clamped and then scaled by
// alpha, so red 1 at alpha 0.5 gives 128 under an alpha of 128. Alpha itself is not clamped and
// must already lie in 0..1.
std::uint32_t premul(const Rgba& c) {
    auto ch = [&](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * c.a * 255));
    };
    return (static_cast<std::uint32_t>(std::lround(c.a * 255)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) |
           ch(c.b);
}

// Soil below the surface: layered noise, darker with depth.
void soilPixels(cairo_surface_t* s, int world, std::uint32_t seed) {
    const WorldTheme& t = worldTheme(world);
    // Cairo must finish pending drawing before the pixels are written directly; the mark_dirty
    // call at the end tells it that they changed.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Pixels of a larger variant sample the same noise between the units; only the grain is finer.
    double scale = 1;
    cairo_surface_get_device_scale(s, &scale, &scale);
    // The loops count device pixels, so the scale is expected to be whole and the same on both
    // axes.
    const int k = static_cast<int>(scale);
    // The rows above 40 stay untouched, because surface() later paints its band from about row 10
    // down to about row 74.
    for (int py = 40 * k; py < kBandH * k; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + py * stride);
        const double y = py / scale;
        // Depth is 0 down to row 80 and 1 from row 780; row 430 gives 0.5, which darkens the soil
        // by 0.225.
        const double depth = std::clamp((y - 80) / 700.0, 0.0, 1.0);
        for (int px = 0; px < kBand * k; ++px) {
            const double x = px / scale;
            // 16 cells of 64 units make up the 1024 px period, so the noise repeats exactly at the
            // band's edge.
            const double n = periodicFbm(seed, x, y, 64, kBand / 64, 4);
            double band = 0;
            // Desert strata repeat about every 69 rows (11 times two pi), bent sideways by a wave
            // that itself has the band's period.
            if (world == 2)
                band = 0.5 + 0.5 * std::sin((y + 14 * periodicWave(seed + 3, x, kBand, 1, 4)) / 11.0);
            const double fine = hash01(seed + 9, px, py);
            Rgba c =
                n < 0.45 ? mix(t.soilDark, t.soil, n / 0.45) : mix(t.soil, t.soilLight, (n - 0.45) / 0.55);
            // The weight is 0 where band is 0.5, so the switch between the two colours leaves no
            // hard line; it peaks at 0.35 in the middle of a stratum.
            if (world == 2) c = mix(c, band > 0.5 ? t.soilLight : t.soil, 0.35 * std::fabs(band - 0.5) * 2);
            if (world == 4) {
                // The distance from the noise's middle value is near 0 only along thin curves,
                // which become the veins. Stretching y flattens them and leaves the wrap in x
                // intact.
                const double vein = std::fabs(periodicFbm(seed + 17, x, y * 1.6, 256, kBand / 256, 3) - 0.5);
                // A vein runs from yellow at its centre to the accent at 0.012. The halo outside
                // starts as an even mix with the soil and fades out at 0.035; at 0.0235 it is
                // three quarters soil.
                if (vein < 0.012)
                    c = mix(hex(0xffb030), t.accent, vein / 0.012);
                else if (vein < 0.035)
                    c = mix(t.accent, c, (vein - 0.012) / 0.023 * 0.5 + 0.5);
            }
            if (world == 3) {
                // The ice weight starts from 0 at the threshold, so patches have soft rims; a
                // noise of 0.8 mixes in about 0.4 of the ice colour.
                const double ice = periodicFbm(seed + 21, x, y, 64, kBand / 64, 3);
                if (ice > 0.62) c = mix(c, hex(0xcdeeff), (ice - 0.62) * 2.2);
            }
            // Grain and depth come last, so that veins and ice darken with the soil around them.
            c = shade(c, (fine - 0.5) * 0.08 - depth * 0.45);
            row[px] = premul(c);
        }
    }
    cairo_surface_mark_dirty(s);
}

// Scatters 44 stones over the soil. Each stone's random values are drawn before its wrapped copies
// are painted, so a stone cut by one edge continues identically at the other.
void stones(cairo_t* cr, int world, std::uint32_t seed) {
    const WorldTheme& t = worldTheme(world);
    Rng rng(seed);
    for (int i = 0; i < 44; ++i) {
        const double x = rng.range(0, kBand), y = rng.range(110, 900);
        const double rx = rng.range(6, 18), ry = rx * rng.range(0.5, 0.8), turn = rng.range(-0.6, 0.6);
        // In world 3 every third stone is ice and skips the shade draw. Adding or dropping a draw
        // here changes all later stones.
        const Rgba body = world == 3 && i % 3 == 0 ? hex(0xbfe6ff)
                                                   : mix(shade(t.stone, rng.range(-0.2, 0.15)), t.soil, 0.35);
        // The margin of 4 covers the shadow, whose offset of (1.5, 2.5) reaches less than 3 px
        // beyond the stone at any rotation.
        forEachWrap(x, kBand, rx + 4, [&](double cx) {
            cairo_save(cr);
            cairo_translate(cr, cx, y);
            cairo_rotate(cr, turn);
            ellipse(cr, 1.5, 2.5, rx, ry);
            setColor(cr, withAlpha(hex(0x000000), 0.35));
            cairo_fill(cr);
            ellipse(cr, 0, 0, rx, ry);
            sourceLinear(cr, -rx, -ry, rx * 0.6, ry, {{0, shade(body, 0.3)}, {1, shade(body, -0.3)}});
            cairo_fill(cr);
            cairo_restore(cr);
        });
    }
}

// The surface: its top edge at about row 6, the physics ground line near row 64.
void surface(cairo_t* cr, int world, std::uint32_t seed) {
    const WorldTheme& t = worldTheme(world);
    // Both outlines have the band's width as period, so their heights at x 0 and x 1024 agree.
    // They are functions because the ornaments below also need the edge height at their own x.
    auto topEdge = [=](double x) { return 10 + 4 * periodicWave(seed, x, kBand, 2, 12); };
    auto lip = [=](double x) { return kGroundRow + 10 + 6 * periodicWave(seed + 1, x, kBand, 3, 20); };

    // Dark shadow line where the surface meets the soil.
    ridgePath(cr, 0, kBand, kBandH, [&](double x) { return lip(x) - 4; });
    // The shadow shape reaches the bottom of the band, but its gradient is fully transparent from
    // row 104 on, so only the strip under the lip darkens. The surface band then covers its upper
    // edge.
    sourceLinear(cr, 0, kGroundRow, 0, kGroundRow + 40,
                 {{0, withAlpha(shade(t.soilDark, -0.4), 0.9)}, {1, withAlpha(t.soilDark, 0)}});
    cairo_fill(cr);

    // Surface band from the top edge down to the lip.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, topEdge(0));
    // Out along the top edge and back along the lip; steps of 4 land exactly on 1024 and on 0, so
    // the outline closes flush with both sides.
    for (double x = 4; x <= kBand; x += 4) cairo_line_to(cr, x, topEdge(x));
    for (double x = kBand; x >= 0; x -= 4) cairo_line_to(cr, x, lip(x));
    cairo_close_path(cr);
    sourceLinear(
        cr, 0, 0, 0, kGroundRow + 14,
        {{0, t.surfaceLight}, {0.35, t.surface}, {0.85, t.surfaceDark}, {1, shade(t.surfaceDark, -0.2)}});
    cairo_fill(cr);

    // The ornaments draw from a stream of their own, apart from the seeds that shape the outlines.
    Rng rng(seed + 50);
    switch (world) {
        case 1: {  // grass blades along the top, flowers and clover in the band
            for (int i = 0; i < 340; ++i) {
                // Even spacing of about 3 px with a small jitter keeps the grass free of bald
                // spots, which fully random positions would leave.
                const double x = i * kBand / 340.0 + rng.range(-1.5, 1.5);
                const double h = rng.range(6, 15), lean = rng.range(-4, 4);
                const Rgba c = rng.next() < 0.5 ? t.surfaceLight : shade(t.surface, 0.1);
                forEachWrap(x, kBand, 8, [&](double cx) {
                    // Roots sit 3 px below the edge so that they merge with the band. The edge is
                    // periodic, so a wrapped copy gets the same height.
                    const double y = topEdge(cx) + 3;
                    cairo_move_to(cr, cx - 2.2, y);
                    cairo_curve_to(cr, cx - 1, y - h * 0.4, cx + lean * 0.3, y - h * 0.7, cx + lean, y - h);
                    cairo_curve_to(cr, cx + lean * 0.3 + 0.8, y - h * 0.6, cx + 1.5, y - h * 0.3, cx + 2.2,
                                   y);
                    cairo_close_path(cr);
                    setColor(cr, c);
                    cairo_fill(cr);
                });
            }
            for (int i = 0; i < 26; ++i) {
                const double x = rng.range(0, kBand), y = rng.range(20, 50);
                const Rgba c = i % 3 == 0 ? hex(0xffffff) : i % 3 == 1 ? t.accent : hex(0xf07aa0);
                forEachWrap(x, kBand, 6, [&](double cx) {
                    for (int p = 0; p < 5; ++p) {
                        // Five petals 72 degrees apart; each reaches 4.7 px from the centre (2.6 +
                        // 2.1), within the wrap margin of 6. Every fill clears the path, so the
                        // next arc starts without a joining line.
                        const double a = p * 2 * std::numbers::pi / 5;
                        cairo_arc(cr, cx + 2.6 * std::cos(a), y + 2.6 * std::sin(a), 2.1, 0,
                                  2 * std::numbers::pi);
                        setColor(cr, c);
                        cairo_fill(cr);
                    }
                    cairo_arc(cr, cx, y, 1.6, 0, 2 * std::numbers::pi);
                    setColor(cr, hex(0xf5a623));
                    cairo_fill(cr);
                });
            }
            break;
        }
        case 2: {  // ripples and pebbles in the sand
            for (int i = 0; i < 9; ++i) {
                // Nine ripples from row 18 to row 62, each with its own wave seed. Their period is
                // the band's width, so they need no wrapped copies.
                const double y0 = 18 + i * 5.5;
                cairo_new_path(cr);
                cairo_move_to(cr, 0, y0 + 2 * periodicWave(seed + 60 + i, 0, kBand, 6, 14));
                for (double x = 4; x <= kBand; x += 4)
                    cairo_line_to(cr, x, y0 + 2 * periodicWave(seed + 60 + i, x, kBand, 6, 14));
                setColor(cr, withAlpha(i % 2 ? t.surfaceLight : t.surfaceDark, 0.45));
                cairo_set_line_width(cr, 1.6);
                cairo_stroke(cr);
            }
            for (int i = 0; i < 60; ++i) {
                const double x = rng.range(0, kBand), y = rng.range(16, 66), r = rng.range(1.2, 3.2);
                forEachWrap(x, kBand, 4, [&](double cx) {
                    ellipse(cr, cx, y, r * 1.3, r);
                    setColor(cr, shade(t.stone, rng.range(-0.1, 0.2)));
                    cairo_fill(cr);
                });
            }
            break;
        }
        case 3: {  // soft snow with a bright crest and sparkles, ice at the lip
            cairo_new_path(cr);
            cairo_move_to(cr, 0, topEdge(0) + 2);
            // A 5 px stroke centred 2 px below the edge lays the white crest mostly inside the
            // snow.
            for (double x = 4; x <= kBand; x += 4) cairo_line_to(cr, x, topEdge(x) + 2);
            setColor(cr, hex(0xffffff));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            for (int i = 0; i < 90; ++i) {
                const double x = rng.range(0, kBand), y = rng.range(14, 60);
                forEachWrap(x, kBand, 4, [&](double cx) {
                    starPath(cr, cx, y, 4, 3.2, 0.8);
                    setColor(cr, hex(0xffffff, 0.9));
                    cairo_fill(cr);
                });
            }
            // The translucent ice starts 6 px above the lip and ends level at row 94, so it tints
            // both the snow's rim and the soil below it.
            ridgePath(cr, 0, kBand, kGroundRow + 30, [&](double x) { return lip(x) - 6; });
            setColor(cr, hex(0x9fd8f5, 0.55));
            cairo_fill(cr);
            break;
        }
        default: {  // ash crust with glowing cracks
            for (int i = 0; i < 26; ++i) {
                const double x = rng.range(0, kBand);
                forEachWrap(x, kBand, 40, [&](double cx) {
                    // The crack's path is drawn inside the wrap callback, so the generator is
                    // seeded anew from the crack's index for each copy; a shared one would give
                    // the two sides of the seam different zigzags.
                    Rng local(seed + 300 + static_cast<std::uint32_t>(i));
                    cairo_move_to(cr, cx, topEdge(cx) + 4);
                    double px = cx, py = topEdge(cx) + 4;
                    // Steps of 6 to 12 px stop once past row 70, so a crack ends above row 82,
                    // around the lip.
                    while (py < kGroundRow + 6) {
                        px += local.range(-7, 7);
                        py += local.range(6, 12);
                        cairo_line_to(cr, px, py);
                    }
                    setColor(cr, withAlpha(t.accent, 0.45));
                    cairo_set_line_width(cr, 5);
                    // The path is kept after the wide, faint glow so that the thin bright core
                    // follows exactly the same line.
                    cairo_stroke_preserve(cr);
                    setColor(cr, hex(0xffc24a));
                    cairo_set_line_width(cr, 1.6);
                    cairo_stroke(cr);
                });
            }
            break;
        }
    }
    // A thin highlight along the very top edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, topEdge(0));
    for (double x = 4; x <= kBand; x += 4) cairo_line_to(cr, x, topEdge(x));
    setColor(cr, withAlpha(shade(t.surfaceLight, 0.4), 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawTexture(cairo_t* cr, int world, std::uint32_t seed) {
    // The soil overwrites pixels instead of blending, so it must come before the stones and the
    // surface.
    soilPixels(cairo_get_target(cr), world, seed);
    stones(cr, world, seed + 1);
    surface(cr, world, seed + 2);
}

// One half of a symmetric building; the mirrored copy stands against the right edge.
void drawTemple(cairo_t* cr, int world, Rng& rng) {
    const WorldTheme& t = worldTheme(world);
    const double W = kTempleW, H = kTempleH;
    const Rgba stone = world == 1   ? hex(0x9a9b8e)
                       : world == 2 ? hex(0xe0b278)
                       : world == 3 ? hex(0xcdeaf8)
                                    : hex(0x3a3136);
    const Rgba dark = shade(stone, -0.4), light = shade(stone, 0.35);
    // Ice blocks are slightly translucent, so what lies behind them shows faintly.
    const double alpha = world == 3 ? 0.92 : 1.0;
    auto block = [&](double x, double y, double w, double h) {
        cairo_rectangle(cr, x, y, w, h);
        sourceLinear(
            cr, 0, y, 0, y + h,
            {{0, withAlpha(light, alpha)}, {0.25, withAlpha(stone, alpha)}, {1, withAlpha(dark, alpha)}});
        cairo_fill_preserve(cr);
        setColor(cr, withAlpha(shade(stone, -0.6), 0.8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
    // Steps along the whole width.
    block(0, H - 14, W, 14);
    block(40, H - 26, W - 40, 12);
    // Back wall with windows, seen between the columns.
    block(90, 84, W - 90, H - 26 - 84);
    // Windows and columns share the step of 118. Columns fill x 110 to 146 and windows 150 to 180,
    // so each window stands clear of the shafts; the last ends at 888, before the tower at 904.
    for (double x = 150; x < W - 140; x += 118) {
        roundedRect(cr, x, 104, 30, 46, 14);
        setColor(cr, world == 4   ? hex(0xff8a2a, 0.95)
                     : world == 3 ? hex(0x6fb0dc, 0.9)
                                  : withAlpha(shade(stone, -0.65), 0.9));
        cairo_fill(cr);
    }
    // Columns.
    for (double x = 110; x < W - 120; x += 118) {
        // Only world 1 draws here, as the test stops early elsewhere. A broken column ends at row
        // 70 to 110 instead of meeting the entablature at 64, and gets no capital.
        const bool broken = world == 1 && rng.next() < 0.3;
        const double top = broken ? rng.range(70, 110) : 64;
        block(x - 4, H - 38, 44, 12);
        cairo_rectangle(cr, x, top, 36, H - 38 - top);
        sourceLinear(cr, x, 0, x + 36, 0, {{0, dark}, {0.3, light}, {0.6, stone}, {1, dark}});
        cairo_fill(cr);
        for (double f = x + 8; f < x + 34; f += 9) {
            cairo_move_to(cr, f, top + 4);
            cairo_line_to(cr, f, H - 40);
            setColor(cr, withAlpha(dark, 0.5));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        if (!broken) block(x - 6, top - 8, 48, 10);
    }
    // Entablature and a central tower whose half stands at the right edge.
    block(60, 44, W - 60, 20);
    block(80, 30, W - 80, 14);
    cairo_move_to(cr, W - 150, 30);
    cairo_line_to(cr, W - 150, 10);
    cairo_line_to(cr, W, 0);
    cairo_line_to(cr, W, 30);
    cairo_close_path(cr);
    sourceLinear(cr, 0, 0, 0, 30, {{0, light}, {1, stone}});
    cairo_fill(cr);
    block(W - 120, 64, 120, H - 26 - 64);
    cairo_new_path(cr);
    cairo_move_to(cr, W - 60, H - 26);
    cairo_line_to(cr, W - 60, 120);
    // A quarter circle centred on the right edge, from its left point up to row 60; with the
    // mirrored copy it forms a round arch 120 px wide.
    cairo_arc(cr, W, 120, 60, std::numbers::pi, 1.5 * std::numbers::pi);
    cairo_line_to(cr, W, H - 26);
    cairo_close_path(cr);
    setColor(cr, world == 4 ? hex(0xff6a10) : world == 3 ? hex(0x7fb8dc) : shade(stone, -0.7));
    cairo_fill(cr);

    switch (world) {
        case 1:  // moss on the tops and hanging ivy
            for (int i = 0; i < 40; ++i) {
                // Moss lies on the tops of the two ledges: a third of the tufts on the lower at
                // row 44, the rest on the upper at row 30.
                const double x = rng.range(60, W), y = i % 3 == 0 ? 44 : 30;
                ellipse(cr, x, y, rng.range(8, 20), 4);
                setColor(cr, shade(t.surface, rng.range(-0.2, 0.1)));
                cairo_fill(cr);
            }
            for (int i = 0; i < 12; ++i) {
                const double x = rng.range(80, W - 20), len = rng.range(20, 70);
                cairo_move_to(cr, x, 46);
                cairo_curve_to(cr, x + 6, 46 + len * 0.3, x - 6, 46 + len * 0.7, x + 2, 46 + len);
                setColor(cr, shade(t.surface, -0.2));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
            break;
        case 3:  // snow on every ledge
            for (double y : {30.0, 44.0}) {
                // The width of W overshoots the right edge, so the rounded right end is cut off
                // and the snow meets its mirror image unbroken.
                roundedRect(cr, y == 30 ? 80 : 60, y - 5, W, 8, 4);
                setColor(cr, hex(0xffffff));
                cairo_fill(cr);
            }
            break;
        case 4:  // glowing runes on the frieze
            for (double x = 100; x < W - 20; x += 40) {
                cairo_move_to(cr, x, 49);
                cairo_line_to(cr, x + 8, 59);
                cairo_line_to(cr, x + 16, 49);
                setColor(cr, hex(0xffa030, 0.9));
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
            break;
        // World 2 lands here, whereas the default in surface() is world 4.
        default:  // painted bands on the frieze
            // The last band starts at 1006 and ends at 1018, so none is cut at the mirror edge.
            for (int i = 0; 70 + i * 24 < W; ++i) {
                cairo_rectangle(cr, 70 + i * 24, 50, 12, 8);
                setColor(cr, i % 2 ? hex(0x2f7fa8) : hex(0xb8402a));
                cairo_fill(cr);
            }
            break;
    }
}

}  // namespace

// Queues two pictures per world. The callbacks capture world and seed by value, because they may
// run after the loop's variables are gone.
void addTerrain(Jobs& jobs) {
    for (int w = 1; w <= 4; ++w) {
        const std::string dir = "mundo" + std::to_string(w) + "/";
        // The seed comes from the path, so the texture stays the same between runs and changes if
        // the name does. The temple uses the generator its job hands it instead.
        const std::uint32_t seed = seedOf(dir + "textura");
        jobs.push_back(
            pngJob(dir + "textura.png", kBand, kBandH, [=](cairo_t* cr, Rng&) { drawTexture(cr, w, seed); }));
        jobs.push_back(pngJob(dir + "templo.png", kTempleW, kTempleH,
                              [=](cairo_t* cr, Rng& rng) { drawTemple(cr, w, rng); }));
    }
}

}  // namespace assetgen
