#pragma once
/// Touches and keys. SDL events (or injected ones, which take exactly the same path) are queued
/// and handed out at dispatchQueued(), which the frame loop calls once at the start of a frame.
///
/// Touches: the mouse is touch 0; each finger is its own touch, numbered from 1. A touch whose id
/// has focus goes to the focused object alone. Otherwise the stage is hit-tested top first
/// (reverse draw order); hidden or fully transparent objects and their subtrees are skipped unless
/// isHitTestable, and inside a clipping container only its rectangle counts. Each hit object's
/// listeners are called in turn; a group counts as hit right after its hit children. The first
/// listener that returns true ends the touch; an unhandled touch goes on to the next object below.
/// Focus is released by setFocus(nullptr, id), and by itself once the touch has ended or been
/// cancelled.
///
/// Keys: phase down or up and a name: "back" for Escape, SDL's key name for others ("Right",
/// "Up", "Space", "A"). A key bound to an object presses it: down sends it a Began touch at its
/// centre, up an Ended one, with a touch id of its own (kKeyTouchIdBase and up); a button that
/// could not take a touch (hidden or transparent, itself or a parent) is not pressed. Keys not bound
/// go to the key listeners in order until one returns true. Alt+Enter switches full screen at once.

#include "engine/display/display_object.h"

#include <SDL_events.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Renderer;

struct KeyEvent {
    enum class Phase { Down, Up };
    Phase phase = Phase::Down;
    std::string keyName;
};
/// Return true when the key is handled: later listeners do not see it.
using KeyListener = std::function<bool(const KeyEvent&)>;

class Input {
public:
    /// Touch ids given to key bindings start here.
    static constexpr int kKeyTouchIdBase = 1000;

    /// `renderer` (may be nullptr, then window and content coincide) converts window coordinates
    /// through the stretch and serves Alt+Enter. Both must outlive the input.
    Input(Group& stage, Renderer* renderer);

    /// Takes the SDL events it knows (mouse, finger, key); returns false for the others.
    bool handleSdlEvent(const SDL_Event& event);
    /// Queues a touch in content px, as a real one would be.
    void injectTouch(TouchPhase phase, double x, double y, int id = 0);
    /// Queues a key by name ("back" for the back key), as a real one would be.
    void injectKey(const std::string& keyName, bool down);
    /// Hands out every event queued before this call; events queued by listeners wait for the next.
    void dispatchQueued();
    bool hasQueued() const { return !m_queue.empty(); }

    /// Gives a touch id to one object (nullptr releases it).
    void setFocus(DisplayObject* object, int touchId = 0);
    DisplayObject* focus(int touchId) const;

    /// Returns a handle for removeKeyListener.
    int addKeyListener(KeyListener listener);
    void removeKeyListener(int handle);

    /// Binds a key to an object (replacing an earlier binding of that key). The binding ends when
    /// the object leaves the stage, or on unbindKey.
    void bindKey(const std::string& keyName, const std::shared_ptr<DisplayObject>& object);
    void unbindKey(const std::string& keyName);

    /// The hit objects at a content point, top first, as a touch there would try them.
    std::vector<DisplayObject*> hitTest(double x, double y) const;

private:
    struct Queued {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        double x = 0, y = 0;
        int id = 0;
        KeyEvent key;
    };
    struct Binding {
        std::weak_ptr<DisplayObject> object;
        int touchId = 0;
        bool down = false;
    };
    void dispatchTouch(const Queued& q);
    void dispatchKey(const KeyEvent& key);
    bool deliver(DisplayObject& object, TouchEvent& event);
    bool onStage(const DisplayObject* object) const;
    /// Whether the object and every parent take touches (visible and not transparent, or hit-testable).
    bool touchable(const DisplayObject& object) const;
    int fingerTouchId(SDL_FingerID finger, bool allocate);

    Group& m_stage;
    Renderer* m_renderer;
    std::deque<Queued> m_queue;
    std::map<int, std::weak_ptr<DisplayObject>> m_focus;
    std::map<int, std::pair<double, double>> m_touchStarts;
    std::map<SDL_FingerID, int> m_fingers;
    bool m_mouseDown = false;
    std::vector<std::pair<int, KeyListener>> m_keyListeners;
    int m_nextKeyHandle = 1;
    std::map<std::string, Binding> m_bindings;
    int m_nextBindingId = kKeyTouchIdBase;
};

}  // namespace engine
