#pragma once
/// A scene: one named screen or overlay of the game.
///
/// Lifecycle, as the scene manager drives it (the same for every scene):
///  - Construction is the module load: the scene manager constructs the object at the first entry
///    and again after removeScene(). Members are the scene's module state; they survive recycling.
///    Do not touch view() here.
///  - create(params): build the screen into view(). Runs at every entry whose view is new (the
///    first entry, and every entry after the scene was recycled or removed). The view is already on
///    the stage (transparent under an effect), so transitions and timers may be started.
///  - show(Will): the view is about to appear (its effect has not begun); set up state that must
///    be in place during the change (per-frame listeners, physics).
///  - show(Did): the change is over and the view is fully visible; start what must wait for it
///    (music, countdowns, delayed hand-overs).
///  - hide(Will): the scene is about to be left; the change has not begun. Clean up here (cancel
///    transitions and timers, fade audio, remove per-frame listeners). An overlay gets its parent
///    scene here and may call its methods.
///  - hide(Did): the scene is off screen.
///  - destroy(): the view's display objects are about to be removed: after hide(Did) of a left
///    scene (recycling), at removeScene(), and when an overlay closes. create() runs again before
///    the next show.
/// All handlers run on the one engine thread, in the scene phase of the frame. Scene changes and
/// overlay requests made from them are queued for the next scene phase; removeScene() acts at once.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/display_object.h"

namespace engine {

/// Parameters handed to a scene by a change of scene or an overlay; null when none were given.
using SceneParams = nlohmann::json;

enum class ScenePhase { Will, Did };

class Scene;

struct SceneEvent {
    ScenePhase phase = ScenePhase::Will;  ///< show and hide only
    SceneParams params;                   ///< create and show only
    /// For an overlay: the scene below it (show and hide); nullptr for a full scene.
    Scene* parent = nullptr;
};

class Scene {
public:
    Scene() : m_view(std::make_shared<Group>()) {}
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene's display group; the manager puts it on the stage and removes it.
    Group& view() { return *m_view; }

    virtual void create(const SceneEvent& /*event*/) {}
    virtual void show(const SceneEvent& /*event*/) {}
    virtual void hide(const SceneEvent& /*event*/) {}
    virtual void destroy(const SceneEvent& /*event*/) {}

private:
    friend class SceneManager;
    std::shared_ptr<Group> m_view;
};

}  // namespace engine
