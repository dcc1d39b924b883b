// fill_rate: what one shaded pixel costs on this machine's GL, by how it is drawn. Each frame covers
// the 1136 x 640 screen four times with a 2048 x 1024 picture, cut into square quads of a given
// side (or sent as one quad), unblended or blended, filtered linearly or by nearest texel.
//   fill_rate [--frames N]
// Prints one line per case: the process's CPU time (user + sys, every thread of the software GL
// included) and the wall time per shaded pixel, in ns, over what an empty frame costs. Where a race
// frame's time goes follows from these figures and its overdraw (race_bench).
#include "bench/process_cpu.h"
#include "engine/render/assets.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kLayers = 4;
constexpr int kTexW = 2048, kTexH = 1024;

// Covers the screen kLayers times, each layer shifted so that it samples fresh texels.
class Layers : public DisplayObject {
public:
    Layers(PicturePtr picture, int cell, SDL_BlendMode mode)
        : m_picture(std::move(picture)), m_cell(cell), m_mode(mode) {}
    void draw(RenderContext& ctx, const Affine&, double) const override {
        const float w = static_cast<float>(ctx.contentWidth()), h = static_cast<float>(ctx.contentHeight());
        const float step = m_cell > 0 ? static_cast<float>(m_cell) : std::max(w, h);
        for (int layer = 0; layer < kLayers; ++layer) {
            m_vertices.clear();
            m_indices.clear();
            const float u0 = 200.0f * static_cast<float>(layer), v0 = 90.0f * static_cast<float>(layer);
            for (float top = 0; top < h; top += step) {
                for (float left = 0; left < w; left += step) {
                    const float right = std::min(left + step, w), bottom = std::min(top + step, h);
                    const int b = static_cast<int>(m_vertices.size());
                    auto corner = [&](float px, float py) {
                        m_vertices.push_back(
                            {{px, py}, {255, 255, 255, 255}, {(u0 + px) / kTexW, (v0 + py) / kTexH}});
                    };
                    corner(left, top), corner(left, bottom), corner(right, bottom), corner(right, top);
                    m_indices.insert(m_indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
                }
            }
            ctx.drawTriangles(ctx.texture(m_picture), m_vertices, m_indices, m_mode);
        }
    }

private:
    PicturePtr m_picture;
    int m_cell;
    SDL_BlendMode m_mode;
    mutable std::vector<SDL_Vertex> m_vertices;
    mutable std::vector<int> m_indices;
};

struct Cost {
    double cpuMs = 0, wallMs = 0;  // per frame
};

Cost measure(Renderer& renderer, const Group& stage, int frames) {
    for (int f = 0; f < 5; ++f) renderer.draw(stage, 0), renderer.present(), renderer.pixelAt(0, 0);
    const double cpu0 = processCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        renderer.draw(stage, f * 1000.0 / 30);
        renderer.present();
        renderer.pixelAt(0, 0);  // waits for the frame to be drawn
    }
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return {(processCpuMs() - cpu0) / frames, wall / frames};
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: fill_rate [--frames N]\n");
            return 2;
        }
    }
    Assets assets;
    RendererOptions options;
    options.fullScreen = false;
    Renderer renderer(options, assets);
    renderer.context().setCulling(false);

    // Noise, so that neighbouring texels differ as in painted art.
    auto picture = Picture::blank(kTexW, kTexH);
    std::uint32_t seed = 12345;
    for (int y = 0; y < kTexH; ++y) {
        for (int x = 0; x < kTexW; ++x) {
            std::uint8_t* p = picture->pixel(x, y);
            seed = seed * 1664525u + 1013904223u;
            p[0] = static_cast<std::uint8_t>(seed >> 24), p[1] = static_cast<std::uint8_t>(seed >> 16);
            p[2] = static_cast<std::uint8_t>(seed >> 8), p[3] = 255;
        }
    }
    const Cost empty = measure(renderer, Group{}, frames);
    const double pixels = static_cast<double>(kLayers) * renderer.outputWidth() * renderer.outputHeight();
    std::printf("fill_rate: %s backend, empty frame %.2f ms CPU, %.2f ms wall\n",
                renderer.backendName().c_str(), empty.cpuMs, empty.wallMs);
    for (SDL_ScaleMode filter : {SDL_ScaleModeLinear, SDL_ScaleModeNearest}) {
        SDL_SetTextureScaleMode(renderer.context().texture(picture), filter);
        for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
            for (int cell : {0, 256, 64, 16}) {
                Group stage;
                stage.insert(std::make_shared<Layers>(picture, cell, mode));
                const Cost c = measure(renderer, stage, frames);
                char quads[32];
                if (cell > 0) {
                    std::snprintf(quads, sizeof quads, "%d px quads", cell);
                } else {
                    std::snprintf(quads, sizeof quads, "one quad");
                }
                std::printf("  %-7s %-8s %-13s CPU %6.2f ns/px  wall %6.2f ns/px\n",
                            filter == SDL_ScaleModeLinear ? "linear" : "nearest",
                            mode == SDL_BLENDMODE_NONE ? "opaque" : "blended", quads,
                            (c.cpuMs - empty.cpuMs) * 1e6 / pixels, (c.wallMs - empty.wallMs) * 1e6 / pixels);
            }
        }
    }
    return 0;
}
