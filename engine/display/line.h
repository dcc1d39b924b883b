#pragma once

#include "engine/display/shape.h"

namespace engine {

/// A polyline of `strokeWidth` (1 px by default) in `strokeColor` (white by default). Its x, y is
/// the first point; later points are kept relative to it, so moving the line moves them all.
/// Anchors do not apply.
class Line : public Shape {
public:
    /// Points in the parent's coordinates.
    Line(double x1, double y1, double x2, double y2);
    /// Adds a point, in the parent's coordinates as the line stands now (before any move).
    void append(double px, double py);
    /// Points relative to the first.
    const std::vector<SDL_FPoint>& points() const { return m_points; }

    double width() const override;
    double height() const override;
    void setWidth(double) override {}
    void setHeight(double) override {}
    Bounds contentBounds() const override;
    bool containsLocal(double lx, double ly) const override;
    void draw(RenderContext& ctx, const Affine& toContent, double opacity) const override;

private:
    void localBox(double& x0, double& y0, double& x1, double& y1) const;
    std::vector<SDL_FPoint> m_points;
    double m_originX, m_originY;
};

}  // namespace engine
