#pragma once
/// A cairo image surface to draw one asset on, and the writers for the formats the game loads.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

/// Straight (not premultiplied) RGBA bytes of an ARGB32 image surface, row by row.
std::vector<std::uint8_t> straightRgba(cairo_surface_t* surface);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    /// Straight (not premultiplied) RGBA bytes, row by row.
    std::vector<std::uint8_t> rgba() const;

    void savePng(const std::filesystem::path& file) const;
    /// JPEG at a fixed quality; the alpha channel is dropped (drawn over black).
    void saveJpg(const std::filesystem::path& file) const;

private:
    int m_width, m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

}  // namespace assetgen
