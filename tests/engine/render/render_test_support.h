/*
 * Gives each drawing test a renderer, an asset folder and an empty stage, and the means to draw a
 * frame and read its pixels back. Pictures are written as PNG files into the asset folder and then
 * loaded by the name makePng returns, the way ordinary assets are. A test fills the stage, calls
 * drawFrame and then probes, in that order. The window can be reopened at another size while
 * folder, assets and stage stay as they are.
 */
#pragma once
// Shared by the drawing tests: an offscreen GL window, assets in a temporary folder, and test
// pictures made on the spot.

#include "engine/render/assets.h"
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine::testing {

inline constexpr const char* kTestFont = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";

struct Rgb {
    int r, g, b;
};

// Each channel is judged by itself and alpha is ignored: with the default tolerance a wanted 128
// accepts 104 to 152.
inline ::testing::AssertionResult colorNear(const Rgba& got, Rgb want, int tolerance = 24) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r << ", " << want.g
           << ", " << want.b << ") +- " << tolerance;
}

/// Where the tests leave pictures worth a look: build/screenshots.
inline std::filesystem::path screenshotDir() {
    // A variable that is set but empty counts as unset. A value of build/assets leads to
    // build/screenshots.
    if (const char* assets = std::getenv("CRESTLINE_ASSETS"); assets && *assets) {
        return std::filesystem::path(assets).parent_path() / "screenshots";
    }
    return std::filesystem::path(CRESTLINE_SOURCE_DIR) / "build" / "screenshots";
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { open(1136, 640); }
    void TearDown() override {
        renderer.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void open(int windowW, int windowH) {
        // A second call in the same test skips this, so pictures already written stay loadable.
        if (dir.empty()) {
            // mkdtemp writes the chosen name over the X's, so this must be a writable array.
            char tmpl[] = "/tmp/crestline-render-XXXXXX";
            dir = mkdtemp(tmpl);
            assets.setAssetRoot(dir);
            assets.setFontFile("Coluna", kTestFont);
        }
        // The old renderer is destroyed before the next is built, so two never exist at once.
        renderer.reset();
        RendererOptions o;
        o.fullScreen = false;
        o.windowWidth = windowW;
        o.windowHeight = windowH;
        renderer = std::make_unique<Renderer>(o, assets);
    }

    /// Writes a w x h PNG into the asset folder, each pixel from `color(x, y)` as 0xRRGGBBAA.
    std::string makePng(const std::string& name, int w, int h, const std::function<Uint32(int, int)>& color) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Uint32 c = color(x, y);
                // Rows are found by pitch because SDL may pad them beyond w * 4 bytes.
                Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = static_cast<Uint8>(c >> 24), p[1] = static_cast<Uint8>(c >> 16);
                p[2] = static_cast<Uint8>(c >> 8), p[3] = static_cast<Uint8>(c);
            }
        }
        IMG_SavePNG(s, (std::filesystem::path(dir) / name).c_str());
        SDL_FreeSurface(s);
        return name;
    }
    std::string solidPng(const std::string& name, int w, int h, Uint32 rgba) {
        return makePng(name, w, h, [rgba](int, int) { return rgba; });
    }

    void drawFrame(double nowMs = 0) { renderer->draw(*stage, nowMs); }
    Rgba probe(double x, double y) const { return renderer->pixelAt(x, y); }

    std::string dir;
    Assets assets;
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Group> stage = std::make_shared<Group>();
};

}  // namespace engine::testing
