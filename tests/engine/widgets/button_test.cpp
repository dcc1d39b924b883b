/*
 * Drives a button with injected touches and bound keys, then checks which handlers ran, in what
 * order, and which picture and label colour it shows. The fixture's handlers append to one shared
 * log, so a whole exchange can be compared as a list of strings, and tests with several rounds
 * clear that log in between. A touch or tap includes the frame that delivers it, so its effect can
 * be checked on the next line, while keys are only queued and need an explicit frame.
 */
#include "engine/widgets/button.h"

#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "engine/display/text.h"
#include "widget_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

// The phase is used directly as an index, so the names must stand in the order of the TouchPhase
// values.
const char* phaseName(TouchPhase p) {
    static const char* names[] = {"began", "moved", "ended", "cancelled"};
    return names[static_cast<int>(p)];
}

// A 100 x 60 button at (300, 200) that logs its handlers as "press", "release", "event:<phase>".
class ButtonTest : public WidgetTest {
protected:
    std::shared_ptr<Button> makeButton(ButtonOptions o = {}) {
        // Both picture names are filled in when empty, so a button without a pressed picture
        // cannot be made here and has to come straight from the widget factory.
        if (o.defaultFile.empty()) o.defaultFile = solidPng("up.png", 100, 60, 0x2060c0ff);
        if (o.overFile.empty()) o.overFile = solidPng("down.png", 100, 60, 0xc06020ff);
        // The default place applies only when both coordinates are zero; a test that sets either
        // one keeps its own values.
        if (o.x == 0 && o.y == 0) o.x = 300, o.y = 200;
        o.onPress = [this](const ButtonEvent& e) {
            log.push_back("press");
            lastEvent = e;
        };
        o.onRelease = [this](const ButtonEvent& e) {
            log.push_back("release");
            lastEvent = e;
        };
        // This handler leaves lastEvent alone, so lastEvent always holds what the latest press or
        // release handler was given.
        o.onEvent = [this](const ButtonEvent& e) {
            log.push_back(std::string("event:") + phaseName(e.phase));
        };
        auto b = widgets.newButton(o);
        stage->insert(b);
        return b;
    }
    std::vector<std::string> log;
    ButtonEvent lastEvent;
};

// The button covers x 250 to 350 and y 170 to 230. So (500, 200) is off it, (320, 210) is on it,
// and (351, 200) misses by one pixel. In that last case no movement precedes the end, so the
// button still counts as pressed until the end itself is judged and turns into a cancel.
TEST_F(ButtonTest, ReleaseCountsOnlyWhenTheTouchEndsOnTheButton) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> moves;  // after a press at the centre
        bool pressedAfterMoves;
        std::pair<double, double> end;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"tap", {}, true, {300, 200}, {"press", "event:began", "release", "event:ended"}},
        {"out and back in",
         {{500, 200}, {320, 210}},
         true,
         {320, 210},
         {"press", "event:began", "event:moved", "event:moved", "release", "event:ended"}},
        {"dragged off",
         {{500, 200}},
         false,
         {500, 200},
         {"press", "event:began", "event:moved", "event:cancelled"}},
        {"ended just outside", {}, true, {351, 200}, {"press", "event:began", "event:cancelled"}},
    };
    for (const Case& c : cases) {
        log.clear();
        auto b = makeButton();
        touch(TouchPhase::Began, 300, 200);
        EXPECT_TRUE(b->isPressed()) << c.what;
        EXPECT_TRUE(b->overImage().isVisible && !b->defaultImage().isVisible) << c.what;
        // The press captures touch 0, which is why movements and an end far outside the picture
        // still reach the button.
        EXPECT_EQ(input.focus(0), b.get()) << c.what;
        for (auto [mx, my] : c.moves) touch(TouchPhase::Moved, mx, my);
        EXPECT_EQ(b->isPressed(), c.pressedAfterMoves) << c.what;
        EXPECT_EQ(b->overImage().isVisible, c.pressedAfterMoves) << c.what;
        touch(TouchPhase::Ended, c.end.first, c.end.second);
        EXPECT_FALSE(b->isPressed()) << c.what;
        EXPECT_TRUE(b->defaultImage().isVisible) << c.what;
        EXPECT_EQ(log, c.log) << c.what;
        // Each case makes its own button in the same place, so the old one has to leave the stage
        // first.
        b->removeSelf();
    }
}

