/*
 * Draws small scenes through the real renderer and judges them by chosen pixels, by comparing
 * whole frames or by counting batches. Most tests build objects, insert them into the stage, draw
 * a frame and read it back, so each check speaks of the draw before it. Positions are content
 * pixels in an area of 1136 x 640, whatever the window's size, while readFrame(false) returns the
 * window's own pixels. Objects sit centred on their x and y unless a test moves the anchor, and
 * the expected edges follow from that.
 */
#include "engine/render/renderer.h"

#include "engine/core/console.h"
#include "engine/display/container.h"
#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "engine/display/text.h"
#include "engine/input/input.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

namespace {
constexpr Uint32 kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF, kGreen = 0x00FF00FF;

struct Probe {
    double x, y;
    Rgb want;
    const char* what;
};

// Uses the default tolerance of colorNear, and goes on after a failed probe so that one run
// reports every wrong spot.
void expectProbes(const Renderer& r, const std::vector<Probe>& probes) {
    for (const Probe& p : probes)
        EXPECT_TRUE(colorNear(r.pixelAt(p.x, p.y), p.want)) << p.what << " at " << p.x << ", " << p.y;
}
}  // namespace

TEST_F(RenderTest, DrawsOnAGlBackend) {
    const std::string name = renderer->backendName();
    EXPECT_TRUE(name == "opengl" || name == "opengles2") << name;
}

