/*
 * Builds one large picture out of all the images in a folder tree. The paths are gathered and
 * sorted first, because their number fixes the height of the sheet; then each file is decoded,
 * drawn over a checkerboard in its grid cell and labelled with its relative path and pixel size. A
 * file that does not decode keeps its cell and says so there instead of stopping the run. Failing
 * to write the sheet is reported by an exception.
 */
#include "tools/assetgen/contact_sheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/assets.h"
#include "tools/assetgen/screens/lettering.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Measures in pixels. A grid cell is the tile with its label strip below, and kPad separates cells
// and borders the sheet.
constexpr int kColumns = 10, kTileW = 200, kTileH = 170, kLabelH = 30, kPad = 8;

// Any image the game can load, as a premultiplied cairo surface (nullptr when it does not decode).
cairo_surface_t* loadImage(const fs::path& file) {
    // Cairo reads PNG itself and already premultiplies. On failure it returns an error surface,
    // not nullptr, which still has to be destroyed. The caller owns the surface that is returned.
    if (file.extension() == ".png") {
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
        cairo_surface_destroy(s);
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    // ARGB8888 is a 32-bit word with alpha in the top byte, the layout of cairo's ARGB32, so only
    // the premultiplying is left to do.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rgba->w, rgba->h);
    unsigned char* dst = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < rgba->h; ++y) {
        // The two surfaces may pad their rows differently, so each row is found through its own
        // pitch or stride.
        const auto* in = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(dst + y * stride);
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint32_t p = in[x], a = p >> 24;
            // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100, and at alpha
            // 255 a channel stays as it is.
            auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            out[x] = (a << 24) | (pm((p >> 16) & 0xff) << 16) | (pm((p >> 8) & 0xff) << 8) | pm(p & 0xff);
        }
    }
    // Cairo must be told that the pixels were changed behind its back, or it may go on using stale
    // content.
    cairo_surface_mark_dirty(s);
    SDL_FreeSurface(rgba);
    return s;
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The clip cuts squares that would stick out when a side is no multiple of 10; the restore at
    // the end lifts it again.
    cairo_clip(cr);
    for (int i = 0; i * 10 < w; ++i)
        for (int j = 0; j * 10 < h; ++j) {
            const double tone = (i + j) % 2 ? 0.78 : 0.9;
            cairo_set_source_rgb(cr, tone, tone, tone);
            cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// y is the baseline of the text, not its top. The colour is whatever source the caller has set.
void label(cairo_t* cr, const std::string& text, double x, double y, double maxW, double size) {
    cairo_set_font_face(cr, screens::gameFont());
    cairo_set_font_size(cr, screens::fitTextSize(cr, text, size, maxW));
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

int writeContactSheet(const fs::path& assetDir, const fs::path& sheetFile) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(assetDir)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".png" || ext == ".jpg") &&
            !engine::isScaledVariantName(entry.path().filename().string()))
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting gives the same sheet for the same files.
    std::sort(files.begin(), files.end());
    // Rounds up: 23 files give 32 / 10 = 3 rows. An empty folder still gets one row, so the sheet
    // has a normal height.
    const int rows = std::max<int>(1, (static_cast<int>(files.size()) + kColumns - 1) / kColumns);
    const int W = kColumns * (kTileW + kPad) + kPad, H = rows * (kTileH + kLabelH + kPad) + kPad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    for (size_t i = 0; i < files.size(); ++i) {
        const double x = kPad + (i % kColumns) * (kTileW + kPad),
                     y = kPad + (i / kColumns) * (kTileH + kLabelH + kPad);
        const std::string rel = fs::relative(files[i], assetDir).generic_string();
        checkerboard(cr, x, y, kTileW, kTileH);
        cairo_surface_t* img = loadImage(files[i]);
        std::string size = "does not decode";
        if (img) {
            const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            size = std::to_string(w) + "x" + std::to_string(h);
            // The 1.0 keeps small images at their own size. One of 400x170 gets k = 0.5, is drawn
            // 200x85 and sits 42.5 px below the tile's top.
            const double k =
                std::min({1.0, kTileW / static_cast<double>(w), kTileH / static_cast<double>(h)});
            cairo_save(cr);
            cairo_translate(cr, x + (kTileW - w * k) / 2, y + (kTileH - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, img, 0, 0);
            // The filter belongs to the current source pattern, so it has to be set after the
            // surface has become the source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(img);
        }
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        label(cr, rel, x + 2, y + kTileH + 13, kTileW - 4, 13);
        // Light grey for a size, red for a file that did not decode.
        cairo_set_source_rgb(cr, img ? 0.7 : 1.0, img ? 0.75 : 0.3, img ? 0.8 : 0.3);
        label(cr, size, x + 2, y + kTileH + 27, kTileW - 4, 11);
    }
    cairo_destroy(cr);
    cairo_surface_flush(sheet);
    const cairo_status_t status = cairo_surface_write_to_png(sheet, sheetFile.c_str());
    // The surface is released before the status is looked at, so the exception does not leak it.
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + sheetFile.string());
    // Counts every file given a tile, including those that did not decode.
    return static_cast<int>(files.size());
}

}  // namespace assetgen
