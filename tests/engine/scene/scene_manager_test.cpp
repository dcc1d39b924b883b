/*
 * Drives the engine's scene manager frame by frame and compares the exact order of the events its
 * scenes log. Scene changes and overlay requests take effect when the harness steps a frame, so a
 * test makes a request, steps, then takes the log. The fixture's scenes share one log and one load
 * counter, which show whether a scene was built anew or reused. Effects run in frames of 1000/30
 * ms: the step that applies a request starts the effect, and a 300 ms one ends nine steps later.
 * The last test checks alpha, scale and placement of both views part way through three effects.
 */
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/harness.h"

using engine::DisplayObject;
using engine::Group;
using engine::OverlayOptions;
using engine::Scene;
using engine::SceneChangeOptions;
using engine::SceneEffect;
using engine::SceneEvent;
using engine::ScenePhase;
using engine::testing::Harness;

namespace {
using Log = std::vector<std::string>;

// Logs every event as "name:event[:phase][:parent]" and builds one named object in create.
struct RecordingScene : Scene {
    std::string name;
    // Shared with the test, so scenes built at different times write into one ordered list.
    Log& log;
    // Counts how often an overlay reached this scene as its parent while starting to hide.
    int pokes = 0;
    int loadValue;  // module state: set at construction only
    // Held here as well as by the view, so a test can still ask the object for its parent after
    // the view has dropped it.
    std::shared_ptr<DisplayObject> built;

    RecordingScene(std::string n, Log& l, int value) : name(std::move(n)), log(l), loadValue(value) {
        // Logged from the constructor, so a load entry means that the factory ran; a reused scene
        // adds none.
        log.push_back(name + ":load");
    }
    static std::string phase(const SceneEvent& e) { return e.phase == ScenePhase::Will ? ":will" : ":did"; }
    // The cast gives null both for a missing parent and for one of another scene type, so events
    // of a plain scene change carry no suffix.
    static std::string parent(const SceneEvent& e) {
        auto* p = dynamic_cast<RecordingScene*>(e.parent);
        return p ? ":" + p->name : "";
    }
    // Null params add nothing to the entry; others follow as compact JSON, so a grupo of 2 is
    // logged as ov:create:{"grupo":2}. Each call replaces built, so a scene that is entered again
    // has a new display object.
    void create(const SceneEvent& e) override {
        log.push_back(name + ":create" + (e.params.is_null() ? "" : ":" + e.params.dump()));
        built = std::make_shared<DisplayObject>();
        built->name = name + ".built";
        view().insert(built);
    }
    void show(const SceneEvent& e) override { log.push_back(name + ":show" + phase(e) + parent(e)); }
    // Only the will phase pokes the parent, so closing one overlay raises its count by one
    // although hide runs twice.
    void hide(const SceneEvent& e) override {
        log.push_back(name + ":hide" + phase(e) + parent(e));
        // An overlay calls back the scene below in its hide before the change.
        if (auto* p = dynamic_cast<RecordingScene*>(e.parent); p && e.phase == ScenePhase::Will) ++p->pokes;
    }
    void destroy(const SceneEvent&) override { log.push_back(name + ":destroy"); }
};

// Registers each scene with a factory that raises one common counter and stores the result in the
// new scene. The counter does not restart per scene, so loadValue tells which load of the whole
// test made an object.
struct SceneManagerTest : ::testing::Test {
    Harness h;
    // Bound from h, which therefore has to be declared above it.
    engine::SceneManager& sm = h.engine().scenes();
    Log log;
    int loads = 0;

    SceneManagerTest() {
        for (const char* n : {"a", "b", "ov", "ov2"}) {
            sm.registerScene(n, [this, name = std::string(n)] {
                return std::make_unique<RecordingScene>(name, log, ++loads);
            });
        }
    }
    // Null when the scene is not loaded, which is how the tests check a removal; also null for a
    // scene that is not a RecordingScene.
    RecordingScene* scene(const std::string& n) { return dynamic_cast<RecordingScene*>(sm.loadedScene(n)); }
    // Empties the log while returning it, so the next check sees only what happened since this
    // one.
    Log take() { return std::exchange(log, {}); }
    // The default options have no effect, so this single step runs the whole change, up to the did
    // phase of the new scene's show.
    void enter(const std::string& n) {
        sm.gotoScene(n);
        h.step(1);
    }
};
}  // namespace

