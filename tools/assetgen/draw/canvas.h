#pragma once
/// A cairo image surface to draw one asset on, and the writers for the formats the game loads.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

/// Straight (not premultiplied) RGBA bytes of an ARGB32 image surface, row by row.
std::vector<std::uint8_t> straightRgba(cairo_surface_t* surface);

/// Device pixels per unit of the surface that cr draws on (2 on a canvas of an "@2x" variant).
double pixelScale(cairo_t* cr);

/// A picture width x height units large, at `scale` pixels per unit: drawing is in units (cairo's
/// device scale), so the same art gives each variant; pixel work reads surface() at its own size.
class Canvas {
public:
    Canvas(int width, int height, int scale = 1);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    /// Size in units (the 1x picture's pixels).
    int width() const { return m_width; }
    int height() const { return m_height; }
    int scale() const { return m_scale; }

    /// Straight (not premultiplied) RGBA bytes, row by row.
    std::vector<std::uint8_t> rgba() const;

    void savePng(const std::filesystem::path& file) const;
    /// JPEG at a fixed quality; the alpha channel is dropped (drawn over black).
    void saveJpg(const std::filesystem::path& file) const;

private:
    int m_width, m_height, m_scale;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

}  // namespace assetgen
