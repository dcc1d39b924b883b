// The world map: the map of the four worlds, its halo, the hanging world signs and their pins,
// the three buttons along the bottom, and the settings overlay opened from it.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/screens/buttons.h"
#include "tools/assetgen/screens/figures.h"
#include "tools/assetgen/screens/landscape.h"
#include "tools/assetgen/screens/lettering.h"
#include "tools/assetgen/screens/screen_jobs.h"

namespace assetgen::screens {

namespace {

constexpr int kContentW = 1136, kContentH = 640;

// An ellipse the coastline is scattered around: centre (cx, cy) and half-axes rx and ry. The world
// number selects its palette and props.
struct Island {
    int world;
    double cx, cy, rx, ry;
};

// Where each world's land lies under its sign: 1 left, 2 below the centre, 3 top centre, 4 right.
const Island kIslands[4] = {
    {1, 200, 380, 190, 150}, {2, 570, 470, 230, 130}, {3, 570, 150, 240, 120}, {4, 950, 320, 180, 170}};

// Rolls the coastline on the first call and keeps it in pts, so the shadow, fill and clip all
// trace the same outline. The caller owns pts and must pass it in empty for a new island, then
// unchanged.
void islandPath(cairo_t* cr, const Island& is, Rng& rng, std::vector<double>& pts) {
    if (pts.empty()) {
        const int n = 14;
        for (int i = 0; i < n; ++i) {
            // Each point lies at 0.8 to 1.1 of the ellipse's radius. The first one of world 1, at
            // angle 0, falls between x = 200 + 190 * 0.8 = 352 and 200 + 190 * 1.1 = 409.
            const double a = i * 2 * M_PI / n, k = rng.uniform(0.8, 1.1);
            pts.push_back(is.cx + is.rx * k * std::cos(a));
            pts.push_back(is.cy + is.ry * k * std::sin(a));
        }
    }
    smoothClosed(cr, pts.data(), static_cast<int>(pts.size() / 2));
}

// Paints from back to front: sea, waves, routes, then the islands one at a time with their props
// and mountains. All random values come from one generator in sequence, so changing the number of
// waves also changes the coastlines and props drawn later.
void paintMap(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kContentW, kContentH);
    // The corners are about 652 px from the centre, so a radius of 700 keeps the gradient running
    // right into them.
    fillRadial(cr, 568, 320, 700, hex(0x4aa8d8), hex(0x1a5a8a));
    // wave marks on the sea
    for (int i = 0; i < 90; ++i) {
        const double x = rng.uniform(0, kContentW), y = rng.uniform(0, kContentH);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 10, y);
        cairo_curve_to(cr, x - 5, y - 5, x + 5, y - 5, x + 10, y);
        strokeColor(cr, {1, 1, 1}, 2, 0.25);
    }
    // dotted sea routes between the worlds, in the order they are played
    const int order[4] = {0, 1, 3, 2};
    cairo_new_path(cr);
    // With an empty path the first cairo_line_to acts as a move, so it needs no special case. The
    // values in order are indices into kIslands, so 3 means world 4.
    for (int i = 0; i < 4; ++i) cairo_line_to(cr, kIslands[order[i]].cx, kIslands[order[i]].cy);
    // The round caps add 2.5 px to both ends of a dash: 2 px becomes a dot about 7 px long, with 9
    // px of the 14 px gap left.
    const double dash[] = {2, 14};
    cairo_set_dash(cr, dash, 2, 0);
    strokeColor(cr, hex(0xfff4d0), 5, 0.8);
    // The dash pattern stays on the context, so without this reset the coastlines and mountains
    // would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (const Island& is : kIslands) {
        std::vector<double> pts;
        const Shape land = [&](cairo_t* k) { islandPath(k, is, rng, pts); };
        cairo_new_path(cr);
        land(cr);  // fixes the outline's random points before any shadow uses them
        cairo_new_path(cr);
        // A light colour without offset makes a glow in the water around the coast.
        softShadow(cr, land, 0, 0, 30, 0.7, hex(0xa8f0ff));
        const WorldPalette& pal = worldPalette(is.world);
        cairo_new_path(cr);
        land(cr);
        const Rgba beach = is.world == 4 ? hex(0x2a2020) : is.world == 3 ? hex(0xe8f4ff) : hex(0xf0d890);
        // The wide beach stroke goes first and reaches 9 px into the sea. The dark coastline
        // covers its middle, and the fill then hides the inner halves of both.
        strokeColor(cr, beach, 18, 1, true);
        strokeColor(cr, scaleShade(pal.groundDark, 0.6), 4, 1, true);
        // The light centre lies up and to the left of the middle: for world 1 at (143, 320), with
        // a radius of 190 * 1.4 = 266.
        fillRadial(cr, is.cx - is.rx * 0.3, is.cy - is.ry * 0.4, std::max(is.rx, is.ry) * 1.4,
                   scaleShade(pal.ground, 1.15), pal.mid);
        // Until the restore, the clip cuts the props and the lava off at the coast.
        cairo_save(cr);
        cairo_new_path(cr);
        land(cr);
        cairo_clip(cr);
        // props in loose rows, back to front
        for (int i = 0; i < 26; ++i) {
            const double x = is.cx + is.rx * rng.uniform(-0.85, 0.85);
            // Each prop stands a little lower than the one before, so nearer ones overlap those
            // behind. On world 1, y runs from 275 to about 491.
            const double y = is.cy + is.ry * (-0.7 + 1.5 * i / 26.0);
            drawProp(cr, is.world, x, y, 30 + 10 * rng.uniform(0, 1), i);
        }
        if (is.world == 4) {
            cairo_new_path(cr);
            cairo_move_to(cr, is.cx + 20, is.cy - 40);
            cairo_curve_to(cr, is.cx - 20, is.cy + 20, is.cx + 60, is.cy + 60, is.cx + 10, is.cy + 200);
            strokeColor(cr, hex(0xff6a10), 12, 0.95);
            strokeColor(cr, hex(0xffd040), 4, 0.9);
        }
        cairo_restore(cr);
        if (is.world == 4) {  // the volcano towering over its island
            // The cone widens from a 50 px crater at y 210 to its foot at y 340. The lava starts
            // at this same point (970, 280), so the cone, drawn later, hides its upper end.
            const double vx = is.cx + 20, vy = is.cy - 40;
            cairo_new_path(cr);
            cairo_move_to(cr, vx - 110, vy + 60);
            cairo_line_to(cr, vx - 25, vy - 70);
            cairo_line_to(cr, vx + 25, vy - 70);
            cairo_line_to(cr, vx + 110, vy + 60);
            cairo_close_path(cr);
            strokeColor(cr, hex(0x140c0a), 4, 1, true);
            fillVertical(cr, vy - 70, vy + 60, hex(0x5a3a32), hex(0x2a1a16));
            // Drawn after the cone so that the glow lies over the crater rim.
            softShadow(
                cr, [&](cairo_t* k) { cairo_arc(k, vx, vy - 72, 26, 0, 2 * M_PI); }, 0, 0, 18, 0.9,
                hex(0xff7a1a));
        }
        if (is.world == 3) {  // snowy peaks
            for (int i = -1; i <= 1; ++i) {
                // The middle peak is 110 high and the outer two 85, set 20 px lower. Their tips
                // lie at y 54 and 89, and the feet overlap to form one range.
                const double px = is.cx + i * 110, py = is.cy - 30 + std::abs(i) * 20,
                             h = 110 - std::abs(i) * 25;
                cairo_new_path(cr);
                cairo_move_to(cr, px - h * 0.8, py + h * 0.5);
                cairo_line_to(cr, px, py - h * 0.6);
                cairo_line_to(cr, px + h * 0.8, py + h * 0.5);
                cairo_close_path(cr);
                strokeColor(cr, hex(0x4a6a8a), 3, 1, true);
                fillVertical(cr, py - h * 0.6, py + h * 0.5, hex(0xd8e8f8), hex(0x7a9aba));
                cairo_new_path(cr);
                // The cap's lower corners lie almost on the slopes: 0.3 h from the middle, the
                // slope is at about -0.19 h. The two points after the tip and right corner give
                // the snow a jagged lower edge.
                cairo_move_to(cr, px - h * 0.3, py - h * 0.18);
                cairo_line_to(cr, px, py - h * 0.6);
                cairo_line_to(cr, px + h * 0.3, py - h * 0.18);
                cairo_line_to(cr, px + h * 0.1, py - h * 0.26);
                cairo_line_to(cr, px - h * 0.08, py - h * 0.14);
                cairo_close_path(cr);
                setColor(cr, {1, 1, 1});
                cairo_fill(cr);
            }
        }
    }
}

