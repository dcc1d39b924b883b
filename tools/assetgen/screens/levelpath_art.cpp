// The level path: landscape tiles, the world's emblem, the level buttons and their glow,
// the garage button and the fox at the top left.
#include <cmath>
#include <string>

#include "tools/assetgen/screens/buttons.h"
#include "tools/assetgen/screens/figures.h"
#include "tools/assetgen/screens/landscape.h"
#include "tools/assetgen/screens/lettering.h"
#include "tools/assetgen/screens/screen_jobs.h"

namespace assetgen::screens {

namespace {

constexpr int kTileWidth = 750, kTileHeight = 640;  // eight tiles 750 px apart fill the path's height
constexpr int kLevelButton = 120;  // pulses to 1.4x, still clear of its neighbours 220 px away

Job emblemJob(int world) {
    return pngJob("mundo" + std::to_string(world) + "/esfigie.png", 300, 340, [world](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        const WorldPalette& pal = worldPalette(world);
        const Shape shield = [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, 40, 30);
            cairo_line_to(k, 260, 30);
            cairo_curve_to(k, 262, 150, 250, 240, 150, 315);
            cairo_curve_to(k, 50, 240, 38, 150, 40, 30);
            cairo_close_path(k);
        };
        softShadow(cr, shield, 0, 8, 14, 0.5);
        cairo_new_path(cr);
        shield(cr);
        // Both strokes keep the path for the fill that follows. The dark one reaches 8 px past the
        // edge and the gold one 5, which leaves a 3 px dark rim; the fill then covers their inner
        // halves.
        strokeColor(cr, hex(0x5a3a10), 16, 1, true);
        strokeColor(cr, hex(0xf0c040), 10, 1, true);
        fillRadial(cr, 120, 90, 260, scaleShade(pal.skyBottom, 1.2), scaleShade(pal.mid, 0.8));
        gloss(cr, shield, 30, 150, 0.35);
        drawWorldSymbol(cr, world, 150, 140, 62);
        // ribbon with the world's name
        const Shape ribbon = [](cairo_t* k) {
            cairo_new_sub_path(k);
            // Both long edges bow upwards: at x = 150 the ribbon spans y 210 to 260, 15 px higher
            // than at its ends.
            cairo_move_to(k, 8, 225);
            cairo_curve_to(k, 100, 205, 200, 205, 292, 225);
            cairo_line_to(k, 292, 275);
            cairo_curve_to(k, 200, 255, 100, 255, 8, 275);
            cairo_close_path(k);
        };
        softShadow(cr, ribbon, 0, 5, 8, 0.4);
        cairo_new_path(cr);
        ribbon(cr);
        strokeColor(cr, hex(0x5a1010), 5, 1, true);
        fillVertical(cr, 205, 275, hex(0xe8443a), hex(0x9a1a14));
        LetterStyle style;
        style.outline = hex(0x4a0808);
        style.outlineWidth = 2.5;
        style.shadowAlpha = 0.3;
        // The name keeps size 30 unless it would be wider than 240 px, which leaves free space at
        // both ends of the 284 px ribbon.
        drawText(cr, worldName(world), fitTextSize(cr, worldName(world), 30, 240), 150, 240, style);
    });
}

enum class LevelLook { Done, Current, Locked, Pressed };

Job levelButtonJob(const std::string& path, LevelLook look) {
    return pngJob(path, kLevelButton, kLevelButton + 4, [look](Canvas& c, Rng&) {
        const Rgba base = look == LevelLook::Done      ? hex(0x3cb44a)
                          : look == LevelLook::Current ? hex(0xf07a1a)
                          : look == LevelLook::Locked  ? hex(0x8a8f98)
                                                       : hex(0xd9a21a);
        cairo_t* cr = c.cr();
        // With no offset and a light colour softShadow acts as a glow. It has to come before the
        // body, which is painted over its middle. Both centre coordinates use the width because
        // the image is 4 px taller than it is wide.
        if (look == LevelLook::Current)  // a bright halo ring marks the level to play
            softShadow(
                cr, [&](cairo_t* k) { cairo_arc(k, c.width() / 2.0, c.width() / 2.0, 52, 0, 2 * M_PI); }, 0,
                0, 10, 0.9, hex(0xfff0a0));
        // The ring and the badge below are placed from the returned face, so they follow the body
        // if its position or size changes.
        const Face f = drawButtonBody(c, ButtonShape::Round, base, look == LevelLook::Pressed, 10);
        // an inner ring where the level number sits
        cairo_new_path(cr);
        cairo_arc(cr, f.cx(), f.cy(), f.w * 0.36, 0, 2 * M_PI);
        strokeColor(cr, scaleShade(base, 1.4), 3, 0.7);
        if (look == LevelLook::Done || look == LevelLook::Locked) {
            // Places the badge at the lower right, close to the rim: on a face 100 px wide and
            // high it sits 34 px right of and 34 px below the centre, about 48 px away, where a
            // round rim is at 50.
            const double bx = f.x + f.w * 0.84, by = f.y + f.h * 0.84;
            cairo_new_path(cr);
            cairo_arc(cr, bx, by, 15, 0, 2 * M_PI);
            strokeColor(cr, hex(0x202020), 3, 1, true);
            setColor(cr, look == LevelLook::Done ? hex(0xffd030) : hex(0x50545c));
            cairo_fill(cr);
            drawIcon(cr, look == LevelLook::Done ? icons::check : icons::lock, bx, by, 9);
        }
    });
}

}  // namespace

