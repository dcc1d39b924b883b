/*
 * Produces repeatable pseudo-random values: text becomes a seed, seeds and lattice positions
 * become hashed numbers, and those feed waves and noise. No generator state is shared, so the same
 * arguments give the same art. The periodic functions repeat in x because they use whole harmonics
 * or wrap their lattice columns.
 */
#include "tools/assetgen/draw/noise.h"

#include <cmath>
#include <numbers>

namespace assetgen {

std::uint32_t seedOf(std::string_view text) {
    std::uint32_t h = 2166136261u;
    // unsigned char keeps bytes above 127 from being sign-extended into the hash.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

std::uint64_t seedOf64(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Each step can be undone, so different inputs never collide; 0 stays 0.
std::uint32_t hash32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

double hash01(std::uint32_t seed, int i, int j) {
    const std::uint32_t h = hash32(seed ^ hash32(static_cast<std::uint32_t>(i) * 0x9E3779B1u ^
                                                 hash32(static_cast<std::uint32_t>(j) + 0x632BE5ABu)));
    // The top 24 bits over 2^24, so 1 is never reached.
    return (h >> 8) / 16777216.0;
}

double Rng::next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits, as many as a double holds exactly, scaled by 2^-53.
    return (z >> 11) * (1.0 / 9007199254740992.0);
}

int Rng::pick(int lo, int hi) {
    // Needs lo <= hi. For 1..6, a draw of 0.5 gives 1 + 3 = 4.
    return lo + static_cast<int>(next() * (hi - lo + 1));
}

std::uint64_t XorShift64Star::next() {
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 2685821657736338717ull;
}

double periodicWave(std::uint32_t seed, double x, double period, int minHarmonic, int maxHarmonic,
                    double falloff) {
    double sum = 0, norm = 0;
    for (int h = minHarmonic; h <= maxHarmonic; ++h) {
        // Harmonics must start at 1 or higher, as 0 would divide by zero.
        const double amp = 1.0 / std::pow(static_cast<double>(h), falloff);
        const double phase = hash01(seed, h, 7) * 2 * std::numbers::pi;
        sum += amp * std::sin(2 * std::numbers::pi * h * x / period + phase);
        norm += amp;
    }
    return norm > 0 ? sum / norm * 1.6 : 0;
}

static double smooth(double t) {
    return t * t * (3 - 2 * t);
}

double periodicNoise(std::uint32_t seed, double x, double y, double cell, int cellsX) {
    const double fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = smooth(fx - ix), ty = smooth(fy - iy);
    // The added cellsX handles negative columns: with 8 cells, -1 becomes 7. Rows are not wrapped.
    auto at = [&](int i, int j) { return hash01(seed, ((i % cellsX) + cellsX) % cellsX, j); };
    const double a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double periodicFbm(std::uint32_t seed, double x, double y, double cell, int cellsX, int octaves) {
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * periodicNoise(seed + static_cast<std::uint32_t>(o) * 101u, x, y, cell, cellsX);
        norm += amp;
        amp *= 0.5;
        // Halving the cell while doubling the count keeps the period: 64 * 8 and 32 * 16 are both
        // 512.
        cell /= 2;
        cellsX *= 2;
    }
    return sum / norm;
}

}  // namespace assetgen
