/*
 * Turns SDL events into touches and keys in content coordinates, queues them, and delivers them
 * when dispatchQueued() runs. A touch goes to the object that holds its focus, or else to the
 * objects under it, front to back, until a listener returns true. A bound key is turned into a
 * touch at the centre of its object, with an id of its own; other keys go to the key listeners.
 * Objects are held weakly between events and strongly while their listeners run, since a listener
 * may destroy them.
 */
#include "engine/input/input.h"

#include "engine/render/renderer.h"

#include <algorithm>

namespace engine {

namespace {
using Affine = DisplayObject::Affine;

bool takesTouches(const DisplayObject& o) {
    // A hit-testable object takes touches even when hidden or fully transparent.
    return o.isHitTestable || (o.isVisible && o.alpha > 0);
}

bool collectHits(DisplayObject& o, const Affine& parentToContent, double x, double y,
                 std::vector<DisplayObject*>& out) {
    if (!takesTouches(o)) return false;
    const Affine t = parentToContent * o.localTransform();
    double lx = x, ly = y;
    // The point is taken back into the object's own space, so rotated and scaled objects are
    // tested against their plain local bounds.
    t.inverse().apply(lx, ly);
    auto* g = dynamic_cast<Group*>(&o);
    if (!g) {
        if (!o.containsLocal(lx, ly)) return false;
        out.push_back(&o);
        return true;
    }
    if (g->clipsChildren()) {
        const double w = g->width(), h = g->height();
        const double x0 = -g->anchorX * w, y0 = -g->anchorY * h;
        // Outside the clip no child is asked, even one that reaches beyond it; points on the edge
        // count as inside.
        if (lx < x0 || lx > x0 + w || ly < y0 || ly > y0 + h) return false;
    }
    bool any = false;
    const auto& kids = g->children();
    // Later children come first, as they lie on top. The |= does not stop at the first hit, so
    // objects underneath are listed too and can take a touch that those above decline.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) any |= collectHits(**it, t, x, y, out);
    // A group is hit only through its children, and comes after them, so a touch they leave
    // unhandled rises to it.
    if (any) out.push_back(g);
    return any;
}
}  // namespace

Input::Input(Group& stage, Renderer* renderer) : m_stage(stage), m_renderer(renderer) {}

bool Input::handleSdlEvent(const SDL_Event& e) {
    auto toContent = [this](double wx, double wy, double& cx, double& cy) {
        if (m_renderer) {
            m_renderer->windowToContent(wx, wy, cx, cy);
        } else {
            cx = wx, cy = wy;
        }
    };
    double cx = 0, cy = 0;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Fingers also come as mouse events; they are taken as fingers only.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            // Motion counts as a touch only while the left button is down. The mouse uses id 0;
            // fingers start at 1.
            m_mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            toContent(e.button.x, e.button.y, cx, cy);
            injectTouch(m_mouseDown ? TouchPhase::Began : TouchPhase::Ended, cx, cy, 0);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return false;
            toContent(e.motion.x, e.motion.y, cx, cy);
            injectTouch(TouchPhase::Moved, cx, cy, 0);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a press gets a new id, so motion or release of a finger whose press was not
            // seen is ignored.
            const int id = fingerTouchId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return false;
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // SDL gives finger positions as fractions from 0 to 1, so 0.5 lands in the middle of
            // the content.
            injectTouch(phase, e.tfinger.x * Renderer::kContentWidth, e.tfinger.y * Renderer::kContentHeight,
                        id);
            // The id is free from here on, but the queued release carries its own copy and stays
            // ahead of any new press that reuses it.
            if (e.type == SDL_FINGERUP) m_fingers.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode sym = e.key.keysym.sym;
            if (e.type == SDL_KEYDOWN && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) &&
                (e.key.keysym.mod & KMOD_ALT)) {
                // A held Alt+Enter repeats; the repeats are swallowed without toggling again.
                if (m_renderer && !e.key.repeat) m_renderer->toggleFullScreen();
                return true;
            }
            if (e.key.repeat) return true;
            // These names are what bindKey() must be given: "back" for Escape, otherwise SDL's
            // own, such as "Space".
            const std::string name = sym == SDLK_ESCAPE ? "back" : SDL_GetKeyName(sym);
            if (name.empty()) return false;
            injectKey(name, e.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

int Input::fingerTouchId(SDL_FingerID finger, bool allocate) {
    if (auto it = m_fingers.find(finger); it != m_fingers.end()) return it->second;
    if (!allocate) return -1;
    // The lowest id no finger down holds, so ids stay small and are reused.
    int id = 1;
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](auto& f) { return f.second == id; })) ++id;
    m_fingers[finger] = id;
    return id;
}