// Positions follow from the image size. At 270 by 240 the pin is at y 24, the board spans x 14 to
// 256 and y 72 to 230, and the panel y 124 to 218. The symbol is centred in the panel and scaled
// to its height.
void paintSign(Canvas& c, int world) {
    cairo_t* cr = c.cr();
    const WorldPalette& pal = worldPalette(world);
    const double w = c.width(), h = c.height();
    const double pinY = h * 0.1;  // the sign hangs from here
    const double top = h * 0.3, x0 = 14, x1 = w - 14, y1 = h - 10;
    // ropes to the pin
    cairo_new_path(cr);
    // The ropes end 8 px below the board's top edge, so the board painted over them hides the
    // ends.
    cairo_move_to(cr, x0 + 30, top + 8);
    cairo_line_to(cr, w / 2, pinY);
    cairo_line_to(cr, x1 - 30, top + 8);
    strokeColor(cr, hex(0x3a2410), 7);
    strokeColor(cr, hex(0xc8a070), 4);
    const Shape board = [&](cairo_t* k) { roundedRect(k, x0, top, x1 - x0, y1 - top, 16); };
    softShadow(cr, board, 0, 7, 12, 0.5);
    cairo_new_path(cr);
    board(cr);
    strokeColor(cr, hex(0x3a2410), 6, 1, true);
    fillVertical(cr, top, y1, hex(0xb27a44), hex(0x6e4220));
    // wood grain
    cairo_save(cr);
    cairo_new_path(cr);
    board(cr);
    cairo_clip(cr);
    // Starting at 1 and stopping before 8 gives seven lines and none on the board's edges. They
    // are 19.75 px apart on a 158 px board, and the clip trims them at the rounded corners.
    for (int i = 1; i < 8; ++i) {
        const double y = top + (y1 - top) * i / 8;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y);
        cairo_curve_to(cr, w * 0.3, y - 4, w * 0.6, y + 4, x1, y - 2);
        strokeColor(cr, hex(0x5a3418), 1.5, 0.5);
    }
    cairo_restore(cr);
    // the name across the top of the board
    LetterStyle style;
    style.top = hex(0xfff4d0);
    style.bottom = hex(0xf0d090);
    style.outline = hex(0x3a2008);
    style.outlineWidth = 3;
    // The board is 242 px wide, so the name gets at most 202 px, 20 px clear of each side.
    drawText(cr, worldName(world), fitTextSize(cr, worldName(world), 30, x1 - x0 - 40), w / 2, top + 28,
             style);
    // a painted panel in the world's colours with its symbol; the lock mark is written over it
    const double py0 = top + 52, py1 = y1 - 12;
    const Shape panel = [&](cairo_t* k) { roundedRect(k, x0 + 12, py0, x1 - x0 - 24, py1 - py0, 10); };
    cairo_new_path(cr);
    panel(cr);
    strokeColor(cr, hex(0xf0d8a0), 4, 1, true);
    fillVertical(cr, py0, py1, scaleShade(pal.accent, 1.25), scaleShade(pal.accent, 0.6));
    cairo_save(cr);
    cairo_new_path(cr);
    panel(cr);
    cairo_clip(cr);
    // The symbol is drawn into a group and faded once as a whole. Fading its parts separately
    // would let overlapping ones show through each other.
    cairo_push_group(cr);
    drawWorldSymbol(cr, world, w / 2, (py0 + py1) / 2, (py1 - py0) * 0.36);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.75);
    cairo_restore(cr);
    gloss(cr, panel, py0, (py0 + py1) / 2, 0.3);
    // A nail in each corner of the board, 8 px in from both edges.
    for (double nx : {x0 + 8.0, x1 - 8.0})
        for (double ny : {top + 8.0, y1 - 8.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, nx, ny, 4, 0, 2 * M_PI);
            setColor(cr, hex(0xd8d0c0));
            cairo_fill(cr);
        }
}

