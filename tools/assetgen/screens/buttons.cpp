/*
 * Draws buttons and icons with cairo and wraps them as image jobs. A button is layered from back
 * to front: shadow, side edge, dark rim, gradient face and gloss. drawButtonBody returns the face
 * rectangle, and the job functions place icon and label from it, so both sink together with a
 * pressed face. Icon functions only build a path in a box of about -1..1 with y pointing down;
 * drawIcon scales that path, then shades, outlines and fills it.
 */
#include "tools/assetgen/screens/buttons.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/screens/lettering.h"

namespace assetgen::screens {

namespace {

constexpr double kPressDepth = 4;  // how far a face sinks when pressed; the raised edge below it

// The corner radius follows the shrunken size, so nested outlines stay parallel: a pill 60 high
// has radius 30, and 27 at inset 3. Round takes the smaller side and stays a circle on an oblong
// face.
void facePath(cairo_t* cr, ButtonShape shape, const Face& f, double inset) {
    const double x = f.x + inset, y = f.y + inset, w = f.w - 2 * inset, h = f.h - 2 * inset;
    switch (shape) {
        case ButtonShape::Round:
            // Without a new sub-path cairo would join the arc to the previous point with a
            // straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w / 2, y + h / 2, std::min(w, h) / 2, 0, 2 * M_PI);
            break;
        case ButtonShape::Pill:
            roundedRect(cr, x, y, w, h, h / 2);
            break;
        case ButtonShape::Rounded:
            roundedRect(cr, x, y, w, h, std::min(w, h) * 0.22);
            break;
    }
}

// Takes x, y pairs. The count must be even, because the loop steps by two and stops only on the
// exact end.
void polygon(cairo_t* cr, std::initializer_list<double> xy) {
    cairo_new_sub_path(cr);
    for (auto it = xy.begin(); it != xy.end(); it += 2) cairo_line_to(cr, it[0], it[1]);
    cairo_close_path(cr);
}

// Twelve corners of a plus whose arms reach l from the centre and are 2 * w thick; cross reuses it
// turned by 45 degrees.
void plusShape(cairo_t* cr) {
    const double w = 0.22, l = 0.85;
    polygon(cr, {-w, -l, w, -l, w, -w, l, -w, l, w, w, w, w, l, -w, l, -w, w, -l, w, -l, -w, -w, -w});
}

}  // namespace

// The height leaves room for the sink in both states, so pressing moves the face without resizing
// it: a 64 x 68 canvas with margin 4 gives a 56 x 56 face at y = 4, or y = 8 when pressed.
Face buttonFace(const Canvas& canvas, bool pressed, double margin) {
    const double w = canvas.width() - 2 * margin, h = canvas.height() - 2 * margin - kPressDepth;
    return {margin, margin + (pressed ? kPressDepth : 0), w, h};
}

Face drawButtonBody(Canvas& canvas, ButtonShape shape, Rgba base, bool pressed, double margin) {
    cairo_t* cr = canvas.cr();
    const Face f = buttonFace(canvas, pressed, margin);
    const Face raised = buttonFace(canvas, false, margin);
    const Shape outer = [&](cairo_t* c) { facePath(c, shape, f, 0); };
    const Shape inner = [&](cairo_t* c) { facePath(c, shape, f, 3); };
    const double lift = kPressDepth - (pressed ? kPressDepth : 0);

    // Cast from the raised position in both states, so the shadow's shape does not travel down
    // with the face.
    softShadow(
        cr, [&](cairo_t* c) { facePath(c, shape, raised, 0); }, 0, kPressDepth + (pressed ? 1 : 4),
        pressed ? 4 : 8, pressed ? 0.35 : 0.45);
    if (lift > 0) {  // the key's edge, seen under a raised face
        cairo_new_path(cr);
        // This is the whole face shifted down by lift; the face painted over it later leaves only
        // the lower strip visible.
        facePath(cr, shape, {f.x, f.y + lift, f.w, f.h}, 0);
        setColor(cr, scaleShade(base, 0.45));
        cairo_fill(cr);
    }
    // The full outline is filled dark first, and the inner shape, inset by 3, then covers all but
    // a rim of that width.
    cairo_new_path(cr);
    outer(cr);
    setColor(cr, scaleShade(base, 0.32));
    cairo_fill(cr);
    cairo_new_path(cr);
    inner(cr);
    // A pressed face is darker at the top than at the bottom, the reverse of a raised one, which
    // makes it look sunken under light from above.
    if (pressed)
        fillVertical(cr, f.y, f.y + f.h, scaleShade(base, 0.7), scaleShade(base, 0.9));
    else
        fillVertical(cr, f.y, f.y + f.h, scaleShade(base, 1.3), scaleShade(base, 0.82));
    if (pressed) innerShadow(cr, inner, 4, 7, 0.55);
    gloss(
        cr,
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            // The unit circle becomes an ellipse through the scale; restoring drops the scale but
            // keeps the path. On a 100 x 50 face it is 84 wide and 24 high, centred 15 below the
            // top.
            cairo_save(c);
            cairo_translate(c, f.cx(), f.y + f.h * 0.3);
            cairo_scale(c, f.w * 0.42, f.h * 0.24);
            cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(c);
        },
        f.y, f.y + f.h * 0.55, pressed ? 0.18 : 0.5);
    return f;
}

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double radius, Rgba fill, Rgba outline) {
    // Holds the fill rule the icon chose. The rule belongs to the state that cairo_restore
    // discards, so path carries it out through this variable and sets it again.
    cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING;
    const Shape path = [&](cairo_t* c) {
        // Restoring before any painting keeps line widths in canvas units, and also undoes a
        // rotation made by the icon.
        cairo_save(c);
        cairo_translate(c, cx, cy);
        cairo_scale(c, radius, radius);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
        icon(c);
        rule = cairo_get_fill_rule(c);
        cairo_restore(c);
        cairo_set_fill_rule(c, rule);
    };
    cairo_save(cr);
    softShadow(cr, path, 0, radius * 0.08, radius * 0.12, 0.35);
    cairo_new_path(cr);
    path(cr);
    // The width follows the radius but not below 2: radius 30 gives 4.2, while radius 10 would
    // give 1.4 and gets 2.
    strokeColor(cr, outline, std::max(2.0, radius * 0.14), 1, true);
    fillVertical(cr, cy - radius, cy + radius, fill, scaleShade(fill, 0.85));
    cairo_restore(cr);
}

