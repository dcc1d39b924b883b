#pragma once
/// The display tree: every visible thing is a DisplayObject in a Group, under the engine's stage.
///
/// Coordinates are content pixels, y down; rotation in degrees, clockwise on screen. An object is
/// anchored at (anchorX, anchorY) of its own size, (0.5, 0.5) by default; a group has no size of
/// its own and places its children relative to its origin.
///
/// Ownership: a group owns its children (shared_ptr). Game code may keep a shared_ptr to an object
/// it made; after removeSelf() the object is detached and draws nothing, but stays valid to read.
/// Removal also drops its listeners, so a listener that holds its own object (a common way to
/// write one) does not keep it alive for ever.

#include "engine/render/picture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Group;
class DisplayObject;
class RenderContext;

/// How an object's pixels combine with what lies below. Particles are usually drawn with Add.
enum class BlendMode { Normal, Add, Multiply, Screen };

/// Phases of a touch, in the order a touch goes through them.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;            ///< content px
    double xStart = 0, yStart = 0;  ///< where the touch began, content px
    int id = 0;                     ///< 0 for the mouse, finger ids otherwise
    DisplayObject* target = nullptr;
};

/// Return true when the touch is handled: it then goes to no object below.
using TouchListener = std::function<bool(TouchEvent&)>;

/// Properties that transitions animate by name.
enum class Prop {
    X,
    Y,
    XScale,
    YScale,
    Rotation,
    Alpha,
    Width,
    Height,
    MaskX,
    MaskY,
    MaskRotation,
    MaskXScale,
    MaskYScale,
    // Per-corner displacement of an image: corner 1 top-left, 2 bottom-left, 3 bottom-right, 4 top-right.
    X1,
    Y1,
    X2,
    Y2,
    X3,
    Y3,
    X4,
    Y4,
};

/// Something that lives and dies with its display object (a physics body, say). Detached exactly
/// once, when the object is removed from the tree or destroyed.
class Attachment {
public:
    virtual ~Attachment() = default;
    virtual void detached(DisplayObject& owner) = 0;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    double x = 0, y = 0;
    double xScale = 1, yScale = 1;  ///< a negative scale mirrors
    double rotation = 0;            ///< degrees, clockwise
    double alpha = 1;               ///< 0 also means: takes no touches
    bool isVisible = true;          ///< false: draws nothing, takes no touches
    bool isHitTestable = false;     ///< true: takes touches even while hidden or fully transparent
    double anchorX = 0.5, anchorY = 0.5;

    /// A name the game may give an object so tests can find it.
    std::string name;

    /// Natural (unscaled) size; a group reports the size of its children's bounds.
    virtual double width() const { return m_width; }
    virtual double height() const { return m_height; }
    virtual void setWidth(double w) { m_width = w; }
    virtual void setHeight(double h) { m_height = h; }

    /// Read and write a property by name (what transitions use). Properties an object does not
    /// have read as 0 and ignore writes.
    virtual double get(Prop p) const;
    virtual void set(Prop p, double value);

    Group* parent() const { return m_parent; }

    /// Detaches from the parent (and the attachment); safe to call twice.
    void removeSelf();
    void toFront();
    void toBack();

    void addTouchListener(TouchListener listener) { m_touchListeners.push_back(std::move(listener)); }
    const std::vector<TouchListener>& touchListeners() const { return m_touchListeners; }

    /// An axis-aligned rectangle (content space unless said otherwise).
    struct Bounds {
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    };
    /// Transform from this object's local space (origin at its anchor point) to content space.
    struct Affine {
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  ///< x' = a x + c y + tx; y' = b x + d y + ty
        Affine operator*(const Affine& o) const;
        void apply(double& px, double& py) const;
        Affine inverse() const;
        /// The axis-aligned bounds of the rectangle (x0, y0)-(x1, y1) under this transform.
        Bounds rectBounds(double x0, double y0, double x1, double y1) const;
    };
    Affine localTransform() const;
    Affine contentTransform() const;
    void localToContent(double lx, double ly, double& cx, double& cy) const;
    void contentToLocal(double cx, double cy, double& lx, double& ly) const;

    /// Bounds in content space, after every transform up to the stage.
    virtual Bounds contentBounds() const;

    std::unique_ptr<Attachment> attachment;

    /// Ignored by groups: each child blends by its own mode.
    BlendMode blendMode = BlendMode::Normal;

    /// Image mask: a picture from Assets::mask(); white shows the object, black hides it, and
    /// everything outside the mask picture is hidden. Placed relative to the object's anchor point,
    /// in the object's local units; nullptr removes it.
    void setMask(PicturePtr maskPicture) { m_mask = std::move(maskPicture); }
    const PicturePtr& mask() const { return m_mask; }
    double maskX = 0, maskY = 0, maskRotation = 0, maskXScale = 1, maskYScale = 1;
    /// Transform from the mask picture's centre to this object's local space.
    Affine maskTransform() const;

    /// Extension point of the renderer. Draws the object itself (not its mask: the renderer applies
    /// that around this call) through ctx.drawTriangles(). `toContent` maps local space (origin at
    /// the anchor point) to content px; `alpha` already includes every parent's alpha. Called only
    /// for visible objects with alpha above 0, during Renderer::draw(). The default draws nothing.
    virtual void draw(RenderContext& ctx, const Affine& toContent, double opacity) const;
    /// Whether draw() lays down triangles that never overlap one another, all blended normally.
    /// The renderer can then mask the object in place, without drawing it into a layer first.
    virtual bool drawsFlat() const { return false; }

    /// Whether a point in local space (origin at the anchor point) lies on the object: by default
    /// inside its width x height rectangle.
    virtual bool containsLocal(double lx, double ly) const;

protected:
    friend class Group;
    double m_width = 0, m_height = 0;
    /// Called once when the object leaves the tree; detaches the attachment and drops the listeners.
    virtual void onRemoved();

private:
    Group* m_parent = nullptr;
    std::vector<TouchListener> m_touchListeners;
    PicturePtr m_mask;
};

class Group : public DisplayObject {
public:
    Group() { anchorX = anchorY = 0; }
    ~Group() override;

    /// Appends (drawn on top) or inserts at a 1-based position; takes the child from any earlier parent.
    void insert(std::shared_ptr<DisplayObject> child);
    void insert(int position1, std::shared_ptr<DisplayObject> child);
    void remove(DisplayObject* child);
    int numChildren() const { return static_cast<int>(m_children.size()); }
    /// 1-based, as the game counts.
    DisplayObject* child(int index1) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return m_children; }

    double width() const override;
    double height() const override;
    Bounds contentBounds() const override;

    /// Depth-first search by name, this group included.
    DisplayObject* findByName(const std::string& n);

    /// Draws the children in order, back to front.
    void draw(RenderContext& ctx, const Affine& toContent, double opacity) const override;
    /// A group has no area of its own: its children are hit-tested instead.
    bool containsLocal(double, double) const override { return false; }
    /// True for a clipping container: children are drawn and hit only inside its rectangle.
    virtual bool clipsChildren() const { return false; }

protected:
    void onRemoved() override;

private:
    friend class DisplayObject;
    std::vector<std::shared_ptr<DisplayObject>> m_children;
};

}  // namespace engine