void addLevelPathArt(Jobs& jobs) {
    for (int w = 1; w <= 4; ++w) {
        jobs.push_back(jpgJob("mundo" + std::to_string(w) + "/levels.jpg", kTileWidth, kTileHeight,
                              [w](Canvas& c, Rng& rng) {
                                  // On a 640 px tile the far range sits at y 153.6 and the ground
                                  // begins at 230.4. The tiles are laid side by side, hence
                                  // seamless; props keeps its default of true. The lambda copies w
                                  // because the job outlives the loop.
                                  paintLandscape(c.cr(), c.width(), c.height(), w, rng, {0.24, 0.36, true});
                              }));
        jobs.push_back(emblemJob(w));
    }
    jobs.push_back(levelButtonJob("images/button_level.png", LevelLook::Done));
    jobs.push_back(levelButtonJob("images/button_levelr.png", LevelLook::Current));
    jobs.push_back(levelButtonJob("images/button_levelg.png", LevelLook::Locked));
    jobs.push_back(levelButtonJob("images/button_levelp.png", LevelLook::Pressed));
    jobs.push_back(pngJob("images/glow.png", 200, 200, [](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        // The star's gradient fades to alpha 0 at radius 98, just inside the 200 px image, so the
        // glow has no hard edge.
        starPath(cr, 100, 100, 12, 98, 34);
        sourceRadial(cr, 100, 100, 0, 100, 100, 98,
                     {{0, {1, 1, 0.85, 1}}, {0.4, {1, 0.9, 0.4, 0.7}}, {1, {1, 0.8, 0.2, 0}}});
        cairo_fill(cr);
        // A blurred disc on top of the star gives the glow a bright core.
        softShadow(
            cr, [](cairo_t* k) { cairo_arc(k, 100, 100, 40, 0, 2 * M_PI); }, 0, 0, 30, 0.9, hex(0xfffbe0));
    }));
    jobs.push_back(roundButtonJob("images/car.png", 130, hex(0xe8402a), icons::car, false));
    jobs.push_back(roundButtonJob("images/carp.png", 130, hex(0xe8402a), icons::car, true));
    jobs.push_back(pngJob("images/personaje.png", 220, 230,
                          [](Canvas& c, Rng&) { drawFoxBust(c.cr(), 112, 92, 62, true); }));
}

}  // namespace assetgen::screens
