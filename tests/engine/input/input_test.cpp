/*
 * Checks how touches and keys travel from injection or SDL events to listeners. Input only queues
 * what it is given; dispatchQueued then finds the target on the stage and calls the listeners, so
 * each test queues, dispatches and then reads what was recorded. A touch goes to the object that
 * holds the focus for its id, or else to the topmost object hit and on downwards until a listener
 * handles it. A key bound to a button becomes a touch on that button, and other keys go to the key
 * listeners.
 */
#include "engine/input/input.h"

#include "engine/display/container.h"
#include "engine/display/shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Each object records the touches it saw as "name:phase:id".
class InputTest : public ::testing::Test {
protected:
    // Makes a 100 x 100 box centred on x, y, so it reaches 50 to each side. What its listener
    // returns is handles: true stops the touch there, false lets it pass on. Without a parent the
    // box goes on the stage, above those added earlier.
    std::shared_ptr<Rect> box(const std::string& name, double x, double y, bool handles,
                              Group* parent = nullptr) {
        auto r = std::make_shared<Rect>(100, 100);
        r->name = name;
        r->x = x, r->y = y;
        r->addTouchListener([this, name, handles](TouchEvent& e) {
            // Indexed by the phase's numeric value, so the order must match the enum.
            static const char* phases[] = {"began", "moved", "ended", "cancelled"};
            seen.push_back(name + ":" + phases[static_cast<int>(e.phase)] + ":" + std::to_string(e.id));
            // Copied, because the event is only lent to the listener and the tests read it after
            // dispatch.
            lastEvent = e;
            return handles;
        });
        (parent ? *parent : *stage).insert(r);
        return r;
    }
    // Queues both phases before one dispatch, so a box that is hit adds two entries to seen.
    void tap(double x, double y, int id = 0) {
        input.injectTouch(TouchPhase::Began, x, y, id);
        input.injectTouch(TouchPhase::Ended, x, y, id);
        input.dispatchQueued();
    }

    // Must stay above input: members are built in order of declaration, and input is constructed
    // from *stage.
    std::shared_ptr<Group> stage = std::make_shared<Group>();
    Input input{*stage, nullptr};
    std::vector<std::string> seen;
    TouchEvent lastEvent;
};

TEST_F(InputTest, WhoTakesATouch) {
    struct Case {
        const char* what;
        double alpha;
        bool visible, hitTestable;
        bool hit;
    };
    const Case cases[] = {
        {"plain", 1, true, false, true},
        {"transparent", 0, true, false, false},
        {"hidden", 1, false, false, false},
        {"transparent but hit-testable", 0, true, true, true},
        {"hidden but hit-testable", 1, false, true, true},
    };
    for (const Case& c : cases) {
        seen.clear();
        auto b = box("b", 100, 100, true);
        b->alpha = c.alpha, b->isVisible = c.visible, b->isHitTestable = c.hitTestable;
        // The point is off centre but inside the box, which covers 50 to 150 both ways.
        tap(120, 80);
        EXPECT_EQ(seen.size(), c.hit ? 2u : 0u) << c.what;
        // Without this, boxes from earlier cases would stay on the stage and catch the next tap.
        b->removeSelf();
    }
}

