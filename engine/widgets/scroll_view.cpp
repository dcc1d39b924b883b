/*
 * Scrolls a content group inside a container by drag, by the momentum of a released drag, or by a
 * timed move. Touch events move the content directly and set the mode, while update() supplies the
 * time: it samples positions during a drag, turns a release into a speed, and advances momentum or
 * the timed move. A drag's path is beginDrag(), dragTo(), endDrag(), then startMomentum() on the
 * next update(). Starting a drag drops the other modes, and content positions run from 0 down to
 * negative values as the view scrolls right or down.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/display/shape.h"
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The frame length to which kMomentumKeptPerFrame applies; update() rescales the factor to the
// real step.
constexpr double kFrameMs = 1000.0 / 30.0;
// The release speed is measured over the drag's last stretch of this length.
constexpr double kVelocityWindowMs = 100;
// Slower than this (px per ms) a flick has come to rest.
constexpr double kRestSpeed = 0.01;
// A stalled frame must not throw the content far.
constexpr double kMaxStepMs = 100;

// Fast at first, slowing to a stop: half the time covers 0.75 of the way.
double easeOutQuad(double t) {
    return 1 - (1 - t) * (1 - t);
}
}  // namespace

ScrollView::ScrollView(Input& input, const ScrollViewOptions& options)
    : Container(options.width, options.height),
      horizontalScrollDisabled(options.horizontalScrollDisabled),
      verticalScrollDisabled(options.verticalScrollDisabled),
      listener(options.listener),
      m_input(input),
      m_scrollWidth(options.scrollWidth),
      m_scrollHeight(options.scrollHeight) {
    anchorX = anchorY = 0;
    x = options.left;
    y = options.top;
    m_background = std::make_shared<Rect>(options.width, options.height);
    // The background is placed by its centre, while the view's own origin is its top left corner.
    m_background->x = options.width / 2;
    m_background->y = options.height / 2;
    m_background->fillColor = options.backgroundColor;
    m_background->isVisible = !options.hideBackground;
    // Touches between the content's objects still drag the view.
    m_background->isHitTestable = true;
    m_content = std::make_shared<Group>();
    // Group::insert is named outright because the view's own insert() would put these parts into
    // m_content.
    Group::insert(m_background);
    Group::insert(m_content);
    addTouchListener([this](TouchEvent& e) { return onTouch(e); });
}

void ScrollView::insert(std::shared_ptr<DisplayObject> child) {
    m_content->insert(std::move(child));
}

ScrollView::Position ScrollView::getContentPosition() const {
    return {m_content->x, m_content->y};
}

// A size given in the options wins; otherwise the right edge of the children is measured.
double ScrollView::scrollWidth() const {
    if (m_scrollWidth > 0) return m_scrollWidth;
    if (m_content->numChildren() == 0) return 0;
    const Bounds b = m_content->contentBounds();
    double lx = 0, ly = 0;
    // Mapped back into the content group's own coordinates, so the result does not change as the
    // content scrolls.
    m_content->contentToLocal(b.xMax, b.yMax, lx, ly);
    return std::max(0.0, lx);
}

double ScrollView::scrollHeight() const {
    if (m_scrollHeight > 0) return m_scrollHeight;
    if (m_content->numChildren() == 0) return 0;
    const Bounds b = m_content->contentBounds();
    double lx = 0, ly = 0;
    m_content->contentToLocal(b.xMax, b.yMax, lx, ly);
    return std::max(0.0, ly);
}

// A view 300 wide over content 800 wide allows -500 to 0. Content narrower than the view gives a
// positive difference, which min() turns into 0, so both limits are 0 and the content stays put.
double ScrollView::clampX(double cx) const {
    return std::clamp(cx, std::min(0.0, width() - scrollWidth()), 0.0);
}
double ScrollView::clampY(double cy) const {
    return std::clamp(cy, std::min(0.0, height() - scrollHeight()), 0.0);
}

void ScrollView::moveContentTo(double cx, double cy) {
    m_content->x = clampX(cx);
    m_content->y = clampY(cy);
}

void ScrollView::scrollToPosition(const ScrollToOptions& options) {
    m_momentum = false;
    // A timed move still under way is dropped here without its onComplete being called.
    m_timed.reset();
    const Position now = getContentPosition();
    // A coordinate that is not given keeps its present value, so one axis can be scrolled alone.
    double toX = options.x.value_or(now.x), toY = options.y.value_or(now.y);
    if (options.holdInside) toX = clampX(toX), toY = clampY(toY);
    // Finishes within this call, without waiting for update(); it also keeps a zero time out of
    // the division there.
    if (options.timeMs <= 0) {
        m_content->x = toX;
        m_content->y = toY;
        if (options.onComplete) options.onComplete();
        return;
    }
    // The start time is left empty and filled by the first update() that advances the move.
    m_timed =
        Timed{now.x, now.y, toX, toY, options.timeMs, options.holdInside, std::nullopt, options.onComplete};
}

bool ScrollView::isScrolling() const {
    // A finger resting on the view counts as scrolling, and so does the gap between release and
    // the next update().
    return m_drag || m_releasePending || m_momentum || m_timed;
}

void ScrollView::notify(ScrollEvent::Phase phase, const TouchEvent& e) {
    if (!listener) return;
    ScrollEvent se;
    se.phase = phase;
    se.target = this;
    se.x = e.x;
    se.y = e.y;
    // During a drag the start point comes from the drag itself; direction is known only then, so
    // endDrag() notifies before it drops m_drag.
    se.xStart = m_drag ? m_drag->touchX : e.xStart;
    se.yStart = m_drag ? m_drag->touchY : e.yStart;
    se.deltaX = se.x - se.xStart;
    se.deltaY = se.y - se.yStart;
    if (m_drag) se.direction = m_drag->direction;
    const ScrollListener call = listener;  // the listener may replace itself
    call(se);
}

void ScrollView::beginDrag(const TouchEvent& e) {
    m_timed.reset();
    m_momentum = false;
    m_releasePending = false;
    m_samples.clear();
    const Position p = getContentPosition();
    // From outside the bounds the drag starts at their edge, as a drag past it is held there.
    m_drag = Drag{e.id, e.xStart, e.yStart, clampX(p.x), clampY(p.y), e.xStart, e.yStart, {}};
    // Takes the capture from whichever object held this touch before.
    m_input.setFocus(this, e.id);
    notify(ScrollEvent::Phase::Began, e);
}

void ScrollView::dragTo(const TouchEvent& e) {
    Drag& d = *m_drag;
    const double dx = e.x - d.lastX, dy = e.y - d.lastY;
    if (dx != 0 || dy != 0) {
        // The larger movement decides, a tie counts as horizontal, and an event without movement
        // keeps the last direction.
        d.direction = std::abs(dx) >= std::abs(dy) ? (dx < 0 ? "left" : "right") : (dy < 0 ? "up" : "down");
    }
    d.lastX = e.x;
    d.lastY = e.y;
    const Position p = getContentPosition();
    // The jump back inside the bounds is no flick.
    if (p.x != clampX(p.x) || p.y != clampY(p.y)) m_samples.clear();
    // The position is worked out from the drag's start, not added up step by step, so the content
    // stays under the finger. With startX -100 and a touch from 200, a finger at 350 asks for 50
    // and is held at 0; the content moves again only once the finger is back below 300.
    moveContentTo(horizontalScrollDisabled ? clampX(p.x) : d.startX + (e.x - d.touchX),
                  verticalScrollDisabled ? clampY(p.y) : d.startY + (e.y - d.touchY));
    notify(ScrollEvent::Phase::Moved, e);
}

void ScrollView::endDrag(const TouchEvent& e) {
    notify(ScrollEvent::Phase::Ended, e);
    m_drag.reset();
    // The release speed needs the frame's time, which the next update() brings.
    m_releasePending = true;
}

bool ScrollView::onTouch(TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began:
            beginDrag(e);
            break;
        case TouchPhase::Moved:
            // The id check ignores other touches, including one whose drag a newer touch has
            // replaced.
            if (m_drag && m_drag->touchId == e.id) dragTo(e);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (m_drag && m_drag->touchId == e.id) endDrag(e);
            break;
    }
    return true;
}

// For a touch that began on a child: starts the drag and at once applies the distance already
// covered, without waiting for the next movement.
void ScrollView::takeFocus(const TouchEvent& e) {
    beginDrag(e);
    dragTo(e);
}

void ScrollView::startMomentum(double nowMs) {
    m_releasePending = false;
    const Position p = getContentPosition();
    // A release frame without movement neither adds speed nor takes it away; a drag that stood
    // still through the whole window ends at rest.
    if (m_samples.empty() || m_samples.back().x != p.x || m_samples.back().y != p.y) {
        m_samples.push_back({nowMs, p.x, p.y});
    }
    // Never empty here, since an empty list has just been given a sample.
    const Sample last = m_samples.back();
    Sample oldest = last;
    for (const Sample& s : m_samples) {
        // Finds the earliest sample within 100 ms of the last; the small allowance keeps one that
        // sits on the edge despite rounding.
        if (s.timeMs >= last.timeMs - kVelocityWindowMs - 1e-6) {
            oldest = s;
            break;
        }
    }
    m_samples.clear();
    const double dt = last.timeMs - oldest.timeMs;
    // A single sample gives no time span and so no speed; momentum stays off.
    if (dt <= 0) return;
    // Pixels per millisecond: 40 px over 100 ms gives 0.4.
    m_velocityX = horizontalScrollDisabled ? 0 : (last.x - oldest.x) / dt;
    m_velocityY = verticalScrollDisabled ? 0 : (last.y - oldest.y) / dt;
    m_momentum = std::hypot(m_velocityX, m_velocityY) >= kRestSpeed;
}

void ScrollView::update(double nowMs) {
    // Zero on the first call or when time runs backwards, and at most 100: a gap of 250 ms moves
    // the content as 100 ms would.
    const double stepMs = m_lastUpdateMs ? std::clamp(nowMs - *m_lastUpdateMs, 0.0, kMaxStepMs) : 0.0;
    m_lastUpdateMs = nowMs;

    if (m_drag) {
        const Position p = getContentPosition();
        // One sample per frame, however many touch events came in between; samples older than 200
        // ms are dropped.
        m_samples.push_back({nowMs, p.x, p.y});
        std::erase_if(m_samples,
                      [nowMs](const Sample& s) { return s.timeMs < nowMs - 2 * kVelocityWindowMs; });
        return;
    }
    if (m_releasePending) {
        // This frame only sets the speed; the content starts to coast on the next one.
        startMomentum(nowMs);
        return;
    }
    if (m_momentum) {
        const Position p = getContentPosition();
        moveContentTo(p.x + m_velocityX * stepMs, p.y + m_velocityY * stepMs);
        const Position q = getContentPosition();
        // At a bound the content stops on that axis.
        if (q.x == p.x) m_velocityX = 0;
        if (q.y == p.y) m_velocityY = 0;
        // The exponent makes the slowdown independent of the frame rate: two steps of half a frame
        // keep as much speed as one whole frame.
        const double kept = std::pow(kMomentumKeptPerFrame, stepMs / kFrameMs);
        m_velocityX *= kept;
        m_velocityY *= kept;
        m_momentum = std::hypot(m_velocityX, m_velocityY) >= kRestSpeed;
        return;
    }
    if (m_timed) {
        Timed& t = *m_timed;
        if (!t.startMs) t.startMs = nowMs;
        // timeMs is above zero here, because scrollToPosition() handles the rest itself.
        const double progress = std::clamp((nowMs - *t.startMs) / t.timeMs, 0.0, 1.0);
        const double e = easeOutQuad(progress);
        const double cx = t.fromX + (t.toX - t.fromX) * e, cy = t.fromY + (t.toY - t.fromY) * e;
        // The limits are worked out afresh on each step, so content that changes size during the
        // move is still held inside.
        if (t.holdInside)
            moveContentTo(cx, cy);
        else
            m_content->x = cx, m_content->y = cy;
        if (progress >= 1) {
            // Moved out first, as t refers into m_timed and ends with the reset. With m_timed
            // already empty, the callback can start another timed move without it being wiped
            // afterwards.
            auto onComplete = std::move(t.onComplete);
            m_timed.reset();
            if (onComplete) onComplete();  // last: it may remove the view
        }
    }
}

}  // namespace engine
