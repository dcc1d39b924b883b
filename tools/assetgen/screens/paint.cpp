/*
 * Supplies the screen art with random numbers, closed curves, gradient fills, shadows and the
 * wrappers that turn a painter into a job. Fills and strokes work on the current path and leave it
 * empty unless asked to preserve it. Shadows and gloss take a Shape instead, because they must
 * replay it on a mask or as a clip. Both kinds of shadow pass through blurredCoverage, which
 * builds the mask, and paintMask, which paints and destroys it.
 */
#include "tools/assetgen/screens/paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/assetgen/draw/blur.h"
#include "tools/assetgen/draw/image_job.h"

namespace assetgen::screens {

// An xorshift generator stuck at state 0 would return only zeros, so a zero seed is replaced by 1.
Rng::Rng(const std::string& seedText) : m_gen(seedOf64(seedText) ? seedOf64(seedText) : 1) {}

std::uint32_t Rng::next() {
    return static_cast<std::uint32_t>(m_gen.next() >> 32);
}

double Rng::uniform(double lo, double hi) {
    // The divisor is 2^32, so the fraction stays below 1: for 0.8 to 1.1, a draw of 2^31 gives
    // 0.95.
    return lo + (hi - lo) * (next() / 4294967296.0);
}

int Rng::between(int lo, int hi) {
    // For 2 to 5 the remainder by 4 is 0 to 3, which gives 2 to 5. hi must not be below lo: hi =
    // lo - 1 would divide by zero.
    return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1));
}

void smoothClosed(cairo_t* cr, const double* xy, int count) {
    // Wraps indices on both sides, since the loop reads from i - 1 to i + 2: with 14 points, -1
    // becomes 13 and 15 becomes 1. count must be positive.
    auto px = [&](int i) { return xy[2 * ((i % count + count) % count)]; };
    auto py = [&](int i) { return xy[2 * ((i % count + count) % count) + 1]; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, px(0), py(0));
    for (int i = 0; i < count; ++i) {
        // Each control point lies a sixth of the distance between the point's two neighbours away
        // from it. Adjoining segments use the same direction at their shared point, so the curve
        // has no corner there.
        const double c1x = px(i) + (px(i + 1) - px(i - 1)) / 6, c1y = py(i) + (py(i + 1) - py(i - 1)) / 6;
        const double c2x = px(i + 1) - (px(i + 2) - px(i)) / 6, c2y = py(i + 1) - (py(i + 2) - py(i)) / 6;
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, px(i + 1), py(i + 1));
    }
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom, bool preserve) {
    sourceLinear(cr, 0, y0, 0, y1, {{0, top}, {1, bottom}});
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer, bool preserve) {
    sourceRadial(cr, cx, cy, 0, cx, cy, r, {{0, inner}, {1, outer}});
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
}

void strokeColor(cairo_t* cr, Rgba c, double width, double alpha, bool preserve) {
    strokeKeep(cr, withAlpha(c, alpha), width);
    if (!preserve) cairo_new_path(cr);
}

