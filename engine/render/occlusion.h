#pragma once
/// What the nearer parts of a frame hide, worked out from the front back: the renderer adds each
/// drawing's opaque triangles as it walks back, and asks, for the drawing before, which of its
/// tiles are hidden already.
///
/// Coverage is kept per output pixel (a pixel counts when its centre lies in an opaque polygon,
/// edges included, so that polygons sharing an edge cover it together) and judged per square
/// tile of kTileSize px. A tile is hidden only when the pixels one beyond it on every side are
/// covered too: a rasteriser that places an edge a hair away from where it was computed then
/// still covers every pixel of the tile.

#include "engine/render/polygon_clip.h"

#include <SDL_rect.h>

#include <cstdint>
#include <vector>

namespace engine {

class Occlusion {
public:
    static constexpr int kTileSize = 16;
    static constexpr long long kMergeSlackPixels = 2048;

    /// Forgets all coverage; the output is `width` x `height` px.
    void reset(int width, int height);

    /// Marks the pixels of a convex polygon of up to kMaxCorners corners (output px, in order
    /// round it) inside `clip` as covered. Call refreshTiles() once a drawing's polygons are in.
    void cover(const SDL_FPoint* const* corners, int n, const PixelRect& clip);
    static constexpr int kMaxCorners = 8;
    /// Re-judges the tiles touching `area` (output px) after cover().
    void refreshTiles(const PixelRect& area);

    bool anyHidden() const { return m_anyHidden; }
    /// Tiles that the pixel rectangle touches.
    PixelRect tilesOf(const PixelRect& pixels) const;
    /// Hidden tiles in a rectangle of tiles.
    int hiddenTiles(const PixelRect& tiles) const;
    /// The visible (not hidden) tiles of a rectangle of tiles, as few pixel rectangles as the
    /// merging finds, each cut to `clip`; two rectangles go as one where that shows no more than
    /// kMergeSlackPixels hidden pixels.
    void visibleRects(const PixelRect& tiles, const PixelRect& clip, std::vector<PixelRect>& out) const;

private:
    bool covered(int x0, int y0, int x1, int y1) const;
    // Beyond this many rectangles the merging would cost more than it saves.
    static constexpr size_t kMaxMerged = 48;
    bool hidden(int tx, int ty) const { return m_hidden[static_cast<size_t>(ty * m_cols + tx)] != 0; }

    int m_width = 0, m_height = 0, m_words = 0, m_cols = 0, m_rows = 0;
    std::vector<std::uint64_t> m_bits;  // one bit per pixel, rows of m_words words
    std::vector<std::uint8_t> m_hidden;
    bool m_anyHidden = false;
    mutable std::vector<PixelRect> m_open, m_stillOpen;
};

}  // namespace engine
