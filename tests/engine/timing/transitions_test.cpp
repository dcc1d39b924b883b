/*
 * Checks how transitions move an object's properties on the virtual clock, where one step is
 * 1000/30 ms, so 3 frames make 100 ms. The fixture puts one object on the stage and counts its
 * start and completion callbacks. Tests create transitions with to or from, step frames, and
 * compare positions with hand-worked fractions. Later ones cover repeats, cancellation, objects
 * leaving the stage, and callbacks that change the set of transitions while it is being advanced.
 */
#include "engine/timing/transitions.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"

using engine::DisplayObject;
using engine::Easing;
using engine::Group;
using engine::Prop;
using engine::TransitionOptions;
using engine::testing::Harness;

namespace {
struct TransitionsTest : ::testing::Test {
    Harness h;
    // Refers into the harness's engine, so h has to be declared, and thus constructed, first.
    engine::Transitions& tr = h.engine().transitions();
    std::shared_ptr<DisplayObject> obj = std::make_shared<DisplayObject>();
    int starts = 0, completes = 0;

    // The object must be on the stage, because leaving it ends an object's transitions.
    TransitionsTest() { h.engine().stage().scenes().insert(obj); }

    // Both callbacks insist on being handed obj, so these options suit only transitions of that
    // object. Tests that move others build their own.
    TransitionOptions counted(double timeMs, double delayMs = 0) {
        TransitionOptions o;
        o.timeMs = timeMs;
        o.delayMs = delayMs;
        o.onStart = [this](DisplayObject& d) {
            EXPECT_EQ(&d, obj.get());
            ++starts;
        };
        o.onComplete = [this](DisplayObject& d) {
            EXPECT_EQ(&d, obj.get());
            ++completes;
        };
        return o;
    }
};
}  // namespace

TEST_F(TransitionsTest, ToFollowsTheClockAndEndsExactlyOnTarget) {
    obj->alpha = 1;
    tr.to(obj, {{Prop::X, 100}, {Prop::Alpha, 0}}, counted(300));
    h.step(3);  // 100 ms
    EXPECT_NEAR(obj->x, 100.0 / 3, 1e-9);
    EXPECT_NEAR(obj->alpha, 2.0 / 3, 1e-9);
    EXPECT_EQ(starts, 1);
    h.step(5);  // 266.7 ms
    EXPECT_EQ(completes, 0);
    h.step(1);  // 300 ms
    // Exact, unlike the checks midway: the last frame must land on the target itself, without a
    // rounding remainder.
    EXPECT_EQ(obj->x, 100);
    EXPECT_EQ(obj->alpha, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tr.count(), 0u);
}

TEST_F(TransitionsTest, ToTakesItsStartValuesWhenItsDelayHasPassed) {
    tr.to(obj, {{Prop::X, 100}}, counted(300, 200));
    h.step(2);
    obj->x = 50;  // moved by the game during the delay
    h.step(3);    // 166.7 ms: still waiting
    EXPECT_EQ(obj->x, 50);
    EXPECT_EQ(starts, 0);
    h.step(1);  // 200 ms: starts from 50
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(obj->x, 50);
    h.step(3);  // 300 ms: a third of the way
    EXPECT_NEAR(obj->x, 50 + 50.0 / 3, 1e-9);
    // Fifteen frames in all, 500 ms: the delay of 200 plus the duration of 300.
    h.step(6);
    EXPECT_EQ(obj->x, 100);
    EXPECT_EQ(completes, 1);
}

