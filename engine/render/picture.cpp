/*
 * Keeps pictures as RGBA bytes in an SDL surface and works the CPU effects on them. Each effect
 * reads a source it leaves unchanged and fills a picture from Picture::blank, which gets an id of
 * its own. Hue rotation and masks go straight from pixel to pixel. The blur goes through a float
 * buffer of premultiplied values: it fills the buffer, runs a horizontal and a vertical pass over
 * it, then divides the alpha out again.
 */
#include "engine/render/picture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// Starts at 1, so the first picture does not get 0, the value m_id defaults to. Being atomic, it
// gives no id twice when pictures are made on several threads.
std::atomic<std::uint64_t> g_nextPictureId{1};

// A size below 1 is raised to 1, so a blank 0 x 0 picture reports a width and height of 1.
SDL_Surface* newRgbaSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32);
}

// Rounds before limiting, so 254.6 gives 255 and -3.2 gives 0.
std::uint8_t clampByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

Picture::Picture(SDL_Surface* surface, int scale) : m_scale(std::max(scale, 1)), m_id(g_nextPictureId++) {
    if (!surface) surface = newRgbaSurface(1, 1);
    // pixel() steps 4 bytes per texel and the effects index them as R, G, B, A, which holds only
    // in this format.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    m_surface = surface;
    m_width = surface->w;
    m_height = surface->h;
}

Picture::~Picture() {
    SDL_FreeSurface(m_surface);
}

// Rows lie pitch bytes apart, which may be more than width * 4, so the row step must not be worked
// out from the width.
std::uint8_t* Picture::pixel(int x, int y) const {
    return static_cast<std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
}

std::shared_ptr<Picture> Picture::blank(int width, int height, int scale) {
    SDL_Surface* s = newRgbaSurface(width, height);
    SDL_FillRect(s, nullptr, 0);
    return std::make_shared<Picture>(s, scale);
}

// Each matrix row sums to 1 at any angle, so greys stay as they are: (100, 100, 100) comes out
// unchanged. Saturated colours can leave 0..255 and are clamped.
PicturePtr hueRotated(const Picture& src, double angleDeg) {
    const double r = angleDeg * 3.14159265358979323846 / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    // The matrix of the SVG/CSS hue-rotate filter.
    const double m[9] = {
        0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928,
        0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283,
        0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072};
    auto out = Picture::blank(src.width(), src.height(), src.scale());
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const std::uint8_t* p = src.pixel(x, y);
            std::uint8_t* q = out->pixel(x, y);
            q[0] = clampByte(m[0] * p[0] + m[1] * p[1] + m[2] * p[2]);
            q[1] = clampByte(m[3] * p[0] + m[4] * p[1] + m[5] * p[2]);
            q[2] = clampByte(m[6] * p[0] + m[7] * p[1] + m[8] * p[2]);
            q[3] = p[3];
        }
    }
    return out;
}

namespace {
// Weights for offsets -radius to radius. Size 3 gives 7 weights with sigma 1.5; size 0.4 gives 3,
// with sigma raised to 0.5.
std::vector<double> gaussianKernel(double size) {
    const int radius = std::max(0, static_cast<int>(std::ceil(size)));
    if (radius == 0) return {1.0};
    const double sigma = std::max(0.5, size / 2.0);
    std::vector<double> k(static_cast<size_t>(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += k[static_cast<size_t>(i + radius)] = std::exp(-(i * i) / (2 * sigma * sigma));
    // With a sum of 1, an evenly coloured area keeps its value through the blur.
    for (double& v : k) v /= sum;
    return k;
}

// Blurs premultiplied values so transparent pixels lend no colour to their neighbours.
void blurPass(std::vector<float>& px, int w, int h, const std::vector<double>& k, bool horizontal) {
    const int radius = static_cast<int>(k.size() / 2);
    if (radius == 0) return;
    // The result needs its own buffer, as later pixels still read the unblurred values of earlier
    // ones.
    std::vector<float> out(px.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (int i = -radius; i <= radius; ++i) {
                // Past an edge the edge pixel repeats: at x = 0 with radius 3, column 0 is read
                // four times.
                const int sx = horizontal ? std::clamp(x + i, 0, w - 1) : x;
                const int sy = horizontal ? y : std::clamp(y + i, 0, h - 1);
                const float* p = &px[static_cast<size_t>((sy * w + sx) * 4)];
                const double wgt = k[static_cast<size_t>(i + radius)];
                for (int c = 0; c < 4; ++c) acc[c] += wgt * p[c];
            }
            float* q = &out[static_cast<size_t>((y * w + x) * 4)];
            for (int c = 0; c < 4; ++c) q[c] = static_cast<float>(acc[c]);
        }
    }
    px.swap(out);
}
}  // namespace

PicturePtr blurred(const Picture& src, double horizontalSize, double verticalSize) {
    // A blur keeps none of the detail of a larger variant: it is worked at scale 1, on the average
    // of each k x k texels, for a k * k * k-th of the work.
    const int k = src.scale(), w = src.width() / k, h = src.height() / k;
    // Must start at zero, as the texels of each block are added up in place.
    std::vector<float> px(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float* q = &px[static_cast<size_t>((y * w + x) * 4)];
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx) {
                    const std::uint8_t* p = src.pixel(x * k + dx, y * k + dy);
                    // Colour is scaled by alpha while alpha itself stays in 0..255: red 200 at
                    // alpha 51 is stored as 40 and 51.
                    const float a = p[3] / 255.0f;
                    q[0] += p[0] * a;
                    q[1] += p[1] * a;
                    q[2] += p[2] * a;
                    q[3] += p[3];
                }
            if (k > 1)
                for (int c = 0; c < 4; ++c) q[c] /= static_cast<float>(k * k);
        }
    }
    blurPass(px, w, h, gaussianKernel(horizontalSize), true);
    blurPass(px, w, h, gaussianKernel(verticalSize), false);
    auto out = Picture::blank(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float* p = &px[static_cast<size_t>((y * w + x) * 4)];
            std::uint8_t* q = out->pixel(x, y);
            // Undoes the premultiplying: 40 at alpha 51 is 40 / 0.2 = 200 again. Where alpha is 0
            // there is no colour to recover, and the test avoids dividing by zero.
            const double a = p[3] / 255.0;
            for (int c = 0; c < 3; ++c) q[c] = a > 0 ? clampByte(p[c] / a) : 0;
            q[3] = clampByte(p[3]);
        }
    }
    return out;
}

// A 100 x 50 mask with a border of 2 becomes 104 x 54; the border is never written and stays
// transparent from blank().
PicturePtr maskFromGrey(const Picture& src, int border) {
    auto out = Picture::blank(src.width() + 2 * border, src.height() + 2 * border);
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const std::uint8_t* p = src.pixel(x, y);
            std::uint8_t* q = out->pixel(x + border, y + border);
            // Luminance of the grey, weighted by the mask's own alpha (a transparent mask pixel hides).
            const double grey = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            q[0] = q[1] = q[2] = 255;
            // Grey 128 at alpha 128 gives 128 * 128 / 255, so 64.
            q[3] = clampByte(grey * p[3] / 255.0);
        }
    }
    return out;
}

}  // namespace engine