TEST_F(ButtonTest, HandlersSeeTheTouchAndTheButton) {
    auto b = makeButton({.id = "gas"});
    touch(TouchPhase::Began, 310, 190, 3);
    EXPECT_EQ(lastEvent.phase, TouchPhase::Began);
    EXPECT_EQ(lastEvent.target, b.get());
    EXPECT_EQ(lastEvent.target->id, "gas");
    EXPECT_EQ(lastEvent.touchId, 3);
    // The end at (320, 215) is still on the button, so the release handler runs and replaces
    // lastEvent; xStart keeps the 310 of the press.
    touch(TouchPhase::Ended, 320, 215, 3);
    EXPECT_EQ(lastEvent.phase, TouchPhase::Ended);
    EXPECT_DOUBLE_EQ(lastEvent.x, 320);
    EXPECT_DOUBLE_EQ(lastEvent.y, 215);
    EXPECT_DOUBLE_EQ(lastEvent.xStart, 310);
}

// Not even an "event:" entry may appear: a button that did not get the start of a touch ignores
// its later phases, although they lie at its centre.
TEST_F(ButtonTest, TouchThatBeganElsewhereGivesNoRelease) {
    makeButton();
    touch(TouchPhase::Began, 600, 500);
    touch(TouchPhase::Moved, 300, 200);
    touch(TouchPhase::Ended, 300, 200);
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, BoundKeyPressesAndReleasesEvenTurnedAndAnchored) {
    // The brake pedal: turned by 180 degrees, bound to two keys.
    auto b = makeButton({.x = 100, .y = 560, .anchorX = 0, .anchorY = 1});
    b->rotation = 180;
    input.bindKey("Left", b);
    input.bindKey("Down", b);
    input.injectKey("Left", true);
    frame();
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"press", "event:began"}));
    input.injectKey("Left", false);
    frame();
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"press", "event:began", "release", "event:ended"}));
    log.clear();
    // Both key changes wait in the queue for the same frame, and the short stroke must still give
    // a full press and release.
    input.injectKey("Down", true);
    input.injectKey("Down", false);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"press", "event:began", "release", "event:ended"}));
}

// Touch 2 lands and lifts while touch 1 holds the button. Neither adds a log entry, and only the
// end of touch 1 releases.
TEST_F(ButtonTest, ASecondTouchOnAHeldButtonChangesNothing) {
    auto b = makeButton();
    touch(TouchPhase::Began, 300, 200, 1);
    touch(TouchPhase::Began, 310, 200, 2);
    touch(TouchPhase::Ended, 310, 200, 2);
    EXPECT_TRUE(b->isPressed());
    touch(TouchPhase::Ended, 300, 200, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "event:began", "release", "event:ended"}));
}

TEST_F(ButtonTest, TransparentOrHiddenButtonTakesNoTouches) {
    struct Case {
        const char* what;
        void (*hide)(Button&, Group&);
    };
    const Case cases[] = {
        {"alpha 0", [](Button& b, Group&) { b.alpha = 0; }},
        {"hidden", [](Button& b, Group&) { b.isVisible = false; }},
        {"in a transparent panel", [](Button&, Group& panel) { panel.alpha = 0; }},
    };
    for (const Case& c : cases) {
        int below = 0;
        auto under = std::make_shared<Rect>(400, 400);
        under->x = 300, under->y = 200;
        under->addTouchListener([&below](TouchEvent&) {
            ++below;
            return true;
        });
        // Inserted before the panel, the rectangle lies beneath the button and covers the tapped
        // point. It counts 2 for a tap, one for the start and one for the end.
        stage->insert(under);
        auto panel = std::make_shared<Group>();
        stage->insert(panel);
        log.clear();
        auto b = makeButton();
        // The button has to be inside the panel for the third case, where only the panel's alpha
        // is zero and the button's own values stay untouched.
        panel->insert(b);
        c.hide(*b, *panel);
        tap(300, 200);
        EXPECT_TRUE(log.empty()) << c.what;
        EXPECT_EQ(below, 2) << c.what << ": the touch goes to what lies below";
        under->removeSelf();
        panel->removeSelf();
    }
}

