/*
 * Keeps a polyline as points relative to its first one and derives size, bounds, hit area and view
 * test from their bounding box, leaving the stroke itself to the shared shape code.
 */
#include "engine/display/line.h"

#include "engine/render/render_context.h"

#include <algorithm>

namespace engine {

Line::Line(double x1, double y1, double x2, double y2) : m_originX(x1), m_originY(y1) {
    x = x1;
    y = y1;
    strokeWidth = 1;
    strokeColor = {1, 1, 1, 1};
    // Must be there from the start: localBox() reads the first point without checking for an empty
    // list.
    m_points.push_back({0, 0});
    append(x2, y2);
}

void Line::append(double px, double py) {
    // The origin stays as constructed: for a line begun at 10, 20, appending 15, 30 stores 5, 10
    // wherever x and y are now.
    m_points.push_back({static_cast<float>(px - m_originX), static_cast<float>(py - m_originY)});
}

void Line::localBox(double& x0, double& y0, double& x1, double& y1) const {
    x0 = x1 = m_points[0].x;
    y0 = y1 = m_points[0].y;
    for (const SDL_FPoint& p : m_points) {
        x0 = std::min<double>(x0, p.x), x1 = std::max<double>(x1, p.x);
        y0 = std::min<double>(y0, p.y), y1 = std::max<double>(y1, p.y);
    }
}

double Line::width() const {
    double x0, y0, x1, y1;
    localBox(x0, y0, x1, y1);
    return x1 - x0;
}

double Line::height() const {
    double x0, y0, x1, y1;
    localBox(x0, y0, x1, y1);
    return y1 - y0;
}

DisplayObject::Bounds Line::contentBounds() const {
    double x0, y0, x1, y1;
    localBox(x0, y0, x1, y1);
    return RenderContext::transformedBounds(contentTransform(), x0, y0, x1, y1);
}

bool Line::containsLocal(double lx, double ly) const {
    double x0, y0, x1, y1;
    localBox(x0, y0, x1, y1);
    const double m = strokeWidth / 2;
    // Tests the box widened by half the stroke, not the distance to the segments.
    return lx >= x0 - m && lx <= x1 + m && ly >= y0 - m && ly <= y1 + m;
}

void Line::draw(RenderContext& ctx, const Affine& toContent, double opacity) const {
    double x0, y0, x1, y1;
    localBox(x0, y0, x1, y1);
    if (culled(ctx, toContent, x0, y0, x1, y1)) return;
    strokeLocal(ctx, toContent, opacity, m_points, false);
}

}  // namespace engine