TEST_F(TransitionsTest, FromSetsTheStartAtOnceAndReturnsToTheObjectsValues) {
    obj->xScale = obj->yScale = 0.7;
    // The object's present values, 0.7 for the scales and 1 for alpha, become the targets. The
    // start values apply at once, even though the delay has yet to run.
    tr.from(obj, {{Prop::XScale, 0.1}, {Prop::YScale, 0.05}, {Prop::Alpha, 0}}, counted(200, 100));
    EXPECT_EQ(obj->xScale, 0.1);
    EXPECT_EQ(obj->yScale, 0.05);
    EXPECT_EQ(obj->alpha, 0);
    h.step(2);  // delay running: the start look holds
    EXPECT_EQ(obj->xScale, 0.1);
    EXPECT_EQ(starts, 0);
    h.step(4);  // 200 ms: halfway
    EXPECT_EQ(starts, 1);
    // Halfway from 0.1 to 0.7 is 0.1 + 0.6 / 2 = 0.4.
    EXPECT_NEAR(obj->xScale, 0.4, 1e-9);
    EXPECT_NEAR(obj->alpha, 0.5, 1e-9);
    h.step(3);  // 300 ms: done
    EXPECT_EQ(obj->xScale, 0.7);
    EXPECT_EQ(obj->yScale, 0.7);
    EXPECT_EQ(obj->alpha, 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TransitionsTest, IterationsRestartFromTheStartValues) {
    auto o = counted(300);
    o.iterations = 3;
    tr.to(obj, {{Prop::X, 90}}, o);
    h.step(9);  // 300 ms: the second iteration begins at the start
    // On the boundary the new iteration wins: x shows its start, 0, and not the 90 that the first
    // one reached.
    EXPECT_EQ(obj->x, 0);
    h.step(3);  // 400 ms
    // 100 ms into the second iteration of 300 ms, a third of 90.
    EXPECT_NEAR(obj->x, 30, 1e-9);
    h.step(14);  // 866.7 ms
    EXPECT_EQ(completes, 0);
    h.step(1);  // 900 ms
    EXPECT_EQ(obj->x, 90);
    // The callbacks frame the whole run of three iterations, 900 ms, and do not repeat with each.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TransitionsTest, EndlessContinuousLoopSwaysAndNeverCompletes) {
    auto o = counted(600);
    o.iterations = -1;
    o.easing = Easing::ContinuousLoop;
    tr.to(obj, {{Prop::Rotation, -5}}, o);
    struct Sample {
        int frames;  // cumulative
        double rotation;
    };
    // The loop goes out and back within one 600 ms iteration. Frame 3 is a sixth of it, where the
    // curve stands at 1/3, giving -5/3. Frame 9 is the far point, and frame 18 is back at 0.
    const Sample samples[] = {{3, -5.0 / 3}, {9, -5}, {18, 0}, {27, -5}, {36, 0}};
    int at = 0;
    for (const Sample& s : samples) {
        h.step(s.frames - at);
        at = s.frames;
        EXPECT_NEAR(obj->rotation, s.rotation, 1e-9) << "frame " << at;
    }
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tr.count(), 1u);
}

