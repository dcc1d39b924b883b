#pragma once
/// The headless test harness: an Engine on the virtual clock (frame n at n * 1000/30 ms of wall
/// time; the app clock stands still over frames an ad suspends, see Clock), the
/// random generator seeded with a fixed value (also when start-up code calls Engine::seedRandom()),
/// and every console line captured.
///
/// The newest living harness captures the console; when it ends, the one before it captures again.
/// Display and input helpers build on it through engine().

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/engine.h"

namespace engine::testing {

class Harness {
public:
    static constexpr std::uint64_t kSeed = 20261227;

    explicit Harness(std::uint64_t seed = kSeed);
    virtual ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return m_engine; }
    /// The app clock of the last frame run, in ms.
    double nowMs() const { return m_engine.clock().frameTimeMs(); }

    /// Runs `frames` frames.
    void step(int frames = 1);
    /// Steps until `done` holds (tested before each frame and after each), at most `maxFrames`
    /// frames; returns whether it came true.
    bool runUntil(const std::function<bool()>& done, int maxFrames);

    const std::vector<std::string>& lines() const { return m_lines; }
    void clearLines() { m_lines.clear(); }
    /// true when a captured line equals `text`.
    bool hasLine(const std::string& text) const;

private:
    void capture();

    Engine m_engine;
    std::vector<std::string> m_lines;
    Harness* m_previous = nullptr;
};

}  // namespace engine::testing