TEST_F(ButtonTest, AnchorPlacesTheButtonAroundItsHangingPoint) {
    // A sign hanging one tenth of its height below its top edge, swung by 90 degrees clockwise:
    // the 100 x 60 picture then reaches from x 200 - 54 to 200 + 6 and from y 250 - 50 to 250 + 50.
    auto b = makeButton({.x = 200, .y = 250, .anchorY = 0.1});
    b->rotation = 90;
    struct Case {
        double x, y;
        bool presses;
    };
    // The first two points lie in the turned box of x 146 to 206 and y 200 to 300. The others are
    // just past its right and bottom edges. Without the turn the picture would cover x 150 to 250
    // and y 244 to 304, so (210, 250) would wrongly press.
    const Case cases[] = {{170, 250, true}, {150, 290, true}, {210, 250, false}, {170, 305, false}};
    for (const Case& c : cases) {
        log.clear();
        tap(c.x, c.y);
        EXPECT_EQ(!log.empty(), c.presses) << c.x << ", " << c.y;
    }
}

TEST_F(ButtonTest, WithoutAPressedPictureTheDefaultOneStays) {
    ButtonOptions o;
    o.defaultFile = solidPng("sign.png", 80, 80, 0x808080ff);
    o.overFile = "";
    // Built without makeButton, which would supply a pressed picture.
    auto b = widgets.newButton(o);
    EXPECT_EQ(b->overImage().picture(), b->defaultImage().picture());
    EXPECT_DOUBLE_EQ(b->width(), 80);
}

TEST_F(ButtonTest, LabelTakesTheOverColourWhilePressed) {
    auto b = makeButton({.label = "7",
                         .font = "Coluna",
                         .fontSize = 40,
                         .labelColorDefault = {1, 1, 1, 1},
                         .labelColorOver = {1, 0.8, 0, 1}});
    ASSERT_NE(b->label(), nullptr);
    EXPECT_EQ(b->label()->text(), "7");
    EXPECT_GT(b->label()->height(), 0);
    touch(TouchPhase::Began, 300, 200);
    // Green tells the two colours apart, 0.8 against 1. It returns to 1 when the finger slides
    // off, before the touch has ended.
    EXPECT_DOUBLE_EQ(b->label()->fillColor.g, 0.8);
    touch(TouchPhase::Moved, 600, 200);
    EXPECT_DOUBLE_EQ(b->label()->fillColor.g, 1);
}

TEST_F(ButtonTest, ReleaseHandlerMayRemoveTheButton) {
    auto b = makeButton();
    std::weak_ptr<Button> watch = b;
    // The handler takes the button off the stage and drops the test's own pointer while the button
    // is still delivering the touch. The button must outlive that call, yet nothing may own it
    // once the tap is over.
    b->onRelease = [&b](const ButtonEvent& e) {
        e.target->removeSelf();
        b.reset();
    };
    tap(300, 200);
    EXPECT_TRUE(watch.expired());
}

TEST_F(ButtonTest, ButtonWhoseTouchWasTakenAwayCanBePressedAgain) {
    auto b = makeButton();
    touch(TouchPhase::Began, 300, 200);
    input.setFocus(nullptr, 0);  // some other code took the capture
    touch(TouchPhase::Moved, 700, 500);
    touch(TouchPhase::Ended, 700, 500);  // the end never reaches the button
    log.clear();
    // The new tap uses touch id 0 again, so a button that still believed itself held by the lost
    // touch would ignore it and leave the log empty.
    tap(300, 200);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "event:began", "release", "event:ended"}));
}

}  // namespace