namespace {

// The shape's coverage, moved and blurred, on an A8 surface the size of the target.
cairo_surface_t* blurredCoverage(cairo_t* cr, const Shape& shape, double dx, double dy, double blur,
                                 bool inverted) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    // The mask shares the target's pixels and device scale; the blur is in units of the art.
    const double scale = pixelScale(cr);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_surface_set_device_scale(mask, scale, scale);
    cairo_t* m = cairo_create(mask);
    // For an inner shadow the mask starts full and the shape is cut out of it. CLEAR ignores the
    // source colour, so the same fill below serves both cases.
    if (inverted) {
        cairo_set_source_rgba(m, 0, 0, 0, 1);
        cairo_paint(m);
        cairo_set_operator(m, CAIRO_OPERATOR_CLEAR);
    }
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // Applied outside the caller's matrix, the offset ignores its rotation and scale: the shadow
    // of a tilted stamp still falls straight down.
    cairo_translate(m, dx, dy);
    cairo_transform(m, &matrix);
    cairo_new_path(m);
    shape(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    // Scales the blur to device pixels and halves it: a blur of 5 gives 3 at scale 1 (2.5 rounded)
    // and 5 at scale 2.
    boxBlur(mask, static_cast<int>(std::lround(blur * scale / 2)), 3, BlurRounding::Down);
    return mask;
}

void paintMask(cairo_t* cr, cairo_surface_t* mask, Rgba color, double alpha) {
    cairo_save(cr);
    // The mask already holds the caller's transform, which would otherwise apply twice. The clip
    // stays in force, and innerShadow relies on that.
    cairo_identity_matrix(cr);
    setColor(cr, color, alpha);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

}  // namespace

void softShadow(cairo_t* cr, const Shape& shape, double dx, double dy, double blur, double alpha,
                Rgba color) {
    paintMask(cr, blurredCoverage(cr, shape, dx, dy, blur, false), color, alpha);
}

void innerShadow(cairo_t* cr, const Shape& shape, double dy, double blur, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    // The blurred surroundings bleed in over the edge, and the clip keeps only that part. A
    // positive dy moves the hole down, so the top edge gets the darkest band.
    paintMask(cr, blurredCoverage(cr, shape, 0, dy, blur, true), {0, 0, 0}, alpha);
    cairo_restore(cr);
}

void gloss(cairo_t* cr, const Shape& shape, double y0, double y1, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    sourceLinear(cr, 0, y0, 0, y1, {{0, {1, 1, 1, alpha}}, {1, {1, 1, 1, 0}}});
    // Gradients extend their end colours by default, so without this band the area above y0 would
    // get the full alpha.
    cairo_rectangle(cr, -1e5, y0, 2e5, y1 - y0);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

Job seededJob(const std::string& path, int width, int height, ImageFormat format, Painter paint) {
    return imageJob(path, width, height, format, [=](Canvas& canvas) {
        cairo_set_antialias(canvas.cr(), CAIRO_ANTIALIAS_GOOD);
        // A new generator on each run makes the picture depend on the path alone, not on the order
        // of the jobs. Renaming a file therefore changes its random details.
        Rng rng(path);
        paint(canvas, rng);
    });
}

}  // namespace

Job pngJob(const std::string& path, int width, int height, Painter paint) {
    return seededJob(path, width, height, ImageFormat::Png, std::move(paint));
}

Job jpgJob(const std::string& path, int width, int height, Painter paint) {
    return seededJob(path, width, height, ImageFormat::Jpg, std::move(paint));
}

const WorldPalette& worldPalette(int world) {
    // Rows follow the field order of WorldPalette; reordering the fields there would silently swap
    // colours here.
    static const WorldPalette palettes[4] = {
        // green, rainy: overcast blue-grey sky over lush meadows
        {hex(0x8fb3c9), hex(0xd5e6e4), hex(0x7da59a), hex(0x4f9a4a), hex(0x94d05a), hex(0x4a9238),
         hex(0x4dcc4d), hex(0xf2e9c9)},
        // warm brown: dusty canyon under a warm sky
        {hex(0xf0a860), hex(0xfbe2a8), hex(0xc9875a), hex(0xb0683a), hex(0xd9a45e), hex(0x7a4420),
         hex(0x8c4600), hex(0xfff0d0)},
        // snow and ice: pale blue sky, white hills, icy blue shadows
        {hex(0x7fb8ea), hex(0xe4f3ff), hex(0xb5d3ee), hex(0xd8e9f7), hex(0xf5faff), hex(0x8db8dc),
         hex(0x5096e6), hex(0xffffff)},
        // volcanic: smoky red sky, black rock, glowing lava
        {hex(0x3a1418), hex(0xb2452a), hex(0x5a2a2a), hex(0x3b2624), hex(0x4a3430), hex(0x1e1414),
         hex(0xe6cc33), hex(0xff7a1a)},
    };
    // Numbers out of range get the nearest world: 0 gives the first palette and 7 the fourth.
    return palettes[std::clamp(world, 1, 4) - 1];
}

const char* worldName(int world) {
    static const char* names[4] = {"GREEN VALLEY", "DUSTY CANYON", "FROST PEAKS", "LAVA LANDS"};
    return names[std::clamp(world, 1, 4) - 1];
}

}  // namespace assetgen::screens
