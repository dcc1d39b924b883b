#pragma once
/// The game's one random generator. Start-up seeds it from the wall clock in whole seconds; the
/// test harness seeds it with a fixed value.

#include <cstdint>

namespace engine::random {

void seed(std::uint64_t value);
/// A whole number from 1 to n (n >= 1).
int random(int n);
/// A whole number from m to n (m <= n).
int random(int m, int n);
/// A real number in [0, 1).
double random();

}  // namespace engine::random
