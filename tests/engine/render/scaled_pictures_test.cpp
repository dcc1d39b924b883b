// Pictures in a window larger than the content area: images and sheets show the "@2x" variant's
// detail at the 1x picture's size, in the same place, taking the same touches.
#include "engine/core/console.h"
#include "engine/display/image.h"
#include "engine/display/shape.h"
#include "engine/input/input.h"
#include "tests/engine/render/render_test_support.h"

namespace engine::testing {
namespace {

constexpr Uint32 kWhite = 0xFFFFFFFF, kBlack = 0x000000FF, kRed = 0xFF0000FF, kBlue = 0x0000FFFF;

class ScaledPictures : public RenderTest {
protected:
    // A 40 x 20 white picture whose "@2x" variant has a black line one texel wide at texel
    // column 41, that is from 20.5 to 21 content px; frames and sizes otherwise alike.
    void makeLinedPicture(const std::string& name) {
        solidPng(name + ".png", 40, 20, kWhite);
        makePng(name + "@2x.png", 80, 40, [](int x, int) { return x == 41 ? kBlack : kWhite; });
    }
    // The window's pixel value (red channel) at a content point, read at the window's resolution.
    int windowRed(double cx, double cy) const {
        const auto frame = renderer->readFrame(false);
        const double sx = renderer->outputWidth() / 1136.0, sy = renderer->outputHeight() / 640.0;
        return frame->pixel(static_cast<int>(cx * sx), static_cast<int>(cy * sy))[0];
    }
};

TEST(PictureScale, TheVariantNearestTheWindowsScale) {
    struct Case {
        double windowScale;
        int scale;
    } cases[] = {{0.5, 1}, {1, 1}, {1.2, 1}, {1.4, 1}, {1.45, 2}, {1920 / 1136.0, 2}, {2, 2}, {3.4, 2}};
    for (const Case& c : cases) EXPECT_EQ(Assets::bestPictureScale(c.windowScale), c.scale) << c.windowScale;
}

// The 1x picture is red and its variant blue: which one shows, and the size it shows at.
TEST_F(ScaledPictures, EachWindowLoadsTheVariantThatFitsIt) {
    solidPng("pick.png", 30, 16, kRed);
    solidPng("pick@2x.png", 60, 32, kBlue);
    struct Case {
        int w, h;
        bool variant;
    } cases[] = {
        {1136, 640, false}, {800, 450, false}, {1300, 740, false}, {1920, 1080, true}, {2272, 1280, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Assets fresh;  // the picture cache keeps what an earlier window loaded
        fresh.setAssetRoot(dir);
        renderer = std::make_unique<Renderer>(RendererOptions{false, c.w, c.h, false, "t"}, fresh);
        stage = std::make_shared<Group>();
        auto img = Image::load(fresh, "pick.png");
        img->x = 100, img->y = 100;
        stage->insert(img);
        drawFrame();
        EXPECT_DOUBLE_EQ(img->width(), 30);
        EXPECT_DOUBLE_EQ(img->height(), 16);
        const Rgba centre = probe(100, 100);
        EXPECT_TRUE(colorNear(centre, c.variant ? Rgb{0, 0, 255} : Rgb{255, 0, 0}));
        renderer.reset();
    }
}

// An image and a sheet's frame, each at the 1x size, with the variant's line where it lies in it.
TEST_F(ScaledPictures, AOneTexelLineOfTheVariantShowsInATwiceLargerWindow) {
    makeLinedPicture("lined");
    // Two 20 x 20 frames side by side; in the variant the second one carries the line, 10.5 px in.
    solidPng("frames.png", 40, 20, kWhite);
    makePng("frames@2x.png", 80, 40, [](int x, int) { return x == 41 + 20 ? kBlack : kWhite; });
    open(2272, 1280);
    auto sheet = ImageSheet::load(assets, "frames.png", 20, 20, 2);
    ASSERT_EQ(sheet->frameCount(), 2);
    struct Case {
        const char* what;
        std::shared_ptr<Image> image;
        double x, w, h, lineX;
    } cases[] = {{"image", Image::load(assets, "lined.png"), 200, 40, 20, 20.5},
                 {"second frame", std::make_shared<Image>(sheet, 2), 300, 20, 20, 10.5}};
    for (const Case& c : cases) {
        c.image->anchorX = c.image->anchorY = 0;
        c.image->x = c.x, c.image->y = 100;
        stage->insert(c.image);
    }
    drawFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.image->width(), c.w);
        EXPECT_DOUBLE_EQ(c.image->height(), c.h);
        EXPECT_LT(windowRed(c.x + c.lineX + 0.25, 110), 40) << "the line";
        EXPECT_GT(windowRed(c.x + c.lineX - 0.25, 110), 215) << "beside the line";
        EXPECT_GT(windowRed(c.x + c.lineX + 0.75, 110), 215) << "beside the line";
        // It ends where the 1x one would.
        EXPECT_GT(windowRed(c.x + c.w - 0.25, 100 + c.h - 0.25), 215);
        EXPECT_LT(windowRed(c.x + c.w + 0.25, 110), 40);
        EXPECT_LT(windowRed(c.x + 2, 100 + c.h + 0.25), 40);
    }
}

TEST_F(ScaledPictures, TouchesFindTheImageWhereTheContentAreaPutsIt) {
    makeLinedPicture("touched");
    for (auto [w, h] : {std::pair{1136, 640}, std::pair{2272, 1280}}) {
        SCOPED_TRACE(w);
        open(w, h);
        stage = std::make_shared<Group>();
        auto img = Image::load(assets, "touched.png");
        img->x = 500, img->y = 300;
        img->rotation = 30;
        int hits = 0;
        img->addTouchListener([&](TouchEvent&) { return ++hits, true; });
        stage->insert(img);
        Input input(*stage, renderer.get());
        struct Probe {
            double lx, ly;
            bool inside;
        } probes[] = {{19.5, 9.5, true}, {20.5, 0, false}, {-19.5, -9.5, true}, {0, 10.5, false}};
        for (const Probe& p : probes) {
            double cx = 0, cy = 0;
            img->localToContent(p.lx, p.ly, cx, cy);
            hits = 0;
            input.injectTouch(TouchPhase::Began, cx, cy);
            input.injectTouch(TouchPhase::Ended, cx, cy);
            input.dispatchQueued();
            EXPECT_EQ(hits > 0, p.inside) << p.lx << ", " << p.ly;
        }
    }
}

// A variant that is not exactly twice the picture is not taken: the 1x picture shows, once said.
TEST_F(ScaledPictures, AVariantOfTheWrongSizeGivesWayToThePicture) {
    solidPng("odd.png", 30, 16, kRed);
    solidPng("odd@2x.png", 61, 32, kBlue);
    open(2272, 1280);
    std::vector<std::string> lines;
    console::setCapture([&](const std::string& line) { lines.push_back(line); });
    auto img = Image::load(assets, "odd.png");
    Image::load(assets, "odd.png");
    console::setCapture(nullptr);
    img->x = 100, img->y = 100;
    stage->insert(img);
    drawFrame();
    EXPECT_DOUBLE_EQ(img->width(), 30);
    EXPECT_TRUE(colorNear(probe(100, 100), {255, 0, 0}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("odd@2x.png"), std::string::npos) << lines[0];
}

// A blur is worked at the 1x size: a variant blurs to what its picture blurs to, at its place.
TEST_F(ScaledPictures, AVariantBlursAsItsPictureDoes) {
    makePng("edge.png", 64, 32, [](int x, int) { return x < 32 ? kBlack : kWhite; });
    makePng("edge@2x.png", 128, 64, [](int x, int) { return x < 64 ? kBlack : kWhite; });
    std::vector<int> seen[2];
    for (int scale : {1, 2}) {
        open(1136 * scale, 640 * scale);
        stage = std::make_shared<Group>();
        auto img = Image::load(assets, "edge.png");
        ASSERT_EQ(img->picture()->scale(), scale);
        img->x = 100, img->y = 100;
        img->setFillEffect(FillEffect::blur(4, 4));
        stage->insert(img);
        drawFrame();
        EXPECT_DOUBLE_EQ(img->width(), 64);
        for (double x : {94.5, 97.5, 99.5, 100.5, 102.5, 105.5})
            seen[scale - 1].push_back(windowRed(x, 100.5));
    }
    // Within the sampling of a smooth edge at two resolutions.
    for (size_t i = 0; i < seen[0].size(); ++i) EXPECT_NEAR(seen[1][i], seen[0][i], 24) << i;
    EXPECT_LT(seen[0][0], seen[0][2]);
    EXPECT_LT(seen[0][2], seen[0][5]);
}

// Pictures decoded ahead, side by side, are the ones that images then show; a file that cannot be
// read is still reported when it is asked for, and a variant over the budget gives way silently.
TEST_F(ScaledPictures, PreloadedPicturesAreTheOnesShown) {
    solidPng("ahead.png", 30, 16, kRed);
    solidPng("ahead@2x.png", 60, 32, kBlue);
    solidPng("huge.png", 2100, 1100, kRed);
    solidPng("huge@2x.png", 4200, 2200, kBlue);
    open(2272, 1280);
    std::vector<std::string> lines;
    console::setCapture([&](const std::string& line) { lines.push_back(line); });
    assets.preloadDisplayPictures({"ahead.png", "huge.png", "nowhere.png"});
    EXPECT_TRUE(lines.empty());
    const PicturePtr ahead = assets.displayPicture("ahead.png"), huge = assets.displayPicture("huge.png");
    ASSERT_TRUE(ahead && huge);
    EXPECT_EQ(ahead->scale(), 2);
    EXPECT_EQ(huge->scale(), 1);
    EXPECT_EQ(huge->width(), 2100);
    EXPECT_EQ(assets.displayPicture("ahead.png"), ahead);
    EXPECT_EQ(assets.displayPicture("nowhere.png"), nullptr);
    console::setCapture(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nowhere.png"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine::testing
