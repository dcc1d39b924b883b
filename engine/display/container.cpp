/*
 * Draws a group's children inside a clip rectangle, or skips them all when that rectangle is out
 * of view. The push and pop must stay paired around Group::draw.
 */
#include "engine/display/container.h"

#include "engine/render/render_context.h"

namespace engine {

DisplayObject::Bounds Container::clipBounds(const Affine& toContent) const {
    const double x0 = -anchorX * m_width, y0 = -anchorY * m_height;
    return RenderContext::transformedBounds(toContent, x0, y0, x0 + m_width, y0 + m_height);
}

void Container::draw(RenderContext& ctx, const Affine& toContent, double opacity) const {
    const Bounds clip = clipBounds(toContent);
    if (!ctx.inView(clip)) return;
    ctx.pushClip(clip);
    Group::draw(ctx, toContent, opacity);
    ctx.popClip();
}

}  // namespace engine
