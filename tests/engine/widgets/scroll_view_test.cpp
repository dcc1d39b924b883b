/*
 * Checks a scroll view's three ways of moving its content: scrolling to a position, dragging, and
 * the momentum after a release. Positions are zero at the start and grow negative as the content
 * moves left or up. Timed scrolls and momentum advance only with widget updates, so tests step the
 * clock themselves or through the touch helpers. The later tests put a button or another touchable
 * object inside the view and check which of the two gets the touch.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/display/shape.h"
#include "engine/widgets/button.h"
#include "widget_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

// A 1136 x 640 view over content 4000 x 640, scrolling sideways only, as the level path has it.
class ScrollViewTest : public WidgetTest {
protected:
    std::shared_ptr<ScrollView> makeView(ScrollViewOptions o = {.verticalScrollDisabled = true}) {
        // This replaces any listener given in the options, so a test that wants its own sets it on
        // the finished view.
        o.listener = [this](const ScrollEvent& e) { events.push_back(e); };
        auto v = widgets.newScrollView(o);
        auto strip = std::make_shared<Rect>(4000, 640);
        // Placed by its centre, the strip covers x 0 to 4000 and y 0 to 640, so the content starts
        // exactly at the view's corner.
        strip->x = 2000, strip->y = 320;
        v->insert(strip);
        stage->insert(v);
        return v;
    }
    std::vector<ScrollEvent> events;
};

TEST_F(ScrollViewTest, TimedScrollEasesOutAndCompletes) {
    auto v = makeView();
    int completed = 0;
    v->scrollToPosition({.x = -400, .timeMs = 1000, .onComplete = [&] { ++completed; }});
    widgets.update(5000);  // the scroll starts here
    EXPECT_DOUBLE_EQ(v->getContentPosition().x, 0);
    widgets.update(5500);
    // The remaining way shrinks with the square of the remaining time: 1 - 0.5 * 0.5 = 0.75, and
    // 0.75 of -400 is -300.
    EXPECT_NEAR(v->getContentPosition().x, -300, 1e-9);  // ease out: three quarters at half time
    EXPECT_EQ(completed, 0);
    widgets.update(6000);
    EXPECT_DOUBLE_EQ(v->getContentPosition().x, -400);
    EXPECT_EQ(completed, 1);
    widgets.update(6100);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(v->isScrolling());

    // With no time given the content jumps and the completion handler runs inside the call, before
    // any update.
    v->scrollToPosition({.x = -1000, .onComplete = [&] { ++completed; }});
    EXPECT_DOUBLE_EQ(v->getContentPosition().x, -1000);
    EXPECT_EQ(completed, 2);
}

TEST_F(ScrollViewTest, PositionStaysWithinTheContentBounds) {
    auto v = makeView();
    struct Case {
        double scrollWidth, target, expected;
    };
    // The position may run from 0 down to the view's width less the content's. For 4000 that is
    // -2864, so -5000 stops there and -2000 is kept; a set width of 4875 moves the limit to -3739.
    // A scroll width of 0 means the content is measured instead.
    const Case cases[] = {
        {0, 220, 0},  // the content's own width: 4000
        {0, -5000, 1136 - 4000},
        {0, -2000, -2000},
        {4875, -4180, 1136 - 4875},
        {800, -300, 0},  // narrower than the view: no scrolling at all
    };
    for (const Case& c : cases) {
        v->setScrollWidth(c.scrollWidth);
        v->scrollToPosition({.x = c.target, .y = -50});
        EXPECT_DOUBLE_EQ(v->getContentPosition().x, c.expected) << c.scrollWidth << " " << c.target;
        EXPECT_DOUBLE_EQ(v->getContentPosition().y, 0) << "content as high as the view";
    }
    // The last case left a width of 800, with which nothing could scroll.
    v->setScrollWidth(0);
    v->scrollToPosition({.x = -2800});
    touch(TouchPhase::Began, 600, 300);
    touch(TouchPhase::Moved, 100, 300);  // would reach -3300
    EXPECT_DOUBLE_EQ(v->getContentPosition().x, 1136 - 4000);
}

TEST_F(ScrollViewTest, AScrollNotHeldInsideEndsWhereItIsToldAndADragBringsItBack) {
    struct Case {
        // The drag counts from the nearest edge and not from where the content stands: from 220 a
        // pull of -20 gives -20 rather than 200, and from -3300 a pull of 20 gives -2864 + 20 =
        // -2844.
        double target, timeMs, dragBy, afterDrag;
    } cases[] = {
        {220, 1000, -20, -20},             // before the start: the drag goes on from the edge
        {-3300, 0, 20, 1136 - 4000 + 20},  // beyond the end, also at once
    };
    double now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        auto v = makeView();
        v->scrollToPosition({.x = c.target, .timeMs = c.timeMs, .holdInside = false});
        // The first of the 32 updates only starts a timed scroll; the other 31 add about 1033 ms,
        // enough to finish one of 1000 ms.
        for (int frame = 0; frame <= 31; ++frame) widgets.update(now += 1000.0 / 30);
        EXPECT_DOUBLE_EQ(v->getContentPosition().x, c.target);
        touch(TouchPhase::Began, 600, 300);
        touch(TouchPhase::Moved, 600 + c.dragBy, 300);
        EXPECT_DOUBLE_EQ(v->getContentPosition().x, c.afterDrag);
        touch(TouchPhase::Ended, 600 + c.dragBy, 300);
        // In the first case the content moved 240 px while the finger moved 20. Were that taken
        // for speed, these frames would carry it on.
        for (int frame = 0; frame < 10; ++frame) widgets.update(now += 1000.0 / 30);
        EXPECT_DOUBLE_EQ(v->getContentPosition().x, c.afterDrag) << "the jump inside is no flick";
        v->removeSelf();
    }
}

TEST_F(ScrollViewTest, DragListenerSeesPhasesOffsetsAndDirection) {
    auto v = makeView();
    touch(TouchPhase::Began, 600, 300);
    touch(TouchPhase::Moved, 500, 330);
    touch(TouchPhase::Moved, 450, 280);
    touch(TouchPhase::Moved, 470, 280);
    touch(TouchPhase::Ended, 470, 280);
    // The entries are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(events.size(), 5u);
    const ScrollEvent::Phase phases[] = {ScrollEvent::Phase::Began, ScrollEvent::Phase::Moved,
                                         ScrollEvent::Phase::Moved, ScrollEvent::Phase::Moved,
                                         ScrollEvent::Phase::Ended};
    // Offsets are measured from where the touch began, 600: 500 gives -100, 450 gives -150, 470
    // gives -130. The direction instead follows the latest movement, so going from 450 to 470 is
    // "right" while the offset is still negative. The end repeats the last values.
    const double deltaX[] = {0, -100, -150, -130, -130};
    const char* directions[] = {"", "left", "left", "right", "right"};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].phase, phases[i]) << i;
        EXPECT_EQ(events[i].target, v.get());
        EXPECT_DOUBLE_EQ(events[i].deltaX, deltaX[i]) << i;
        EXPECT_EQ(events[i].direction, directions[i]) << i;
    }
    // The listener is told the vertical offset even though the content does not follow it.
    EXPECT_DOUBLE_EQ(events[1].deltaY, 30);
    EXPECT_DOUBLE_EQ(v->getContentPosition().x, -130);
    EXPECT_DOUBLE_EQ(v->getContentPosition().y, 0) << "vertical scrolling is off";
}

TEST_F(ScrollViewTest, ListenerReadsThePositionOfEachMovement) {
    // The level editor keeps the horizontal position of the last drag movement.
    auto v = widgets.newScrollView({.left = 10, .hideBackground = true});
    // At 960 high the content exceeds the view by 320, which leaves room for the vertical drag of
    // -100.
    auto drawing = std::make_shared<Rect>(20000, 960);
    drawing->x = 10000, drawing->y = 480;
    v->insert(drawing);
    stage->insert(v);
    // The content cannot be dragged to 1, so this value would show that the listener never ran.
    double remembered = 1;
    v->listener = [&](const ScrollEvent& e) {
        // The content has to be moved before the listener is called, or this would read the
        // position of the movement before.
        if (e.phase == ScrollEvent::Phase::Moved) remembered = e.target->getContentPosition().x;
    };
    touch(TouchPhase::Began, 800, 500);
    touch(TouchPhase::Moved, 500, 400);
    EXPECT_DOUBLE_EQ(remembered, -300);
    EXPECT_DOUBLE_EQ(v->getContentPosition().y, -100) << "free both ways";
    touch(TouchPhase::Ended, 500, 400);
    EXPECT_FALSE(v->background().isVisible);
    EXPECT_TRUE(v->background().isHitTestable);
}

TEST_F(ScrollViewTest, FlickCarriesOnAndComesToRest) {
    auto v = makeView();
    touch(TouchPhase::Began, 900, 300);
    // Five movements, from 860 to 700, drag the content 200 px in equal steps and so set a steady
    // release speed.
    for (double x = 860; x >= 700; x -= 40) touch(TouchPhase::Moved, x, 300);  // 40 px a frame
    touch(TouchPhase::Ended, 700, 300);
    const double atRelease = v->getContentPosition().x;
    EXPECT_DOUBLE_EQ(atRelease, -200);

    std::vector<double> steps;
    double last = atRelease;
    // The limit of 300 frames ends the loop even if the view never came to rest; the check after
    // it then fails.
    for (int i = 0; i < 300 && v->isScrolling(); ++i) {
        frame();
        steps.push_back(last - v->getContentPosition().x);
        last = v->getContentPosition().x;
    }
    EXPECT_FALSE(v->isScrolling());
    ASSERT_GT(steps.size(), 10u);
    EXPECT_NEAR(steps[0], 40, 1) << "momentum starts at the release speed";
    for (size_t i = 2; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-9) << i;
    EXPECT_LT(last, atRelease - 300);
    frame();
    EXPECT_DOUBLE_EQ(v->getContentPosition().x, last) << "at rest";
}

TEST_F(ScrollViewTest, HeldStillBeforeReleaseNoMomentum) {
    auto v = makeView();
    touch(TouchPhase::Began, 900, 300);
    touch(TouchPhase::Moved, 700, 300);
    // Frames without movement use up the speed of the 200 px jump, so the release finds the finger
    // at rest.
    for (int i = 0; i < 5; ++i) frame();
    touch(TouchPhase::Ended, 700, 300);
    frame();
    frame();
    EXPECT_DOUBLE_EQ(v->getContentPosition().x, -200);
    EXPECT_FALSE(v->isScrolling());
}

TEST_F(ScrollViewTest, FlickStopsAtTheContentEdge) {
    auto v = makeView();
    v->scrollToPosition({.x = -2300});
    touch(TouchPhase::Began, 900, 300);
    // Four movements of 100 px bring the content to -2700, only 164 px short of the limit at
    // -2864, so the momentum runs into the edge.
    for (double x = 800; x >= 500; x -= 100) touch(TouchPhase::Moved, x, 300);
    touch(TouchPhase::Ended, 500, 300);
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_DOUBLE_EQ(v->getContentPosition().x, 1136 - 4000);
    EXPECT_FALSE(v->isScrolling());
}

// Adds a button to the scrolling content and logs its press, release and cancel. The other phases
// are left out, so the log shows only how each touch ended for the button.
class ButtonInScrollViewTest : public ScrollViewTest {
protected:
    void SetUp() override {
        view = makeView();
        ButtonOptions o;
        o.defaultFile = solidPng("level.png", 120, 120, 0x40a040ff);
        o.overFile = solidPng("levelp.png", 120, 120, 0xa0a040ff);
        o.x = 440, o.y = 300;
        o.onPress = [this](const ButtonEvent&) { log.push_back("press"); };
        o.onRelease = [this](const ButtonEvent&) { log.push_back("release"); };
        o.onEvent = [this](const ButtonEvent& e) {
            if (e.phase == TouchPhase::Cancelled) log.push_back("cancelled");
        };
        button = widgets.newButton(o);
        // Inserted after the strip, the button lies on top of it and gets the touch first.
        view->insert(button);
    }
    std::shared_ptr<ScrollView> view;
    std::shared_ptr<Button> button;
    std::vector<std::string> log;
};

TEST_F(ButtonInScrollViewTest, TapIsTheButtonsDragIsTheViews) {
    struct Case {
        const char* what;
        double moveX, moveY;
        bool viewTakesOver;
    };
    // Each move is made in two halves. In every case the finger stays on the button, even at 40 px
    // down, since the picture reaches 60 px from its centre. So the missing release in the last
    // case is due to the view taking the touch and not to the finger leaving.
    const Case cases[] = {
        {"tap", 0, 0, false},
        {"a jitter under the threshold", 6, -8, false},
        {"up and down: the view does not scroll that way", 0, 40, false},
        {"sideways", -60, 5, true},
    };
    for (const Case& c : cases) {
        log.clear();
        events.clear();
        view->scrollToPosition({.x = 0});
        touch(TouchPhase::Began, 450, 300);
        EXPECT_TRUE(button->isPressed()) << c.what;
        touch(TouchPhase::Moved, 450 + c.moveX / 2, 300 + c.moveY / 2);
        touch(TouchPhase::Moved, 450 + c.moveX, 300 + c.moveY);
        if (c.viewTakesOver) {
            EXPECT_FALSE(button->isPressed()) << c.what << ": the pressed picture goes back";
            EXPECT_EQ(input.focus(0), view.get()) << c.what;
            // Once the view takes over, the content makes up the whole way since the touch began,
            // with nothing lost to the threshold.
            EXPECT_DOUBLE_EQ(view->getContentPosition().x, c.moveX)
                << c.what << ": the content follows the finger";
            ASSERT_GE(events.size(), 2u) << c.what;
            // The listener still gets its own start, although the button had the touch first.
            EXPECT_EQ(events[0].phase, ScrollEvent::Phase::Began);
        } else {
            EXPECT_TRUE(button->isPressed()) << c.what;
            EXPECT_DOUBLE_EQ(view->getContentPosition().x, 0) << c.what;
        }
        touch(TouchPhase::Ended, 450 + c.moveX, 300 + c.moveY);
        // Enough frames for any momentum to die down, and for a late handler call to show up in
        // the log.
        for (int i = 0; i < 60; ++i) frame();
        const std::vector<std::string> expected = c.viewTakesOver
                                                      ? std::vector<std::string>{"press", "cancelled"}
                                                      : std::vector<std::string>{"press", "release"};
        EXPECT_EQ(log, expected) << c.what;
        EXPECT_FALSE(button->isPressed()) << c.what;
    }
}

TEST_F(ButtonInScrollViewTest, ScrolledButtonIsHitWhereItIsSeen) {
    view->scrollToPosition({.x = -300});
    tap(440, 300);
    EXPECT_TRUE(log.empty()) << "the button moved 300 px left";
    // The button's centre was at 440 and the content moved by -300, so it is now seen at 140.
    tap(140, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release"}));
}

TEST_F(ScrollViewTest, ObjectThatKeepsItsTouchIsNotScrolledUnder) {
    // The editor's point handles capture their touches and take every phase.
    auto v = makeView({});
    auto handle = std::make_shared<Circle>(12);
    handle->x = 300, handle->y = 300;
    int phases = 0;
    handle->addTouchListener([&](TouchEvent& e) {
        // The capture at the start is what keeps the view from taking the drag over; all three
        // phases then go to the handle.
        if (e.phase == TouchPhase::Began) input.setFocus(handle.get(), e.id);
        ++phases;
        return true;
    });
    v->insert(handle);
    touch(TouchPhase::Began, 300, 300);
    touch(TouchPhase::Moved, 100, 200);
    touch(TouchPhase::Ended, 100, 200);
    EXPECT_EQ(phases, 3);
    EXPECT_DOUBLE_EQ(v->getContentPosition().x, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ScrollViewTest, ViewDroppedByItsOwnCompletionHandler) {
    auto v = makeView();
    std::weak_ptr<ScrollView> watch = v;
    // The handler removes the view from the stage and drops the test's pointer while the widgets
    // are being updated, so the update must cope with losing the view it is working on.
    v->scrollToPosition({.x = -100, .timeMs = 100, .onComplete = [&v] {
                             v->removeSelf();
                             v.reset();
                         }});
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_TRUE(watch.expired());
    // One more update checks that the widgets do not reach for the view that is gone.
    frame();
}

TEST_F(ScrollViewTest, DragStopsATimedScroll) {
    auto v = makeView();
    bool completed = false;
    v->scrollToPosition({.x = -1000, .timeMs = 1000, .onComplete = [&] { completed = true; }});
    frame();
    frame();
    const double x = v->getContentPosition().x;
    // The touch is handed out before that frame's update, so the scroll takes no further step
    // after x was read.
    touch(TouchPhase::Began, 600, 300);
    // Forty frames are about 1333 ms, longer than the scroll would have needed, so one that was
    // only paused would show here.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_DOUBLE_EQ(v->getContentPosition().x, x);
    EXPECT_FALSE(completed);
}

}  // namespace
