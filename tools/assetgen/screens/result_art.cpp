// The result screen: world backdrops, the scroll, world titles, the time and distance bars,
// the win and loss stamps, and the exit / retry / next buttons.
#include <cmath>
#include <string>

#include "tools/assetgen/screens/buttons.h"
#include "tools/assetgen/screens/figures.h"
#include "tools/assetgen/screens/landscape.h"
#include "tools/assetgen/screens/lettering.h"
#include "tools/assetgen/screens/screen_jobs.h"

namespace assetgen::screens {

namespace {

// The growing piece is 7 px wide: the game widens it by up to 152 px from its left end.
constexpr int kBarPieceW = 7, kBarPieceH = 24;
// The insets leave 180 - 2 * 10 = 160 px for the fill, with (40 - 24) / 2 = 8 px above and below
// it.
constexpr int kBarW = 180, kBarH = 40, kBarInsetX = 10;

Job barFrameJob(const std::string& path, Rgba tone) {
    return pngJob(path, kBarW, kBarH, [tone](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        const Shape frame = [](cairo_t* k) { roundedRect(k, 2, 2, kBarW - 4, kBarH - 4, (kBarH - 4) / 2.0); };
        softShadow(cr, frame, 0, 2, 4, 0.4);
        cairo_new_path(cr);
        frame(cr);
        strokeColor(cr, scaleShade(tone, 0.3), 3, 1, true);
        fillVertical(cr, 2, kBarH - 2, scaleShade(tone, 1.5), scaleShade(tone, 0.9));
        // The trough is slightly larger than the fill, 2 px at each end and 1 px above and below:
        // x 8 to 172 and y 7 to 33.
        const Shape trough = [](cairo_t* k) {
            roundedRect(k, kBarInsetX - 2, (kBarH - kBarPieceH) / 2.0 - 1, kBarW - 2 * kBarInsetX + 4,
                        kBarPieceH + 2, 8);
        };
        cairo_new_path(cr);
        trough(cr);
        fillVertical(cr, 0, kBarH, hex(0x2a2018), hex(0x4a3a2a));
        // Comes after the trough's fill, which it darkens, and before the sliver, which stays
        // unshaded.
        innerShadow(cr, trough, 3, 5, 0.6);
        // the first sliver of fill, where the growing piece starts
        cairo_new_path(cr);
        // Gives the fill a rounded left end, which the growing piece, a plain rectangle, does not
        // have.
        roundedRect(cr, kBarInsetX, (kBarH - kBarPieceH) / 2.0, kBarPieceW + 4, kBarPieceH, 6);
        fillVertical(cr, 8, kBarH - 8, scaleShade(tone, 1.4), scaleShade(tone, 0.7));
    });
}

Job barPieceJob(const std::string& path, Rgba tone) {
    return pngJob(path, kBarPieceW, kBarPieceH, [tone](Canvas& c, Rng&) {
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 0, 0, kBarPieceW, kBarPieceH);
        // The colour changes only from top to bottom, so the piece can be stretched sideways
        // without altering its look.
        sourceLinear(cr, 0, 0, 0, kBarPieceH,
                     {{0, scaleShade(tone, 1.5)}, {0.45, tone}, {1, scaleShade(tone, 0.6)}});
        cairo_fill(cr);
    });
}

Job stampJob(const std::string& path, bool won) {
    return pngJob(path, 230, 230, [won](Canvas& c, Rng& rng) {
        cairo_t* cr = c.cr();
        const Rgba ink = won ? hex(0x1f9a3a) : hex(0xd02a20);
        cairo_save(cr);
        cairo_translate(cr, 115, 115);
        // The origin is now the stamp's centre, and everything below is placed around it. Because
        // y points down, the positive angle turns the loss stamp clockwise and the negative one
        // tilts the win stamp the other way.
        cairo_rotate(cr, (won ? -12 : 10) * M_PI / 180);
        // Alternating arc directions cut the holes under cairo's default winding rule. At radius
        // 94 the count is 1 and ink is laid; at 84 it is 1 - 1 = 0 and stays open; at 78 it is 1
        // again. With all arcs running the same way the disc would be solid.
        const Shape rings = [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_arc(k, 0, 0, 100, 0, 2 * M_PI);
            cairo_new_sub_path(k);
            cairo_arc_negative(k, 0, 0, 88, 2 * M_PI, 0);
            cairo_new_sub_path(k);
            cairo_arc(k, 0, 0, 80, 0, 2 * M_PI);
            cairo_new_sub_path(k);
            cairo_arc_negative(k, 0, 0, 75, 2 * M_PI, 0);
        };
        softShadow(cr, rings, 0, 3, 5, 0.3);
        cairo_new_path(cr);
        rings(cr);
        setColor(cr, ink, 0.92);
        cairo_fill(cr);
        cairo_new_path(cr);
        // A faint white wash inside the inner ring, which ends at radius 75, backs the icon and
        // the word.
        cairo_arc(cr, 0, 0, 74, 0, 2 * M_PI);
        setColor(cr, {1, 1, 1}, 0.35);
        cairo_fill(cr);
        drawIcon(cr, won ? icons::check : icons::cross, 0, -14, 42, ink, scaleShade(ink, 0.4));
        // The zero shadowAlpha makes drawText skip its shadow; the 2 px white outline sets the
        // word off from the icon and rings.
        LetterStyle style{ink, scaleShade(ink, 0.7), {1, 1, 1}, 2, 0, 0};
        const std::string word = won ? "CLEARED" : "FAILED";
        drawText(cr, word, fitTextSize(cr, word, 34, 130), 0, 44, style);
        // worn ink: specks knocked out of the print
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        for (int i = 0; i < 60; ++i) {
            // Radii up to 100 spread the wear over the rings as well as the word. Equal chances
            // for each radius put the specks closer together near the centre.
            const double a = rng.uniform(0, 2 * M_PI), r = rng.uniform(0, 100);
            cairo_new_path(cr);
            cairo_arc(cr, r * std::cos(a), r * std::sin(a), rng.uniform(0.8, 2.6), 0, 2 * M_PI);
            setColor(cr, {0, 0, 0}, 0.8);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    });
}

}  // namespace

void addResultArt(Jobs& jobs) {
    for (int w = 1; w <= 4; ++w) {
        const std::string n = std::to_string(w);
        // Larger than the content area: it is shown at 1.05 to 1.2 and drifts up to 9 and 19 px.
        jobs.push_back(jpgJob("images/fondo" + n + ".jpg", 1200, 720, [w](Canvas& c, Rng& rng) {
            // One backdrop fills the screen, so it need not repeat. On 720 px the far range sits
            // at y 302.4 and the ground begins at 504.
            paintLandscape(c.cr(), c.width(), c.height(), w, rng, {0.42, 0.7, false});
        }));
        const WorldPalette& pal = worldPalette(w);
        jobs.push_back(pngJob("images/t" + n + ".png", 560, 100, [w, pal](Canvas& c, Rng&) {
            LetterStyle style{
                scaleShade(pal.accent, 1.6), pal.accent, scaleShade(pal.accent, 0.25), 5, 0.5, 5};
            // Limiting the name to 530 of 560 px leaves 15 px on each side for the 5 px outline
            // and the shadow.
            drawText(c.cr(), worldName(w), fitTextSize(c.cr(), worldName(w), 70, 530), 280, 48, style);
        }));
    }
    jobs.push_back(pngJob("images/pergamino.png", 820, 420,
                          [](Canvas& c, Rng& rng) { drawParchment(c.cr(), 6, 10, 808, 400, rng, true); }));
    // A frame and its piece must share one tone, since the piece continues the sliver drawn in the
    // frame.
    jobs.push_back(barFrameJob("images/green1.png", hex(0x48c040)));
    jobs.push_back(barPieceJob("images/green2.png", hex(0x48c040)));
    jobs.push_back(barFrameJob("images/red1.png", hex(0xe0402a)));
    jobs.push_back(barPieceJob("images/red2.png", hex(0xe0402a)));
    jobs.push_back(stampJob("images/ok.png", true));
    jobs.push_back(stampJob("images/ok2.png", false));
    // The first pass writes the normal buttons and the second the pressed ones, as in exit.png and
    // exitp.png.
    for (bool p : {false, true}) {
        const std::string s = p ? "p" : "";
        jobs.push_back(roundButtonJob("images/exit" + s + ".png", 120, hex(0x2a8ae8), icons::list, p));
        jobs.push_back(roundButtonJob("images/retry" + s + ".png", 120, hex(0xf08a1c), icons::retry, p));
        jobs.push_back(roundButtonJob("images/next" + s + ".png", 120, hex(0x3cb44a), icons::next, p));
    }
}

}  // namespace assetgen::screens