void Input::injectTouch(TouchPhase phase, double x, double y, int id) {
    Queued q;
    q.phase = phase;
    q.x = x;
    q.y = y;
    q.id = id;
    m_queue.push_back(q);
}

void Input::injectKey(const std::string& keyName, bool down) {
    Queued q;
    q.isKey = true;
    q.key = {down ? KeyEvent::Phase::Down : KeyEvent::Phase::Up, keyName};
    m_queue.push_back(q);
}

void Input::dispatchQueued() {
    // The count is taken first, so events that listeners inject wait for the next call and cannot
    // keep this loop running. The check for empty covers a listener that calls dispatchQueued()
    // itself.
    for (size_t n = m_queue.size(); n > 0 && !m_queue.empty(); --n) {
        const Queued q = m_queue.front();
        m_queue.pop_front();
        if (q.isKey) {
            dispatchKey(q.key);
        } else {
            dispatchTouch(q);
        }
    }
}

bool Input::touchable(const DisplayObject& object) const {
    // One ancestor that takes no touches is enough to rule the object out, as in collectHits().
    for (const DisplayObject* o = &object; o; o = o->parent()) {
        if (!takesTouches(*o)) return false;
    }
    return true;
}

bool Input::onStage(const DisplayObject* o) const {
    for (; o; o = o->parent()) {
        if (o == &m_stage) return true;
    }
    return false;
}

void Input::setFocus(DisplayObject* object, int touchId) {
    if (!object) {
        m_focus.erase(touchId);
        return;
    }
    // Focus does not keep the object alive; once it is destroyed, focus() gives nullptr and
    // dispatchTouch() drops the entry.
    m_focus[touchId] = object->weak_from_this();
}

DisplayObject* Input::focus(int touchId) const {
    auto it = m_focus.find(touchId);
    if (it == m_focus.end()) return nullptr;
    return it->second.lock().get();
}

bool Input::deliver(DisplayObject& object, TouchEvent& event) {
    event.target = &object;
    const auto listeners = object.touchListeners();  // a listener may add or remove listeners
    for (const auto& l : listeners) {
        // The first listener to return true ends the delivery; those after it do not see the
        // event.
        if (l(event)) return true;
    }
    return false;
}

std::vector<DisplayObject*> Input::hitTest(double x, double y) const {
    std::vector<DisplayObject*> hits;
    collectHits(m_stage, Affine{}, x, y, hits);
    return hits;
}

