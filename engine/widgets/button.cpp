/*
 * Turns the touches that reach a button into press, release and cancel events, and swaps its
 * pictures and label colour to match. onTouch() drives it all: m_touchId names the one touch that
 * holds the button from Began until endPress(), and input focus brings that touch's later phases
 * here even when it leaves the button. State is settled before handlers are told, so a handler
 * sees the button as it will stay.
 */
#include "engine/widgets/button.h"

#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/input/input.h"
#include "engine/widgets/scroll_view.h"

#include <cmath>

namespace engine {

namespace {
// Key presses arrive as touches with ids from this base upwards.
bool isKeyTouch(int touchId) {
    return touchId >= Input::kKeyTouchIdBase;
}

// The nearest enclosing view wins when views are nested; nullptr when there is none.
ScrollView* enclosingScrollView(const DisplayObject& o) {
    for (Group* p = o.parent(); p; p = p->parent()) {
        if (auto* view = dynamic_cast<ScrollView*>(p)) return view;
    }
    return nullptr;
}
}  // namespace

Button::Button(Input& input, Assets& assets, const ButtonOptions& options)
    : id(options.id),
      onPress(options.onPress),
      onRelease(options.onRelease),
      onEvent(options.onEvent),
      m_input(input),
      m_labelDefault(options.labelColorDefault),
      m_labelOver(options.labelColorOver) {
    name = options.id;
    x = options.x;
    y = options.y;
    m_default = Image::load(assets, options.defaultFile);
    m_over = Image::load(assets, options.overFile.empty() ? options.defaultFile : options.overFile);
    m_over->isVisible = false;
    Group::insert(m_default);
    Group::insert(m_over);
    if (!options.label.empty()) {
        m_label = std::make_shared<Text>(assets, options.label, options.font, options.fontSize);
        m_label->fillColor = m_labelDefault;
        Group::insert(m_label);
    }
    // Runs after the parts exist, because it positions them from the default picture's size.
    setAnchor(options.anchorX, options.anchorY);
    addTouchListener([this](TouchEvent& e) { return onTouch(e); });
}

void Button::setAnchor(double ax, double ay) {
    anchorX = ax;
    anchorY = ay;
    // Every part is centred on the default picture's centre, which lies this far from the anchor.
    const double cx = (0.5 - ax) * width(), cy = (0.5 - ay) * height();
    // For a 100 by 40 picture, anchor (0, 1) gives cx = 50 and cy = -20: the origin is then the
    // picture's bottom left corner.
    m_default->x = m_over->x = cx;
    m_default->y = m_over->y = cy;
    if (m_label) {
        m_label->x = cx;
        m_label->y = cy;
    }
}

// The default picture alone sets the size, so a pressed picture of another size does not change
// the area.
double Button::width() const {
    return m_default->width();
}
double Button::height() const {
    return m_default->height();
}

// The point is mapped into the button's own coordinates first, so scaling and placement of its
// groups are accounted for.
bool Button::containsContentPoint(double cx, double cy) const {
    double lx = 0, ly = 0;
    contentToLocal(cx, cy, lx, ly);
    return DisplayObject::containsLocal(lx, ly);
}

void Button::showPressed(bool pressed) {
    m_pressedShown = pressed;
    m_default->isVisible = !pressed;
    m_over->isVisible = pressed;
    if (m_label) m_label->fillColor = pressed ? m_labelOver : m_labelDefault;
}

void Button::endPress() {
    showPressed(false);
    m_touchId = -1;
}

void Button::emit(const ButtonHandler& handler, const TouchEvent& e, TouchPhase phase) {
    if (!handler) return;
    const ButtonHandler call = handler;  // the handler may replace itself
    call({phase, this, e.x, e.y, e.xStart, e.yStart, e.id});
}

bool Button::onTouch(TouchEvent& e) {
    // A touch that held the button but lost its capture (the button left the stage meanwhile)
    // must not keep the button from being pressed again.
    if (m_touchId >= 0 && e.phase == TouchPhase::Began && m_input.focus(m_touchId) != this) endPress();
    if (e.phase == TouchPhase::Began) {
        // Returning true swallows the second touch without any event.
        if (m_touchId >= 0) return true;  // already held by another touch
        m_touchId = e.id;
        m_input.setFocus(this, e.id);
        showPressed(true);
        emit(onPress, e, TouchPhase::Began);
        emit(onEvent, e, TouchPhase::Began);
        return true;
    }
    // Also drops the rest of a touch after a hand-over or cancel, since m_touchId is then -1.
    if (e.id != m_touchId) return true;

    // A key's touch point may lie anywhere, so a key counts as inside.
    const bool inside = isKeyTouch(e.id) || containsContentPoint(e.x, e.y);
    switch (e.phase) {
        case TouchPhase::Moved: {
            // Distances are taken from where the touch began, on scrollable axes only. In a view
            // that scrolls only vertically, a touch from y = 200 is handed over at 211 but not at
            // 210, and sideways movement does not matter.
            ScrollView* view = isKeyTouch(e.id) ? nullptr : enclosingScrollView(*this);
            const bool handOver =
                view && ((!view->horizontalScrollDisabled && std::abs(e.x - e.xStart) > kScrollHandOverPx) ||
                         (!view->verticalScrollDisabled && std::abs(e.y - e.yStart) > kScrollHandOverPx));
            if (handOver) {
                // The button lets go before the view takes the focus, so it no longer holds a
                // touch that belongs to the view.
                endPress();
                emit(onEvent, e, TouchPhase::Cancelled);
                view->takeFocus(e);
                return true;
            }
            showPressed(inside);
            emit(onEvent, e, TouchPhase::Moved);
            return true;
        }
        case TouchPhase::Ended:
            // Released before the handlers run, so isPressed() is already false in onRelease; the
            // position test above was made beforehand.
            endPress();
            if (inside) {
                emit(onRelease, e, TouchPhase::Ended);
                emit(onEvent, e, TouchPhase::Ended);
            } else {
                emit(onEvent, e, TouchPhase::Cancelled);
            }
            return true;
        // Unlike Ended, this never calls onRelease, even when the point lies inside.
        case TouchPhase::Cancelled:
            endPress();
            emit(onEvent, e, TouchPhase::Cancelled);
            return true;
        case TouchPhase::Began:
            break;
    }
    return true;
}

}  // namespace engine