namespace icons {

void arrowRight(cairo_t* cr) {
    polygon(cr, {-0.8, -0.28, 0.05, -0.28, 0.05, -0.72, 0.85, 0, 0.05, 0.72, 0.05, 0.28, -0.8, 0.28});
}
// The points of arrowRight with x negated.
void arrowLeft(cairo_t* cr) {
    polygon(cr, {0.8, -0.28, -0.05, -0.28, -0.05, -0.72, -0.85, 0, -0.05, 0.72, -0.05, 0.28, 0.8, 0.28});
}

void back(cairo_t* cr) {
    const double d = M_PI / 180;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.25, -0.7);
    cairo_line_to(cr, 0.15, -0.7);
    cairo_arc(cr, 0.15, 0.05, 0.75, -90 * d, 90 * d);
    cairo_line_to(cr, -0.35, 0.8);
    cairo_line_to(cr, -0.35, 0.5);
    cairo_line_to(cr, 0.15, 0.5);
    cairo_arc_negative(cr, 0.15, 0.05, 0.45, 90 * d, -90 * d);
    cairo_line_to(cr, -0.25, -0.4);
    cairo_line_to(cr, -0.25, -0.15);
    cairo_line_to(cr, -0.9, -0.55);
    cairo_line_to(cr, -0.25, -0.95);
    cairo_close_path(cr);
}

void play(cairo_t* cr) {
    polygon(cr, {-0.55, -0.78, 0.82, 0, -0.55, 0.78});
}

void next(cairo_t* cr) {
    polygon(cr, {-0.75, -0.72, 0.3, 0, -0.75, 0.72});
    roundedRect(cr, 0.38, -0.72, 0.32, 1.44, 0.08);
}