void paintPin(Canvas& c, int world) {
    cairo_t* cr = c.cr();
    const Rgba head = world == 1   ? hex(0xe83a2a)
                      : world == 2 ? hex(0x2a8ae8)
                      : world == 3 ? hex(0xf0c020)
                                   : hex(0x3ac84a);
    // On a 34 px image the head has radius 12. The 5 px left around it hold the outline and most
    // of the shadow, which falls 1 px right and 3 px down.
    const double r = c.width() / 2.0 - 5;
    softShadow(
        cr, [&](cairo_t* k) { cairo_arc(k, c.width() / 2.0, c.height() / 2.0, r, 0, 2 * M_PI); }, 1, 3, 4,
        0.5);
    cairo_new_path(cr);
    cairo_arc(cr, c.width() / 2.0, c.height() / 2.0, r, 0, 2 * M_PI);
    strokeColor(cr, scaleShade(head, 0.35), 2.5, 1, true);
    // The light centre is shifted up and left by 0.35 r each way, so the far rim is about 1.5 r
    // away. A radius of 1.6 r keeps the shading running across the whole head.
    fillRadial(cr, c.width() / 2.0 - r * 0.35, c.height() / 2.0 - r * 0.35, r * 1.6, scaleShade(head, 1.6),
               scaleShade(head, 0.7));
}

