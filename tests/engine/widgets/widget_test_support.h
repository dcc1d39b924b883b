#pragma once
// Shared by the widget tests: a stage with its input, assets in a temporary folder with pictures
// made on the spot, the widget factory, and touches driven frame by frame on a virtual clock.

#include "engine/input/input.h"
#include "engine/render/assets.h"
#include "engine/widgets/widgets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

namespace engine::testing {

inline constexpr const char* kWidgetTestFont =
    "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";

class WidgetTest : public ::testing::Test {
protected:
    static constexpr double kFrameMs = 1000.0 / 30.0;

    WidgetTest() {
        char tmpl[] = "/tmp/crestline-widgets-XXXXXX";
        dir = mkdtemp(tmpl);
        assets.setAssetRoot(dir);
        assets.setFontFile("Coluna", kWidgetTestFont);
    }
    ~WidgetTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    /// A w x h PNG of one colour (0xRRGGBBAA) in the asset folder; returns its file name.
    std::string solidPng(const std::string& file, int w, int h, Uint32 rgba) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                Uint8* p = static_cast<Uint8*>(s->pixels) + py * s->pitch + px * 4;
                p[0] = static_cast<Uint8>(rgba >> 24), p[1] = static_cast<Uint8>(rgba >> 16);
                p[2] = static_cast<Uint8>(rgba >> 8), p[3] = static_cast<Uint8>(rgba);
            }
        }
        IMG_SavePNG(s, (std::filesystem::path(dir) / file).c_str());
        SDL_FreeSurface(s);
        return file;
    }

    /// Hands out what is queued and advances the widgets by one frame, as the frame loop does.
    void frame() {
        input.dispatchQueued();
        nowMs += kFrameMs;
        widgets.update(nowMs);
    }
    void touch(TouchPhase phase, double x, double y, int id = 0) {
        input.injectTouch(phase, x, y, id);
        frame();
    }
    void tap(double x, double y, int id = 0) {
        touch(TouchPhase::Began, x, y, id);
        touch(TouchPhase::Ended, x, y, id);
    }

    std::string dir;
    Assets assets;
    std::shared_ptr<Group> stage = std::make_shared<Group>();
    Input input{*stage, nullptr};
    Widgets widgets{input, assets};
    double nowMs = 0;
};

}  // namespace engine::testing
