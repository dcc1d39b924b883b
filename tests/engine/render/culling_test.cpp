// What the renderer leaves out of a frame, and that what it draws stays the same.

#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {
constexpr Uint32 kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kClear = 0x00000000;

// Pixels of two frames that differ, and the largest difference.
struct Difference {
    int pixels = 0, most = 0;
};
Difference compare(const Picture& a, const Picture& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            int most = 0;
            for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a.pixel(x, y)[c] - b.pixel(x, y)[c]));
            d.pixels += most > 0;
            d.most = std::max(d.most, most);
        }
    }
    return d;
}

// Opaque blue triangles fanned from the first corner, drawn unblended, in content px.
class Fan : public DisplayObject {
public:
    explicit Fan(std::vector<SDL_FPoint> corners) : m_corners(std::move(corners)) {}
    void draw(RenderContext& ctx, const Affine& toContent, double) const override {
        std::vector<SDL_Vertex> v;
        for (SDL_FPoint p : m_corners) {
            double px = p.x, py = p.y;
            toContent.apply(px, py);
            v.push_back({{static_cast<float>(px), static_cast<float>(py)}, {0, 0, 255, 255}, {0, 0}});
        }
        std::vector<int> idx;
        for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
        ctx.drawTriangles(nullptr, v, idx, SDL_BLENDMODE_NONE);
    }

private:
    std::vector<SDL_FPoint> m_corners;
};
// The stage drawn whole and then culled: how the two frames differ and what each sent.
class CullingTest : public RenderTest {
protected:
    struct Comparison {
        Difference difference;
        FrameStats whole, culled;
    };
    Comparison wholeAgainstCulled() {
        renderer->context().setCulling(false);
        drawFrame();
        const auto whole = renderer->readFrame();
        Comparison c;
        c.whole = renderer->lastFrameStats();
        renderer->context().setCulling(true);
        drawFrame();
        c.culled = renderer->lastFrameStats();
        c.difference = compare(*whole, *renderer->readFrame());
        return c;
    }
};

}  // namespace

TEST_F(CullingTest, HiddenDrawingIsLeftOutAndWhatShowsStaysTheSame) {
    // Back to front: a striped backdrop over the whole screen; a red board half behind an opaque
    // blue panel whose clear left margin lets the board show; a half-transparent blue veil across
    // the panel's edge; a rotated opaque board, which hides nothing (it is drawn whole).
    auto backdrop = Image::load(assets, makePng("backdrop.png", 568, 320, [](int x, int y) {
                                    return ((x / 7 + y / 5) % 2) ? 0x208040FFu : 0x80C0E0FFu;
                                }));
    backdrop->anchorX = backdrop->anchorY = 0;
    backdrop->xScale = backdrop->yScale = 2;
    auto board = Image::load(assets, makePng("board.png", 400, 300, [](int x, int y) {
                                 return 0xFF0000FFu | static_cast<Uint32>(x % 256) << 16 |
                                        static_cast<Uint32>(y % 256) << 8;
                             }));
    board->anchorX = board->anchorY = 0;
    board->x = 100.4, board->y = 80.7;
    auto panel = Image::load(
        assets, makePng("panel.png", 500, 400, [](int x, int) { return x < 60 ? kClear : kBlue; }));
    panel->anchorX = panel->anchorY = 0;
    panel->x = 290.6, panel->y = 150.2, panel->xScale = 1.13;
    auto veil = std::make_shared<Rect>(300, 120);
    veil->x = 420, veil->y = 300;
    veil->setFillColor(0, 0, 1);
    veil->alpha = 0.5;
    auto turned = Image::load(assets, solidPng("turned.png", 300, 300, kRed));
    turned->x = 900, turned->y = 400, turned->rotation = 20;
    for (auto o : std::initializer_list<std::shared_ptr<DisplayObject>>{backdrop, board, panel, veil, turned})
        stage->insert(o);

    const auto [d, all, left] = wholeAgainstCulled();
    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.most;
    // The board's left half shows, beside the panel and through its clear margin; the veil blends
    // over the opaque panel and over the board.
    EXPECT_TRUE(colorNear(probe(150, 100), {255, 50, 19}, 3)) << "the board, clear of the panel";
    EXPECT_TRUE(colorNear(probe(320, 160), {255, 220, 79}, 3)) << "the board, through the panel's margin";
    EXPECT_TRUE(colorNear(probe(450, 200), {0, 0, 255}, 3)) << "the panel over the board";
    EXPECT_TRUE(colorNear(probe(320, 300), {128, 110, 237}, 3)) << "the veil over the board";
    // What the panel and the turned board hide of the backdrop and the board is not drawn.
    EXPECT_LT(left.opaquePixels + left.blendedPixels, all.opaquePixels + all.blendedPixels - 0.5 * 400 * 300);
    EXPECT_GE(left.blendedPixels, 300 * 120) << "the veil";
}