void retry(cairo_t* cr) {
    const double d = M_PI / 180, a0 = -40 * d, a1 = 230 * d;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0.05, 0.78, a0, a1);
    // Returning along the smaller radius turns the 270 degree arc into a band 0.3 thick.
    cairo_arc_negative(cr, 0, 0.05, 0.48, a1, a0);
    cairo_close_path(cr);
    // arrow head at the start of the band, pointing along the turn
    const double c = std::cos(a0), s = std::sin(a0);
    // The base crosses the band from radius 0.26 to 1.0, around its middle at 0.63. The tip lies
    // 0.5 from there along (s, -c), the direction of falling angle, so it points into the gap.
    polygon(cr, {0.26 * c, 0.05 + 0.26 * s, 1.0 * c, 0.05 + 1.0 * s, 0.63 * c + 0.5 * s,
                 0.05 + 0.63 * s - 0.5 * c});
}

void list(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, -0.75, -0.7 + i * 0.55, 0.3, 0.3, 0.08);
        roundedRect(cr, -0.3, -0.7 + i * 0.55, 1.05, 0.3, 0.08);
    }
}

void gear(cairo_t* cr) {
    // Even-odd leaves the centre circle empty whichever way it is drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth takes four points, 11.25 degrees apart: two at the outer radius, two at the
        // inner. The half step back centres the first tooth on angle 0.
        const double a = (i - 0.5) * M_PI * 2 / (teeth * 4);
        const double r = (i % 4 < 2) ? 0.92 : 0.68;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 0.3, 0, 2 * M_PI);
}

void trophy(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.6, -0.85);
    cairo_line_to(cr, 0.6, -0.85);
    cairo_curve_to(cr, 0.6, -0.2, 0.4, 0.05, 0.14, 0.12);
    cairo_line_to(cr, 0.14, 0.48);
    cairo_line_to(cr, 0.45, 0.58);
    cairo_line_to(cr, 0.45, 0.86);
    cairo_line_to(cr, -0.45, 0.86);
    cairo_line_to(cr, -0.45, 0.58);
    cairo_line_to(cr, -0.14, 0.48);
    cairo_line_to(cr, -0.14, 0.12);
    cairo_curve_to(cr, -0.4, 0.05, -0.6, -0.2, -0.6, -0.85);
    cairo_close_path(cr);
    const double d = M_PI / 180;
    // The sides mirror each other, so the arc directions swap to make both handles bulge away from
    // the cup.
    for (int side : {-1, 1}) {
        cairo_new_sub_path(cr);
        if (side > 0) {
            cairo_arc(cr, 0.62, -0.5, 0.3, -90 * d, 90 * d);
            cairo_arc_negative(cr, 0.62, -0.5, 0.15, 90 * d, -90 * d);
        } else {
            cairo_arc_negative(cr, -0.62, -0.5, 0.3, -90 * d, 90 * d);
            cairo_arc(cr, -0.62, -0.5, 0.15, 90 * d, -90 * d);
        }
        cairo_close_path(cr);
    }
}

// i % 2 picks the column and i / 2 the row; cells of 0.72 starting at -0.8 and 0.08 leave a gap of
// 0.16.
void grid(cairo_t* cr) {
    for (int i = 0; i < 4; ++i)
        roundedRect(cr, (i % 2 ? 0.08 : -0.8), (i / 2 ? 0.08 : -0.8), 0.72, 0.72, 0.16);
}

void car(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.95, 0.25);
    cairo_line_to(cr, -0.9, -0.05);
    cairo_line_to(cr, -0.45, -0.12);
    cairo_line_to(cr, -0.22, -0.5);
    cairo_line_to(cr, 0.35, -0.5);
    cairo_line_to(cr, 0.6, -0.12);
    cairo_line_to(cr, 0.92, -0.04);
    cairo_line_to(cr, 0.95, 0.25);
    cairo_close_path(cr);
    // Wheels and body run the same way round, so their overlap fills under the winding rule
    // instead of cancelling out.
    for (double x : {-0.52, 0.55}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, 0.3, 0.26, 0, 2 * M_PI);
    }
}

void cross(cairo_t* cr) {
    // The rotation stays on the context when this returns; drawIcon's restore removes it.
    cairo_rotate(cr, M_PI / 4);
    plusShape(cr);
}

void plus(cairo_t* cr) {
    plusShape(cr);
}