Job labelJob(const std::string& path, const std::string& text) {
    return pngJob(path, 340, 64, [text](Canvas& c, Rng&) {
        LetterStyle style;
        style.top = hex(0xfff8e0);
        style.bottom = hex(0xf2c860);
        style.outline = hex(0x4a2a10);
        style.outlineWidth = 3;
        // The text may take 320 of the 340 px, 10 px clear of each side. Its centre is 2 px above
        // the middle, which leaves more room for the shadow below.
        drawText(c.cr(), text, fitTextSize(c.cr(), text, 42, 320), 170, 30, style);
    });
}

}  // namespace

void addWorldMapArt(Jobs& jobs) {
    jobs.push_back(jpgJob("images/mapamundi.jpg", kContentW, kContentH, paintMap));
    jobs.push_back(pngJob("images/aura.png", kContentW, kContentH, [](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        cairo_save(cr);
        // Squashes a 1136 px square onto the image, so the round gradient becomes an ellipse
        // centred at y 320. The clear middle is 300 px to the sides but only 169 up and down. The
        // corners, about 803 units out, come close to the darkest stop at 820.
        cairo_scale(cr, 1, 640.0 / 1136.0);
        sourceRadial(
            cr, 568, 568, 300, 568, 568, 820,
            {{0, {0.05, 0.05, 0.12, 0}}, {0.6, {0.05, 0.05, 0.12, 0.35}}, {1, {0.02, 0.02, 0.08, 0.85}}});
        cairo_paint(cr);
        cairo_restore(cr);
        // a warm light falling from above
        sourceRadial(cr, 568, -200, 50, 568, -200, 600, {{0, {1, 0.95, 0.7, 0.35}}, {1, {1, 0.95, 0.7, 0}}});
        // Added over the dark rim. The light's centre is 200 px above the image, so its alpha is
        // about 0.25 at the middle of the top edge and reaches 0 at y 400.
        cairo_paint(cr);
    }));
    for (int w = 1; w <= 4; ++w) {
        const std::string n = std::to_string(w);
        jobs.push_back(
            pngJob("images/pol" + n + ".png", 270, 240, [w](Canvas& c, Rng&) { paintSign(c, w); }));
        jobs.push_back(pngJob("images/pin" + n + ".png", 34, 34, [w](Canvas& c, Rng&) { paintPin(c, w); }));
    }
    jobs.push_back(roundButtonJob("images/games.png", 130, hex(0x8a4ad0), icons::grid, false));
    jobs.push_back(roundButtonJob("images/records.png", 130, hex(0x2a8ae8), icons::trophy, false));
    jobs.push_back(roundButtonJob("images/settings.png", 130, hex(0x6a7888), icons::gear, false));
    jobs.push_back(roundButtonJob("images/settingsp.png", 130, hex(0x6a7888), icons::gear, true));
    // settings overlay
    jobs.push_back(labelButtonJob("images/done.png", 240, 96, ButtonShape::Pill, hex(0x3cb44a), "DONE", false,
                                  icons::check));
    jobs.push_back(labelButtonJob("images/donep.png", 240, 96, ButtonShape::Pill, hex(0x3cb44a), "DONE", true,
                                  icons::check));
    jobs.push_back(labelJob("images/soundefft.png", "SOUND EFFECTS"));
    jobs.push_back(labelJob("images/musict.png", "MUSIC"));
}

}  // namespace assetgen::screens
