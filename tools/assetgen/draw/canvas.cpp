/*
 * Owns the cairo surface and context that one picture is drawn with, and turns the result into
 * bytes or files. Drawing happens in units while the surface has `scale` times as many pixels each
 * way. Cairo stores premultiplied colour, so the raw bytes are divided by alpha before they are
 * handed out, and the JPEG writer multiplies them back to get the picture over black.
 */
#include "tools/assetgen/draw/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

namespace assetgen {

std::vector<std::uint8_t> straightRgba(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Packed without the row padding that the surface's stride may include.
    std::vector<std::uint8_t> out(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            auto un = [a](unsigned c) {
                // Adding a / 2 rounds to nearest: a stored 100 at alpha 128 gives 25564 / 128 =
                // 199. Fully transparent pixels become black, as their colour cannot be recovered.
                return a ? static_cast<std::uint8_t>((c * 255 + a / 2) / a) : std::uint8_t{0};
            };
            std::uint8_t* o = &out[(static_cast<size_t>(y) * width + x) * 4];
            o[0] = un((p >> 16) & 0xff);
            o[1] = un((p >> 8) & 0xff);
            o[2] = un(p & 0xff);
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

double pixelScale(cairo_t* cr) {
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(cairo_get_target(cr), &sx, &sy);
    // The horizontal scale stands for both, as Canvas sets the two alike.
    return sx;
}

Canvas::Canvas(int width, int height, int scale)
    : m_width(width),
      m_height(height),
      m_scale(scale),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale)),
      m_cr(nullptr) {
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a " + std::to_string(width * scale) + "x" +
                                 std::to_string(height * scale) + " surface");
    // Set before the context is made, so that drawing starts out in units: 20x10 at scale 2 covers
    // 40x20 pixels.
    cairo_surface_set_device_scale(m_surface, scale, scale);
    m_cr = cairo_create(m_surface);
}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

std::vector<std::uint8_t> Canvas::rgba() const {
    return straightRgba(m_surface);
}

void Canvas::savePng(const std::filesystem::path& file) const {
    cairo_surface_flush(m_surface);
    if (cairo_surface_write_to_png(m_surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

void Canvas::saveJpg(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> px = rgba();
    for (size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        // Over black, a colour is simply weighted by its alpha: 200 at alpha 128 becomes 25600 /
        // 255 = 100.
        for (int k = 0; k < 3; ++k) px[i + k] = static_cast<std::uint8_t>(px[i + k] * a / 255);
        px[i + 3] = 255;
    }
    const int w = m_width * m_scale, h = m_height * m_scale;
    // SDL uses the pixels in px without copying them, so px has to outlive the surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(SDL_GetError());
    const int rc = IMG_SaveJPG(s, file.c_str(), 92);
    // Freed before the result is checked, so that neither outcome leaks it.
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

}  // namespace assetgen
