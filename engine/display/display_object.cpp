/*
 * Carries the display tree: property access by name, transforms between local and content space,
 * bounds, and the moving of children between groups. Transforms and bounds are worked out from the
 * current fields on each call, so nothing has to be invalidated when a field changes. Groups hold
 * children by shared_ptr, and children point back with a raw pointer that insert, remove,
 * onRemoved and the group's destructor keep in step. Leaving through remove detaches attachments
 * and drops listeners; moving with insert keeps both.
 */
#include "engine/display/display_object.h"

#include "engine/render/render_context.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
}

DisplayObject::~DisplayObject() {
    if (attachment) {
        // Moved out first, so the member is already null while detached runs and a nested removal
        // cannot detach it a second time.
        auto a = std::move(attachment);
        a->detached(*this);
    }
}

double DisplayObject::get(Prop p) const {
    switch (p) {
        case Prop::X:
            return x;
        case Prop::Y:
            return y;
        case Prop::XScale:
            return xScale;
        case Prop::YScale:
            return yScale;
        case Prop::Rotation:
            return rotation;
        case Prop::Alpha:
            return alpha;
        case Prop::Width:
            return width();
        case Prop::Height:
            return height();
        case Prop::MaskX:
            return maskX;
        case Prop::MaskY:
            return maskY;
        case Prop::MaskRotation:
            return maskRotation;
        case Prop::MaskXScale:
            return maskXScale;
        case Prop::MaskYScale:
            return maskYScale;
        default:
            return 0;
    }
}

void DisplayObject::set(Prop p, double value) {
    switch (p) {
        case Prop::X:
            x = value;
            break;
        case Prop::Y:
            y = value;
            break;
        case Prop::XScale:
            xScale = value;
            break;
        case Prop::YScale:
            yScale = value;
            break;
        case Prop::Rotation:
            rotation = value;
            break;
        case Prop::Alpha:
            // A value that overshoots, such as 1.1, is stored as 1. Only writes through set are
            // clamped, not direct ones to the field.
            alpha = std::clamp(value, 0.0, 1.0);
            break;
        case Prop::Width:
            setWidth(value);
            break;
        case Prop::Height:
            setHeight(value);
            break;
        case Prop::MaskX:
            maskX = value;
            break;
        case Prop::MaskY:
            maskY = value;
            break;
        case Prop::MaskRotation:
            maskRotation = value;
            break;
        case Prop::MaskXScale:
            maskXScale = value;
            break;
        case Prop::MaskYScale:
            maskYScale = value;
            break;
        default:
            break;
    }
}

DisplayObject::Affine DisplayObject::maskTransform() const {
    const double r = maskRotation * kDegToRad;
    const double cs = std::cos(r), sn = std::sin(r);
    // Scales first, then rotates, then shifts to (maskX, maskY), as localTransform does for the
    // object itself.
    return {cs * maskXScale, sn * maskXScale, -sn * maskYScale, cs * maskYScale, maskX, maskY};
}

void DisplayObject::draw(RenderContext&, const Affine&, double) const {}

bool DisplayObject::containsLocal(double lx, double ly) const {
    const double w = width(), h = height();
    const double x0 = -anchorX * w, y0 = -anchorY * h;
    // The edges count as inside: a width of 100 with anchor 0.5 accepts lx from -50 to 50, both
    // included.
    return lx >= x0 && lx <= x0 + w && ly >= y0 && ly <= y0 + h;
}

void DisplayObject::removeSelf() {
    if (m_parent) {
        m_parent->remove(this);  // may destroy *this when the parent held the last reference
        return;
    }
    // An object without a parent still gives up its attachment and listeners here; a repeated call
    // finds them already gone.
    onRemoved();
}

void DisplayObject::onRemoved() {
    if (attachment) {
        auto a = std::move(attachment);
        a->detached(*this);
    }
    // A listener running now holds its own copy (Input copies the list before calling).
    m_touchListeners.clear();
}

void DisplayObject::toFront() {
    if (!m_parent) return;
    auto& v = m_parent->m_children;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& c) { return c.get() == this; });
    // Rotating keeps the order of the other siblings: bringing A forward in A, B, C gives B, C, A.
    if (it != v.end()) std::rotate(it, it + 1, v.end());
}

void DisplayObject::toBack() {
    if (!m_parent) return;
    auto& v = m_parent->m_children;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& c) { return c.get() == this; });
    // The mirror case: sending C back in A, B, C gives C, A, B.
    if (it != v.end()) std::rotate(v.begin(), it, it + 1);
}

// The product applies o first and this transform second, so a parent's transform belongs on the
// left of its child's.
DisplayObject::Affine DisplayObject::Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

void DisplayObject::Affine::apply(double& px, double& py) const {
    // Kept aside because the line for py still needs the old px.
    const double nx = a * px + c * py + tx;
    py = b * px + d * py + ty;
    px = nx;
}

