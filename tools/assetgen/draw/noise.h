#pragma once
/// Deterministic variety: hashes, a seeded sequence, and noise that repeats exactly over a period
/// (so art built on it tiles without a seam).

#include <cstdint>
#include <string_view>

namespace assetgen {

/// FNV-1a of a text, e.g. an asset's path, to seed its variety.
std::uint32_t seedOf(std::string_view text);
/// FNV-1a in 64 bits, for the generators that keep a 64-bit state.
std::uint64_t seedOf64(std::string_view text);
std::uint32_t hash32(std::uint32_t x);
/// A value in [0, 1) fixed by the seed and two integers.
double hash01(std::uint32_t seed, int i, int j = 0);

/// A small seeded sequence (splitmix64); each job makes its own.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : m_state(0x9E3779B97F4A7C15ull ^ seed) {}
    double next();  ///< [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
    int pick(int lo, int hi);  ///< whole number lo..hi inclusive

private:
    std::uint64_t m_state;
};

/// xorshift64*: a small generator, the same on every machine; the state must not be 0.
class XorShift64Star {
public:
    explicit XorShift64Star(std::uint64_t state) : m_state(state) {}
    std::uint64_t next();

private:
    std::uint64_t m_state;
};

/// A sum of sines whose frequencies are whole multiples of 1/period: f(x + period) == f(x).
/// Harmonics minHarmonic..maxHarmonic, amplitudes falling as 1/h^falloff; roughly -1..1.
double periodicWave(std::uint32_t seed, double x, double period, int minHarmonic, int maxHarmonic,
                    double falloff = 1.0);

/// Smooth value noise in [0, 1) on a lattice of cell px, wrapping every cellsX cells in x.
double periodicNoise(std::uint32_t seed, double x, double y, double cell, int cellsX);

/// Noise summed over octaves (cell halves, cellsX doubles each octave); stays periodic in x.
double periodicFbm(std::uint32_t seed, double x, double y, double cell, int cellsX, int octaves);

}  // namespace assetgen
