// Frame time of a busy scene: 3000 sprites of which 300 in view, rotated and alpha-blended, and 500
// additive particle quads, at 1136 x 640 on the offscreen GL backend. Prints mean and 99th
// percentile ms per frame (sprite update, draw, present, and a one-pixel read-back so the GPU work
// is counted), the process's CPU time (user + sys, the software GL's threads included) per frame
// and the frame's overdraw (pixels sent over the screen's, opaque and blended apart), once drawing
// into the readable frame target and once straight to the window.

#include "bench/process_cpu.h"
#include "engine/display/sprite.h"
#include "engine/render/assets.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

using namespace engine;

namespace {

// Draws four 64-pixel cells side by side, each a disc of radius 32 that is opaque inside and fully
// transparent in its corners. Red steps through 60, 120, 180 and 240, so the animation frames
// differ. The centre 31.5 lies midway between pixels 0 and 63.
std::shared_ptr<Picture> makeSheetPicture() {
    auto pic = Picture::blank(256, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 256; ++x) {
            std::uint8_t* p = pic->pixel(x, y);
            const double dx = (x % 64 - 31.5) / 32, dy = (y - 31.5) / 32;
            const bool in = dx * dx + dy * dy < 1;
            p[0] = static_cast<std::uint8_t>(60 * (x / 64) + 60), p[1] = 200, p[2] = 80;
            p[3] = in ? 255 : 0;
        }
    }
    return pic;
}

class ParticleCloud : public DisplayObject {
public:
    ParticleCloud(PicturePtr dot, int count) : m_dot(std::move(dot)), m_count(count) {}
    // Rebuilds all quads from the context's time and sends them in one call. Clearing the vectors
    // keeps their capacity, so later frames need no new allocation.
    void draw(RenderContext& ctx, const Affine& toContent, double opacity) const override {
        m_vertices.clear();
        m_indices.clear();
        const double t = ctx.nowMs() / 1000.0;
        for (int i = 0; i < m_count; ++i) {
            // With an identity transform the centres stay within 168 to 968 across and 70 to 570
            // down, so even the largest quad lies wholly inside 1136 x 640.
            double px = 568 + 400 * std::sin(i * 0.37 + t), py = 320 + 250 * std::cos(i * 0.23 + t * 1.3);
            toContent.apply(px, py);
            // Half the side, 6 to 15. It is added after the transform, so a scaled parent moves
            // the quads but does not resize them.
            const float s = 6 + i % 10;
            const SDL_Color c{255, static_cast<Uint8>(i % 255), 60, static_cast<Uint8>(180 * opacity)};
            const int b = static_cast<int>(m_vertices.size());
            const float fx = static_cast<float>(px), fy = static_cast<float>(py);
            m_vertices.push_back({{fx - s, fy - s}, c, {0, 0}});
            m_vertices.push_back({{fx - s, fy + s}, c, {0, 1}});
            m_vertices.push_back({{fx + s, fy + s}, c, {1, 1}});
            m_vertices.push_back({{fx + s, fy - s}, c, {1, 0}});
            // Two triangles share the diagonal from b to b + 2. For the third particle b is 8,
            // giving 8, 9, 10 and 8, 10, 11.
            m_indices.insert(m_indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        ctx.drawTriangles(ctx.texture(m_dot), m_vertices, m_indices, SDL_BLENDMODE_ADD);
    }

private:
    PicturePtr m_dot;
    int m_count;
    mutable std::vector<SDL_Vertex> m_vertices;
    mutable std::vector<int> m_indices;
};

void run(bool drawToWindow) {
    Assets assets;
    RendererOptions options;
    options.fullScreen = false;
    options.drawToWindow = drawToWindow;
    Renderer renderer(options, assets);
    auto stage = std::make_shared<Group>();
    SpriteRegistry sprites;
    auto sheet = std::make_shared<ImageSheet>(makeSheetPicture(), 64, 64, 4);
    for (int i = 0; i < 3000; ++i) {
        auto s =
            std::make_shared<Sprite>(&sprites, sheet, std::vector<SpriteSequence>{{"", {}, 1, 4, 400, 0}});
        const bool inView = i % 10 == 0;
        // Every tenth sprite lands at 40 to 1099; the others start at 1400, far enough past the
        // right edge that no rotated 64-pixel cell reaches the view.
        s->x = inView ? 40 + (i * 37) % 1060 : 1400 + (i * 13) % 20000;
        s->y = 40 + (i * 53) % 560;
        s->rotation = i * 7 % 360;
        // In view i is a multiple of ten, so alpha cycles through 0.4, 0.8 and 0.6 and each
        // visible sprite needs blending.
        s->alpha = 0.4 + (i % 6) * 0.1;
        s->play();
        stage->insert(s);
    }
    auto dot = Picture::blank(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = dot->pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            // Alpha falls from 232 at the middle pixels to zero at distance 8. Corners lie about
            // 10.6 away and would go negative, which must be clamped before the cast to an
            // unsigned byte.
            p[3] = static_cast<std::uint8_t>(std::max(0.0, 255 * (1 - std::hypot(x - 7.5, y - 7.5) / 8)));
        }
    }
    stage->insert(std::make_shared<ParticleCloud>(dot, 500));

    std::vector<double> ms;
    double opaque = 0, blended = 0, cpuStart = 0;
    const int warmup = 30, frames = 300;
    for (int f = 0; f < warmup + frames; ++f) {
        // Scene time advances by a fixed step, not by the measured time, so both runs animate
        // through the same moments however fast they draw.
        const double now = f * 1000.0 / 30;
        // Read as the first measured frame begins, so the CPU total covers the same 300 frames it
        // is divided by.
        if (f == warmup) cpuStart = processCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        sprites.update(now);
        renderer.draw(*stage, now);
        renderer.present();
        renderer.pixelAt(0, 0);
        const auto t1 = std::chrono::steady_clock::now();
        if (f < warmup) continue;
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        opaque += renderer.lastFrameStats().opaqueOverdraw();
        blended += renderer.lastFrameStats().blendedOverdraw();
    }
    const double cpuPerFrame = (processCpuMs() - cpuStart) / frames;
    std::sort(ms.begin(), ms.end());
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
    // Nearest rank, which needs the sorted list: of 300 samples the 297th, index 296, is taken,
    // leaving three slower ones above it.
    const double p99 = ms[static_cast<size_t>(std::ceil(0.99 * ms.size())) - 1];
    std::printf(
        "render_bench: %s backend, %s, %d batches/frame, mean %.2f ms, p99 %.2f ms, CPU %.2f ms per frame, "
        "overdraw %.3f (opaque %.3f, blended %.3f) (%d frames)\n",
        renderer.backendName().c_str(), drawToWindow ? "straight to the window" : "via the frame target",
        renderer.batchesLastFrame(), mean, p99, cpuPerFrame, (opaque + blended) / frames, opaque / frames,
        blended / frames, frames);
}

}  // namespace

int main() {
    // The final 0 keeps a driver already set in the environment. This must run before the renderer
    // is built, since SDL reads the variable when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    run(false);
    run(true);
    return 0;
}
