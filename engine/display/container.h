#pragma once

#include "engine/display/display_object.h"

namespace engine {

/// A group that clips: its children are drawn, and take touches, only inside its width x height
/// rectangle. Anchored at its centre by default; children are placed relative to the anchor point.
/// The clip is the rectangle's axis-aligned bounds on screen (exact unless the container turns).
class Container : public Group {
public:
    Container(double w, double h) {
        anchorX = anchorY = 0.5;
        m_width = w;
        m_height = h;
    }
    double width() const override { return m_width; }
    double height() const override { return m_height; }
    void setWidth(double w) override { m_width = w; }
    void setHeight(double h) override { m_height = h; }
    Bounds contentBounds() const override { return DisplayObject::contentBounds(); }
    bool clipsChildren() const override { return true; }
    /// Content-space clip rectangle under a transform of the container's local space.
    Bounds clipBounds(const Affine& toContent) const;
    void draw(RenderContext& ctx, const Affine& toContent, double opacity) const override;
};

}  // namespace engine
