#pragma once

#include "engine/display/shape.h"

namespace engine {

/// A filled and stroked polygon. The vertices are placed around the centre of their bounding box:
/// with the default anchor, the object's x, y is that centre. Its size is the bounding box.
class Polygon : public Shape {
public:
    /// Vertices as x, y pairs (at least three points), in any units the caller keeps consistent.
    explicit Polygon(const std::vector<double>& xy);
    /// Vertex positions relative to the bounding box's top-left corner.
    const std::vector<SDL_FPoint>& vertices() const { return m_points; }
    void setWidth(double) override {}
    void setHeight(double) override {}
    void draw(RenderContext& ctx, const Affine& toContent, double opacity) const override;

private:
    std::vector<SDL_FPoint> m_points;
    std::vector<int> m_triangles;
};

}  // namespace engine