void Input::dispatchTouch(const Queued& q) {
    if (q.phase == TouchPhase::Began) m_touchStarts[q.id] = {q.x, q.y};
    // A touch that comes without a press takes its current position as its start.
    const auto start = m_touchStarts.count(q.id) ? m_touchStarts[q.id] : std::make_pair(q.x, q.y);
    TouchEvent e;
    e.phase = q.phase;
    e.x = q.x;
    e.y = q.y;
    e.xStart = start.first;
    e.yStart = start.second;
    e.id = q.id;
    const bool ends = q.phase == TouchPhase::Ended || q.phase == TouchPhase::Cancelled;

    std::shared_ptr<DisplayObject> focused;
    if (auto it = m_focus.find(q.id); it != m_focus.end()) {
        focused = it->second.lock();
        // An object destroyed or taken off the stage loses its focus, and this same event is then
        // routed as if it had none.
        if (!focused || !onStage(focused.get())) {
            m_focus.erase(it);
            focused.reset();
        }
    }
    if (focused) {
        // The result is not used: a focused touch goes nowhere else, wherever the point lies and
        // even if no listener takes it.
        deliver(*focused, e);
    } else if (q.id >= kKeyTouchIdBase) {
        // A key press goes to its bound object alone, like a captured touch. The object is found
        // first: its listener may unbind keys, which must not pull the map from under a loop.
        std::shared_ptr<DisplayObject> bound;
        for (auto& [name, b] : m_bindings) {
            if (b.touchId == q.id) {
                bound = b.object.lock();
                break;
            }
        }
        if (bound && onStage(bound.get())) deliver(*bound, e);
    } else {
        // All hits are held before the first listener runs, as it may destroy objects further down
        // the list.
        std::vector<std::shared_ptr<DisplayObject>> hits;
        for (DisplayObject* o : hitTest(q.x, q.y)) {
            if (auto keep = o->weak_from_this().lock()) hits.push_back(std::move(keep));
        }
        for (auto& o : hits) {
            if (!o->touchListeners().empty() && deliver(*o, e)) break;
        }
    }
    // Cleared after delivery, so listeners still find the focus and start position during the
    // release; a focus set during it is dropped too.
    if (ends) {
        m_focus.erase(q.id);
        m_touchStarts.erase(q.id);
    }
}

void Input::dispatchKey(const KeyEvent& key) {
    if (auto it = m_bindings.find(key.keyName); it != m_bindings.end()) {
        auto obj = it->second.object.lock();
        if (!obj || !onStage(obj.get())) {
            // A binding whose object is gone or off stage is dropped, and the key goes on to the
            // key listeners like an unbound one.
            m_bindings.erase(it);
        } else {
            Binding& b = it->second;
            const bool down = key.phase == KeyEvent::Phase::Down;
            if (down == b.down) return;  // a release without a press, or a second press
            // A button that could not be touched (hidden, or fully transparent) cannot be pressed
            // by its key either; a press that began goes on to its release.
            if (down && !touchable(*obj)) return;
            // Set only once the press is accepted, so the release of a refused press is ignored as
            // well. It is set before dispatching, since a listener may unbind the key and destroy
            // b.
            b.down = down;
            double cx = 0, cy = 0;
            // The centre measured from the anchor: for a width of 100, anchorX 0 gives 50 and
            // anchorX 0.5 gives 0.
            obj->localToContent((0.5 - obj->anchorX) * obj->width(), (0.5 - obj->anchorY) * obj->height(), cx,
                                cy);
            Queued q;
            q.phase = down ? TouchPhase::Began : TouchPhase::Ended;
            q.x = cx;
            q.y = cy;
            q.id = b.touchId;
            dispatchTouch(q);
            return;
        }
    }
    // Copied so that listeners may add or remove others; one removed during this loop still gets
    // this key.
    const auto listeners = m_keyListeners;
    for (const auto& [handle, l] : listeners) {
        if (l(key)) return;
    }
}

int Input::addKeyListener(KeyListener listener) {
    m_keyListeners.emplace_back(m_nextKeyHandle, std::move(listener));
    // Handles are not reused, so removing with an old one does nothing to later listeners.
    return m_nextKeyHandle++;
}

void Input::removeKeyListener(int handle) {
    std::erase_if(m_keyListeners, [handle](auto& l) { return l.first == handle; });
}

void Input::bindKey(const std::string& keyName, const std::shared_ptr<DisplayObject>& object) {
    if (!object) {
        unbindKey(keyName);
        return;
    }
    // Binding again replaces the entry with a new touch id and a key that counts as up, so the
    // release of a key held meanwhile is ignored. dispatchTouch() tells key touches from others by
    // ids from kKeyTouchIdBase up.
    m_bindings[keyName] = {object, m_nextBindingId++, false};
}

void Input::unbindKey(const std::string& keyName) {
    // If the key is still held, its release finds no binding and goes to the key listeners.
    m_bindings.erase(keyName);
}

}  // namespace engine