TEST_F(CullingTest, PicturesInPartsDifferFromWholeOnesOnlyByRounding) {
    // Clear margins, a soft edge and an opaque middle, stretched by an odd factor from an odd
    // place over a striped ground: the parts' seams fall between texels, where the texture
    // coordinates the rasteriser works out from the parts' own corners round a hair apart.
    auto ground = Image::load(assets, makePng("stripes.png", 568, 320, [](int x, int y) {
                                  return ((x / 3 + y / 2) % 2) ? 0x305070FFu : 0xE0C080FFu;
                              }));
    ground->anchorX = ground->anchorY = 0;
    ground->xScale = ground->yScale = 2;
    stage->insert(ground);
    auto file = makePng("soft.png", 300, 200, [](int x, int y) {
        const int edge = std::min({x, y, 299 - x, 199 - y});
        const Uint32 a = edge < 20 ? 0 : edge < 36 ? static_cast<Uint32>((edge - 20) * 16) : 255;
        return 0x10A0F000u | static_cast<Uint32>((x * 7 + y * 3) % 256) << 24 | a;
    });
    for (double scale : {1.0, 1.37, 0.61}) {
        auto img = Image::load(assets, file);
        img->x = 200 + 400 * scale, img->y = 321.3;
        img->xScale = scale, img->yScale = scale * 1.1;
        stage->insert(img);
    }
    const Difference d = wholeAgainstCulled().difference;
    EXPECT_LE(d.most, 2) << d.pixels << " pixels differ";
    EXPECT_LT(d.pixels, 1136 * 640 / 1000);
}

TEST_F(CullingTest, AnOpaqueFanHidesOnlyWhatItsTrianglesCover) {
    // A crown fanned from its bottom corner: rows across its notch meet the fan in two spans, so
    // the notch must not be taken as hidden. Red boards lie behind the notch and behind a spike.
    auto ground = std::make_shared<Rect>(1136, 640);
    ground->x = 568, ground->y = 320;
    ground->setFillColor(0, 1, 0);
    auto inNotch = std::make_shared<Rect>(80, 80);
    inNotch->x = 400, inNotch->y = 200;
    inNotch->setFillColor(1, 0, 0);
    auto behindSpike = std::make_shared<Rect>(40, 40);
    behindSpike->x = 300, behindSpike->y = 300;
    behindSpike->setFillColor(1, 0, 0);
    auto crown = std::make_shared<Fan>(
        std::vector<SDL_FPoint>{{400, 500}, {100, 100}, {300, 100}, {400, 400}, {500, 100}, {700, 100}});
    crown->anchorX = crown->anchorY = 0;
    for (auto o : std::initializer_list<std::shared_ptr<DisplayObject>>{ground, inNotch, behindSpike, crown})
        stage->insert(o);

    const Difference d = wholeAgainstCulled().difference;
    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.most;
    EXPECT_TRUE(colorNear(probe(400, 200), {255, 0, 0}, 3)) << "the board in the notch";
    EXPECT_TRUE(colorNear(probe(300, 300), {0, 0, 255}, 3)) << "the spike over the other board";
}

TEST_F(CullingTest, OverdrawCountsThePixelsSentOpaqueAndBlendedApart) {
    auto ground = Image::load(assets, solidPng("ground.png", 568, 320, kRed));
    ground->anchorX = ground->anchorY = 0;
    ground->xScale = ground->yScale = 2;
    auto half = std::make_shared<Rect>(568, 320);
    half->x = 1136, half->y = 640;  // three quarters of it off screen
    half->alpha = 0.5;
    stage->insert(ground);
    stage->insert(half);
    drawFrame();
    const FrameStats s = renderer->lastFrameStats();
    EXPECT_NEAR(s.opaqueOverdraw(), 1.0, 1e-6);
    EXPECT_NEAR(s.blendedOverdraw(), 0.25 * 0.25, 1e-6);
    EXPECT_EQ(s.outputPixels, 1136 * 640);
}

TEST_F(CullingTest, DistortedImageDrawnInBandsLeavesNoSeams) {
    // Rows: clear at the top, a half-transparent band, then opaque red with a blue band, over a
    // green ground; the top corners pulled up unevenly so that every band cuts the mesh slanting.
    auto region = [](int y) { return y < 40 ? 0 : y < 100 ? 1 : (y >= 300 && y < 340) ? 3 : 2; };
    const Uint32 colours[] = {kClear, 0xFFFFFF80, kRed, kBlue};
    auto file = makePng("bands.png", 256, 512, [&](int, int y) { return colours[region(y)]; });
    auto ground = std::make_shared<Rect>(1136, 640);
    ground->x = 568, ground->y = 320;
    ground->setFillColor(0, 1, 0);
    stage->insert(ground);
    auto img = Image::load(assets, file);
    img->anchorX = 0, img->anchorY = 1;
    img->x = 300.3, img->y = 630.6;
    img->set(Prop::Y1, -40);
    img->set(Prop::Y4, 30);
    stage->insert(img);
    const Rgb want[] = {{0, 255, 0}, {128, 255, 128}, {255, 0, 0}, {0, 0, 255}};
    drawFrame();
    const auto frame = renderer->readFrame();
    int wrong = 0, seen = 0;
    for (int py = 0; py < 640; ++py) {
        for (int px = 302; px < 554; ++px) {
            // Each column runs from its displaced top to the fixed bottom.
            const double s = (px + 0.5 - img->x) / 256;
            const double top = img->y - 512 + (1 - s) * -40 + s * 30;
            const double ty = (py + 0.5 - top) / (img->y - top) * 512;
            if (ty < 0 || ty >= 512) continue;
            const int r = region(static_cast<int>(ty));
            if (region(static_cast<int>(ty - 3)) != r ||
                region(static_cast<int>(std::min(ty + 3, 511.0))) != r)
                continue;
            ++seen;
            const std::uint8_t* p = frame->pixel(px, py);
            if (!colorNear({p[0], p[1], p[2], p[3]}, want[r], 3)) ++wrong;
        }
    }
    EXPECT_GT(seen, 100000);
    EXPECT_EQ(wrong, 0);
}