TEST_F(SceneManagerTest, AChangeRunsTheLifecycleInOrderAndRecyclesTheLeftScene) {
    enter("a");
    EXPECT_EQ(take(), (Log{"a:load", "a:create", "a:show:will", "a:show:did"}));
    RecordingScene* a = scene("a");
    std::shared_ptr<DisplayObject> aBuilt = a->built;
    const Group* aView = &a->view();

    // The params reach the new scene's create. The 300 ms start with the step that applies the
    // request, not with this call.
    sm.gotoScene("b", {SceneEffect::CrossFade, 300, {{"estado", "victoria"}}});
    EXPECT_TRUE(take().empty());  // applied in the frame's scene phase
    h.step(1);
    // The change has only begun: b is built and already counts as current, while a has had just
    // the first half of its hide and is not destroyed yet.
    EXPECT_EQ(take(), (Log{"a:hide:will", "b:load", "b:create:{\"estado\":\"victoria\"}", "b:show:will"}));
    EXPECT_EQ(sm.currentSceneName(), "b");
    h.step(8);  // 300 ms after the change began, less one frame
    EXPECT_TRUE(take().empty());
    h.step(1);
    EXPECT_EQ(take(), (Log{"a:hide:did", "a:destroy", "b:show:did"}));

    // Recycled: the same object with its module state, its display objects gone, a new empty view.
    EXPECT_EQ(scene("a"), a);
    EXPECT_EQ(a->loadValue, 1);
    EXPECT_EQ(aBuilt->parent(), nullptr);
    EXPECT_NE(&a->view(), aView);
    EXPECT_EQ(a->view().numChildren(), 0);
    // Both scenes are still loaded, but only one view remains in the stage's scene group.
    EXPECT_EQ(h.engine().stage().scenes().numChildren(), 1);

    enter("a");  // no load: create runs again on the kept object
    EXPECT_EQ(take(),
              (Log{"b:hide:will", "a:create", "a:show:will", "b:hide:did", "b:destroy", "a:show:did"}));
    EXPECT_EQ(scene("a"), a);
    EXPECT_EQ(a->built->parent(), &a->view());
}

TEST_F(SceneManagerTest, ARemovedSceneIsLoadedAfreshAtItsNextEntry) {
    enter("a");
    enter("b");
    take();
    sm.removeScene("a");
    EXPECT_EQ(scene("a"), nullptr);
    EXPECT_TRUE(take().empty());  // its view was already destroyed when it was recycled
    enter("a");
    EXPECT_EQ(take(), (Log{"b:hide:will", "a:load", "a:create", "a:show:will", "b:hide:did", "b:destroy",
                           "a:show:did"}));
    // The loads of this test ran a, b, a, so the scene on screen came from the third one.
    EXPECT_EQ(scene("a")->loadValue, 3);

    sm.removeScene("a");  // current: refused
    EXPECT_TRUE(h.hasLine("scene \"a\" is on screen and cannot be removed"));
    EXPECT_NE(scene("a"), nullptr);
}

TEST_F(SceneManagerTest, RemovingTheLeavingSceneDuringItsEffectTakesEffectWhenTheChangeEnds) {
    enter("a");
    sm.gotoScene("b", {SceneEffect::CrossFade, 1000, nullptr});
    // The first step starts the change and the second puts it one frame into its 1000 ms, so a is
    // still leaving when it is removed.
    h.step(2);
    sm.removeScene("a");
    sm.gotoScene("a", {SceneEffect::Fade, 300, nullptr});
    take();
    h.step(1);  // the running change completes at once, then the removed scene is loaded anew
    // The removal shows in the a:load entry: without it, the left scene would be reused and go
    // straight to create, as in ANewRequestCompletesTheRunningEffectFirst.
    EXPECT_EQ(take(), (Log{"a:hide:did", "a:destroy", "b:show:did", "b:hide:will", "a:load", "a:create",
                           "a:show:will"}));
}

