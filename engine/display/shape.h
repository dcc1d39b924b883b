#pragma once
/// Vector shapes: filled and stroked rectangles, circles and polygons, and lines.

#include "engine/display/color.h"
#include "engine/display/corner_offsets.h"
#include "engine/display/display_object.h"

#include <SDL.h>

#include <vector>

namespace engine {

/// Fill and stroke of a vector shape. Colours 0..1; strokeWidth in local px (0: no outline).
class Shape : public DisplayObject {
public:
    Color fillColor;  ///< white by default
    Color strokeColor{0, 0, 0, 1};
    double strokeWidth = 0;
    void setFillColor(double r, double g, double b, double a = 1) { fillColor = {r, g, b, a}; }
    void setStrokeColor(double r, double g, double b, double a = 1) { strokeColor = {r, g, b, a}; }

protected:
    /// Queues a band of `strokeWidth` centred on a polyline given in local px, mitred at the joins.
    void strokeLocal(RenderContext& ctx, const Affine& toContent, double opacity,
                     const std::vector<SDL_FPoint>& points, bool closed) const;
    /// Queues a filled convex or concave outline given in local px.
    void fillLocal(RenderContext& ctx, const Affine& toContent, double opacity,
                   const std::vector<SDL_FPoint>& points, bool convex) const;
    bool culled(RenderContext& ctx, const Affine& toContent, double x0, double y0, double x1,
                double y1) const;
};

/// A width x height rectangle; its corners can be displaced like an image's.
class Rect : public Shape {
public:
    Rect(double w, double h) { m_width = w, m_height = h; }
    CornerOffsets corners;
    double get(Prop p) const override;
    void set(Prop p, double value) override;
    void draw(RenderContext& ctx, const Affine& toContent, double opacity) const override;
};

/// A circle of a radius (its size is the diameter).
class Circle : public Shape {
public:
    explicit Circle(double radius) : m_radius(radius) { m_width = m_height = 2 * radius; }
    double radius() const { return m_radius; }
    void draw(RenderContext& ctx, const Affine& toContent, double opacity) const override;

private:
    double m_radius;
};

/// Ear-clipping triangulation of a simple polygon; indices into `points`, three a triangle.
std::vector<int> triangulate(const std::vector<SDL_FPoint>& points);

}  // namespace engine
