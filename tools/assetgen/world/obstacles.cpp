// Obstacle images under "images/". Where the game gives a body its own size, the picture is drawn
// to that size: planks 320/330 x 42 below a 6 px lip, columns 12 x 114, bollards 86 x 154, etc.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/draw/paint.h"
#include "tools/assetgen/world/art_job.h"

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;
// Used for most outlines. The ball of world 4 and the hole pass their own colours to strokeKeep
// instead.
const Rgba kInk = hex(0x1d1b26);

// Planks: the body is 42 px high, its top face 6 px above the image centre, so the picture is the
// lower 42 rows of a 72 px image. 330 px wide: the drawbridge leaf at 0.8 matches its 264 px body,
// and the seesaw's 320 px body lies within 5 px of the picture's ends.
constexpr int kPlankW = 330, kSliderW = 320, kPlankH = 72, kPlankTop = 30;

// Draws one of five looks into rows 30 to 72, with the right-hand parts measured from width so
// that the 330 px plank and the 320 px slider share the code. Variants 1 to 4 have their own case
// and any other number gets bamboo. Each case ends with an empty path, which slider() relies on
// when it goes on drawing.
void plank(cairo_t* cr, int variant, double width) {
    const double y0 = kPlankTop, h = 42;
    // The seed depends on the variant alone, so a plank and a slider of the same variant take the
    // same sequence of random draws. Adding, removing or reordering a draw changes the grain or
    // cracks that follow it.
    Rng rng(static_cast<std::uint32_t>(variant) * 7919u);
    switch (variant) {
        case 1: {  // wooden boards with bolts
            // The 1.5 px inset is half of the 3 px outline, so the outer edge of the stroke lands
            // on rows 30 and 72, exactly the 42 px of the body.
            roundedRect(cr, 1.5, y0 + 1.5, width - 3, h - 3, 6);
            sourceLinear(cr, 0, y0, 0, y0 + h,
                         {{0, hex(0xd9a460)}, {0.5, hex(0xb77a3e)}, {1, hex(0x7a4a22)}});
            cairo_fill_preserve(cr);
            strokeKeep(cr, kInk, 3);
            // Fill and outline share one path. It has to go before the seams are added, or their
            // thinner stroke would run round the plank's edge as well.
            cairo_new_path(cr);
            // Seams at y 45 and 58 split the 42 px into three boards of about 14 px.
            for (double y : {y0 + 15, y0 + 28}) {
                cairo_move_to(cr, 6, y);
                cairo_line_to(cr, width - 6, y);
            }
            setColor(cr, hex(0x6b3f1c, 0.8));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            for (int i = 0; i < 14; ++i) {  // grain
                // A grain line runs 34 px to the right of x, so stopping at width - 40 keeps its
                // end at least 6 px inside the plank.
                const double x = rng.range(10, width - 40), y = rng.range(y0 + 5, y0 + h - 5);
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + 10, y - 2, x + 20, y + 2, x + 34, y);
            }
            setColor(cr, hex(0x8a5528, 0.5));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            for (double x : {14.0, width / 2, width - 14}) {
                for (double y : {y0 + 9, y0 + h - 9}) {
                    // Filling bolt by bolt empties the path between arcs. cairo_arc joins its
                    // start to any current point, so collecting the bolts in one path would add
                    // straight lines between them.
                    cairo_arc(cr, x, y, 3, 0, 2 * kPi);
                    setColor(cr, hex(0x505860));
                    cairo_fill(cr);
                }
            }
            break;
        }
        case 2: {  // steel girder with holes
            roundedRect(cr, 1.5, y0 + 1.5, width - 3, h - 3, 4);
            sourceLinear(cr, 0, y0, 0, y0 + h,
                         {{0, hex(0xb8c4d0)}, {0.5, hex(0x7d8a98)}, {1, hex(0x4a5460)}});
            cairo_fill_preserve(cr);
            strokeKeep(cr, kInk, 3);
            cairo_new_path(cr);
            // Both widths get eight holes: 24, 60 and so on up to 276, as the next one at 312 is
            // past the limit of 310 or 300.
            for (double x = 24; x < width - 20; x += 36) {
                ellipse(cr, x, y0 + h / 2, 9, 9);
                setColor(cr, hex(0x2a3038));
                cairo_fill(cr);
            }
            cairo_rectangle(cr, 4, y0 + 4, width - 8, 4);
            setColor(cr, hex(0xffffff, 0.45));
            cairo_fill(cr);
            break;
        }
        case 3: {  // hazard-striped plank
            roundedRect(cr, 1.5, y0 + 1.5, width - 3, h - 3, 8);
            setColor(cr, hex(0xf2c12e));
            cairo_fill(cr);
            cairo_save(cr);
            // The fill used up the path, so the same shape is built again as a clip. It keeps the
            // stripes and the gloss, which both run past the rounded corners, inside the plank.
            roundedRect(cr, 1.5, y0 + 1.5, width - 3, h - 3, 8);
            cairo_clip(cr);
            // A stripe is 18 px wide in a period of 36, so yellow and dark are equal. Its top is
            // shifted right by h, 42 px: the first stripe covers x -40 to -22 at the bottom and 2
            // to 20 at the top, which is why the loop starts left of the plank.
            for (double x = -40; x < width + 40; x += 36) {
                cairo_move_to(cr, x, y0 + h);
                cairo_line_to(cr, x + 18, y0 + h);
                cairo_line_to(cr, x + 18 + h, y0);
                cairo_line_to(cr, x + h, y0);
                cairo_close_path(cr);
            }
            setColor(cr, hex(0x24242a));
            cairo_fill(cr);
            // Gloss over the stripes: white fading out towards the middle, then darkening to the
            // underside. It must come after them to shade both colours.
            cairo_rectangle(cr, 0, y0, width, h);
            sourceLinear(cr, 0, y0, 0, y0 + h,
                         {{0, hex(0xffffff, 0.35)}, {0.5, hex(0xffffff, 0)}, {1, hex(0x000000, 0.35)}});
            cairo_fill(cr);
            // The clip has to end before the outline is drawn, because it runs along the middle of
            // that stroke and would cut off its outer half.
            cairo_restore(cr);
            roundedRect(cr, 1.5, y0 + 1.5, width - 3, h - 3, 8);
            strokeKeep(cr, kInk, 3);
            cairo_new_path(cr);
            break;
        }
        case 4: {  // stone slab
            roundedRect(cr, 1.5, y0 + 1.5, width - 3, h - 3, 10);
            sourceLinear(cr, 0, y0, 0, y0 + h,
                         {{0, hex(0xc4c0b4)}, {0.5, hex(0x98948a)}, {1, hex(0x5e5a52)}});
            cairo_fill_preserve(cr);
            strokeKeep(cr, kInk, 3);
            cairo_new_path(cr);
            // A crack takes three draws: its x, then the sideways shift of its middle and of its
            // lower end. Both shifts count from x, so a crack stays within 8 px of where it
            // starts.
            for (int i = 0; i < 5; ++i) {
                const double x = rng.range(20, width - 20);
                cairo_move_to(cr, x, y0 + 4);
                cairo_line_to(cr, x + rng.range(-8, 8), y0 + h / 2);
                cairo_line_to(cr, x + rng.range(-8, 8), y0 + h - 6);
            }
            setColor(cr, hex(0x3e3a34, 0.7));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            break;
        }
        default: {  // bamboo poles lashed together
            for (int i = 0; i < 3; ++i) {
                // Pole centres fall at y 37, 51 and 65. Three poles 14 px apart fill the 42 px
                // body.
                const double y = y0 + 7 + i * 14;
                roundedRect(cr, 2, y - 6.5, width - 4, 13, 6.5);
                sourceLinear(cr, 0, y - 7, 0, y + 7,
                             {{0, hex(0xd8e07a)}, {0.5, hex(0x9fb03e)}, {1, hex(0x5e6e1e)}});
                cairo_fill_preserve(cr);
                strokeKeep(cr, kInk, 2);
                cairo_new_path(cr);
                for (double x = 40; x < width - 10; x += 52) {
                    // The joints move 9 px to the right per pole, starting at 40, 49 and 58, so
                    // they do not line up across the three poles.
                    cairo_move_to(cr, x + i * 9, y - 6);
                    cairo_line_to(cr, x + i * 9, y + 6);
                }
                setColor(cr, hex(0x4d5a18));
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            // The lashings come after the loop so that they lie over all three poles, at both ends
            // and in the middle.
            for (double x : {20.0, width / 2, width - 20}) {
                cairo_rectangle(cr, x - 4, y0 + 1, 8, h - 2);
                setColor(cr, hex(0x8a5a2a));
                cairo_fill(cr);
            }
            break;
        }
    }
}

