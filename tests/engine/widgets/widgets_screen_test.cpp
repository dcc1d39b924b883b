// One screen of widgets drawn for real: buttons (one held down), switches on and off and a scroll
// view, probed at a few points and saved to build/screenshots for a look.

#include "../render/render_test_support.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/input/input.h"
#include "engine/widgets/widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;
using namespace engine::testing;

namespace {

// Packs the channels as 0xRRGGBBAA. Each is widened before shifting, because a red of 128 or more
// would not fit a signed int after a shift by 24. Nothing is masked, so values must lie within 0
// to 255.
Uint32 rgba(int r, int g, int b, int a = 255) {
    return static_cast<Uint32>(r) << 24 | static_cast<Uint32>(g) << 16 | static_cast<Uint32>(b) << 8 |
           static_cast<Uint32>(a);
}

class WidgetsScreenTest : public RenderTest {
protected:
    /// A rounded plate with a light rim, as button pictures tend to be.
    std::string plate(const std::string& name, int w, int h, Uint32 fill) {
        return makePng(name, w, h, [=](int px, int py) {
            // The corner radius is a quarter of the height. dx and dy say how far a pixel lies
            // beyond the inner rectangle and are zero along the straight parts. On a 200 x 80
            // plate r is 20, so the corner pixel has dx = dy = 20 and a distance of about 28,
            // which makes it transparent.
            const double r = h / 4.0;
            const double dx = std::max({r - px, px - (w - 1 - r), 0.0});
            const double dy = std::max({r - py, py - (h - 1 - r), 0.0});
            const double d = std::hypot(dx, dy);
            if (d > r) return 0u;
            // The rim is 4 px wide: the distance draws it round the corners, the four edge tests
            // along the straight sides.
            return d > r - 4 || px < 4 || py < 4 || px >= w - 4 || py >= h - 4 ? 0xf0f0f0ffu : fill;
        });
    }
    std::shared_ptr<Button> button(const std::string& up, const std::string& down, const std::string& label,
                                   double x, double y) {
        ButtonOptions o;
        o.defaultFile = up;
        o.overFile = down;
        o.label = label;
        o.font = "Coluna";
        o.fontSize = 32;
        o.labelColorDefault = {1, 1, 1, 1};
        o.labelColorOver = {1, 0.9, 0.3, 1};
        o.x = x, o.y = y;
        auto b = widgets.newButton(o);
        stage->insert(b);
        return b;
    }

    // Input is built on the stage and the widgets on the input, so these two must stay in this
    // order.
    Input input{*stage, nullptr};
    Widgets widgets{input, assets};
};

TEST_F(WidgetsScreenTest, ButtonsSwitchesAndAScrollView) {
    auto backdrop = Image::load(assets, makePng("backdrop.png", 284, 160, [](int, int py) {
                                    return rgba(30 + py / 4, 40 + py / 3, 70 + py / 3);
                                }));
    backdrop->x = 568, backdrop->y = 320;
    // Four times 284 x 160 is 1136 x 640, so one picture row covers four screen rows; the last
    // colour probe relies on that.
    backdrop->xScale = backdrop->yScale = 4;
    stage->insert(backdrop);

    const std::string up = plate("up.png", 200, 80, rgba(40, 110, 200));
    const std::string down = plate("down.png", 200, 80, rgba(200, 90, 30));
    auto play = button(up, down, "PLAY", 200, 90);
    auto held = button(up, down, "HELD", 450, 90);
    auto turned = button(up, down, "TURNED", 700, 90);
    turned->rotation = -8;
    auto plain = button(plate("sign.png", 120, 120, rgba(120, 60, 160)), "", "", 960, 100);

    auto switchLabel = [&](const std::string& text, double y) {
        auto t = std::make_shared<Text>(assets, text, "Coluna", 36);
        // Anchored at the left, both labels start at x 120 however long their text is.
        t->anchorX = 0;
        t->x = 120, t->y = y;
        stage->insert(t);
    };
    switchLabel("SOUND", 210);
    switchLabel("MUSIC", 290);
    auto on = widgets.newSwitch({.id = "soundOnOffSwitch", .x = 420, .y = 210, .initialSwitchState = true});
    auto off = widgets.newSwitch({.id = "musicOnOffSwitch", .x = 420, .y = 290, .initialSwitchState = false});
    for (auto& s : {on, off}) {
        s->xScale = s->yScale = 1.5;
        stage->insert(s);
    }

    // On the screen the view covers x 100 to 900 and y 370 to 590. Positions of things inserted
    // into it count from its own corner.
    auto view = widgets.newScrollView({.left = 100,
                                       .top = 370,
                                       .width = 800,
                                       .height = 220,
                                       .scrollWidth = 2000,
                                       .verticalScrollDisabled = true,
                                       .backgroundColor = {0.93, 0.90, 0.80, 1}});
    stage->insert(view);
    const std::string level = plate("level.png", 110, 110, rgba(60, 160, 70));
    const std::string levelDown = plate("levelp.png", 110, 110, rgba(230, 200, 40));
    for (int i = 1; i <= 9; ++i) {
        ButtonOptions o;
        o.defaultFile = level;
        o.overFile = levelDown;
        o.label = std::to_string(i);
        o.font = "Coluna";
        o.fontSize = 44;
        o.labelColorDefault = {1, 1, 1, 1};
        // The ninth button ends at 1920 + 55 = 1975, just within the scroll width of 2000.
        o.x = 220.0 * i - 60;
        o.y = 110 + 40 * std::sin(i);
        view->insert(widgets.newButton(o));
    }
    // Level 5 sits at x 1040 in the content, so on screen its centre is at 1040 - 200 + 100 = 940
    // and it spans 885 to 995, across the view's edge. Its y is 110 + 40 * sin(5), about 72, which
    // is 442 on the screen.
    view->scrollToPosition({.x = -200});

    input.injectTouch(TouchPhase::Began, 450, 90);
    // The queued touch has to be handed out before drawing, or the button would still show its
    // default picture.
    input.dispatchQueued();
    widgets.update(0);
    ASSERT_TRUE(held->isPressed());
    ASSERT_FALSE(play->isPressed());

    drawFrame();
    // The held button spans x 350 to 550, so 370 is past the rim at its left end and clear of the
    // corner.
    EXPECT_TRUE(colorNear(probe(370, 90), {200, 90, 30})) << "held button shows its pressed picture";
    EXPECT_TRUE(colorNear(probe(120, 90), {40, 110, 200})) << "the others their default one";
    EXPECT_TRUE(colorNear(probe(375, 210), {77, 199, 102}))
        << "the on switch's track is green left of the knob";
    EXPECT_TRUE(colorNear(probe(390, 290), {255, 255, 255})) << "the off switch's knob is at its left";
    // The background's 0.93, 0.90 and 0.80 times 255 give 237, 230 and 204.
    EXPECT_TRUE(colorNear(probe(120, 380), {237, 230, 204})) << "the scroll view's background";
    // Level 5 lies across the view's right edge at x 900.
    EXPECT_TRUE(colorNear(probe(893, 442), {60, 160, 70})) << "content inside the view";
    // Unclipped, level 5 would cover this point too. The backdrop shows instead, and screen row
    // 442 comes from picture row 110, hence the sums.
    EXPECT_TRUE(colorNear(probe(920, 442), {30 + 110 / 4, 40 + 110 / 3, 70 + 110 / 3}))
        << "nothing of the content beyond the view's edge";
    EXPECT_TRUE(renderer->saveScreenshot((screenshotDir() / "widgets.png").string()));
    (void)plain;
}

}  // namespace
