// Time of one frame of the game's heaviest particle scene: world-3 snow, rain and a confetti burst
// updated and drawn together, offscreen. Run from the build folder: bench/particles
// (asset root from CRESTLINE_ASSETS, else build/assets).

#include "engine/particles/particle_system.h"
#include "engine/render/assets.h"
#include "engine/render/renderer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main() {
    // The final 0 keeps a driver already set in the environment. This has to come before the
    // Renderer is built, as SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Set before Assets is constructed, so that the default folder is in place by then.
    if (!std::getenv("CRESTLINE_ASSETS")) setenv("CRESTLINE_ASSETS", CRESTLINE_SOURCE_DIR "/build/assets", 0);
    engine::Assets assets;
    engine::RendererOptions options;
    options.fullScreen = false;
    engine::Renderer renderer(options, assets);
    engine::ParticleSystem particles(assets);

    auto stage = std::make_shared<engine::Group>();
    struct Placed {
        const char* file;
        double x, y;
    };
    for (const Placed& p :
         {Placed{"nieve.json", 568, -200}, Placed{"lluvia.json", 568, 0}, Placed{"confeti.json", 568, 320},
          Placed{"fuego.json", 400, 400}, Placed{"humo.json", 568, 640}}) {
        auto e = particles.newEmitter(p.file);
        e->x = p.x, e->y = p.y;
        // The stage both draws the emitters and serves as the list that the loops below walk.
        stage->insert(e);
    }

    constexpr double kFrameMs = 1000.0 / 30;
    constexpr int kWarmUp = 300, kFrames = 600;  // 10 s in, so the snow has filled the screen
    using Clock = std::chrono::steady_clock;
    double updateUs = 0, drawUs = 0;
    int particleCount = 0;
    // The first 300 frames run in full but are left out of the sums.
    for (int frame = 0; frame < kWarmUp + kFrames; ++frame) {
        const double nowMs = frame * kFrameMs;
        // Every 3 simulated seconds, at frames 0, 90, 180 and so on, emitters that have stopped
        // are started again, so the load does not fade during the measurement.
        if (frame % 90 == 0) {
            for (const auto& child : stage->children()) {
                // The unchecked cast relies on the stage holding nothing but emitters.
                auto* e = static_cast<engine::ParticleEmitter*>(child.get());
                if (e->state() == engine::ParticleEmitter::State::Stopped) e->start();  // the confetti again
            }
        }
        const auto t0 = Clock::now();
        particles.update(nowMs);
        const auto t1 = Clock::now();
        renderer.draw(*stage, nowMs);
        const auto t2 = Clock::now();
        if (frame >= kWarmUp) {
            updateUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
            drawUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
            // Sums the live particles over the measured frames, outside both timers; 900000 in
            // total would print as 1500 per frame.
            for (const auto& child : stage->children())
                particleCount += static_cast<engine::ParticleEmitter*>(child.get())->particleCount();
        }
    }
    std::printf("particles per frame: %.0f\nupdate: %.1f us/frame\ndraw:   %.1f us/frame (%s)\n",
                double(particleCount) / kFrames, updateUs / kFrames, drawUs / kFrames,
                renderer.backendName().c_str());
    return 0;
}