TEST_F(SceneManagerTest, AModalOverlayStandsOverTheSceneAndIsRemovedWhenClosed) {
    enter("b");
    take();
    RecordingScene* b = scene("b");
    sm.showOverlay("ov", {true, SceneEffect::ZoomInOutFade, 300, {{"grupo", 2}}});
    h.step(1);
    EXPECT_EQ(take(), (Log{"ov:load", "ov:create:{\"grupo\":2}", "ov:show:will:b"}));
    EXPECT_EQ(sm.currentSceneName(), "b");
    EXPECT_EQ(sm.overlayName(), "ov");

    // The blocker under the overlay's view takes every touch meant for the scene below.
    Group& overlays = h.engine().stage().overlays();
    // Children are numbered from 1, and a modal overlay adds two: the blocker first, then the
    // overlay's own view.
    ASSERT_EQ(overlays.numChildren(), 2);
    DisplayObject* blocker = overlays.child(1);
    EXPECT_EQ(overlays.child(2), &scene("ov")->view());
    EXPECT_TRUE(blocker->isHitTestable);
    const auto bounds = blocker->contentBounds();
    EXPECT_EQ(bounds.xMin, 0);
    EXPECT_EQ(bounds.yMin, 0);
    EXPECT_EQ(bounds.xMax, engine::Stage::kContentWidth);
    EXPECT_EQ(bounds.yMax, engine::Stage::kContentHeight);
    ASSERT_EQ(blocker->touchListeners().size(), 1u);
    engine::TouchEvent touch;
    EXPECT_TRUE(blocker->touchListeners()[0](touch));

    // Nine frames of 1000/30 ms make the 300 ms of the effect, counted from the step that started
    // it.
    h.step(9);
    EXPECT_EQ(take(), (Log{"ov:show:did:b"}));
    std::shared_ptr<DisplayObject> ovBuilt = scene("ov")->built;

    // The closing effect is chosen here and need not match the one the overlay was opened with.
    sm.hideOverlay(SceneEffect::Fade, 300);
    h.step(1);
    EXPECT_EQ(take(), (Log{"ov:hide:will:b"}));
    EXPECT_EQ(b->pokes, 1);  // the overlay reached its parent in hide's phase before the change
    h.step(9);
    EXPECT_EQ(take(), (Log{"ov:hide:did:b", "ov:destroy"}));  // the scene below gets nothing
    // Unlike a scene left by a change, a closed overlay is not kept, so showing it again below
    // logs another load.
    EXPECT_EQ(scene("ov"), nullptr);
    EXPECT_EQ(sm.overlayName(), "");
    EXPECT_EQ(overlays.numChildren(), 0);
    EXPECT_EQ(ovBuilt->parent(), nullptr);
    EXPECT_EQ(scene("b"), b);
    EXPECT_EQ(b->built->parent(), &b->view());

    // Without an effect, both phases of show come in the same step.
    sm.showOverlay("ov");
    h.step(1);
    EXPECT_EQ(take(), (Log{"ov:load", "ov:create", "ov:show:will:b", "ov:show:did:b"}));
    // One load of b and two of ov.
    EXPECT_EQ(loads, 3);
}

TEST_F(SceneManagerTest, AChangeOrAnotherOverlayClosesTheOpenOverlayAtOnce) {
    enter("a");
    sm.showOverlay("ov", {true, SceneEffect::None, 0, nullptr});
    h.step(1);
    take();
    sm.showOverlay("ov2");
    h.step(1);
    // The open overlay gets both hide phases and its destroy before the next one is even loaded,
    // so two overlays do not overlap.
    EXPECT_EQ(take(), (Log{"ov:hide:will:a", "ov:hide:did:a", "ov:destroy", "ov2:load", "ov2:create",
                           "ov2:show:will:a", "ov2:show:did:a"}));
    EXPECT_EQ(h.engine().stage().overlays().numChildren(), 1);  // the new one is not modal
    sm.gotoScene("b");
    h.step(1);
    // The order is the same for a scene change: the overlay is finished first, with the old scene
    // still as its parent, and only then does that scene start to hide.
    EXPECT_EQ(take(), (Log{"ov2:hide:will:a", "ov2:hide:did:a", "ov2:destroy", "a:hide:will", "b:load",
                           "b:create", "b:show:will", "a:hide:did", "a:destroy", "b:show:did"}));
    EXPECT_EQ(sm.overlayName(), "");
    sm.hideOverlay(SceneEffect::Fade, 300);  // none open: nothing
    h.step(10);
    EXPECT_TRUE(take().empty());
}

TEST_F(SceneManagerTest, UnavailableOrCurrentTargetsChangeNothing) {
    enter("a");
    take();
    sm.gotoScene("X", {SceneEffect::Fade, 300, nullptr});
    sm.showOverlay("Y");
    // Checked before any step: a name that was not registered is reported by the request itself.
    EXPECT_TRUE(h.hasLine("scene \"X\" is not available"));
    EXPECT_TRUE(h.hasLine("scene \"Y\" is not available"));
    sm.showOverlay("a");  // the current scene cannot also be its own overlay
    // The refused request for a, made in the same frame, does not keep this one from being carried
    // out.
    sm.showOverlay("ov");
    h.step(1);
    EXPECT_TRUE(h.hasLine("scene \"a\" is on screen and cannot be shown as an overlay"));
    EXPECT_EQ(take(), (Log{"ov:load", "ov:create", "ov:show:will:a", "ov:show:did:a"}));
    sm.gotoScene("a", {SceneEffect::CrossFade, 500, nullptr});  // even the open overlay stays
    // Twenty frames are about 667 ms, longer than the 500 ms effect would have taken, so a change
    // that had started would have shown in the log.
    h.step(20);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(sm.currentSceneName(), "a");
    EXPECT_EQ(sm.overlayName(), "ov");
    EXPECT_FALSE(sm.isChanging());
}

