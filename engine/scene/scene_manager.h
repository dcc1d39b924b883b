#pragma once
/// Named scenes, changes between them with an effect, and modal overlays.
///
/// Requests (gotoScene, showOverlay, hideOverlay) are queued and applied in the scene phase of the
/// frame, after the per-frame listeners and before drawing, in the order they were made; requests
/// made while that phase runs (from scene handlers) wait for the next frame's scene phase. A new
/// request first completes a running effect at once (its Did phases run). removeScene() acts at once.
///
/// A change from A to B: A hide(Will); B is constructed if it is not loaded; B's view goes on the
/// stage; B create (when its view is new); B show(Will); the effect runs over timeMs; A hide(Did);
/// A is recycled (destroy, its display objects removed, the object and its members kept); B show(Did).
/// A change to the current scene does nothing at all (to enter it afresh, go through another scene).
/// Any other change while an overlay is open first closes the overlay at once.
///
/// An overlay stands over the current scene, which stays current and gets no event when it opens
/// or closes. The overlay's show and hide events carry that scene as `parent`. A closed overlay is
/// removed: its next showing constructs it anew. Only one overlay is open at a time; showing another
/// closes the first at once.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/stage.h"

namespace engine {

/// Scene effects. Fade: the old view fades out in the first half, then the new one fades in over
/// the empty (black) stage. CrossFade: both at once. ZoomInOutFade: the old view shrinks to the
/// centre while fading out, then the new one grows from the centre while fading in. For an overlay
/// the entering or leaving half runs over the whole time.
enum class SceneEffect { None, Fade, CrossFade, ZoomInOutFade };

struct SceneChangeOptions {
    SceneEffect effect = SceneEffect::None;
    double timeMs = 500;
    SceneParams params;  ///< to create and show of the new scene
};

struct OverlayOptions {
    /// A modal overlay takes every touch meant for the scene below.
    bool isModal = false;
    SceneEffect effect = SceneEffect::None;
    double timeMs = 500;
    SceneParams params;
};

/// Constructs a scene: this is the scene's module load.
using SceneFactory = std::function<std::unique_ptr<Scene>()>;

class SceneManager {
public:
    explicit SceneManager(Stage& stage) : m_stage(stage) {}
    /// Drops the scenes without events: at shutdown nothing is left to clean up on screen.
    ~SceneManager() = default;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Makes a scene or overlay available under `name`; nothing is constructed yet.
    void registerScene(const std::string& name, SceneFactory factory);
    bool isRegistered(const std::string& name) const { return m_entries.count(name) != 0; }

    /// Requests a change of scene. An unregistered name prints `scene "NAME" is not available` and
    /// changes nothing.
    void gotoScene(const std::string& name, SceneChangeOptions options = {});
    /// Requests an overlay over the current scene (unregistered names as for gotoScene).
    void showOverlay(const std::string& name, OverlayOptions options = {});
    /// Requests the open overlay to close; with none open at that point it does nothing.
    void hideOverlay(SceneEffect effect = SceneEffect::None, double timeMs = 500);

    /// Destroys a loaded scene's view (if created) and drops the object, at once; the next entry
    /// constructs it anew. The scene leaving in a running change is removed when the change
    /// completes. The current scene and the open overlay cannot be removed (a console line says so).
    void removeScene(const std::string& name);
    /// Ends the run's scenes: every loaded scene and overlay gets destroy, loses its view and is
    /// dropped; nothing is current and pending requests are forgotten. For shutdown, while the
    /// services the scenes were built on still stand.
    void unloadAll();

    /// The current scene ("" before the first change); an open overlay leaves its parent current.
    const std::string& currentSceneName() const { return m_current; }
    /// The open overlay, "" when none.
    const std::string& overlayName() const { return m_overlay; }
    /// The loaded object of a scene, nullptr when it is not loaded.
    Scene* loadedScene(const std::string& name) const;
    /// true while requests wait or an effect runs.
    bool isChanging() const { return m_anim.kind != Kind::None || !m_pending.empty(); }

    /// The scene phase of a frame at time `nowMs`; only the frame loop calls this.
    void update(double nowMs);

private:
    enum class Kind { None, Change, OverlayIn, OverlayOut };

    struct Entry {
        SceneFactory factory;
        std::unique_ptr<Scene> scene;
        bool created = false;
    };
    struct Request {
        Kind kind = Kind::Change;
        std::string name;
        SceneEffect effect = SceneEffect::None;
        double timeMs = 0;
        SceneParams params;
        bool isModal = false;
    };
    struct Animation {
        Kind kind = Kind::None;
        SceneEffect effect = SceneEffect::None;
        double startMs = 0, timeMs = 0;
        std::string outgoing, incoming;
        SceneParams params;
        std::shared_ptr<Group> outView, inView;
    };

    void apply(Request& r, double nowMs);
    void startChange(Request& r, double nowMs);
    void startOverlay(Request& r, double nowMs);
    void startHideOverlay(SceneEffect effect, double timeMs, double nowMs);
    void applyLooks(double progress);
    void finish();
    void recycle(const std::string& name);
    Scene& load(Entry& e);
    Scene* scene(const std::string& name) const { return loadedScene(name); }
    bool instant(const Request& r) const { return r.effect == SceneEffect::None || r.timeMs <= 0; }

    Stage& m_stage;
    std::map<std::string, Entry> m_entries;
    std::vector<Request> m_pending;
    Animation m_anim;
    std::string m_current, m_overlay;
    std::vector<std::string> m_removeAfterChange;
    std::shared_ptr<DisplayObject> m_blocker;
};

}  // namespace engine