TEST_F(RenderTest, RotatedAndScaledImageLandsWhereItsTransformSays) {
    // Left half red, right half blue; turned 90 degrees clockwise its left half points up.
    auto img =
        Image::load(assets, makePng("halves.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; }));
    // 40 x 20 doubled is 80 x 40, and the turn swaps the sides, so the picture covers x 280 to 320
    // and y 160 to 240. The last two probes lie 10 px outside that.
    img->x = 300, img->y = 200, img->xScale = 2, img->yScale = 2, img->rotation = 90;
    stage->insert(img);
    drawFrame();
    expectProbes(*renderer, {{300, 170, {255, 0, 0}, "left half, now above"},
                             {300, 230, {0, 0, 255}, "right half, now below"},
                             {285, 200 - 30, {255, 0, 0}, "20 px wide band after scaling"},
                             {330, 200, {0, 0, 0}, "beyond the turned height"},
                             {300, 250, {0, 0, 0}, "beyond the turned width"}});
}

TEST_F(RenderTest, CornerDisplacementDistortsTheQuad) {
    // Quadrants: top-left red, bottom-right blue, the others white.
    auto img = Image::load(assets, makePng("quads.png", 100, 100, [](int x, int y) {
                               return x < 50 && y < 50 ? kRed : (x >= 50 && y >= 50 ? kBlue : kWhite);
                           }));
    img->x = 200, img->y = 200;
    img->set(Prop::X3, 100);  // bottom-right corner from (250, 250) to (350, 350)
    img->set(Prop::Y3, 100);
    // The displacement reads back as it was set, an offset from the corner's resting place and not
    // a position.
    EXPECT_EQ(img->get(Prop::X3), 100);
    stage->insert(img);
    drawFrame();
    // The right edge now runs from (250, 150) to (350, 350). At y 160 it stands at x 255, so the
    // probe at 265 is just outside; the bottom edge mirrors this.
    expectProbes(*renderer, {{160, 160, {255, 0, 0}, "top-left corner stays"},
                             {330, 330, {0, 0, 255}, "pulled bottom-right corner"},
                             {300, 300, {0, 0, 255}, "inside the stretched part"},
                             {265, 160, {0, 0, 0}, "right of the top-right edge"},
                             {160, 265, {0, 0, 0}, "below the bottom-left edge"}});
}

TEST_F(RenderTest, MaskMovesAndTurnsRelativeToTheAnchor) {
    auto img = Image::load(assets, solidPng("white.png", 200, 200, kWhite));
    img->x = 400, img->y = 300;
    // Mask: left half white (shows), right half black (hides).
    img->setMask(
        assets.mask(makePng("mask.png", 100, 100, [](int x, int) { return x < 50 ? kWhite : 0x000000FF; })));
    // On screen the mask spans x 400 to 500 and y 250 to 350, white up to x 450. The image spans
    // 300 to 500 by 200 to 400, so the probes beside and below the mask still lie on the image and
    // show that it is hidden there.
    img->set(Prop::MaskX, 50);  // the mask covers local x 0..100
    stage->insert(img);
    drawFrame();
    expectProbes(*renderer, {{425, 300, {255, 255, 255}, "white of the mask"},
                             {475, 300, {0, 0, 0}, "black of the mask"},
                             {350, 300, {0, 0, 0}, "left of the mask picture"},
                             {425, 370, {0, 0, 0}, "below the mask picture"}});
    // The mask turns about its own centre at (450, 300). Turned about the image's anchor it would
    // move to a centre of (400, 350), and the probe at (450, 275) would be dark.
    img->set(Prop::MaskRotation, 90);  // the white half now points up
    EXPECT_EQ(img->get(Prop::MaskRotation), 90);
    drawFrame();
    expectProbes(*renderer, {{450, 275, {255, 255, 255}, "white half turned up"},
                             {450, 325, {0, 0, 0}, "black half turned down"}});
}

TEST_F(RenderTest, HueRotationOf120TurnsRedToGreen) {
    auto img = Image::load(assets, solidPng("red.png", 50, 50, kRed));
    img->x = 100, img->y = 100;
    img->setFillEffect(FillEffect::hue(120));
    stage->insert(img);
    drawFrame();
    // The standard matrix takes pure red to a darker pure green (0, 113, 0).
    const Rgba c = probe(100, 100);
    // For 120 degrees the green share of pure red is 0.213 + 0.5 * 0.213 + 0.866 * 0.143, about
    // 0.443, and 0.443 * 255 is 113. The red and blue results are negative and clamp to 0.
    EXPECT_TRUE(colorNear(c, {0, 113, 0}, 12));
}

TEST_F(RenderTest, BlurSoftensASharpEdge) {
    auto img = Image::load(
        assets, makePng("edge.png", 64, 32, [](int x, int) { return x < 32 ? 0x000000FF : kWhite; }));
    img->x = 100, img->y = 100;
    stage->insert(img);
    drawFrame();
    // The picture starts at x 68, so its edge lies at x 100 and this probe is two pixels inside
    // the black half.
    const int sharp = probe(100 - 2, 100).r;
    // The same image is drawn again, so the effect must be picked up on an object that has already
    // been shown.
    img->setFillEffect(FillEffect::blur(4, 4));
    drawFrame();
    const int soft = probe(100 - 2, 100).r;
    EXPECT_LT(sharp, 10);
    // The lower bound shows that white has spread across the edge; the upper one shows that the
    // dark side is still darker than the white side.
    EXPECT_GT(soft, 40);
    EXPECT_LT(soft, 200);
}

// Works in two passes: plain black text is measured first, then embossed text of the same font,
// size and place is probed one pixel outside the measured stroke.
TEST_F(RenderTest, EmbossedTextHasHighlightAboveLeftAndShadowBelowRight) {
    auto back = std::make_shared<Rect>(400, 300);
    back->x = 300, back->y = 300;
    back->setFillColor(0.5, 0.5, 0.5);
    stage->insert(back);
    auto plain = std::make_shared<Text>(assets, "I", "Coluna", 120);
    plain->x = 300, plain->y = 300;
    plain->setFillColor(0, 0, 0);
    stage->insert(plain);
    drawFrame();
    // Find the stroke of the "I" on the middle row and its top on the middle column.
    int left = -1, right = -1, top = -1;
    for (int x = 250; x < 350; ++x) {
        // The background is about 128, so a limit of 64 picks out the black stroke and passes over
        // its lighter, smoothed edge pixels.
        if (probe(x, 300).r < 64) {
            if (left < 0) left = x;
            right = x;
        }
    }
    // The later probes are all placed from these measurements, so the test stops here if no stroke
    // was found.
    ASSERT_GT(left, 0);
    const int mid = (left + right) / 2;
    for (int y = 200; y < 300 && top < 0; ++y) {
        if (probe(mid, y).r < 64) top = y;
    }
    ASSERT_GT(top, 0);
    // Left in the stage, the black text would be drawn beneath the embossed one and could pass for
    // its shadow.
    plain->removeSelf();

    // Filled with the background's grey only the highlight and the shadow remain.
    auto embossed = std::make_shared<EmbossedText>(assets, "I", "Coluna", 120);
    embossed->x = 300, embossed->y = 300;
    embossed->setFillColor(0.5, 0.5, 0.5);
    stage->insert(embossed);
    drawFrame();
    // Against a ground of 128, above 160 is clearly lighter and below 100 clearly darker, so
    // neither limit can be met by the bare background.
    EXPECT_GT(probe(left - 1, 300).r, 160) << "highlight left of the stroke";
    EXPECT_LT(probe(right + 1, 300).r, 100) << "shadow right of the stroke";
    EXPECT_GT(probe(mid, top - 1).r, 160) << "highlight above the top";
    EXPECT_TRUE(colorNear(probe(mid, 300), {128, 128, 128}, 12)) << "the text itself";
}

TEST_F(RenderTest, TabularDigitsKeepOneWidthAndTheirPlaces) {
    auto width = [&](const std::string& t, bool tabular) {
        Text text(assets, t, "Coluna", 80);
        text.setTabularDigits(tabular);
        return text.width();
    };
    // With a font whose digits were already equally wide, the checks below would pass even if the
    // tabular setting did nothing.
    ASSERT_LT(width("11", false), width("00", false)) << "the font's own figures are proportional";
    EXPECT_EQ(width("11", true), width("00", true));
    EXPECT_EQ(width("10", true), width("88", true));
    // Left-aligned at one x, the last digit of "10" covers the columns the last one of "00" does.
    auto lastDigitColumns = [&](const std::string& t) {
        auto text = std::make_shared<Text>(assets, t, "Coluna", 80);
        text->setTabularDigits(true);
        // With the left edge fixed, a narrower first digit would pull the last one to the left,
        // which is the shift this looks for.
        text->anchorX = 0;
        text->x = 300, text->y = 200;
        stage->insert(text);
        drawFrame();
        int left = -1, right = -1;
        // Scans leftwards from the text's right end: the first ink column is the right side, and
        // the first gap after it ends the search. A 0 may be hollow on this row, so what is found
        // can be its right stroke alone, which is enough to reveal a shift.
        for (int x = 300 + static_cast<int>(text->width()); x > 300; --x) {
            const bool ink = probe(x, 200).r > 128;
            if (ink && right < 0) right = x;
            if (!ink && right >= 0) {
                left = x + 1;
                break;
            }
        }
        // The next call draws at the same place, so this text must be gone by then.
        text->removeSelf();
        return std::pair{left, right};
    };
    EXPECT_EQ(lastDigitColumns("10"), lastDigitColumns("00"));
}

TEST_F(RenderTest, StretchFollowsAWindowOfAnotherShape) {
    // The window changes shape but the content area does not, so x and y are scaled by different
    // factors.
    open(800, 600);
    auto r = std::make_shared<Rect>(100, 50);
    r->anchorX = r->anchorY = 0;
    r->x = 900, r->y = 500;
    r->setFillColor(0, 1, 0);
    stage->insert(r);
    drawFrame();
    EXPECT_EQ(renderer->outputWidth(), 800);
    const auto window = renderer->readFrame(false);
    ASSERT_EQ(window->width(), 800);
    ASSERT_EQ(window->height(), 600);
    struct Case {
        double cx, cy;
        bool inside;
    };
    for (const Case& c :
         std::vector<Case>{{950, 525, true}, {905, 545, true}, {890, 525, false}, {950, 560, false}}) {
        // Content (950, 525) becomes 950 * 800 / 1136 = 669 and 525 * 600 / 640 = 492 in the
        // window. The rectangle covers content 900 to 1000 by 500 to 550, so the two outside cases
        // miss it by 10 px each.
        const int wx = static_cast<int>(c.cx * 800 / 1136), wy = static_cast<int>(c.cy * 600 / 640);
        const Uint8* p = window->pixel(wx, wy);
        EXPECT_EQ(p[1] > 200, c.inside)
            << "content " << c.cx << ", " << c.cy << " -> window " << wx << ", " << wy;
        // pixelAt takes content coordinates even in a stretched window, so it must agree with the
        // window pixel worked out by hand.
        EXPECT_EQ(probe(c.cx, c.cy).g > 200, c.inside) << "probe at content " << c.cx << ", " << c.cy;
    }
    const auto content = renderer->readFrame(true);
    EXPECT_EQ(content->width(), 1136);
    EXPECT_EQ(content->height(), 640);
    double cx = 0, cy = 0;
    // The window's middle must map to the content's middle: 400 * 1136 / 800 = 568 and 300 * 640 /
    // 600 = 320.
    renderer->windowToContent(400, 300, cx, cy);
    EXPECT_DOUBLE_EQ(cx, 568);
    EXPECT_DOUBLE_EQ(cy, 320);
}

TEST_F(RenderTest, ContainerClipsItsChildren) {
    auto box = std::make_shared<Container>(100, 100);
    box->x = 300, box->y = 300;
    // The image alone would cover 150 to 450 both ways. The container covers 250 to 350, so the
    // dark probes at x 360 and y 240 are due to clipping.
    auto img = Image::load(assets, solidPng("blue.png", 300, 300, kBlue));
    box->insert(img);
    stage->insert(box);
    drawFrame();
    expectProbes(*renderer, {{300, 300, {0, 0, 255}, "inside"},
                             {345, 255, {0, 0, 255}, "inside near a corner"},
                             {360, 300, {0, 0, 0}, "right of the clip"},
                             {300, 240, {0, 0, 0}, "above the clip"}});
}

TEST_F(RenderTest, AdditiveBlendAddsColours) {
    auto base = std::make_shared<Rect>(100, 100);
    base->x = base->y = 200;
    base->setFillColor(1, 0, 0);
    auto over = Image::load(assets, solidPng("green.png", 50, 50, kGreen));
    over->x = over->y = 200;
    // Red plus green gives yellow, where ordinary blending would leave pure green. The probe at
    // (240, 240) is on the base but beyond the smaller image, which ends at 225.
    over->blendMode = BlendMode::Add;
    stage->insert(base);
    stage->insert(over);
    drawFrame();
    EXPECT_TRUE(colorNear(probe(200, 200), {255, 255, 0}));
    EXPECT_TRUE(colorNear(probe(240, 240), {255, 0, 0}));
}

TEST_F(RenderTest, ShapesFillStrokeAndAlpha) {
    auto c = std::make_shared<Circle>(40);
    c->x = 100, c->y = 100;
    c->setFillColor(0, 0, 1);
    c->strokeWidth = 6;
    c->setStrokeColor(1, 1, 1);
    auto faint = std::make_shared<Rect>(60, 60);
    faint->x = 300, faint->y = 100;
    // The fill is left at its default white, and half of 255 over the black ground gives the
    // expected 128.
    faint->alpha = 0.5;
    stage->insert(c);
    stage->insert(faint);
    drawFrame();
    expectProbes(*renderer, {{100, 100, {0, 0, 255}, "circle fill"},
                             {140, 100, {255, 255, 255}, "circle stroke"},
                             {130, 130, {0, 0, 0}, "outside the circle within its box"},
                             {300, 100, {128, 128, 128}, "half-transparent white"}});
}

TEST_F(RenderTest, MissingImageSaysSoAndDrawsNothing) {
    std::vector<std::string> lines;
    console::setCapture([&](const std::string& l) { lines.push_back(l); });
    auto img = Image::load(assets, "images/nothere.png");
    auto again = Image::load(assets, "images/nothere.png");
    // Lifted before the first assert, since an early return would leave the capture pointing at a
    // dead vector.
    console::setCapture(nullptr);
    // Two loads of one missing file give one message, so the failure is remembered rather than
    // reported each time.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("images/nothere.png"), std::string::npos);
    // The load still returns an object, of size 0, that can be placed and drawn like any other.
    EXPECT_EQ(img->width(), 0);
    EXPECT_EQ(img->height(), 0);
    img->x = img->y = 100;
    stage->insert(img);
    drawFrame();
    EXPECT_TRUE(colorNear(probe(100, 100), {0, 0, 0}, 0));
}

TEST_F(RenderTest, ObjectsOutOfViewCostNoDrawing) {
    const std::string file = solidPng("dot.png", 8, 8, kWhite);
    for (int i = 0; i < 100; ++i) {
        auto img = Image::load(assets, file);
        // The first of these stands at x 2000, well past the content's right edge at 1136.
        img->x = 2000 + i * 10, img->y = 100;
        stage->insert(img);
    }
    // A masked image is drawn differently from a plain one, so skipping it out of view is checked
    // as well.
    auto masked = Image::load(assets, file);
    masked->setMask(assets.mask(solidPng("mask.png", 8, 8, kWhite)));
    masked->x = -500, masked->y = 100;
    stage->insert(masked);
    drawFrame();
    EXPECT_EQ(renderer->batchesLastFrame(), 0);
    auto seen = Image::load(assets, file);
    seen->x = seen->y = 50;
    stage->insert(seen);
    drawFrame();
    // One visible image costs one batch; the 101 objects still in the stage out of view add
    // nothing.
    EXPECT_EQ(renderer->batchesLastFrame(), 1);
}

TEST_F(RenderTest, ImagesOfOneTextureShareOneBatch) {
    const std::string file = solidPng("dot.png", 8, 8, kWhite);
    for (int i = 0; i < 50; ++i) {
        auto img = Image::load(assets, file);
        // The images differ in place, rotation and alpha, and none of these may split the batch.
        // The last stands at x 1000, so all fifty are in view.
        img->x = 20 + i * 20, img->y = 100, img->rotation = i * 7, img->alpha = 0.5;
        stage->insert(img);
    }
    drawFrame();
    EXPECT_EQ(renderer->batchesLastFrame(), 1);
}

TEST_F(RenderTest, WobbleMovesTheMeshOverTime) {
    auto img = Image::load(assets, solidPng("white.png", 100, 100, kWhite));
    img->x = img->y = 200;
    img->setFillEffect(FillEffect::wobble(6));
    stage->insert(img);
    int differing = 0;
    std::vector<int> first;
    drawFrame(0);
    // At rest the image's top edge is at y 150, so row 149 lies just above it and lights up where
    // the wave lifts the mesh. The second loop visits the same columns in the same order, which
    // keeps k in step.
    for (int x = 140; x <= 260; x += 4) first.push_back(probe(x, 149).r);
    drawFrame(250);
    size_t k = 0;
    // A change above 100 means that a column went from mostly dark to mostly lit or back, more
    // than rounding could cause.
    for (int x = 140; x <= 260; x += 4) differing += std::abs(probe(x, 149).r - first[k++]) > 100;
    EXPECT_GT(differing, 0);
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheContentArea) {
    auto r = std::make_shared<Rect>(10, 10);
    r->x = r->y = 5;
    stage->insert(r);
    drawFrame();
    renderer->present();  // the frame stays readable after it is shown
    // No shots folder has been made, so saving has to create it.
    const std::string path = dir + "/shots/frame.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1136);
    EXPECT_EQ(s->h, 640);
    SDL_FreeSurface(s);
    EXPECT_TRUE(colorNear(probe(5, 5), {255, 255, 255}));
}

TEST_F(RenderTest, SpriteShowsItsSheetFrame) {
    // 2 x 2 frames of 20 px: red, green / blue, white.
    const Uint32 colours[4] = {kRed, kGreen, kBlue, kWhite};
    auto sheet = ImageSheet::load(
        assets, makePng("sheet.png", 40, 40, [&](int x, int y) { return colours[(y / 20) * 2 + x / 20]; }),
        20, 20, 4);
    // Frames count from 1, across and then down, so frame 3 is the bottom left one: blue,
    // colours[2].
    auto img = std::make_shared<Image>(sheet, 3);
    img->x = img->y = 100;
    stage->insert(img);
    drawFrame();
    EXPECT_TRUE(colorNear(probe(100, 100), {0, 0, 255}));
    // One 20 px frame reaches from x 90 to 110, whereas the whole sheet would reach 120 and cover
    // this probe.
    EXPECT_TRUE(colorNear(probe(115, 100), {0, 0, 0})) << "one frame wide, not the sheet";
}

TEST_F(RenderTest, MaskOnAGroupMasksEveryChild) {
    auto g = std::make_shared<Group>();
    g->x = g->y = 300;
    for (int i = 0; i < 2; ++i) {
        auto r = std::make_shared<Rect>(100, 100);
        // The children cover x 200 to 300 and 300 to 400 on screen, meeting at the group's centre.
        // The 60 px mask covers 270 to 330 and so cuts into both; a mask applied to each child
        // about its own centre would fail these probes.
        r->x = i * 100 - 50;
        g->insert(r);
    }
    g->setMask(assets.mask(solidPng("square.png", 60, 60, kWhite)));
    stage->insert(g);
    drawFrame();
    expectProbes(*renderer, {{290, 300, {255, 255, 255}, "inside the mask"},
                             {320, 300, {255, 255, 255}, "second child inside the mask"},
                             {340, 300, {0, 0, 0}, "second child outside the mask"},
                             {250, 300, {0, 0, 0}, "first child outside the mask"}});
}

TEST_F(RenderTest, MaskedImageInTheFrameMatchesTheSameImageMaskedThroughALayer) {
    // A masked group goes through a layer; a masked image alone is masked in the frame itself.
    // Both must give one picture, over a busy background that a wrong blend would darken.
    auto stripes = Image::load(assets, makePng("stripes.png", 1136, 640, [](int x, int y) {
                                   return (x / 8 + y / 8) % 2 ? 0x3080C0FFu : 0xE0C040FFu;
                               }));
    stripes->x = 568, stripes->y = 320;
    const std::string soft = makePng("soft.png", 120, 80, [](int x, int y) {
        // Every value stays within its byte: at x 119 red is 238 and alpha 254, and at y 79 green
        // is 18. Alpha starts at 40, so this picture is partly transparent throughout.
        return (static_cast<Uint32>(x * 2) << 24) | (static_cast<Uint32>(255 - y * 3) << 16) | 0x4000u |
               static_cast<Uint32>(40 + x * 1.8);
    });
    // Large enough to be sent in clear, opaque and mixed parts.
    const std::string parts = makePng("parts.png", 300, 300, [](int x, int y) {
        if (x < 100) return 0u;
        return x < 200 ? 0xFF2020FFu : 0x20FF2000u | static_cast<Uint32>(y * 255 / 300);
    });
    const std::string mask = makePng("gauge.png", 100, 100, [](int x, int y) {
        const double dx = x - 50, dy = y - 50;
        // A white disc on a half grey, half black square, so full, partial and no cover all occur
        // in one mask.
        return dx * dx + dy * dy < 45 * 45 ? 0xFFFFFFFFu : (x < 50 ? 0x808080FFu : 0x000000FFu);
    });
    struct Case {
        std::string file;
        double rotation, scale, opacity, maskX, maskRotation, maskScale;
    };
    const Case cases[] = {
        {soft, 30, 2, 0.7, 20, 25, 1}, {parts, 0, 1, 1, -40, 10, 2.5}, {parts, 0, 1, 0.5, 30, 0, 3}};
    for (const Case& c : cases) {
        auto frame = [&](bool throughLayer) {
            // Each run gets a fresh stage; the striped backdrop is the one object carried over.
            stage = std::make_shared<Group>();
            stage->insert(stripes);
            auto img = Image::load(assets, c.file);
            img->alpha = c.opacity;
            img->setFillColor(1, 0.9, 0.8);
            DisplayObject* masked = img.get();
            if (throughLayer) {
                auto g = std::make_shared<Group>();
                g->insert(img);
                stage->insert(g);
                // The stage holds the group after this block ends, so the plain pointer stays
                // valid.
                masked = g.get();
            } else {
                stage->insert(img);
            }
            // Place, turn, scale and mask go to whichever object carries the mask, while alpha and
            // tint stay on the image. With the group as carrier the image keeps its default place
            // inside it, so both runs have the same geometry.
            masked->x = 500, masked->y = 300, masked->rotation = c.rotation;
            masked->xScale = masked->yScale = c.scale;
            masked->setMask(assets.mask(mask));
            masked->maskX = c.maskX, masked->maskRotation = c.maskRotation;
            masked->maskXScale = masked->maskYScale = c.maskScale;
            drawFrame();
            return renderer->readFrame();
        };
        const auto inFrame = frame(false), viaLayer = frame(true);
        int worst = 0, changed = 0, opaqueAlpha = 0;
        for (int y = 0; y < 640; ++y) {
            for (int x = 0; x < 1136; ++x) {
                const std::uint8_t *p = inFrame->pixel(x, y), *q = viaLayer->pixel(x, y);
                for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(p[k] - q[k]));
                const bool stripe = (x / 8 + y / 8) % 2;
                // Counts pixels that differ from the backdrop in red or green. Without it, two
                // frames in which the masked image is absent would agree and pass.
                changed += p[0] != (stripe ? 0x30 : 0xE0) || p[1] != (stripe ? 0x80 : 0xC0);
                // Blending a translucent picture must leave the frame's own alpha at 255, so every
                // one of the 1136 * 640 pixels is counted.
                opaqueAlpha += p[3] == 255;
            }
        }
        // The two routes round at different steps, so a channel may differ by up to 2.
        EXPECT_LE(worst, 2) << c.file << " rotated " << c.rotation;
        EXPECT_GT(changed, 2000) << c.file << ": the masked image hardly shows";
        EXPECT_EQ(opaqueAlpha, 1136 * 640) << c.file << ": the frame keeps its alpha";
    }
}

TEST_F(RenderTest, MaskLayerLeavesNothingOfAnEarlierMaskAtItsEdges) {
    // The first masked group leaves white in the shared layers; the second, half a pixel off the
    // grid and over the same place, must not show any of it along the edges of its clip.
    auto first = std::make_shared<Group>();
    first->x = first->y = 300;
    auto white = std::make_shared<Rect>(200, 200);
    first->insert(white);
    first->setMask(assets.mask(solidPng("big.png", 200, 200, kWhite)));
    stage->insert(first);
    // Hides the first group's white, which covers 200 to 400, beneath black from 150 to 450. Light
    // found in the scanned square can then come only from the second group's drawing.
    auto cover = std::make_shared<Rect>(300, 300);
    cover->x = cover->y = 300;
    cover->setFillColor(0, 0, 0);
    stage->insert(cover);
    auto second = std::make_shared<Group>();
    // The 50 px mask then spans 275.75 to 325.75, so its edges fall inside pixels, where leftovers
    // in a layer could be sampled.
    second->x = second->y = 300.75;
    auto dot = std::make_shared<Rect>(4, 4);
    dot->setFillColor(1, 0, 0);
    second->insert(dot);
    second->setMask(assets.mask(solidPng("small.png", 50, 50, kWhite)));
    stage->insert(second);
    drawFrame();
    const auto frame = renderer->readFrame();
    int lit = 0;
    for (int y = 250; y < 350; ++y) {
        for (int x = 250; x < 350; ++x) {
            const std::uint8_t* p = frame->pixel(x, y);
            // The dot covers about 299 to 303, so a square of 4 px either way around 300 is left
            // out of the count.
            if (std::abs(x - 300) > 4 || std::abs(y - 300) > 4) lit += p[0] > 8 || p[1] > 8 || p[2] > 8;
        }
    }
    EXPECT_EQ(lit, 0);
    // Without this, a second group that drew nothing at all would pass the count above.
    EXPECT_GT(renderer->pixelAt(300.75, 300.75).r, 200) << "the masked dot shows";
}

TEST(RendererMode, DrawingStraightToTheWindowReadsBackBeforePresent) {
    Assets assets;
    RendererOptions o;
    o.fullScreen = false;
    o.drawToWindow = true;
    // Declared after assets, so it is destroyed first, while the assets it was given still exist.
    Renderer r(o, assets);
    Group stage;
    auto rect = std::make_shared<Rect>(50, 50);
    rect->x = rect->y = 100;
    rect->setFillColor(0, 1, 0);
    stage.insert(rect);
    r.draw(stage, 0);
    EXPECT_TRUE(colorNear(r.pixelAt(100, 100), {0, 255, 0}));
    EXPECT_TRUE(colorNear(r.pixelAt(200, 100), {0, 0, 0}));
    EXPECT_EQ(r.readFrame()->width(), 1136);
    // Comes after all the reads, because the contents of a window's back buffer are undefined once
    // it has been swapped.
    r.present();
}

TEST_F(RenderTest, StretchFollowsAResizeAndAltEnterSwitchesFullScreen) {
    renderer->setWindowSize(1000, 500);
    auto r = std::make_shared<Rect>(100, 100);
    // The square covers content 1036 to 1136 by 540 to 640. In the 1000 x 500 window it starts at
    // about (912, 422), so (995, 495) is inside and (900, 400) outside.
    r->x = 1086, r->y = 590;  // the bottom-right corner of the content area
    r->setFillColor(1, 0, 0);
    stage->insert(r);
    drawFrame();
    EXPECT_EQ(renderer->outputWidth(), 1000);
    EXPECT_EQ(renderer->outputHeight(), 500);
    const auto window = renderer->readFrame(false);
    EXPECT_GT(window->pixel(995, 495)[0], 200);
    EXPECT_LT(window->pixel(900, 400)[0], 50);

    // Input is given the renderer as well as the stage, as the key pair below acts on the window
    // and not on the game.
    Input input(*stage, renderer.get());
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    const bool before = renderer->isFullScreen();
    // True means that the event was used up here; the check of the queue below shows it is not
    // passed on as well.
    EXPECT_TRUE(input.handleSdlEvent(e));
    EXPECT_NE(renderer->isFullScreen(), before);
    EXPECT_FALSE(input.hasQueued()) << "Alt+Enter is no key for the game";
}

TEST_F(RenderTest, TextInALargerWindowStaysInPlaceAndSharp) {
    auto text = std::make_shared<Text>(assets, "I", "Coluna", 100);
    text->x = 300, text->y = 300;
    stage->insert(text);
    // Columns of the stroke on the middle row, and the grey pixels of its left edge.
    auto scan = [this](double scale, int& left, int& right, int& soft) {
        const auto frame = renderer->readFrame(false);
        const int y = static_cast<int>(300 * scale);
        left = right = -1;
        soft = 0;
        for (int x = static_cast<int>(200 * scale); x < static_cast<int>(400 * scale); ++x) {
            const int v = frame->pixel(x, y)[0];
            if (v > 128) {
                if (left < 0) left = x;
                // Overwritten at each bright column, so it ends on the last one, while left keeps
                // the first. Grey pixels count as soft only before the stroke begins, so its right
                // edge adds nothing.
                right = x;
            } else if (v > 20 && left < 0) {
                ++soft;
            }
        }
    };
    drawFrame();
    int l1, r1, s1;
    scan(1, l1, r1, s1);
    // Three times the content size both ways. The stage and its text object survive the new
    // renderer, so the glyphs must be made again for the larger scale.
    open(3408, 1920);
    drawFrame();
    int l2, r2, s2;
    scan(3, l2, r2, s2);
    ASSERT_GT(l1, 0);
    // Dividing by 3 brings window columns back to content pixels; the allowance is one and a half
    // of those.
    EXPECT_NEAR(l2 / 3.0, l1, 1.5);
    EXPECT_NEAR(r2 / 3.0, r1, 1.5);
    EXPECT_LE(s2, 2) << "an edge upscaled from content size would be blurred over more pixels";
}

TEST_F(RenderTest, LargeImageDrawnInPartsLeavesNoSeams) {
    // Clear left and top margins and a clear hole, an opaque red body, a half-transparent blue
    // right band: parts of every kind, meeting along many edges, over a green ground.
    auto region = [](int x, int y) {
        if (x < 64 || y < 32 || (x >= 160 && x < 200 && y >= 96 && y < 136)) return 0;
        return x >= 256 ? 2 : 1;
    };
    const Uint32 colours[] = {0x00000000, kRed, 0x0000FF80};
    auto file = makePng("parts.png", 320, 256, [&](int x, int y) { return colours[region(x, y)]; });
    auto ground = std::make_shared<Rect>(1136, 640);
    ground->x = 568, ground->y = 320;
    ground->setFillColor(0, 1, 0);
    stage->insert(ground);
    auto img = Image::load(assets, file);
    img->anchorX = img->anchorY = 0;
    img->x = 200.3, img->y = 150.6, img->xScale = 1.37, img->yScale = 1.21;
    stage->insert(img);
    // Indexed by region. The third is blue at alpha 0x80 over green, which keeps 127 of the green
    // and adds 128 of blue.
    const Rgb want[] = {{0, 255, 0}, {255, 0, 0}, {0, 127, 128}};

    // At half alpha the red body is blended too, so parts that overlapped would be drawn twice and
    // show as a line, which an opaque body would conceal.
    for (double alpha : {1.0, 0.5}) {
        img->alpha = alpha;
        drawFrame();
        const auto frame = renderer->readFrame();
        int wrong = 0;
        // The picture ends near x 638.7 and y 460.4, so these bounds enclose it and the continue
        // below drops what lies outside.
        for (int py = 150; py < 470; ++py) {
            for (int px = 200; px < 640; ++px) {
                // Turns the pixel's centre back into a texel position: px 300 gives (300.5 -
                // 200.3) / 1.37, about 73.1, just inside the red body.
                const double lx = (px + 0.5 - img->x) / img->xScale, ly = (py + 0.5 - img->y) / img->yScale;
                if (lx < 0 || ly < 0 || lx >= 320 || ly >= 256) continue;
                // Far enough from every region edge that filtering reads one region only.
                const int r = region(static_cast<int>(lx), static_cast<int>(ly));
                // Testing four corners 2 texels away is enough, since even the narrowest region,
                // the 32 texel top margin, is far wider than the 4 texels between them.
                bool inside = true;
                for (double dx : {-2.0, 2.0})
                    for (double dy : {-2.0, 2.0})
                        inside = inside && region(static_cast<int>(lx + dx), static_cast<int>(ly + dy)) == r;
                // The picture's own border is left out as well, because there its pixels may mix
                // with the ground.
                if (!inside || lx < 2 || ly < 2 || lx > 318 || ly > 254) continue;
                Rgb w = want[r];
                // Moves halfway towards the green ground: red becomes (127, 127, 0) and the blue
                // band (0, 191, 64). The clear region is skipped, since it is pure ground at any
                // alpha.
                if (r != 0 && alpha < 1) w = {(w.r + 0) / 2, (w.g + 255) / 2, w.b / 2};
                const std::uint8_t* p = frame->pixel(px, py);
                if (!colorNear({p[0], p[1], p[2], p[3]}, w, 3)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "alpha " << alpha;
    }
}