void check(cairo_t* cr) {
    polygon(cr, {-0.85, 0.0, -0.52, -0.32, -0.2, 0.02, 0.5, -0.72, 0.84, -0.4, -0.2, 0.66});
}

void lock(cairo_t* cr) {
    // Even-odd cuts the keyhole out of the body. It would also blank any overlap, so the shackle's
    // legs end exactly on the body's top edge at y = -0.12.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, -0.62, -0.12, 1.24, 0.98, 0.16);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0.3, 0.13, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.45, -0.12);
    cairo_arc(cr, 0, -0.25, 0.45, M_PI, 2 * M_PI);
    cairo_line_to(cr, 0.45, -0.12);
    cairo_line_to(cr, 0.27, -0.12);
    cairo_arc_negative(cr, 0, -0.25, 0.27, 2 * M_PI, M_PI);
    cairo_line_to(cr, -0.27, -0.12);
    cairo_close_path(cr);
}

void wrench(cairo_t* cr) {
    const double d = M_PI / 180;
    cairo_rotate(cr, 45 * d);
    cairo_new_sub_path(cr);
    // The arc covers 320 degrees and leaves 40 open at the top; the next two points cut the jaw
    // down past the circle's centre.
    cairo_arc(cr, 0, -0.5, 0.4, -70 * d, 250 * d);
    cairo_line_to(cr, -0.13, -0.4);
    cairo_line_to(cr, 0.13, -0.4);
    cairo_close_path(cr);
    roundedRect(cr, -0.14, -0.25, 0.28, 1.2, 0.14);
}

void brush(cairo_t* cr) {
    cairo_rotate(cr, 40 * M_PI / 180);
    roundedRect(cr, -0.12, -0.95, 0.24, 0.95, 0.12);
    roundedRect(cr, -0.2, 0.0, 0.4, 0.3, 0.05);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.22, 0.3);
    cairo_line_to(cr, 0.22, 0.3);
    cairo_curve_to(cr, 0.3, 0.6, 0.1, 0.8, 0.0, 0.95);
    cairo_curve_to(cr, -0.1, 0.8, -0.3, 0.6, -0.22, 0.3);
    cairo_close_path(cr);
}

}  // namespace icons

Job roundButtonJob(const std::string& path, int size, Rgba base, Icon icon, bool pressed) {
    // The 4 extra rows equal kPressDepth, which makes the face square. Everything is captured by
    // value because the drawing happens when the job runs.
    return pngJob(path, size, size + 4, [=](Canvas& c, Rng&) {
        const Face f = drawButtonBody(c, ButtonShape::Round, base, pressed);
        drawIcon(c.cr(), icon, f.cx(), f.cy(), std::min(f.w, f.h) * 0.3);
    });
}

Job labelButtonJob(const std::string& path, int w, int h, ButtonShape shape, Rgba base,
                   const std::string& label, bool pressed, Icon icon) {
    return pngJob(path, w, h, [=](Canvas& c, Rng&) {
        const Face f = drawButtonBody(c, shape, base, pressed);
        // Padding is 0.35 of the face height at both ends: a 200 x 60 face at x = 0 leaves 21 to
        // 179 for text. With an icon the text starts at 57, clear of the icon, which spans about
        // 16 to 50.
        double textLeft = f.x + f.h * 0.35, textRight = f.x + f.w - f.h * 0.35;
        // An empty icon is allowed and leaves the label centred on the whole face.
        if (icon) {
            const double r = f.h * 0.28;
            drawIcon(c.cr(), icon, f.x + f.h * 0.55, f.cy(), r);
            textLeft = f.x + f.h * 0.95;
        }
        const double size = fitTextSize(c.cr(), label, f.h * 0.5, textRight - textLeft);
        LetterStyle style;
        style.outline = scaleShade(base, 0.3);
        // Small lettering keeps a visible outline: size 30 gives 2.1, while size 20 would give 1.4
        // and gets 1.5.
        style.outlineWidth = std::max(1.5, size * 0.07);
        style.shadowAlpha = 0.3;
        style.shadowOffset = 2;
        drawText(c.cr(), label, size, (textLeft + textRight) / 2, f.cy() + 1, style);
    });
}

}  // namespace assetgen::screens
