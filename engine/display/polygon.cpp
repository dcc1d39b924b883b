/*
 * Shifts the given points to the top-left of their bounding box and triangulates them once at
 * construction, so each draw only places the stored vertices, fills them and strokes the closed
 * outline.
 */
#include "engine/display/polygon.h"

#include "engine/render/render_context.h"

#include <algorithm>
#include <limits>

namespace engine {

Polygon::Polygon(const std::vector<double>& xy) {
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    // Stops before an unpaired last number, which is ignored.
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        minX = std::min(minX, xy[i]), maxX = std::max(maxX, xy[i]);
        minY = std::min(minY, xy[i + 1]), maxY = std::max(maxY, xy[i + 1]);
    }
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        m_points.push_back({static_cast<float>(xy[i] - minX), static_cast<float>(xy[i + 1] - minY)});
    }
    // Without points the extremes still hold their starting values, whose difference is no usable
    // size.
    if (!m_points.empty()) {
        m_width = maxX - minX;
        m_height = maxY - minY;
    }
    m_triangles = triangulate(m_points);
}

void Polygon::draw(RenderContext& ctx, const Affine& toContent, double opacity) const {
    if (m_points.size() < 3) return;
    const double x0 = -anchorX * m_width, y0 = -anchorY * m_height;
    if (culled(ctx, toContent, x0, y0, x0 + m_width, y0 + m_height)) return;
    // Moves the stored points by the anchor before the object's own transform: with a width of 40
    // and anchor 0.5, a vertex at 0 lands at -20.
    const Affine placed = toContent * Affine{1, 0, 0, 1, x0, y0};
    if (fillColor.a * opacity > 0) {
        const SDL_Color c = vertexColor(fillColor, opacity);
        std::vector<SDL_Vertex> v;
        v.reserve(m_points.size());
        for (const SDL_FPoint& p : m_points) {
            double px = p.x, py = p.y;
            placed.apply(px, py);
            v.push_back({{static_cast<float>(px), static_cast<float>(py)}, c, {0, 0}});
        }
        ctx.drawTriangles(nullptr, v, m_triangles, sdlBlendMode(blendMode));
    }
    strokeLocal(ctx, placed, opacity, m_points, true);
}

}  // namespace engine