TEST_F(TransitionsTest, CancellationStopsWhereItIsWithoutCallbacks) {
    auto other = std::make_shared<DisplayObject>();
    h.engine().stage().scenes().insert(other);
    const auto move = tr.to(obj, {{Prop::X, 300}}, counted(300));
    tr.to(obj, {{Prop::Y, 300}}, counted(300, 1000));  // still delayed when cancelled
    // Empty options still give a running transition, with the default duration.
    const auto kept = tr.to(other, {{Prop::X, 300}}, {});
    h.step(3);
    EXPECT_TRUE(tr.cancel(move));
    EXPECT_FALSE(tr.cancel(move));
    // The move on x was already cancelled and no longer counts, and the transition of the other
    // object is untouched.
    EXPECT_EQ(tr.cancelAll(*obj), 1);  // the delayed one
    h.step(40);
    EXPECT_NEAR(obj->x, 100, 1e-9);
    EXPECT_EQ(obj->y, 0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(other->x, 300);
    EXPECT_FALSE(tr.isRunning(kept));

    tr.to(obj, {{Prop::X, 0}}, counted(300, 500));
    tr.to(other, {{Prop::X, 0}}, {});
    // The count includes the transition still waiting out its delay.
    EXPECT_EQ(tr.cancelAll(), 2);
    h.step(30);
    EXPECT_EQ(other->x, 300);
    // Only the first move ever started; both delayed ones were cancelled while waiting.
    EXPECT_EQ(starts, 1);
}

TEST_F(TransitionsTest, AnObjectLeavingTheStageEndsItsTransitionsSilently) {
    auto group = std::make_shared<Group>();
    auto child = std::make_shared<DisplayObject>();
    group->insert(child);
    h.engine().stage().scenes().insert(group);
    TransitionOptions o;
    o.timeMs = 300;
    // Written out instead of using counted, whose callbacks would reject the child and the doomed
    // object.
    o.onComplete = [this](DisplayObject&) { ++completes; };
    tr.to(obj, {{Prop::X, 300}}, o);
    tr.to(child, {{Prop::X, 300}}, o);
    auto doomed = std::make_shared<DisplayObject>();
    h.engine().stage().scenes().insert(doomed);
    tr.to(doomed, {{Prop::X, 300}}, o);
    h.step(3);
    const double objX = obj->x;
    obj->removeSelf();    // removed itself
    group->removeSelf();  // removed with its group
    doomed->removeSelf();
    // The test gives up its own reference, so the frames that follow must drop this transition
    // without reaching for the object.
    doomed.reset();  // destroyed
    h.step(10);
    EXPECT_EQ(obj->x, objX);
    // The child is still in its group, but the group has left the stage, and that is enough to
    // freeze it at 100.
    EXPECT_NEAR(child->x, 100, 1e-9);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tr.count(), 0u);
}

TEST_F(TransitionsTest, CallbacksChainAndCancelDuringTheirPhase) {
    auto second = std::make_shared<DisplayObject>();
    h.engine().stage().scenes().insert(second);
    TransitionOptions first;
    first.timeMs = 100;
    // Each completion starts the next leg, which advances from the following frame.
    first.onComplete = [&](DisplayObject& d) {
        tr.to(d, {{Prop::X, 0}}, counted(100));
        tr.cancelAll(*second);
    };
    tr.to(obj, {{Prop::X, 50}}, first);
    tr.to(second, {{Prop::X, 50}}, {});  // advanced after the first in the same phase: cancelled first
    h.step(3);
    EXPECT_EQ(obj->x, 50);
    // The next leg already exists but has not started, as it was created during the phase now
    // ending.
    EXPECT_EQ(starts, 0);
    const double secondX = second->x;
    // Two frames of the default 500 ms: 50 x 66.7 / 500, about 6.67. Frame 3 added nothing, since
    // the cancellation came first.
    EXPECT_NEAR(secondX, 50 * (200.0 / 3) / 500, 1e-9);  // as frame 2 left it
    h.step(1);  // 133.3 ms: the chained leg starts at its creation time (100 ms)
    EXPECT_EQ(starts, 1);
    // One frame, 33.3 ms, of a 100 ms leg from 50 to 0 takes off a third of 50.
    EXPECT_NEAR(obj->x, 50 - 50.0 / 3, 1e-9);
    h.step(3);
    EXPECT_EQ(obj->x, 0);
    // The first leg's own completion callback does not count, so this is the chained one.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(second->x, secondX);
}

TEST_F(TransitionsTest, ByReferenceByDerivedPointerAndWithoutProperties) {
    auto o = counted(200);
    tr.to(*obj, {}, o);  // a transition that changes nothing: only its callbacks matter
    // Lives on the stack with no shared pointer owning it, and is on no stage. The handle returned
    // for it tests false.
    DisplayObject unowned;
    EXPECT_FALSE(tr.to(unowned, {{Prop::X, 1}}, {}));
    auto group = std::make_shared<Group>();
    h.engine().stage().scenes().insert(group);
    TransitionOptions quick;
    quick.timeMs = 100;
    tr.to(group, {{Prop::Y, 10}}, quick);
    h.step(6);
    EXPECT_EQ(starts, 1);
    // Frame 6 is 200 ms, so the transition without properties still ran its full time before
    // completing.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(group->y, 10);
}
