#pragma once
/// Scroll views: a clipping rectangle over a content group that the player drags, with momentum
/// after a flick, timed scrolls, scroll locks per axis and a listener of drag movements.
///
/// The view's origin is its top-left corner (anchor 0, 0). The content position is the content
/// group's offset from that corner: (0, 0) at first, negative once scrolled right or down. It
/// stays within the content bounds: x from min(0, width - scroll width) to 0, y alike, except
/// after a scroll told not to hold inside them; the next drag then goes on from the nearest edge,
/// as a drag past an edge is held there. The scroll size is the one set, or else the right and
/// bottom edges of what the content holds.
///
/// Momentum and timed scrolls advance in update(nowMs), once per frame (Widgets::update does that
/// for every view made through it). A drag captures its touch (Input focus). Objects in the
/// content whose touch listeners return true keep their touches: the view does not move under
/// them. Buttons in the content give their touch to the view once it moves (Button).

#include "engine/display/color.h"
#include "engine/display/container.h"
#include "engine/display/content_area.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Input;
class Rect;
class ScrollView;

/// A drag movement, as the listener sees it. Positions in content px.
struct ScrollEvent {
    enum class Phase { Began, Moved, Ended };
    Phase phase = Phase::Began;
    ScrollView* target = nullptr;
    double x = 0, y = 0;            ///< the touch
    double xStart = 0, yStart = 0;  ///< where the drag's touch began
    double deltaX = 0, deltaY = 0;  ///< x - xStart, y - yStart
    /// The way the finger went in the last movement, along the axis it went furthest: "left",
    /// "right", "up" or "down"; empty when it has not moved.
    std::string direction;
};
using ScrollListener = std::function<void(const ScrollEvent&)>;

struct ScrollViewOptions {
    double left = 0, top = 0;                               ///< top-left corner, content px
    double width = kContentWidth, height = kContentHeight;  ///< the visible rectangle
    double scrollWidth = 0, scrollHeight = 0;               ///< content size; 0: what the content holds
    bool horizontalScrollDisabled = false;                  ///< drags do not move it sideways
    bool verticalScrollDisabled = false;                    ///< drags do not move it up or down
    bool hideBackground = false;  ///< the background draws nothing (it still takes touches)
    Color backgroundColor{1, 1, 1, 1};
    ScrollListener listener;  ///< drag movements; may be empty
};

/// A scroll to a content position. A missing axis stays.
struct ScrollToOptions {
    std::optional<double> x, y;
    double timeMs = 0;  ///< 0: at once (onComplete is called before scrollToPosition returns)
    std::function<void()> onComplete;
    bool holdInside = true;  ///< the position is clamped to the content bounds; false: taken as given
};

class ScrollView : public Container {
public:
    /// Per frame of 1000/30 ms, a flick's speed keeps this share.
    static constexpr double kMomentumKeptPerFrame = 0.94;

    /// The input must outlive the view.
    ScrollView(Input& input, const ScrollViewOptions& options);

    /// Puts an object into the content (on top). Group::insert on the view itself would place it
    /// outside the content, beside the background.
    void insert(std::shared_ptr<DisplayObject> child);
    Group& content() const { return *m_content; }
    /// The background rectangle (hidden with hideBackground).
    Rect& background() const { return *m_background; }

    struct Position {
        double x = 0, y = 0;
    };
    Position getContentPosition() const;
    /// Stops a running drag's momentum or an earlier timed scroll (whose onComplete is then not
    /// called). A timed scroll starts at the next update() and eases out.
    void scrollToPosition(const ScrollToOptions& options);

    void setScrollWidth(double w) { m_scrollWidth = w; }
    void setScrollHeight(double h) { m_scrollHeight = h; }
    /// The content size the bounds are reckoned from (the set one, or what the content holds).
    double scrollWidth() const;
    double scrollHeight() const;

    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    ScrollListener listener;

    /// Advances momentum and timed scrolls to `nowMs` (the frame clock). Touches handed out since
    /// the previous call count as happening at `nowMs`.
    void update(double nowMs);
    /// A drag, its momentum or a timed scroll is under way.
    bool isScrolling() const;

    /// Starts a drag with a touch that began on something in the content (a Button does this);
    /// the touch's later phases come to the view.
    void takeFocus(const TouchEvent& e);

private:
    struct Drag {
        int touchId = -1;
        double touchX = 0, touchY = 0;  ///< where the touch began
        double startX = 0, startY = 0;  ///< content position then
        double lastX = 0, lastY = 0;    ///< the touch at its last movement
        std::string direction;
    };
    struct Sample {
        double timeMs, x, y;
    };
    struct Timed {
        double fromX, fromY, toX, toY, timeMs;
        bool holdInside;
        std::optional<double> startMs;
        std::function<void()> onComplete;
    };

    bool onTouch(TouchEvent& e);
    void beginDrag(const TouchEvent& e);
    void dragTo(const TouchEvent& e);
    void endDrag(const TouchEvent& e);
    void notify(ScrollEvent::Phase phase, const TouchEvent& e);
    void moveContentTo(double x, double y);
    double clampX(double x) const;
    double clampY(double y) const;
    void startMomentum(double nowMs);

    Input& m_input;
    std::shared_ptr<Rect> m_background;
    std::shared_ptr<Group> m_content;
    double m_scrollWidth = 0, m_scrollHeight = 0;

    std::optional<Drag> m_drag;
    bool m_releasePending = false;
    std::vector<Sample> m_samples;
    double m_velocityX = 0, m_velocityY = 0;  ///< px per ms, while momentum runs
    bool m_momentum = false;
    std::optional<Timed> m_timed;
    std::optional<double> m_lastUpdateMs;
};

}  // namespace engine
