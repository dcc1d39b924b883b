#pragma once

#include <cstdint>
#include <random>

namespace leveldesign {

/// The design program's own random numbers: the engine is fixed by the standard, the
/// distributions are written here, so every build writes the same levels.
class DesignRandom {
public:
    explicit DesignRandom(std::uint32_t seed) : m_engine(seed) {}

    /// A whole number from lo to hi inclusive.
    int uniformInt(int lo, int hi) {
        const auto range = static_cast<std::uint64_t>(hi - lo) + 1;
        return lo + static_cast<int>(next() * range >> 32);
    }

    /// A number in [0, 1).
    double uniform01() { return static_cast<double>(next()) / 4294967296.0; }

    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform01(); }

    bool chance(double p) { return uniform01() < p; }

    /// A value from least to most that gathers around median: half below it, half above it.
    double aroundMedian(double median, double least, double most) {
        const double u = uniform01();
        if (chance(0.5)) return median - (median - least) * u * u;
        return median + (most - median) * u * u * u;
    }

private:
    std::uint64_t next() { return static_cast<std::uint64_t>(m_engine()); }

    std::mt19937 m_engine;
};

}  // namespace leveldesign