TEST_F(InputTest, HiddenGroupHidesItsChildrenFromTouches) {
    auto g = std::make_shared<Group>();
    stage->insert(g);
    box("child", 100, 100, true, g.get());
    g->isVisible = false;
    tap(100, 100);
    EXPECT_TRUE(seen.empty());
    // The flag on the group is enough to open its children to touches again, though the group
    // stays hidden.
    g->isHitTestable = true;
    tap(100, 100);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(InputTest, UnhandledTouchGoesToTheObjectBelow) {
    box("bottom", 100, 100, true);
    auto top = box("top", 130, 100, false);
    // x = 120 lies in both boxes: bottom covers 50 to 150 and top 80 to 180. The later one is on
    // top and hears the touch first.
    input.injectTouch(TouchPhase::Began, 120, 100);
    input.dispatchQueued();
    EXPECT_EQ(seen, (std::vector<std::string>{"top:began:0", "bottom:began:0"}));

    seen.clear();
    top->removeSelf();
    auto handling = box("top", 130, 100, true);
    input.injectTouch(TouchPhase::Began, 120, 100);
    input.dispatchQueued();
    EXPECT_EQ(seen, (std::vector<std::string>{"top:began:0"}));
}

TEST_F(InputTest, GroupHearsTouchesOnItsChildrenAfterThem) {
    auto g = std::make_shared<Group>();
    g->x = 50;
    stage->insert(g);
    // The child declines the touch, which then rises to its group.
    box("child", 100, 100, false, g.get());  // at content x 150
    g->addTouchListener([this](TouchEvent&) {
        seen.push_back("group");
        return true;
    });
    // The child covers content x 100 to 200, so 190 hits it only if the group's offset is applied.
    tap(190, 100);
    EXPECT_EQ(seen, (std::vector<std::string>{"child:began:0", "group", "child:ended:0", "group"}));
    seen.clear();
    tap(60, 100);  // beside the child: the group has no area of its own
    EXPECT_TRUE(seen.empty());
}

TEST_F(InputTest, ContainerClipsTouchesToItsRectangle) {
    auto c = std::make_shared<Container>(40, 40);
    c->x = c->y = 100;
    stage->insert(c);
    box("inside", 0, 0, true, c.get());  // 100 x 100 child, mostly clipped away
    // The container covers 80 to 120 and the child 50 to 150. This point is in both; (140, 140) is
    // in the child alone and must miss.
    tap(110, 110);
    EXPECT_EQ(seen.size(), 2u);
    seen.clear();
    tap(140, 140);
    EXPECT_TRUE(seen.empty());
}

TEST_F(InputTest, RotatedObjectIsHitByItsTurnedRectangle) {
    auto b = box("bar", 300, 300, true);
    b->setWidth(200);
    b->setHeight(20);
    b->rotation = 90;
    // Turned by 90 degrees, the 200 x 20 bar covers x 290 to 310 and y 200 to 400. The second tap,
    // at (380, 300), would hit only the unturned bar.
    tap(300, 380);
    EXPECT_EQ(seen.size(), 2u);
    seen.clear();
    tap(380, 300);
    EXPECT_TRUE(seen.empty());
}

TEST_F(InputTest, CapturedTouchGoesToItsObjectAloneUntilItEnds) {
    auto a = box("a", 100, 100, false);
    box("b", 400, 100, true);
    // Takes the focus on the first phase, after the box's own listener has recorded it. The raw
    // pointer keeps the object from owning itself through its own listener.
    a->addTouchListener([this, self = a.get()](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) input.setFocus(self, e.id);
        return true;
    });
    input.injectTouch(TouchPhase::Began, 100, 100);
    // This point is over b, but the focus sends it to a.
    input.injectTouch(TouchPhase::Moved, 400, 100);
    input.injectTouch(TouchPhase::Ended, 400, 100);
    input.dispatchQueued();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:began:0", "a:moved:0", "a:ended:0"}));
    // The start point stays where the touch began while x follows it.
    EXPECT_EQ(lastEvent.xStart, 100);
    EXPECT_EQ(lastEvent.x, 400);
    EXPECT_EQ(input.focus(0), nullptr);  // released with the end of the touch

    seen.clear();
    // Same id as the captured touch, so b hears it only if the focus was really released.
    tap(400, 100);
    EXPECT_EQ(seen, (std::vector<std::string>{"b:began:0", "b:ended:0"}));
}

TEST_F(InputTest, FocusOfOneTouchLeavesOthersAlone) {
    auto a = box("a", 100, 100, true);
    box("b", 400, 100, true);
    // Focus is kept per touch id and may be set before that touch has sent anything. Touch 1 then
    // goes to a even over b, while touch 2 is found by position.
    input.setFocus(a.get(), 1);
    input.injectTouch(TouchPhase::Moved, 400, 100, 1);
    input.injectTouch(TouchPhase::Began, 400, 100, 2);
    input.dispatchQueued();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:moved:1", "b:began:2"}));
    input.setFocus(nullptr, 1);
    EXPECT_EQ(input.focus(1), nullptr);
}

TEST_F(InputTest, EventsWaitForDispatch) {
    box("a", 100, 100, true);
    input.injectTouch(TouchPhase::Began, 100, 100);
    // No key listener is registered, yet dispatch must still take the key off the queue.
    input.injectKey("back", true);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(input.hasQueued());
    input.dispatchQueued();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(input.hasQueued());
}

