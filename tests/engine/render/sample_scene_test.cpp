// One scene with every kind of display object and effect, saved to build/screenshots for a look.

#include "engine/display/container.h"
#include "engine/display/image.h"
#include "engine/display/line.h"
#include "engine/display/polygon.h"
#include "engine/display/shape.h"
#include "engine/display/sprite.h"
#include "engine/display/text.h"
#include "engine/render/render_context.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::testing;

namespace {

// Drawn through the renderer's extension point, as a particle emitter would be.
class Sparks : public DisplayObject {
public:
    // Both sides are 120 because the spiral built in draw reaches out to 8 + 39 * 1.3 = 58.7 from
    // the object's origin in either direction.
    explicit Sparks(PicturePtr dot) : m_dot(std::move(dot)) { m_width = m_height = 120; }
    void draw(RenderContext& ctx, const Affine& toContent, double opacity) const override {
        // The texture is asked of the context on each draw, so the object itself keeps only the
        // picture.
        SDL_Texture* tex = ctx.texture(m_dot);
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        for (int i = 0; i < 40; ++i) {
            // Each step turns 0.61 radians, about 35 degrees, and moves 1.3 outward, so 40 quads
            // wind nearly four times round the origin.
            const double a = i * 0.61, r = 8 + i * 1.3;
            double cx = r * std::cos(a), cy = r * std::sin(a);
            // apply rewrites cx and cy in place, from local to content coordinates. The half size
            // s is added afterwards, so the object's scale or rotation moves the sparks apart or
            // round but leaves each quad upright and 14 content units wide.
            toContent.apply(cx, cy);
            const float s = 7;
            // Green climbs from 120 to 237 at i = 39. It has to stay within a Uint8: from i = 46
            // on the sum would pass 255 and wrap to a dark value.
            const SDL_Color c{255, static_cast<Uint8>(120 + i * 3), 40, static_cast<Uint8>(200 * opacity)};
            // Taken before the four corners are pushed, so it is the index of this quad's first
            // vertex. For i = 2 it is 8, and the two triangles are 8, 9, 10 and 8, 10, 11.
            const int base = static_cast<int>(v.size());
            v.push_back({{static_cast<float>(cx) - s, static_cast<float>(cy) - s}, c, {0, 0}});
            v.push_back({{static_cast<float>(cx) - s, static_cast<float>(cy) + s}, c, {0, 1}});
            v.push_back({{static_cast<float>(cx) + s, static_cast<float>(cy) + s}, c, {1, 1}});
            v.push_back({{static_cast<float>(cx) + s, static_cast<float>(cy) - s}, c, {1, 0}});
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        // All 40 quads go out in one call. With additive blending their order doesn't matter, and
        // overlaps grow brighter.
        ctx.drawTriangles(tex, v, idx, SDL_BLENDMODE_ADD);
    }

private:
    PicturePtr m_dot;
};

// Packs the channels as 0xRRGGBBAA. Clamping comes before the cast, so a value out of range can't
// spill into the neighbouring channel; rgba(1, 0.5, 0) gives 0xFF8000FF.
Uint32 rgba(double r, double g, double b, double a = 1) {
    auto c = [](double v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return c(r) << 24 | c(g) << 16 | c(b) << 8 | c(a);
}

}  // namespace

// Objects are inserted back to front: the sky goes in first, since it covers the whole content
// area.
TEST_F(RenderTest, SampleSceneWithEveryFeature) {
    // Sky: a vertical gradient, blurred, filling the content area.
    auto sky = Image::load(assets, makePng("sky.png", 284, 160, [](int x, int y) {
                               // The XOR flips one bit in red, green and blue, shifting each by 16
                               // up or down in alternate 20-pixel squares. The mask's last byte is
                               // zero, so alpha stays opaque.
                               return rgba(0.2 + y / 400.0, 0.4 + y / 500.0, 0.9, 1) ^
                                      ((x / 20 + y / 20) % 2 ? 0x10101000u : 0);
                           }));
    // 284 x 160 enlarged four times is exactly 1136 x 640, centred at 568, 320.
    sky->x = 568, sky->y = 320, sky->xScale = 4, sky->yScale = 4;
    sky->setFillEffect(FillEffect::blur(4, 4));
    stage->insert(sky);

    // Ground strips of a sheet, their top corners moved to follow a curve.
    const std::string groundFile = makePng("ground.png", 256, 256, [](int x, int y) {
        return y < 24 ? rgba(0.3, 0.75, 0.2) : rgba(0.45 + 0.1 * ((x / 8 + y / 8) % 2), 0.3, 0.15);
    });
    auto groundSheet = ImageSheet::load(assets, groundFile, 32, 256, 8);
    for (int i = 0; i < 36; ++i) {
        // Frame numbers start at 1, so the eight frames repeat as 1 to 8. 36 strips of 32 reach
        // 1152, just past the right edge at 1136.
        auto strip = std::make_shared<Image>(groundSheet, i % 8 + 1);
        // Anchoring at the bottom left keeps the lower edge at 700, which is 60 below the content
        // area, while the top corners move.
        strip->anchorX = 0, strip->anchorY = 1;
        strip->x = i * 32, strip->y = 640 + 60;
        auto h = [](double x) { return 80 * std::sin(x / 180.0) - 20; };
        strip->set(Prop::Y1, h(i * 32));
        // The right corner uses the height at the next strip's left edge, so neighbours meet
        // without a step: strip 0 ends at h(32), where strip 1 begins.
        strip->set(Prop::Y4, h(i * 32 + 32));
        stage->insert(strip);
    }

    // Cars: one picture, hue-rotated three ways.
    const std::string car = makePng("car.png", 120, 60, [](int x, int y) {
        const bool body = y > 15 && y < 45 && x > 5 && x < 115;
        const bool roof = y <= 15 && x > 30 && x < 85 && y > 2;
        return body || roof ? rgba(0.9, 0.15 + x / 600.0, 0.1) : 0u;
    });
    for (int k = 0; k < 3; ++k) {
        auto c = Image::load(assets, car);
        c->x = 150 + k * 150, c->y = 90;
        c->rotation = -10 + 10 * k;
        c->setFillEffect(FillEffect::hue(k * 120));
        stage->insert(c);
    }

    // A coin sprite of a 4-frame sheet, mid-animation.
    SpriteRegistry sprites;
    const std::string coins = makePng("coins.png", 128, 32, [](int x, int y) {
        const int f = x / 32;
        // The horizontal radius shrinks with the frame, 16, 12.5, 9, then 5.5, so the disc seems
        // to turn edge-on.
        const double dx = (x % 32 - 15.5) / (16 - f * 3.5), dy = (y - 15.5) / 15;
        return dx * dx + dy * dy < 1 ? rgba(1, 0.8 - f * 0.1, 0.1) : 0u;
    });
    auto coin = std::make_shared<Sprite>(&sprites, ImageSheet::load(assets, coins, 32, 32, 4),
                                         std::vector<SpriteSequence>{{"spin", {}, 1, 4, 400, 0}});
    coin->x = 620, coin->y = 90, coin->xScale = coin->yScale = 2;
    coin->play();
    sprites.update(150);
    stage->insert(coin);

    // Fuel gauge: a colour scale under a turned mask.
    auto scale = Image::load(assets, makePng("scale.png", 200, 60,
                                             [](int x, int) { return rgba(x / 200.0, 1 - x / 200.0, 0.1); }));
    scale->x = 820, scale->y = 90;
    // The upper half-disc is white and the rest is opaque black, so the mask's two parts differ in
    // brightness, not in alpha.
    scale->setMask(assets.mask(makePng("scalemask.png", 160, 160, [](int x, int y) {
        const double dx = x - 80, dy = y - 80;
        return dx * dx + dy * dy < 75 * 75 && dy < 0 ? 0xFFFFFFFFu : 0x000000FFu;
    })));
    scale->maskX = 20, scale->maskY = 40, scale->maskRotation = 20;
    stage->insert(scale);

    // A clipping window with a picture sliding half out of it.
    auto window = std::make_shared<Container>(220, 120);
    window->x = 1000, window->y = 90;
    auto frame = std::make_shared<Rect>(220, 120);
    frame->setFillColor(0.1, 0.1, 0.15, 0.8);
    window->insert(frame);
    auto inside = Image::load(assets, car);
    // At 1.5 times its size the car is 180 wide and spans 0 to 180 in the window, whose right edge
    // is at 110, so the last 70 are cut off.
    inside->x = 90, inside->xScale = inside->yScale = 1.5;
    window->insert(inside);
    stage->insert(window);

    // Shapes: a stroked rectangle with a moved corner, a circle, a concave polygon.
    auto rect = std::make_shared<Rect>(160, 70);
    rect->x = 140, rect->y = 250;
    rect->setFillColor(0.2, 0.5, 0.9, 0.8);
    rect->strokeWidth = 4;
    rect->setStrokeColor(1, 1, 1);
    // Only one corner is offset, so the fill and the stroke both have to follow a shape that is no
    // longer a rectangle.
    rect->set(Prop::X3, 40);
    stage->insert(rect);
    auto circle = std::make_shared<Circle>(40);
    circle->x = 300, circle->y = 250;
    circle->setFillColor(1, 0, 0, 0.5);
    // No stroke colour is set here, so the outline shows the default one.
    circle->strokeWidth = 3;
    stage->insert(circle);
    // Ten x, y pairs alternate between tips and inner corners. A plain triangle fan from the first
    // point would spill outside the outline.
    auto star = std::make_shared<Polygon>(std::vector<double>{0,  -50, 14, -16, 48, -16, 22,  6,   30, 40, 0,
                                                              18, -30, 40, -22, 6,  -48, -16, -14, -16});
    star->x = 420, star->y = 250;
    star->setFillColor(1, 0.85, 0.1);
    star->strokeWidth = 2;
    star->setStrokeColor(0.4, 0.2, 0);
    stage->insert(star);

    // A dashed path with its shadow.
    auto path = [](double x) { return 380 + 40 * std::sin(x / 60.0); };
    // Each dash covers 15 of every 30 units, which gives 18 dashes from x = 40 to 550.
    for (double x = 40; x < 560; x += 30) {
        // The heights are taken at the dash's own x, not the shifted one, so the shadow is an
        // exact copy moved by -2, 3.
        auto shadow = std::make_shared<Line>(x - 2, path(x) + 3, x + 13, path(x + 15) + 3);
        shadow->strokeWidth = 10;
        shadow->setStrokeColor(0, 0, 0, 0.4);
        auto dash = std::make_shared<Line>(x, path(x), x + 15, path(x + 15));
        dash->strokeWidth = 10;
        dash->setStrokeColor(0.3, 0.8, 0.3, 0.8);
        stage->insert(shadow);
        stage->insert(dash);
    }
    auto profile = std::make_shared<Line>(600, 420, 620, 400);
    // The constructor gives the first two points; these 28 extend the same line to x = 890.
    for (int i = 2; i < 30; ++i) profile->append(600 + i * 10, 410 - 30 * std::sin(i / 3.0));
    profile->strokeWidth = 3;
    profile->setStrokeColor(0.9, 0.8, 0.2);
    stage->insert(profile);

    // Texts.
    auto level = std::make_shared<Text>(assets, "Level : 07", "Coluna", 32);
    level->x = 568, level->y = 180;
    level->setFillColor(0.5, 0.5, 0.5, 0.6);
    stage->insert(level);
    auto counter = std::make_shared<EmbossedText>(assets, "004250", "Coluna", 72);
    // The left edge is pinned at x = 700, so a longer number would grow to the right.
    counter->anchorX = 0;
    counter->x = 700, counter->y = 250;
    counter->setFillColor(1, 0.8, 0.2);
    stage->insert(counter);
    auto locked = std::make_shared<EmbossedText>(assets, "LOCKED", "Coluna", 42);
    locked->x = 820, locked->y = 330, locked->rotation = -8;
    stage->insert(locked);

    // Wobbling tile and additive sparks.
    auto tile = Image::load(assets, makePng("tile.png", 100, 100, [](int x, int y) {
                                return ((x / 10 + y / 10) % 2) ? rgba(0.9, 0.4, 0.1) : rgba(0.6, 0.1, 0.3);
                            }));
    tile->x = 1040, tile->y = 260;
    tile->setFillEffect(FillEffect::wobble(4));
    stage->insert(tile);
    auto sparks = std::make_shared<Sparks>(assets.picture(makePng("dot.png", 16, 16, [](int x, int y) {
        // Distance is measured from 7.5, the middle of 16 pixels. In the corners it comes to about
        // 1.33, hence the floor at zero. Only alpha varies, leaving the colour to the vertices.
        const double d = std::hypot(x - 7.5, y - 7.5) / 8;
        return rgba(1, 1, 1, std::max(0.0, 1 - d));
    })));
    sparks->x = 1000, sparks->y = 420;
    stage->insert(sparks);

    // Everything must be in the stage by now: the screenshot, the probes and the batch count all
    // refer to this frame.
    drawFrame(300);
    const auto path1 = screenshotDir() / "display_sample.png";
    ASSERT_TRUE(renderer->saveScreenshot(path1.string()));

    // A few landmarks, so a broken feature shows up here too.
    EXPECT_GT(probe(150, 90).r, 150) << "first car keeps its red";
    // Compares two channels instead of fixed values, so it tests the hue turn without depending on
    // the exact brightness.
    EXPECT_GT(probe(300, 90).g, probe(300, 90).r) << "second car turned green";
    // The star's green is about 217, while the sky behind it lies between about 134 and 150, so a
    // missing fill fails here.
    EXPECT_GT(probe(420, 250).g, 150) << "star filled";
    // The stage holds 88 objects directly, so staying under 80 needs some of them to share a
    // batch.
    EXPECT_LT(renderer->batchesLastFrame(), 80);
}
