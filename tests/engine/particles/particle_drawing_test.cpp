// Emitters drawn through the renderer: a quad per particle in its colour and the emitter's blend
// mode, one batch per emitter, nothing sent for an emitter out of view; and a look at the game's
// own emitters, saved to build/screenshots/particles.png.

#include "../render/render_test_support.h"
#include "engine/core/random.h"
#include "engine/display/container.h"
#include "engine/display/shape.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace engine;
using namespace engine::testing;
using nlohmann::json;

namespace {

constexpr double kFrameMs = 1000.0 / 30;

PicturePtr whiteSquare(int size) {
    auto pic = Picture::blank(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = pic->pixel(x, y);
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    return pic;
}

std::shared_ptr<const EmitterDefinition> makeDefinition(json j) {
    json base = {{"maxParticles", 1},
                 {"particleLifespan", 1.0},
                 {"startParticleSize", 40},
                 {"finishParticleSize", 40}};
    base.update(j);
    return std::make_shared<const EmitterDefinition>(*EmitterDefinition::fromJson(base));
}

void run(ParticleEmitter& e, double seconds) {
    e.update(0);
    for (int i = 1; i <= static_cast<int>(std::lround(seconds * 30)); ++i) e.update(i * kFrameMs);
}

json colour(const char* prefix, double r, double g, double b, double a) {
    const std::string p = prefix;
    return {{p + "Red", r}, {p + "Green", g}, {p + "Blue", b}, {p + "Alpha", a}};
}

// One white particle of `pic` on `stage` at (x, y), as the definition `j` sizes and turns it.
void addWhiteParticle(Group& stage, json j, PicturePtr pic, double x, double y) {
    j.update(colour("startColor", 1, 1, 1, 1));
    j.update(colour("finishColor", 1, 1, 1, 1));
    auto e = std::make_shared<ParticleEmitter>(makeDefinition(j), std::move(pic));
    e->x = x, e->y = y;
    stage.insert(e);
    run(*e, 1.2);  // born at 1 s
}

}  // namespace

TEST_F(RenderTest, ParticleQuadsTakeTheirColourAndBlendMode) {
    struct Case {
        const char* what;
        int source, destination;
        double emitterAlpha;
        Rgb want;
    };
    const Case cases[] = {
        {"normal blending covers the blue", 770, 771, 1.0, {255, 0, 0}},
        {"770/1 adds to the blue", 770, 1, 1.0, {255, 0, 255}},
        {"1/1 adds as well", 1, 1, 1.0, {255, 0, 255}},
        {"the emitter's alpha fades its particles", 770, 771, 0.5, {128, 0, 128}},
    };
    for (const Case& c : cases) {
        stage = std::make_shared<Group>();
        auto background = std::make_shared<Rect>(1136, 640);
        background->x = 568, background->y = 320;
        background->setFillColor(0, 0, 1);
        auto group = std::make_shared<Group>();
        group->x = 100, group->y = 50;
        json j = {{"blendFuncSource", c.source}, {"blendFuncDestination", c.destination}};
        j.update(colour("startColor", 1, 0, 0, 1));
        j.update(colour("finishColor", 1, 0, 0, 1));
        auto e = std::make_shared<ParticleEmitter>(makeDefinition(j), whiteSquare(8));
        e->x = 300, e->y = 200;
        e->alpha = c.emitterAlpha;
        group->insert(e);
        stage->insert(background);
        stage->insert(group);
        run(*e, 1.2);  // one particle, born at 1 s
        ASSERT_EQ(e->particleCount(), 1) << c.what;
        drawFrame();
        EXPECT_TRUE(colorNear(probe(400, 250), c.want)) << c.what;
        EXPECT_TRUE(colorNear(probe(400 + 17, 250 - 17), c.want))
            << c.what << ": near a corner of the 40 px quad";
        EXPECT_TRUE(colorNear(probe(400 + 24, 250), {0, 0, 255})) << c.what << ": outside the quad";
    }
}

TEST_F(RenderTest, ParticleQuadsKeepTheTextureShapeAndTurnCounterClockwise) {
    // An 8 x 32 streak, red in its upper half and green in its lower: at size 40, 10 x 40 px.
    auto streak = Picture::blank(8, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = streak->pixel(x, y);
            p[0] = y < 16 ? 255 : 0, p[1] = y < 16 ? 0 : 255, p[2] = 0, p[3] = 255;
        }
    struct Case {
        double rotationDeg;
        double redX, redY;  // where the streak's upper end lies, from the particle's centre
    };
    for (const Case& c : {Case{0, 0, -12}, Case{90, -12, 0}, Case{-90, 12, 0}, Case{180, 0, 12}}) {
        stage = std::make_shared<Group>();
        addWhiteParticle(*stage, {{"rotationStart", c.rotationDeg}, {"rotationEnd", c.rotationDeg}}, streak,
                         300, 300);
        drawFrame();
        EXPECT_TRUE(colorNear(probe(300 + c.redX, 300 + c.redY), {255, 0, 0})) << c.rotationDeg;
        EXPECT_TRUE(colorNear(probe(300 - c.redX, 300 - c.redY), {0, 255, 0})) << c.rotationDeg;
        // 10 px across: 8 px to the side of its axis is already outside.
        EXPECT_TRUE(colorNear(probe(300 + c.redY * 8 / 12, 300 + c.redX * 8 / 12), {0, 0, 0}))
            << c.rotationDeg;
    }
}

TEST_F(RenderTest, ParticlesLeaveOutOnlyTheClearCornersOfTheirTexture) {
    // A white disc with a red 2 x 2 dot near each corner, each at another distance from it:
    // whatever part of the quad is left out, no red may go with it.
    auto pic = Picture::blank(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (std::hypot(x - 31.5, y - 31.5) < 20) std::fill_n(pic->pixel(x, y), 4, 255);
    const int dots[4][2] = {{10, 10}, {60, 2}, {50, 50}, {1, 40}};
    for (const auto& d : dots)
        for (int k = 0; k < 4; ++k) {
            std::uint8_t* p = pic->pixel(d[0] + k % 2, d[1] + k / 2);
            p[0] = 255, p[1] = p[2] = 0, p[3] = 255;
        }
    auto background = std::make_shared<Rect>(1136, 640);
    background->x = 568, background->y = 320;
    background->setFillColor(0, 0, 1);
    stage->insert(background);
    addWhiteParticle(*stage, {{"startParticleSize", 256}, {"finishParticleSize", 256}}, pic, 400, 300);
    drawFrame();
    // 4 px a texel, the texture's top-left corner at (272, 172).
    auto at = [](double t) { return t * 4 + 2; };  // the centre of texel t
    for (const auto& d : dots)
        EXPECT_TRUE(colorNear(probe(272 + at(d[0] + 0.5), 172 + at(d[1] + 0.5)), {255, 0, 0}))
            << d[0] << ", " << d[1];
    EXPECT_TRUE(colorNear(probe(400, 300), {255, 255, 255}));
    EXPECT_TRUE(colorNear(probe(272 + at(1), 172 + at(1)), {0, 0, 255}));
}

TEST_F(RenderTest, OneBatchPerEmitterAndNoneOutOfView) {
    json j = {{"maxParticles", 60}, {"speed", 80}, {"angleVariance", 180}};
    j.update(colour("startColor", 1, 1, 1, 1));
    auto e = std::make_shared<ParticleEmitter>(makeDefinition(j), whiteSquare(8));
    e->x = 500, e->y = 300;
    stage->insert(e);
    run(*e, 1.0);
    ASSERT_GT(e->particleCount(), 40);
    drawFrame();
    EXPECT_EQ(renderer->batchesLastFrame(), 1);
    e->x = -400;  // every particle lies within 80 px of it
    drawFrame();
    EXPECT_EQ(renderer->batchesLastFrame(), 0);
}

TEST_F(RenderTest, TheGamesEmittersOnADarkBackground) {
    const char* root = std::getenv("CRESTLINE_ASSETS");
    if (!root || !*root || !std::filesystem::is_directory(root)) GTEST_SKIP() << "no generated asset root";
    assets.setAssetRoot(root);
    ParticleSystem particles(assets);
    engine::random::seed(2024);

    // Six cells of 378 x 320, each with the emitter where the game puts it relative to the screen.
    struct Cell {
        const char* file;
        double x, y, alpha;
    };
    const Cell cells[] = {
        {"lluvia.json", 0, -160, 1}, {"fuego.json", 0, 60, 1}, {"smoke.json", 0, 100, 1},
        {"nieve.json", 0, -170, 1},  {"lava.json", 0, 60, 1},  {"confeti.json", 0, 0, 0.8},
    };
    auto background = std::make_shared<Rect>(1136, 640);
    background->x = 568, background->y = 320;
    background->setFillColor(0.08, 0.09, 0.14);
    stage->insert(background);
    std::vector<std::shared_ptr<Container>> boxes;
    for (int i = 0; i < 6; ++i) {
        auto box = std::make_shared<Container>(376, 318);
        box->x = 189 + 379 * (i % 3), box->y = 160 + 320 * (i / 3);
        auto e = particles.newEmitter(cells[i].file);
        e->x = cells[i].x, e->y = cells[i].y;
        e->alpha = cells[i].alpha;
        box->insert(e);
        stage->insert(box);
        boxes.push_back(box);
    }
    for (int frame = 0; frame <= 45; ++frame) particles.update(frame * kFrameMs);  // 1.5 s
    drawFrame(45 * kFrameMs);
    EXPECT_TRUE(renderer->saveScreenshot((screenshotDir() / "particles.png").string()));

    auto frame = renderer->readFrame();
    for (int i = 0; i < 6; ++i) {
        int lit = 0;
        for (int y = 320 * (i / 3) + 2; y < 320 * (i / 3) + 318; y += 2) {
            for (int x = 379 * (i % 3) + 2; x < 379 * (i % 3) + 376; x += 2) {
                const std::uint8_t* p = frame->pixel(x, y);
                if (std::abs(p[0] - 20) + std::abs(p[1] - 23) + std::abs(p[2] - 36) > 30) ++lit;
            }
        }
        EXPECT_GT(lit, 20) << cells[i].file << " shows next to nothing";
    }
}

TEST_F(RenderTest, TheWeatherAcrossTheScreen) {
    const char* root = std::getenv("CRESTLINE_ASSETS");
    if (!root || !*root || !std::filesystem::is_directory(root)) GTEST_SKIP() << "no generated asset root";
    assets.setAssetRoot(root);
    engine::random::seed(2024);
    // Where the race puts its weather, and long enough for it to fill the screen.
    struct Weather {
        const char* file;
        double x, y, seconds;
    };
    for (const Weather& w : {Weather{"lluvia.json", 568, 0, 2}, Weather{"nieve.json", 568, -200, 12},
                             Weather{"humo.json", 568, 640, 6}}) {
        ParticleSystem particles(assets);
        stage = std::make_shared<Group>();
        auto background = std::make_shared<Rect>(1136, 640);
        background->x = 568, background->y = 320;
        background->setFillColor(0.08, 0.09, 0.14);
        stage->insert(background);
        auto e = particles.newEmitter(w.file);
        e->x = w.x, e->y = w.y;
        stage->insert(e);
        const int frames = static_cast<int>(w.seconds * 30);
        for (int frame = 0; frame <= frames; ++frame) particles.update(frame * kFrameMs);
        drawFrame(frames * kFrameMs);
        const std::string name = std::filesystem::path(w.file).stem().string();
        EXPECT_TRUE(renderer->saveScreenshot((screenshotDir() / ("particles_" + name + ".png")).string()));
        // Spread over the whole width: each quarter of the screen shows some of it.
        auto frame = renderer->readFrame();
        for (int quarter = 0; quarter < 4; ++quarter) {
            int lit = 0;
            for (int y = 0; y < 640; y += 2)
                for (int x = quarter * 284; x < quarter * 284 + 284; x += 2) {
                    const std::uint8_t* p = frame->pixel(x, y);
                    if (std::abs(p[0] - 20) + std::abs(p[1] - 23) + std::abs(p[2] - 36) > 30) ++lit;
                }
            EXPECT_GT(lit, 20) << w.file << " leaves quarter " << quarter + 1 << " empty";
        }
    }
}