DisplayObject::Affine DisplayObject::Affine::inverse() const {
    const double det = a * d - b * c;
    // A zero scale cannot be undone; the all-zero result sends every point to (0, 0) instead of
    // dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The shift is undone through the inverted linear part. With scale 2 and tx 10, local 10 maps
    // to 30; the inverse has scale 0.5 and tx -5, which takes 30 back to 10.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

DisplayObject::Affine DisplayObject::localTransform() const {
    const double r = rotation * kDegToRad;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
}

DisplayObject::Affine DisplayObject::contentTransform() const {
    Affine t = localTransform();
    // Walks up to the root, putting each ancestor on the left so that it acts after everything
    // below it.
    for (const Group* p = m_parent; p; p = p->parent()) t = p->localTransform() * t;
    return t;
}

void DisplayObject::localToContent(double lx, double ly, double& cx, double& cy) const {
    cx = lx;
    cy = ly;
    contentTransform().apply(cx, cy);
}

void DisplayObject::contentToLocal(double cx, double cy, double& lx, double& ly) const {
    lx = cx;
    ly = cy;
    contentTransform().inverse().apply(lx, ly);
}

DisplayObject::Bounds DisplayObject::Affine::rectBounds(double x0, double y0, double x1, double y1) const {
    const double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    // Starts inside out, so the first corner replaces all four limits. All corners are needed
    // because a rotation can make any of them the extreme one.
    Bounds r{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
             std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (int i = 0; i < 4; ++i) {
        double px = xs[i], py = ys[i];
        apply(px, py);
        r.xMin = std::min(r.xMin, px);
        r.yMin = std::min(r.yMin, py);
        r.xMax = std::max(r.xMax, px);
        r.yMax = std::max(r.yMax, py);
    }
    return r;
}

DisplayObject::Bounds DisplayObject::contentBounds() const {
    const double w = width(), h = height();
    const double x0 = -anchorX * w, y0 = -anchorY * h;
    return contentTransform().rectBounds(x0, y0, x0 + w, y0 + h);
}

Group::~Group() {
    // Children may outlive the group through handles held elsewhere, and must not keep a pointer
    // to it.
    for (auto& c : m_children) c->m_parent = nullptr;
}

void Group::insert(std::shared_ptr<DisplayObject> child) {
    insert(numChildren() + 1, std::move(child));
}

void Group::insert(int position1, std::shared_ptr<DisplayObject> child) {
    if (!child || child.get() == this) return;
    if (child->m_parent) {
        auto& old = child->m_parent->m_children;
        // Erased directly rather than through remove, which would detach the child's attachment
        // and drop its listeners during a mere move.
        old.erase(std::remove(old.begin(), old.end(), child), old.end());
    }
    child->m_parent = this;
    // Clamped after the child has left its old place, which may be in this same group. Appending a
    // child already among three asks for position 4; two remain, so index 3 becomes 2, the end.
    const int at = std::clamp(position1 - 1, 0, numChildren());
    m_children.insert(m_children.begin() + at, std::move(child));
}

void Group::remove(DisplayObject* child) {
    auto it =
        std::find_if(m_children.begin(), m_children.end(), [child](auto& c) { return c.get() == child; });
    if (it == m_children.end()) return;
    std::shared_ptr<DisplayObject> keep = *it;  // lives until its removal is complete
    m_children.erase(it);
    // Cleared before onRemoved, so the attachment's detached call already sees an object without a
    // parent.
    keep->m_parent = nullptr;
    keep->onRemoved();
}

DisplayObject* Group::child(int index1) const {
    if (index1 < 1 || index1 > numChildren()) return nullptr;
    return m_children[static_cast<size_t>(index1 - 1)].get();
}

DisplayObject::Bounds Group::contentBounds() const {
    // An empty group is a point at its own origin. Without this case the inside-out starting
    // limits below would be returned.
    if (m_children.empty()) {
        double cx = 0, cy = 0;
        localToContent(0, 0, cx, cy);
        return {cx, cy, cx, cy};
    }
    Bounds b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
             std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (auto& c : m_children) {
        const Bounds cb = c->contentBounds();
        b.xMin = std::min(b.xMin, cb.xMin);
        b.yMin = std::min(b.yMin, cb.yMin);
        b.xMax = std::max(b.xMax, cb.xMax);
        b.yMax = std::max(b.yMax, cb.yMax);
    }
    return b;
}

double Group::width() const {
    // Measured in content space, so the scales and rotations of this group and its ancestors
    // count: children spanning 100 to 300 on screen give 200.
    const Bounds b = contentBounds();
    return b.xMax - b.xMin;
}

double Group::height() const {
    const Bounds b = contentBounds();
    return b.yMax - b.yMin;
}

void Group::draw(RenderContext& ctx, const Affine& toContent, double opacity) const {
    for (auto& c : m_children) ctx.drawObject(*c, toContent, opacity);
}

DisplayObject* Group::findByName(const std::string& n) {
    // This group's name is tested first, then each child is followed by its whole subtree, so with
    // duplicate names the earliest in that order wins.
    if (name == n) return this;
    for (auto& c : m_children) {
        if (c->name == n) return c.get();
        if (auto* g = dynamic_cast<Group*>(c.get())) {
            if (auto* found = g->findByName(n)) return found;
        }
    }
    return nullptr;
}

void Group::onRemoved() {
    DisplayObject::onRemoved();
    // Children go with their group: their attachments (bodies) leave the world too.
    auto children = std::move(m_children);
    // A moved-from vector has unspecified contents, so it is emptied explicitly. The local list
    // keeps the children alive through the loop, and a detached call that changes m_children
    // cannot disturb the iteration.
    m_children.clear();
    for (auto& c : children) {
        c->m_parent = nullptr;
        // Virtual, so a child that is a group passes the removal on to its own children.
        c->onRemoved();
    }
}

}  // namespace engine
