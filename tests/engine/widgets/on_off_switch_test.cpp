/*
 * Checks that a switch flips at the press rather than the release, and what its handlers see on
 * either side of that flip. The fixture records the states in vectors, one entry per handler call,
 * so two presses in a row can be compared at once. The knob is tested apart from touches, by
 * setting the state and stepping the widget clock.
 */
#include "engine/widgets/on_off_switch.h"

#include "widget_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

class SwitchTest : public WidgetTest {
protected:
    std::shared_ptr<OnOffSwitch> makeSwitch(bool on) {
        SwitchOptions o;
        o.id = "soundOnOffSwitch";
        o.x = 500, o.y = 300;
        o.initialSwitchState = on;
        o.onPress = [this](const SwitchEvent& e) {
            // One list takes the state carried by the event, the other asks the switch itself. If
            // the flip came before the handler, the two would differ.
            seenAtPress.push_back(e.isOn);
            shownAtPress.push_back(e.target->isOn());
        };
        o.onRelease = [this](const SwitchEvent& e) { seenAtRelease.push_back(e.isOn); };
        auto s = widgets.newSwitch(o);
        s->xScale = s->yScale = 1.5;
        stage->insert(s);
        return s;
    }
    std::vector<bool> seenAtPress, shownAtPress, seenAtRelease;
};

TEST_F(SwitchTest, PressHandlerSeesTheStateBeforeTheFlip) {
    for (bool initial : {true, false}) {
        seenAtPress.clear(), shownAtPress.clear(), seenAtRelease.clear();
        auto s = makeSwitch(initial);
        EXPECT_EQ(s->isOn(), initial);
        EXPECT_EQ(s->knobPosition(), initial ? 1 : 0);

        // The touches land 20 px right and then 20 px left of the centre, and both flip the switch
        // whichever side the knob is on.
        touch(TouchPhase::Began, 520, 300);
        EXPECT_EQ(s->isOn(), !initial) << "flipped at the press";
        touch(TouchPhase::Ended, 520, 300);
        tap(480, 300);  // the second press puts it back
        EXPECT_EQ(s->isOn(), initial);

        EXPECT_EQ(seenAtPress, (std::vector<bool>{initial, !initial}));
        EXPECT_EQ(shownAtPress, seenAtPress);
        EXPECT_EQ(seenAtRelease, (std::vector<bool>{!initial, initial}));
        s->removeSelf();
    }
}

TEST_F(SwitchTest, KnobSlidesToItsNewSide) {
    auto s = makeSwitch(false);
    // The slide counts from the first update after this call, so 1000 is its start and not time
    // already spent. The logical state changes at once.
    s->setState(true, true);
    EXPECT_TRUE(s->isOn());
    widgets.update(1000);  // the slide starts
    EXPECT_DOUBLE_EQ(s->knobPosition(), 0);
    widgets.update(1000 + OnOffSwitch::kSlideMs / 2);
    EXPECT_NEAR(s->knobPosition(), 0.5, 1e-9);
    widgets.update(1000 + OnOffSwitch::kSlideMs);
    EXPECT_DOUBLE_EQ(s->knobPosition(), 1);

    // Without the second argument the knob jumps, with no update needed.
    s->setState(false);
    EXPECT_DOUBLE_EQ(s->knobPosition(), 0);
}

TEST_F(SwitchTest, ReleaseOutsideCallsNoReleaseHandler) {
    auto s = makeSwitch(true);
    touch(TouchPhase::Began, 500, 300);
    touch(TouchPhase::Moved, 800, 500);
    touch(TouchPhase::Ended, 800, 500);
    // The flip made at the press stays, though the finger left and no release was reported.
    EXPECT_FALSE(s->isOn());
    EXPECT_EQ(seenAtPress.size(), 1u);
    EXPECT_TRUE(seenAtRelease.empty());
}

}  // namespace
