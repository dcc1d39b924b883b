/*
 * Blurs cairo surfaces with repeated box averages and uses that to paint soft shadows. A pass runs
 * over all rows and then all columns, and several passes together come close to a Gaussian. A
 * shadow is drawn as an alpha mask, at reduced resolution when the blur is large, blurred there
 * and then painted through in its colour at full size.
 */
#include "tools/assetgen/draw/blur.h"

#include "tools/assetgen/draw/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// One box pass along a line of n samples, `channels` bytes per sample, `step` bytes between samples.
void boxLine(unsigned char* data, int n, int step, int channels, int radius, int bias,
             std::vector<int>& buf) {
    // The sums go to buf first, because the windows further along still read the unblurred samples
    // in data.
    buf.assign(static_cast<size_t>(n) * channels, 0);
    for (int c = 0; c < channels; ++c) {
        int sum = 0;
        // Positions past either end repeat the edge sample, so borders do not darken.
        auto at = [&](int i) { return static_cast<int>(data[std::clamp(i, 0, n - 1) * step + c]); };
        for (int i = -radius; i <= radius; ++i) sum += at(i);
        for (int i = 0; i < n; ++i) {
            buf[static_cast<size_t>(i) * channels + c] = sum;
            // The window slides by adding the sample that enters and dropping the one that leaves,
            // so the cost does not grow with the radius.
            sum += at(i + radius + 1) - at(i - radius);
        }
    }
    const int div = 2 * radius + 1;
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            data[i * step + c] =
                static_cast<unsigned char>((buf[static_cast<size_t>(i) * channels + c] + bias) / div);
}

}  // namespace

void boxBlur(cairo_surface_t* surface, int radius, int passes, BlurRounding rounding) {
    if (radius <= 0) return;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int channels = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? 1 : 4;
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int bias = rounding == BlurRounding::Nearest ? radius : 0;  // half the window of 2 * radius + 1
    std::vector<int> buf;
    for (int p = 0; p < passes; ++p) {
        // Neighbours are one pixel apart along a row and one stride apart down a column; otherwise
        // both directions work alike.
        for (int y = 0; y < h; ++y) boxLine(data + y * stride, w, channels, channels, radius, bias, buf);
        for (int x = 0; x < w; ++x) boxLine(data + x * channels, h, stride, channels, radius, bias, buf);
    }
    cairo_surface_mark_dirty(surface);
}

void softShadow(cairo_t* cr, double x0, double y0, double width, double height,
                const std::function<void(cairo_t*)>& shape, double blurPx, const Rgba& color, double dx,
                double dy) {
    // The blur runs on the canvas's pixels, so that a larger variant gets as soft a shadow.
    const double scale = pixelScale(cr);
    // For blurPx 8 at scale 2 the blur is 16 device pixels, so down is 4. A width of 100 then has
    // pad 18 and a mask of 136 * 2 / 4 = 68 pixels, blurred with radius 2.
    const int down = blurPx * scale >= 12 ? 4 : blurPx * scale >= 4 ? 2 : 1;
    const double pad = std::ceil(blurPx * 2 + 2);
    const int sw = static_cast<int>(std::ceil((width + 2 * pad) * scale / down));
    const int sh = static_cast<int>(std::ceil((height + 2 * pad) * scale / down));
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, sw, sh);
    cairo_t* m = cairo_create(mask);
    cairo_scale(m, scale / down, scale / down);
    // The offset goes into the mask alone, not into its placement below; in both places it would
    // be applied twice.
    cairo_translate(m, pad + dx - x0, pad + dy - y0);
    shape(m);
    // Set after shape has run, so a colour chosen there has no effect on the mask.
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    // At least 1, since boxBlur leaves the surface untouched for 0.
    boxBlur(mask, std::max(1, static_cast<int>(std::lround(blurPx * scale / down / 2))));

    cairo_save(cr);
    cairo_translate(cr, x0 - pad, y0 - pad);
    cairo_scale(cr, down / scale, down / scale);
    setColor(cr, color);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

}  // namespace assetgen