// Slider platform: the plank look with rack teeth along the underside.
void slider(cairo_t* cr, int variant) {
    // Leaves an empty path behind, so the teeth below are stroked on their own.
    plank(cr, variant, kSliderW);
    // A tooth goes down from y 68 to 71.5, runs flat for 5 px and comes back up, 13 px in all with
    // a 1 px gap to the next. The last one starts at 306 and ends at 319, just inside the 320 px
    // image.
    for (double x = 12; x < kSliderW - 8; x += 14) {
        cairo_move_to(cr, x, kPlankH - 4);
        cairo_line_to(cr, x + 4, kPlankH - 0.5);
        cairo_line_to(cr, x + 9, kPlankH - 0.5);
        cairo_line_to(cr, x + 13, kPlankH - 4);
    }
    setColor(cr, hex(0x3a3f48));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void seesawBase(cairo_t* cr) {
    // An A-frame from the ground (bottom) to the pivot (top centre), 136 px high.
    cairo_move_to(cr, 60, 10);
    cairo_line_to(cr, 112, 134);
    cairo_line_to(cr, 8, 134);
    cairo_close_path(cr);
    sourceLinear(cr, 0, 0, 120, 0, {{0, hex(0x6a7480)}, {0.5, hex(0xa8b2bc)}, {1, hex(0x5a636e)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 3);
    cairo_new_path(cr);
    // The opening of the A is painted dark, not cut out, so whatever lies behind the base does not
    // show through it.
    cairo_move_to(cr, 60, 30);
    cairo_line_to(cr, 86, 120);
    cairo_line_to(cr, 34, 120);
    cairo_close_path(cr);
    setColor(cr, hex(0x3a414a));
    cairo_fill(cr);
    // Drawn last to cover the tip of the triangle. With its outline the disc reaches up to y 0.75,
    // so a larger radius would be cut by the top of the image.
    cairo_arc(cr, 60, 12, 10, 0, 2 * kPi);
    setColor(cr, hex(0xf2c12e));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2.5);
    cairo_new_path(cr);
    cairo_arc(cr, 60, 12, 3.5, 0, 2 * kPi);
    setColor(cr, kInk);
    cairo_fill(cr);
}

// Builds rim and centre hole as one path, so a single fill and a single stroke handle both. At
// size 108 the centre is 54 and the tip radius 52.5, and the 1.5 px margin leaves room for half of
// the 2.5 px outline.
void gear(cairo_t* cr, double size) {
    const double c = size / 2, r = size / 2 - 1.5;
    const int teeth = 14;
    // With an empty path the first cairo_line_to acts as a move, so the loop needs no special
    // first point.
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * 2 * kPi / (teeth * 4);
        // Four points make a tooth: root, tip, tip, root. At size 108 the tips lie at radius 52.5
        // and the roots at 44.5, and the 56 points are about 6.4 degrees apart.
        const double rr = (i % 4 == 1 || i % 4 == 2) ? r : r - 8;
        cairo_line_to(cr, c + rr * std::cos(a), c + rr * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the rim, so under cairo's default winding rule the
    // two cancel and the centre stays transparent. The new sub-path before it prevents a line from
    // the rim to the hole.
    cairo_arc_negative(cr, c, c, r * 0.22, 2 * kPi, 0);
    sourceRadial(cr, c - r * 0.3, c - r * 0.3, 0, c, c, r,
                 {{0, hex(0xe0e6ec)}, {0.7, hex(0x8a96a2)}, {1, hex(0x5a6470)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2.5);
    cairo_new_path(cr);
    // These five spots are filled in a darker colour and are not openings. They sit halfway out,
    // 72 degrees apart, which makes the turning visible.
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5;
        cairo_arc(cr, c + r * 0.5 * std::cos(a), c + r * 0.5 * std::sin(a), r * 0.12, 0, 2 * kPi);
        setColor(cr, hex(0x4a5460));
        cairo_fill(cr);
    }
}

void axle(cairo_t* cr) {
    roundedRect(cr, 3, 3, 22, 106, 6);
    // The gradient runs across the narrow side, with its light stop at 40%, so the flat bar looks
    // round.
    sourceLinear(cr, 3, 0, 25, 0, {{0, hex(0x4a525c)}, {0.4, hex(0x9aa4ae)}, {1, hex(0x3a4048)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2.5);
    cairo_new_path(cr);
    for (double y : {14.0, 56.0, 98.0}) {
        cairo_arc(cr, 14, y, 4, 0, 2 * kPi);
        setColor(cr, hex(0xd0d6dc));
        cairo_fill(cr);
    }
}

void spring(cairo_t* cr) {
    const double w = 64, h = 136;
    roundedRect(cr, 6, h - 12, w - 12, 11, 4);  // foot plate
    setColor(cr, hex(0x4a525c));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2);
    cairo_new_path(cr);
    const int coils = 8;
    // The same zigzag is stroked twice: first 8 px wide in ink, then 5 px wide in red. That leaves
    // a 1.5 px dark edge on both sides, which also separates the coils where they meet.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, 12, h - 14);
        for (int i = 0; i < coils; ++i) {
            // A coil climbs 110 / 8 = 13.75 px, half of it on the way right and half on the way
            // back. The line starts at y 122, turns first at about 115 and ends at y 12.
            const double y = h - 14 - (i + 0.5) * (h - 26) / coils, y2 = h - 14 - (i + 1) * (h - 26) / coils;
            cairo_line_to(cr, w - 12, y);
            cairo_line_to(cr, 12, y2);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, pass ? hex(0xe04a3a) : kInk);
        cairo_set_line_width(cr, pass ? 5 : 8);
        cairo_stroke(cr);
    }
    // The top plate covers y 2 to 12 and is drawn after the coils, so it hides their upper end.
    roundedRect(cr, 6, 2, w - 12, 10, 4);
    setColor(cr, hex(0x4a525c));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2);
    cairo_new_path(cr);
}

// Bollards, 86 x 154: the top 109 px stand above the ground when raised.
void bollard(cairo_t* cr, int world) {
    // Worlds 1 to 3 are tested by number and any other value takes the colours of world 4. The
    // band colour below has its own order of tests, where worlds 1 and 2 share the last branch.
    const Rgba body = world == 1   ? hex(0x8a5a30)
                      : world == 2 ? hex(0xc98a4a)
                      : world == 3 ? hex(0x9fd4f0)
                                   : hex(0x3a3238);
    const Rgba band = world == 4 ? hex(0xff7a1a) : world == 3 ? hex(0xffffff) : hex(0xf2c12e);
    roundedRect(cr, 2, 2, 82, 150, 14);
    sourceLinear(cr, 2, 0, 84, 0,
                 {{0, shade(body, -0.35)}, {0.35, shade(body, 0.3)}, {0.7, body}, {1, shade(body, -0.45)}});
    cairo_fill(cr);
    cairo_save(cr);
    // The bands run from edge to edge of the image, so they are clipped to the body. As with the
    // striped plank, the clip is dropped again before the outline, which would lose its outer
    // half.
    roundedRect(cr, 2, 2, 82, 150, 14);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        // The bands start at y 20, 50 and 80 on the left and rise 14 px to the right. The lowest
        // point is y 94, so they lie within the 109 px that stand above the ground.
        const double y = 20 + i * 30;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 86, y - 14);
        cairo_line_to(cr, 86, y);
        cairo_line_to(cr, 0, y + 14);
        cairo_close_path(cr);
    }
    setColor(cr, withAlpha(band, 0.85));
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRect(cr, 2, 2, 82, 150, 14);
    strokeKeep(cr, kInk, 3);
    cairo_new_path(cr);
    roundedRect(cr, 8, 6, 70, 8, 4);
    setColor(cr, hex(0xffffff, 0.4));
    cairo_fill(cr);
    if (world == 3) {  // snow cap
        cairo_move_to(cr, 4, 14);
        // The upper curve peaks at y 2, level with the top of the body, although its control
        // points lie at -2. The second curve returns with a wave, which gives the snow an uneven
        // lower edge.
        cairo_curve_to(cr, 4, -2, 82, -2, 82, 14);
        cairo_curve_to(cr, 60, 20, 30, 10, 4, 14);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
    }
}

// The collar at the bollard's ground slot, drawn over it at 0.7 alpha.
void bollardCover(cairo_t* cr) {
    roundedRect(cr, 2, 6, 116, 18, 8);
    sourceLinear(cr, 0, 6, 0, 24, {{0, hex(0xa8b0b8)}, {0.5, hex(0x5a626c)}, {1, hex(0x2a2e34)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2.5);
    cairo_new_path(cr);
    // The dark mouth of the slot spans y 7 to 15, near the top of the collar, so the lighter metal
    // below it reads as the front edge.
    ellipse(cr, 60, 11, 46, 4);
    setColor(cr, hex(0x15161a));
    cairo_fill(cr);
}

// A mask: white shows, black hides, with a 4 px black border. whiteRows/whiteCols bound the white area.
void mask(cairo_t* cr, int w, int h, double x0, double y0, double x1, double y1) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, hex(0x000000));
    cairo_fill(cr);
    // The white area is passed as two corners, but cairo wants a size: for the bollard mask 4, 4,
    // 92, 136 become a rectangle 88 wide and 132 high.
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
}

void spikes(cairo_t* cr, int world) {
    const Rgba c = world == 1   ? hex(0xb8c0c8)
                   : world == 2 ? hex(0xeadcc0)
                   : world == 3 ? hex(0xc8ecff)
                                : hex(0x2a2228);
    const int n = 6;
    const double w = 80, h = 38;
    // The base plate goes first so that the spikes stand in front of it. It starts at y 30 and
    // their feet at y 31, so no gap opens between them.
    roundedRect(cr, 1, h - 8, w - 2, 7, 3);
    setColor(cr, world == 4 ? hex(0x4a3a3a) : hex(0x4a525c));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 1.5);
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        // Six spikes share the width less 2 px at either side: 76 / 6 is about 12.7 px for each,
        // from x 2 to x 78.
        const double x = 2 + i * (w - 4) / n, sw = (w - 4) / n;
        cairo_move_to(cr, x, h - 7);
        cairo_line_to(cr, x + sw / 2, 1.5);
        cairo_line_to(cr, x + sw, h - 7);
        cairo_close_path(cr);
        // The gradient spans one spike, not the row, so every spike has its own light left side
        // and dark right side.
        sourceLinear(cr, x, 0, x + sw, 0, {{0, shade(c, 0.35)}, {0.5, c}, {1, shade(c, -0.45)}});
        cairo_fill_preserve(cr);
        strokeKeep(cr, kInk, 1.5);
        cairo_new_path(cr);
        // The glowing core is painted inside the loop, after this spike's fill and outline, which
        // would otherwise cover it.
        if (world == 4) {
            cairo_move_to(cr, x + sw / 2, 5);
            cairo_line_to(cr, x + sw / 2, h - 9);
            setColor(cr, hex(0xff7a1a, 0.8));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
}

void saw(cairo_t* cr) {
    const double c = 64, r = 63;
    const int teeth = 24;
    cairo_new_path(cr);
    for (int i = 0; i < teeth; ++i) {
        // Two points per tooth, 15 degrees apart from tooth to tooth. The edge climbs from radius
        // 53 to 63 over 10.5 degrees and drops back over the other 4.5, so the teeth lean in the
        // direction of rising angle, clockwise on screen.
        const double a = i * 2 * kPi / teeth, a2 = (i + 0.7) * 2 * kPi / teeth;
        cairo_line_to(cr, c + (r - 10) * std::cos(a), c + (r - 10) * std::sin(a));
        cairo_line_to(cr, c + r * std::cos(a2), c + r * std::sin(a2));
    }
    cairo_close_path(cr);
    sourceRadial(cr, c - 20, c - 20, 0, c, c, r,
                 {{0, hex(0xf4f6f8)}, {0.75, hex(0xa8b2bc)}, {1, hex(0x6a7480)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r * 0.7, 0, 2 * kPi);
    setColor(cr, hex(0x8a96a2, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {  // slots that show the spin
        const double a = i * kPi / 2;
        // Saved and restored per slot because cairo transforms add up. Without it the second slot
        // would be moved by the centre offset twice and turned from the wrong angle.
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, a);
        // In the turned frame the slot runs from 14 to 36 px out from the centre, so it starts
        // just beyond the red hub of radius 12.
        roundedRect(cr, 14, -4, 22, 8, 4);
        setColor(cr, hex(0x3a4048));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_arc(cr, c, c, 12, 0, 2 * kPi);
    setColor(cr, hex(0xe04a3a));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 4, 0, 2 * kPi);
    setColor(cr, kInk);
    cairo_fill(cr);
}

// Fixed shading over the spinning saw: light from the top left, and the slot plate at the ground.
void sawShade(cairo_t* cr) {
    const double c = 68;
    // Angles grow clockwise with y pointing down, so pi to 2 pi is the upper half of the disc. The
    // image is 8 px larger than the saw's, which puts the centre at 68 instead of 64, and radius
    // 64 just covers the 63 px teeth.
    cairo_arc(cr, c, c, 64, kPi, 2 * kPi);
    cairo_close_path(cr);
    sourceRadial(cr, c - 30, c - 40, 4, c, c, 66,
                 {{0, hex(0xffffff, 0.9)}, {0.6, hex(0xffffff, 0.0)}, {1, hex(0x000000, 0.6)}});
    cairo_fill(cr);
    // The plate covers y 62 to 76 across the full width. It is drawn after the shading and hides
    // its straight lower edge at y 68.
    roundedRect(cr, 0, c - 6, 136, 14, 6);
    sourceLinear(cr, 0, c - 6, 0, c + 8, {{0, hex(0x9aa4ae)}, {1, hex(0x2a2e34)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2);
    cairo_new_path(cr);
}

void skull(cairo_t* cr) {
    cairo_arc(cr, 12, 10.5, 9.5, 0, 2 * kPi);
    roundedRect(cr, 6.5, 13, 11, 9.5, 3);
    sourceRadial(cr, 9, 7, 1, 12, 12, 12, {{0, hex(0xfffbf0)}, {1, hex(0xcfc4a8)}});
    cairo_fill(cr);
    // Traced again because the fill consumed the path. The ink follows the round part alone and
    // leaves the jaw without an outline.
    cairo_arc(cr, 12, 10.5, 9.5, 0, 2 * kPi);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    for (double x : {8.3, 15.7}) {
        ellipse(cr, x, 11, 2.8, 3.2);
        setColor(cr, hex(0x2a2420));
        cairo_fill(cr);
    }
    // Nose and teeth set no colour and take the dark one left over from the eye sockets. A colour
    // change in between would reach them too.
    cairo_move_to(cr, 12, 14);
    cairo_line_to(cr, 10.8, 16.5);
    cairo_line_to(cr, 13.2, 16.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (double x : {9.5, 12.0, 14.5}) {
        cairo_move_to(cr, x, 19);
        cairo_line_to(cr, x, 22);
    }
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void femur(cairo_t* cr) {
    // Puts two 3 px circles at one end, at y 3 and 7, so they fill the 10 px height. Ends at x 4
    // and 48 make the bone reach from x 1 to 51.
    auto knob = [&](double x) {
        cairo_arc(cr, x, 3, 3, 0, 2 * kPi);
        cairo_arc(cr, x, 7, 3, 0, 2 * kPi);
    };
    knob(4);
    knob(48);
    cairo_rectangle(cr, 4, 3, 44, 4);
    sourceLinear(cr, 0, 0, 0, 10, {{0, hex(0xfffbf0)}, {1, hex(0xcfc4a8)}});
    cairo_fill(cr);
}

void rock(cairo_t* cr, int v) {
    // Seeded from the number, so a given rock keeps its outline from run to run. Rocks 6 to 8 are
    // icy, 2 and 4 have their own colours and the rest share one.
    Rng rng(static_cast<std::uint32_t>(v) * 104729u);
    const bool icy = v >= 6;
    const Rgba c = icy ? hex(0xb8dcf0) : v == 2 ? hex(0x9a7a5a) : v == 4 ? hex(0x7a7f86) : hex(0x8c8a82);
    const int n = 7;
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
        // Corners are about 0.9 rad apart and move by 0.2 at most, so two neighbours cannot swap
        // places and the outline does not cross itself. The largest radius, 8.4, plus half of the
        // 1.2 px stroke comes to 9, half of the 18 px image.
        const double a = i * 2 * kPi / n + rng.range(-0.2, 0.2), r = rng.range(6.5, 8.4);
        cairo_line_to(cr, 9 + r * std::cos(a), 9 + r * std::sin(a));
    }
    cairo_close_path(cr);
    sourceLinear(cr, 2, 2, 16, 16, {{0, shade(c, 0.4)}, {1, shade(c, -0.4)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 1.2);
    cairo_new_path(cr);
    if (icy) {
        cairo_move_to(cr, 4, 8);
        cairo_curve_to(cr, 6, 3, 12, 2, 15, 6);
        setColor(cr, hex(0xffffff));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
}

void logEnd(cairo_t* cr, int v) {
    const double c = 13;
    cairo_arc(cr, c, c, 12.3, 0, 2 * kPi);
    setColor(cr, v == 4 ? hex(0x3a2a22) : hex(0x6b4424));
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 1.4);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 9.5, 0, 2 * kPi);
    setColor(cr, v == 4 ? hex(0x6a5040) : hex(0xe0b070));
    cairo_fill(cr);
    for (int i = 1; i <= 3; ++i) {
        // Rings of radius 2.4, 4.8 and 7.2 shift further right and up as they grow, so the grain
        // looks off-centre. The outermost reaches 8.7 px from the middle and stays within the 9.5
        // px cut face.
        cairo_arc(cr, c + 0.4 * i, c - 0.3 * i, 2.4 * i, 0, 2 * kPi);
        setColor(cr, v == 4 ? hex(0x2a1e18, 0.7) : hex(0xa0703a, 0.8));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    if (v == 2) {  // a crack
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + 8, c + 5);
        setColor(cr, hex(0x5a3418));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    } else if (v == 3) {  // moss
        // The arc from 198 to 288 degrees follows the rim at the upper left, over the bark.
        cairo_arc(cr, c, c, 12.3, kPi * 1.1, kPi * 1.6);
        setColor(cr, hex(0x5fae36));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// Castle pieces in red brick with a blue roof; the game turns their hue in worlds 3 and 4.
void castleRoof(cairo_t* cr) {
    // Body triangle (0,-28), (127,36), (-127,36) about the centre (128, 36).
    cairo_move_to(cr, 128, 8);
    cairo_line_to(cr, 255, 72);
    cairo_line_to(cr, 1, 72);
    cairo_close_path(cr);
    sourceLinear(cr, 0, 8, 0, 72, {{0, hex(0x5a8ae0)}, {1, hex(0x2a4aa0)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 2.5);
    cairo_new_path(cr);
    for (int i = 1; i < 5; ++i) {  // roof tiles
        const double y = 8 + i * 13;
        // Half the roof's width at this height: the slope goes 127 px out over 64 px down. The
        // first row, y 21, gets about 25.8 px to each side, so the lines end on the roof's edges.
        const double hw = (y - 8) * 127 / 64;
        cairo_move_to(cr, 128 - hw, y);
        cairo_line_to(cr, 128 + hw, y);
    }
    setColor(cr, hex(0x1a2a6a, 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The flag uses the 8 px above the roof's tip. That space also keeps the body's centre at y
    // 36, the middle of the 72 px image, so it cannot be trimmed.
    cairo_move_to(cr, 128, 8);
    cairo_line_to(cr, 128, 0);
    cairo_line_to(cr, 140, 3);
    cairo_line_to(cr, 128, 6);
    setColor(cr, hex(0xe04a3a));
    cairo_fill(cr);
}

void brick(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0.75, 0.75, w - 1.5, h - 1.5);
    sourceLinear(cr, 0, 0, 0, h, {{0, hex(0xe07a5a)}, {1, hex(0xa0442a)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 1.5);
    cairo_new_path(cr);
    // Courses are 11 px high, or half the height for low pieces, so there are two in both uses: 11
    // px each at height 22 and 4 px each at height 8.
    const double row = std::min(11.0, h / 2);
    for (double y = row; y < h - 1; y += row) {
        cairo_move_to(cr, 1, y);
        cairo_line_to(cr, w - 1, y);
    }
    // Vertical joints are 20 px apart. Even courses start at x 10 and odd ones at x 20, which
    // gives the half-brick offset, and the last course is cut at h - 1 to stay inside the outline.
    for (double y = 0; y < h - 1; y += row)
        for (double x = (static_cast<int>(y / row) % 2) * 10 + 10; x < w - 2; x += 20) {
            cairo_move_to(cr, x, y + 1);
            cairo_line_to(cr, x, std::min(h - 1, y + row));
        }
    setColor(cr, hex(0x6a2a18, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void column(cairo_t* cr) {
    // Inset by half of the 1.5 px outline, so the picture including its stroke is exactly 12 x
    // 114, the size of the body.
    cairo_rectangle(cr, 0.75, 0.75, 10.5, 112.5);
    sourceLinear(cr, 0, 0, 12, 0, {{0, hex(0xa0442a)}, {0.45, hex(0xf09070)}, {1, hex(0x8a3a22)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 1.5);
    cairo_new_path(cr);
}

void ball(cairo_t* cr, int world) {
    const Rgba c = world == 1   ? hex(0x3a3f48)
                   : world == 2 ? hex(0xa86a3a)
                   : world == 3 ? hex(0xe8f4fc)
                                : hex(0xff7a1a);
    cairo_arc(cr, 16, 16, 15, 0, 2 * kPi);
    // The bright point sits up and to the left of the centre, and the base colour holds until 70%
    // of the way before the edge darkens.
    sourceRadial(cr, 11, 10, 1, 16, 16, 16, {{0, shade(c, 0.6)}, {0.7, c}, {1, shade(c, -0.5)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, world == 4 ? hex(0x8a2a0a) : kInk, 1.5);
    cairo_new_path(cr);
    if (world == 4) {
        for (int i = 0; i < 4; ++i) {
            // Four short cracks, 5 px apart, alternate between a higher and a lower place: the
            // first runs from (8, 10) to (12, 16), the second from (13, 18) to (17, 22).
            cairo_move_to(cr, 8 + i * 5, 10 + (i % 2) * 8);
            cairo_line_to(cr, 12 + i * 5, 16 + (i % 2) * 6);
        }
        setColor(cr, hex(0xffe07a));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

void hole(cairo_t* cr) {
    ellipse(cr, 48, 20, 46, 18);
    // The gradient is round with radius 46 while the ellipse is just 18 px high, so the light rim
    // colour shows at the left and right ends and the near edges stay dark.
    sourceRadial(cr, 48, 24, 4, 48, 20, 46, {{0, hex(0x050505)}, {0.7, hex(0x1e1a18)}, {1, hex(0x4a4038)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, hex(0x2a2420), 2.5);
    cairo_new_path(cr);
    // The darkest part is centred 4 px higher than the hole, which leaves more of the lower wall
    // visible and gives depth.
    ellipse(cr, 48, 16, 36, 10);
    setColor(cr, hex(0x000000, 0.8));
    cairo_fill(cr);
}

void bridgePlank(cairo_t* cr, int world) {
    // The body's top face runs through the image centre, so the plank fills the lower half.
    const Rgba c = world == 1   ? hex(0xb77a3e)
                   : world == 2 ? hex(0xd8b888)
                   : world == 3 ? hex(0x8aa6c0)
                                : hex(0x3a3034);
    roundedRect(cr, 1, 12, 28, 11, 3);
    sourceLinear(cr, 0, 12, 0, 23, {{0, shade(c, 0.35)}, {1, shade(c, -0.35)}});
    cairo_fill_preserve(cr);
    strokeKeep(cr, kInk, 1.5);
    cairo_new_path(cr);
    for (double x : {5.0, 25.0}) {
        cairo_arc(cr, x, 17.5, 1.6, 0, 2 * kPi);
        setColor(cr, hex(0x505860));
        cairo_fill(cr);
    }
    if (world == 3) {
        // The snow starts at y 9.5, above the body's top face at y 12, so it sticks up over the
        // collision surface.
        roundedRect(cr, 2, 9.5, 26, 4.5, 2);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
    } else if (world == 4) {
        cairo_move_to(cr, 6, 15);
        cairo_line_to(cr, 12, 20);
        cairo_line_to(cr, 18, 16);
        setColor(cr, hex(0xff7a1a, 0.9));
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
}

}  // namespace

// Queues one job per image. The sizes given here must agree with the numbers inside the drawing
// functions, most of which are fixed and do not scale. The callbacks ignore the generator they are
// handed: plank() and rock() seed their own, so adding or moving jobs does not alter their shapes.
void addObstacles(Jobs& jobs) {
    for (int v = 1; v <= 5; ++v) {
        // Runs to 5 because the fifth look is the default case of plank(). The number is captured
        // by value, so a callback still has it after the loop has moved on.
        const std::string n = std::to_string(v);
        jobs.push_back(pngJob("images/balancin" + n + ".png", kPlankW, kPlankH,
                              [v](cairo_t* cr, Rng&) { plank(cr, v, kPlankW); }));
        jobs.push_back(pngJob("images/deslizh" + n + ".png", kSliderW, kPlankH,
                              [v](cairo_t* cr, Rng&) { slider(cr, v); }));
    }
    jobs.push_back(pngJob("images/balancin_base.png", 120, 136, [](cairo_t* cr, Rng&) { seesawBase(cr); }));
    // The size appears twice, for the image and for gear(), and both must change together.
    jobs.push_back(pngJob("images/engranaje.png", 108, 108, [](cairo_t* cr, Rng&) { gear(cr, 108); }));
    jobs.push_back(pngJob("images/deslizh_eje.png", 28, 112, [](cairo_t* cr, Rng&) { axle(cr); }));
    jobs.push_back(pngJob("images/muelle.png", 64, 136, [](cairo_t* cr, Rng&) { spring(cr); }));
    jobs.push_back(pngJob("images/bolardocont.png", 120, 28, [](cairo_t* cr, Rng&) { bollardCover(cr); }));
    // The bollard shows above the mask's centre line, which stays at 18 px below the ground.
    jobs.push_back(pngJob("images/bolardomask.png", 96, 272,
                          [](cairo_t* cr, Rng&) { mask(cr, 96, 272, 4, 4, 92, 136); }));
    // The saw shows above the ground line through its centre.
    jobs.push_back(pngJob("images/sierra_m.png", 136, 136,
                          [](cairo_t* cr, Rng&) { mask(cr, 136, 136, 4, 4, 132, 68); }));
    jobs.push_back(pngJob("images/sierra.png", 128, 128, [](cairo_t* cr, Rng&) { saw(cr); }));
    jobs.push_back(pngJob("images/sierra_s.png", 136, 136, [](cairo_t* cr, Rng&) { sawShade(cr); }));
    jobs.push_back(pngJob("images/calavera.png", 24, 24, [](cairo_t* cr, Rng&) { skull(cr); }));
    jobs.push_back(pngJob("images/femur.png", 52, 10, [](cairo_t* cr, Rng&) { femur(cr); }));
    jobs.push_back(pngJob("images/castillo1.png", 256, 72, [](cairo_t* cr, Rng&) { castleRoof(cr); }));
    jobs.push_back(pngJob("images/castillo2.png", 240, 22, [](cairo_t* cr, Rng&) { brick(cr, 240, 22); }));
    jobs.push_back(pngJob("images/castillo3.png", 12, 114, [](cairo_t* cr, Rng&) { column(cr); }));
    jobs.push_back(pngJob("images/castillo4.png", 248, 8, [](cairo_t* cr, Rng&) { brick(cr, 248, 8); }));
    jobs.push_back(pngJob("images/hole.png", 96, 40, [](cairo_t* cr, Rng&) { hole(cr); }));
    for (int v = 1; v <= 8; ++v)
        jobs.push_back(pngJob("images/roca" + std::to_string(v) + ".png", 18, 18,
                              [v](cairo_t* cr, Rng&) { rock(cr, v); }));
    for (int v = 1; v <= 4; ++v)
        jobs.push_back(pngJob("images/tronco" + std::to_string(v) + ".png", 26, 26,
                              [v](cairo_t* cr, Rng&) { logEnd(cr, v); }));
    // One set per world. World 4 has no test of its own in the body colour choices and takes their
    // last branch, so a fifth world would be drawn in those colours until it gets its own.
    for (int w = 1; w <= 4; ++w) {
        const std::string n = std::to_string(w);
        jobs.push_back(
            pngJob("images/puente" + n + ".png", 30, 24, [w](cairo_t* cr, Rng&) { bridgePlank(cr, w); }));
        jobs.push_back(
            pngJob("images/bolardo" + n + ".png", 86, 154, [w](cairo_t* cr, Rng&) { bollard(cr, w); }));
        jobs.push_back(
            pngJob("images/pinchos" + n + ".png", 80, 38, [w](cairo_t* cr, Rng&) { spikes(cr, w); }));
        jobs.push_back(pngJob("images/ball" + n + ".png", 32, 32, [w](cairo_t* cr, Rng&) { ball(cr, w); }));
    }
}

}  // namespace assetgen