TEST_F(SceneManagerTest, ANewRequestCompletesTheRunningEffectFirst) {
    enter("a");
    sm.gotoScene("b", {SceneEffect::Fade, 600, nullptr});
    // One step to start the change and two frames of its 600 ms.
    h.step(3);
    EXPECT_TRUE(sm.isChanging());
    take();
    sm.gotoScene("a", {SceneEffect::CrossFade, 400, nullptr});
    h.step(1);
    // The single step finishes the old change, with the did phases it still owed, and then begins
    // the new one. There is no a:load, since a was recycled a moment before.
    EXPECT_EQ(take(),
              (Log{"a:hide:did", "a:destroy", "b:show:did", "b:hide:will", "a:create", "a:show:will"}));
}

TEST_F(SceneManagerTest, RequestsFromSceneHandlersWaitForTheNextScenePhase) {
    // Makes its requests from the did phase of its own show, while the manager is still carrying
    // out the change that brought it in.
    struct Hop : Scene {
        engine::SceneManager& sm;
        explicit Hop(engine::SceneManager& m) : sm(m) {}
        void show(const SceneEvent& e) override {
            if (e.phase == ScenePhase::Did) {
                sm.removeScene("a");
                sm.gotoScene("a");
            }
        }
    };
    sm.registerScene("hop", [this] { return std::make_unique<Hop>(sm); });
    enter("a");
    enter("hop");
    EXPECT_EQ(sm.currentSceneName(), "hop");
    // The removal has already worked, because a was recycled before hop reached its did phase. The
    // change back to a has not: hop stays current until the next step.
    EXPECT_EQ(scene("a"), nullptr);
    take();
    h.step(1);
    EXPECT_EQ(sm.currentSceneName(), "a");
    EXPECT_EQ(take(), (Log{"a:load", "a:create", "a:show:will", "a:show:did"}));
}

// Each row gets its own engine, so no effect starts from values that an earlier one left behind.
TEST(SceneEffects, AnimateBothViews) {
    struct Case {
        SceneEffect effect;
        int frames;  // into a 1200 ms change
        double oldAlpha, oldScale, newAlpha, newScale;
    };
    // Fade and ZoomInOutFade use the first 600 ms for the old view and the rest for the new one,
    // while CrossFade moves both over the full time. Zoom scales run between 1 and 0.001, so half
    // way they are 1 - 0.999 * 0.5 = 0.5005.
    const Case cases[] = {
        {SceneEffect::Fade, 0, 1, 1, 0, 1},
        {SceneEffect::Fade, 9, 0.5, 1, 0, 1},   // 300 ms: the old view half faded, the new one waiting
        {SceneEffect::Fade, 27, 0, 1, 0.5, 1},  // 900 ms
        {SceneEffect::CrossFade, 18, 0.5, 1, 0.5, 1},
        {SceneEffect::ZoomInOutFade, 9, 0.5, 0.5005, 0, 0.001},
        {SceneEffect::ZoomInOutFade, 27, 0, 0.001, 0.5, 0.5005},
    };
    for (const Case& c : cases) {
        Harness local;
        auto& m = local.engine().scenes();
        Log l;
        m.registerScene("a", [&] { return std::make_unique<RecordingScene>("a", l, 0); });
        m.registerScene("b", [&] { return std::make_unique<RecordingScene>("b", l, 0); });
        m.gotoScene("a");
        local.step(1);
        Scene* a = m.loadedScene("a");
        m.gotoScene("b", {c.effect, 1200, nullptr});
        // The extra step applies the request and is time zero of the effect; a row with 9 frames
        // is then read at 300 ms.
        local.step(1 + c.frames);
        // Has to be read before the change ends, because recycling gives the left scene a new
        // view.
        const Group& oldView = a->view();
        const Group& newView = m.loadedScene("b")->view();
        const std::string what =
            "effect " + std::to_string(static_cast<int>(c.effect)) + " frame " + std::to_string(c.frames);
        EXPECT_NEAR(oldView.alpha, c.oldAlpha, 1e-9) << what;
        EXPECT_NEAR(oldView.xScale, c.oldScale, 1e-9) << what;
        EXPECT_NEAR(newView.alpha, c.newAlpha, 1e-9) << what;
        EXPECT_NEAR(newView.yScale, c.newScale, 1e-9) << what;
        // Zooming keeps the content centre in place.
        double cx = 0, cy = 0;
        newView.localToContent(engine::Stage::kContentWidth / 2, engine::Stage::kContentHeight / 2, cx, cy);
        EXPECT_NEAR(cx, engine::Stage::kContentWidth / 2, 1e-9) << what;
        EXPECT_NEAR(cy, engine::Stage::kContentHeight / 2, 1e-9) << what;
        // Forty frames are about 1333 ms, enough to end the 1200 ms change from any row; the new
        // view must then be back at its resting values.
        local.step(40);
        EXPECT_EQ(newView.alpha, 1);
        EXPECT_EQ(newView.xScale, 1);
        EXPECT_EQ(newView.x, 0);
    }
}
