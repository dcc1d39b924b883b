/*
 * Turns queued requests for scenes and overlays into one running effect at a time. The request
 * calls only fill m_pending; update() takes the batch, apply() settles any running effect and
 * starts the next, and later updates turn elapsed time into view looks until finish() sends the
 * Did events and recycles what left. m_anim describes the effect in progress and shares ownership
 * of its views, while m_current and m_overlay name an incoming scene from the start of its effect.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/console.h"

namespace engine {

namespace {
// A zoom starts or ends at a thousandth of full size, so the view's scale never becomes exactly
// zero.
constexpr double kSmallestScale = 0.001;

struct Look {
    double alpha = 1;
    double scale = 1;
};

// q runs from 0 (effect begins) to 1 (fully shown). Zoom at q = 0.5 gives scale 0.001 + 0.999 *
// 0.5 = 0.5005.
Look entering(SceneEffect effect, double q) {
    switch (effect) {
        case SceneEffect::None:
            return {};
        case SceneEffect::Fade:
        case SceneEffect::CrossFade:
            return {q, 1};
        case SceneEffect::ZoomInOutFade:
            return {q, kSmallestScale + (1 - kSmallestScale) * q};
    }
    return {};
}

// The mirror of entering(), except that None is already transparent at q = 0: without an effect
// the old view vanishes at the first applyLooks(0).
Look leaving(SceneEffect effect, double q) {
    switch (effect) {
        case SceneEffect::None:
            return {0, 1};
        case SceneEffect::Fade:
        case SceneEffect::CrossFade:
            return {1 - q, 1};
        case SceneEffect::ZoomInOutFade:
            return {1 - q, 1 - (1 - kSmallestScale) * q};
    }
    return {};
}

// Scales about the centre of the content area: a view's origin is the content's top left.
void setLook(Group& view, Look look) {
    view.alpha = look.alpha;
    view.xScale = view.yScale = look.scale;
    // At scale 0.5 the view moves to 284, 160, which keeps its centre at 568, 320.
    view.x = Stage::kContentWidth / 2 * (1 - look.scale);
    view.y = Stage::kContentHeight / 2 * (1 - look.scale);
}

// startOverlay() inserts this just before the overlay's view, so it lies under the overlay and
// above all scenes; the listener's true answer claims the touch.
std::shared_ptr<DisplayObject> makeModalBlocker() {
    auto blocker = std::make_shared<DisplayObject>();
    blocker->name = "modal blocker";
    blocker->setWidth(Stage::kContentWidth);
    blocker->setHeight(Stage::kContentHeight);
    blocker->x = Stage::kContentWidth / 2;
    blocker->y = Stage::kContentHeight / 2;
    blocker->isVisible = false;
    blocker->isHitTestable = true;
    blocker->addTouchListener([](TouchEvent&) { return true; });
    return blocker;
}
}  // namespace

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
    // Registering a name again replaces only the factory; an object already loaded stays in use
    // until it is dropped.
    m_entries[name].factory = std::move(factory);
}

Scene* SceneManager::loadedScene(const std::string& name) const {
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : it->second.scene.get();
}

void SceneManager::gotoScene(const std::string& name, SceneChangeOptions options) {
    // Checked before queueing because startChange() looks the entry up with at(), which throws for
    // an unknown name.
    if (!isRegistered(name)) {
        console::print("scene \"" + name + "\" is not available");
        return;
    }
    m_pending.push_back(
        {Kind::Change, name, options.effect, options.timeMs, std::move(options.params), false});
}

void SceneManager::showOverlay(const std::string& name, OverlayOptions options) {
    if (!isRegistered(name)) {
        console::print("scene \"" + name + "\" is not available");
        return;
    }
    m_pending.push_back(
        {Kind::OverlayIn, name, options.effect, options.timeMs, std::move(options.params), options.isModal});
}

void SceneManager::hideOverlay(SceneEffect effect, double timeMs) {
    // Whether an overlay is open is decided in apply(), so a show and a hide queued in one frame
    // work in order.
    m_pending.push_back({Kind::OverlayOut, "", effect, timeMs, nullptr, false});
}

void SceneManager::removeScene(const std::string& name) {
    auto it = m_entries.find(name);
    if (it == m_entries.end() || !it->second.scene) return;
    if (name == m_current || name == m_overlay) {
        console::print("scene \"" + name + "\" is on screen and cannot be removed");
        return;
    }
    // The outgoing scene is still part of the effect and is owed its hide(Did), so finish()
    // repeats this call once m_anim is cleared.
    if (m_anim.kind == Kind::Change && name == m_anim.outgoing) {
        m_removeAfterChange.push_back(name);
        return;
    }
    recycle(name);
    it->second.scene.reset();
}

void SceneManager::unloadAll() {
    m_pending.clear();
    m_anim = {};
    m_removeAfterChange.clear();
    for (auto& [name, entry] : m_entries) {
        // A scene on screen gets destroy() without a hide() first; one whose view was already
        // recycled gets no second destroy().
        recycle(name);
        entry.scene.reset();
    }
    m_current.clear();
    m_overlay.clear();
}

void SceneManager::update(double nowMs) {
    // Handlers push into m_pending while the loop runs, so it walks a batch that has been taken
    // out.
    auto requests = std::exchange(m_pending, {});
    for (Request& r : requests) apply(r, nowMs);
    if (m_anim.kind == Kind::None) return;
    // An effect of 500 ms started at 1000 is at 0.5 when nowMs is 1250; the tolerance below
    // accepts a rounding error just short of 1 as done.
    const double progress = m_anim.timeMs > 0 ? (nowMs - m_anim.startMs) / m_anim.timeMs : 1;
    if (progress >= 1 - 1e-9) {
        finish();
    } else {
        applyLooks(std::max(progress, 0.0));
    }
}

void SceneManager::apply(Request& r, double nowMs) {
    // During a change m_current already names the target, so asking for it again also leaves the
    // running effect alone.
    if (r.kind == Kind::Change && r.name == m_current) return;  // not even an open overlay closes
    // Must come before the m_overlay tests: finishing an OverlayOut clears m_overlay, so a second
    // hide request then finds nothing to close.
    if (m_anim.kind != Kind::None) finish();
    switch (r.kind) {
        case Kind::Change:
            // With effect None this finishes inside the call, leaving m_anim free for
            // startChange().
            if (!m_overlay.empty()) startHideOverlay(SceneEffect::None, 0, nowMs);
            startChange(r, nowMs);
            break;
        case Kind::OverlayIn:
            if (r.name == m_current) {
                console::print("scene \"" + r.name + "\" is on screen and cannot be shown as an overlay");
                break;
            }
            if (!m_overlay.empty()) startHideOverlay(SceneEffect::None, 0, nowMs);
            startOverlay(r, nowMs);
            break;
        case Kind::OverlayOut:
            if (!m_overlay.empty()) startHideOverlay(r.effect, r.timeMs, nowMs);
            break;
        case Kind::None:
            break;
    }
}

Scene& SceneManager::load(Entry& e) {
    // The factory must return an object, since the result is dereferenced.
    if (!e.scene) e.scene = e.factory();
    return *e.scene;
}

void SceneManager::startChange(Request& r, double nowMs) {
    const std::string oldName = m_current;
    Scene* old = scene(oldName);
    if (old) old->hide({ScenePhase::Will, nullptr, nullptr});

    Entry& entry = m_entries.at(r.name);
    Scene& next = load(entry);
    // Inserted before create() runs, because handlers may count on the view being on the stage.
    m_stage.scenes().insert(next.m_view);
    m_current = r.name;
    m_anim = {Kind::Change, r.effect, nowMs, r.timeMs, oldName, r.name, r.params, old ? old->m_view : nullptr,
              next.m_view};
    // Sets the starting look before any handler of the new scene runs; under a fade its view is
    // already transparent.
    applyLooks(0);
    if (!entry.created) {
        entry.created = true;
        next.create({ScenePhase::Will, r.params, nullptr});
    }
    next.show({ScenePhase::Will, r.params, nullptr});
    if (instant(r)) finish();
}

void SceneManager::startOverlay(Request& r, double nowMs) {
    Entry& entry = m_entries.at(r.name);
    Scene& overlay = load(entry);
    Scene* parent = scene(m_current);
    if (r.isModal) {
        m_blocker = makeModalBlocker();
        m_stage.overlays().insert(m_blocker);
    }
    m_stage.overlays().insert(overlay.m_view);
    m_overlay = r.name;
    m_anim = {Kind::OverlayIn, r.effect, nowMs, r.timeMs, "", r.name, r.params, nullptr, overlay.m_view};
    applyLooks(0);
    // No test of created is needed: a closed overlay's object is dropped and a left scene is
    // recycled, so the view is new here.
    entry.created = true;
    overlay.create({ScenePhase::Will, r.params, parent});
    overlay.show({ScenePhase::Will, r.params, parent});
    if (instant(r)) finish();
}

// An overlay must be open, as its object is used unchecked; the callers in apply() test m_overlay
// first.
void SceneManager::startHideOverlay(SceneEffect effect, double timeMs, double nowMs) {
    Scene* overlay = scene(m_overlay);
    m_anim = {Kind::OverlayOut, effect, nowMs, timeMs, m_overlay, "", nullptr, overlay->m_view, nullptr};
    overlay->hide({ScenePhase::Will, nullptr, scene(m_current)});
    applyLooks(0);
    if (effect == SceneEffect::None || timeMs <= 0) finish();
}

void SceneManager::applyLooks(double p) {
    const SceneEffect e = m_anim.effect;
    switch (m_anim.kind) {
        case Kind::Change: {
            // Sequential effects give each view half the time: p = 0.25 yields outQ 0.5 and inQ 0,
            // p = 0.75 yields outQ 1 and inQ 0.5.
            const bool sequential = e == SceneEffect::Fade || e == SceneEffect::ZoomInOutFade;
            const double outQ = sequential ? std::min(1.0, 2 * p) : p;
            const double inQ = sequential ? std::max(0.0, 2 * p - 1) : p;
            // There is no outgoing view at the very first change.
            if (m_anim.outView) setLook(*m_anim.outView, leaving(e, outQ));
            setLook(*m_anim.inView, entering(e, inQ));
            break;
        }
        case Kind::OverlayIn:
            setLook(*m_anim.inView, entering(e, p));
            break;
        case Kind::OverlayOut:
            setLook(*m_anim.outView, leaving(e, p));
            break;
        case Kind::None:
            break;
    }
}

void SceneManager::finish() {
    applyLooks(1);
    const Animation a = m_anim;  // a copy: the handlers below may queue requests, never start one
    switch (a.kind) {
        case Kind::Change: {
            if (Scene* old = scene(a.outgoing)) old->hide({ScenePhase::Did, nullptr, nullptr});
            recycle(a.outgoing);
            // Cleared before the postponed removals, or removeScene() would postpone them again.
            m_anim = {};
            for (const std::string& name : std::exchange(m_removeAfterChange, {})) removeScene(name);
            if (Scene* next = scene(a.incoming)) next->show({ScenePhase::Did, a.params, nullptr});
            break;
        }
        case Kind::OverlayIn: {
            m_anim = {};
            if (Scene* overlay = scene(a.incoming))
                overlay->show({ScenePhase::Did, a.params, scene(m_current)});
            break;
        }
        case Kind::OverlayOut: {
            if (Scene* overlay = scene(a.outgoing))
                overlay->hide({ScenePhase::Did, nullptr, scene(m_current)});
            recycle(a.outgoing);
            m_entries.at(a.outgoing).scene.reset();
            if (m_blocker) std::exchange(m_blocker, nullptr)->removeSelf();
            // Cleared only after hide(Did) and destroy, so a removeScene() of this overlay from
            // those handlers is refused while it still runs.
            m_overlay.clear();
            m_anim = {};
            break;
        }
        case Kind::None:
            break;
    }
}

void SceneManager::recycle(const std::string& name) {
    auto it = m_entries.find(name);
    // A view that was never created, or is already recycled, gets no destroy().
    if (it == m_entries.end() || !it->second.scene || !it->second.created) return;
    Entry& e = it->second;
    e.created = false;
    e.scene->destroy({});
    // The fresh group gives the next create() an empty view without the old look; the local
    // pointer keeps the old group alive through removeSelf().
    auto oldView = std::exchange(e.scene->m_view, std::make_shared<Group>());
    oldView->removeSelf();
}

}  // namespace engine
