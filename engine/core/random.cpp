/*
 * Draws integers and reals from one shared Mersenne Twister, so reseeding restarts the sequence
 * for both.
 */
#include "engine/core/random.h"

#include <random>

namespace engine::random {

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g{1};
    return g;
}
}  // namespace

void seed(std::uint64_t value) {
    generator().seed(value);
}

int random(int m, int n) {
    // An empty or one-value range gives m without advancing the generator, so random(0) is 1.
    if (n <= m) return m;
    return std::uniform_int_distribution<int>(m, n)(generator());
}

int random(int n) {
    return random(1, n);
}

double random() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

}  // namespace engine::random