TEST_F(InputTest, BoundKeyPressesItsButtonUntilTheButtonLeaves) {
    auto gas = box("gas", 1000, 550, true);
    std::vector<std::string> keys;
    input.addKeyListener([&](const KeyEvent& k) {
        keys.push_back(k.keyName + (k.phase == KeyEvent::Phase::Down ? " down" : " up"));
        return true;
    });
    // Two keys share one button. Each press gets a touch id of its own, so letting go of one ends
    // only its own touch.
    input.bindKey("Right", gas);
    input.bindKey("Up", gas);
    input.injectKey("Right", true);
    input.dispatchQueued();
    ASSERT_EQ(seen.size(), 1u);
    // Compares only the start of the string, since the exact id is up to Input; it need only lie
    // at or above kKeyTouchIdBase.
    EXPECT_EQ(seen[0].rfind("gas:began:", 0), 0u);
    EXPECT_GE(lastEvent.id, Input::kKeyTouchIdBase);
    // A key has no position, so its touch is placed at the button.
    EXPECT_EQ(lastEvent.x, 1000);
    EXPECT_EQ(lastEvent.y, 550);
    const int rightId = lastEvent.id;
    input.injectKey("Up", true);
    input.injectKey("Right", false);
    input.dispatchQueued();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[1], "gas:began:" + std::to_string(rightId)) << "each bound key is its own touch";
    EXPECT_EQ(seen[2], "gas:ended:" + std::to_string(rightId));
    // While the binding stands, the button uses up the key and the key listeners hear nothing.
    EXPECT_TRUE(keys.empty());

    seen.clear();
    gas->isVisible = false;  // a hidden button is not pressed by its key
    input.injectKey("Right", true);
    input.injectKey("Right", false);
    input.dispatchQueued();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(keys.empty());
    gas->isVisible = true;

    // Leaving the stage ends the binding, so the same key now reaches the key listeners.
    gas->removeSelf();
    seen.clear();
    input.injectKey("Right", true);
    input.dispatchQueued();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(keys, (std::vector<std::string>{"Right down"}));
}

TEST_F(InputTest, ButtonPressedByItsKeyMayDropTheBindings) {
    // A pedal whose press ends the race unbinds the pedal keys from inside its own listener.
    auto gas = std::make_shared<Rect>(100, 100);
    gas->x = 1000, gas->y = 550;
    int presses = 0;
    gas->addTouchListener([&](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) {
            ++presses;
            // Removes every binding, including the one being dispatched, so Input must not rely on
            // its binding entry once the listener has run. B has entries on both sides of it.
            for (const char* key : {"A", "B", "C", "D"}) input.unbindKey(key);
        }
        return true;
    });
    stage->insert(gas);
    for (const char* key : {"A", "B", "C", "D"}) input.bindKey(key, gas);
    input.injectKey("B", true);
    input.dispatchQueued();
    EXPECT_EQ(presses, 1);
    input.injectKey("C", true);
    input.dispatchQueued();
    EXPECT_EQ(presses, 1) << "the bindings are gone";
}

TEST_F(InputTest, EscapeIsTheBackKeyAndListenersCanDecline) {
    std::vector<std::string> order;
    // Key listeners run in the order they were added. This one returns false, so the next also
    // hears the key; the returned id is what removes a listener.
    input.addKeyListener([&](const KeyEvent& k) {
        order.push_back("first " + k.keyName);
        return false;
    });
    const int second = input.addKeyListener([&](const KeyEvent& k) {
        order.push_back("second " + k.keyName);
        return true;
    });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    // Escape is renamed to "back" when the SDL event is translated, and it still waits for the
    // dispatch below.
    EXPECT_TRUE(input.handleSdlEvent(e));
    input.dispatchQueued();
    EXPECT_EQ(order, (std::vector<std::string>{"first back", "second back"}));
    input.removeKeyListener(second);
    order.clear();
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_LEFT;
    input.handleSdlEvent(e);
    input.dispatchQueued();
    EXPECT_EQ(order, (std::vector<std::string>{"first Left"}));
}

TEST_F(InputTest, MouseIsTouchZeroAndFingersAreSeparateTouches) {
    box("left", 100, 100, true);
    box("right", 1000, 100, true);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100, down.button.y = 100;
    input.handleSdlEvent(down);
    SDL_Event f1{}, f2{};
    f1.type = f2.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window, so dividing by 1136 and 640 lands
    // them on content points 100 and 1000. Ids 77 and 78 become touches 1 and 2, since 0 belongs
    // to the mouse.
    f1.tfinger.fingerId = 77, f1.tfinger.x = 100.0f / 1136, f1.tfinger.y = 100.0f / 640;
    f2.tfinger.fingerId = 78, f2.tfinger.x = 1000.0f / 1136, f2.tfinger.y = 100.0f / 640;
    input.handleSdlEvent(f1);
    input.handleSdlEvent(f2);
    SDL_Event synthetic = down;  // SDL's mouse copy of a finger
    // SDL marks mouse events made from a finger with this id. They are refused, or one finger
    // press would count as two touches.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(input.handleSdlEvent(synthetic));
    input.dispatchQueued();
    EXPECT_EQ(seen, (std::vector<std::string>{"left:began:0", "left:began:1", "right:began:2"}));
}

}  // namespace
